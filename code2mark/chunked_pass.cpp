// Each pass of code2mark on several cores: this thread reads the pass's
// input and cuts it into chunks of whole lines, workers convert chunks at
// once with the pass's line functions, and a writer thread writes them
// strictly in order; see chunked_pass.h. A line longer than a chunk is
// converted in order as it is read, once every chunk before it is written.
#include "code2mark/chunked_pass.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "code2mark/collapsing_pass.h"
#include "code2mark/join_pass.h"
#include "code2mark/translation_pass.h"
#include "platform/thread.h"
#include "textstream/block_queue.h"
#include "textstream/chunk_blocks.h"
#include "textstream/line_cursor.h"
#include "textstream/padded_line.h"

namespace code2mark {

namespace {

using textstream::AppendingSink;
using textstream::LongLine;
using textstream::OneBlock;

// Calls `handle(line, end)` for each line of `text`, whole lines but for a
// last one that no line feed ends: the line without its line feed (and the
// CR of a CR LF), and where the next line starts; until `handle` returns
// false. The lines are those that the passes' own line loops see.
template <typename Handle>
void ForEachChunkLine(std::string_view text, Handle&& handle) {
  std::size_t start = 0;
  while (start < text.size()) {
    const void* found = std::memchr(text.data() + start, '\n', text.size() - start);
    const std::size_t feed =
        found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : text.size();
    const bool crlf = found != nullptr && feed > start && text[feed - 1] == '\r';
    const std::size_t end = found != nullptr ? feed + 1 : feed;
    if (!handle(text.substr(start, (crlf ? feed - 1 : feed) - start), end)) return;
    start = end;
  }
}

// How much of the text one read asks for at most.
constexpr std::size_t kReadSize = 64 * 1024;

// A chunk of a pass's input, an owned block that passes from the reader to a
// worker, from the worker to the writer and back to the reader through the
// pipeline's block queues. Each field says who writes it and when; whoever
// holds the chunk may read what the threads before it wrote.
struct Chunk {
  // The reader's, while it fills the chunk: whole lines of the text as read,
  // CR LF unfolded, the first `length` characters of `buffer`; the chunk's
  // place in the text; and the memory the chunk held when last counted.
  std::vector<char> buffer;
  std::size_t length = 0;
  std::uint64_t number = 0;
  std::size_t held = 0;
  std::string_view text() const { return std::string_view(buffer.data(), length); }
  // Makes `start`, the start of a line, all of the chunk's text so far;
  // false where there is no memory for it.
  bool StartWith(std::string_view start) {
    if (buffer.size() < start.size()) {
      try {
        buffer.resize(start.size());
      } catch (const std::bad_alloc&) {
        return false;
      }
    }
    std::copy(start.begin(), start.end(), buffer.begin());
    length = start.size();
    return true;
  }
  std::size_t Holds() const {
    return buffer.capacity() + converted.capacity() + line_ends.capacity() * sizeof(LineEnd) +
           first_tag.capacity() + end_tag.capacity();
  }

  // The reader's, as it queues the chunk: the table-row mode its lines are
  // translated from (the mode the chunk before leaves, as far as the reader
  // can tell).
  bool start_mode = false;

  // The worker's, while it converts the chunk: the converted text; where
  // memory ran out, nothing, the chunk being left to the writer.
  std::string converted;
  bool left_to_writer = false;
  // The joining pass: what the rules noted, its lines counted from 1.
  ConversionWarnings warnings;
  // The translation pass: for each line, where it ends in the text and in
  // the converted text and the mode it leaves (a line's translation depends
  // only on the mode it starts from, so once the writer's translation from
  // another mode leaves the same mode at the end of a line, the rest of the
  // chunk's translation holds); and the mode the chunk leaves.
  struct LineEnd {
    std::uint32_t text_end;
    std::uint32_t written;
    bool mode;
  };
  std::vector<LineEnd> line_ends;
  bool end_mode = false;
  // The collapsing pass: whether a line has a leading tag, and then the
  // first such tag, where it was written in the converted text (the chunk
  // is collapsed as if no tag came before it, so it is written there), and
  // the last leading tag, which the next chunk inherits.
  bool has_tag = false;
  std::size_t tag_at = 0;
  std::string first_tag;
  std::string end_tag;
};

// What a pass does with its chunks: what a chunk starts from, how a worker
// converts it, how the writer writes it in order, and how a text is
// converted in order where it is not cut into chunks. The in-order state of
// the pass (its warnings, its mode, its last tag) lives here, used by the
// writer and, between a drain and the next chunk queued, by the reader.
class PassRules {
 public:
  virtual ~PassRules() = default;
  // The reader's, as it queues `chunk`, guessing for tests where `guess`.
  virtual void Prepare(Chunk& /*chunk*/, bool /*guess*/) {}
  // A worker's: converts the chunk's lines into `writer`, flushed before.
  virtual void Convert(Chunk& chunk, textstream::TextWriter& writer) = 0;
  // The writer's, in order: writes the converted chunk to `out`, putting
  // right what its first lines inherit.
  virtual void Write(Chunk& chunk, textstream::TextWriter& out) = 0;
  // Converts `text`, whole lines, into `out` in order.
  virtual void ConvertInOrder(textstream::UnfoldedBlocks& text, textstream::TextWriter& out) = 0;
};

using ChunkQueue = textstream::BlockQueue<std::unique_ptr<Chunk>>;

// The settings with a chunk of at least one character, gathered up to at
// least its size.
textstream::ChunkSettings Usable(textstream::ChunkSettings settings) {
  settings.chunk_size = std::max<std::size_t>(settings.chunk_size, 1);
  settings.longest_chunk = std::max(settings.longest_chunk, settings.chunk_size);
  return settings;
}

class ChunkPipeline {
 public:
  ChunkPipeline(PassRules& rules, textstream::TextWriter& out, const textstream::ChunkSettings& settings,
                unsigned workers)
      : rules_(rules), out_(out), settings_(Usable(settings)), workers_(workers),
        most_in_flight_(2 * workers + 2) {}
  ChunkPipeline(const ChunkPipeline&) = delete;
  ChunkPipeline& operator=(const ChunkPipeline&) = delete;
  ~ChunkPipeline() {
    Stop();
    JoinAll();
  }

  // Starts the writer and the workers; false, with none left running, if
  // not even one worker could start or there is no memory for a chunk.
  bool Start();
  // Reads the whole text into chunks (on this thread).
  void Read(textstream::TextReader& in);
  // Waits for the chunks to be written. True if all were; false if the
  // output failed first, the rest of `in` then read, as the pass in turn
  // reads it, so that a read error after the failure is told all the same.
  // Memory that ran out on the writer is thrown here.
  bool Finish(textstream::TextReader& in);

 private:
  // The one way a run stops early (the output failed, memory ran out): every
  // queue fails, so that every thread that waits on one lets go and ends.
  void Stop() {
    to_convert_.Fail();
    converted_.Fail();
    written_.Fail();
  }
  void JoinAll() {
    for (platform::Thread& thread : threads_) thread.Join();
    threads_.clear();
  }

  // The reader's phase.
  void ReadChunks(textstream::TextReader& in);
  // The next chunk to fill: one given back, or a new one while the chunks
  // made hold less than the bytes in flight; null once the run stops.
  std::unique_ptr<Chunk> NextFreeChunk();
  // Hands the filled chunk to the workers; false once the run stops.
  bool Queue(std::unique_ptr<Chunk>& chunk);
  // Tells the workers and the writer that no chunk follows.
  void EndReading();
  // Takes a chunk that the writer gave back; false once the run stops.
  bool TakeBack();
  // The memory that `chunk` holds, counted again.
  void Recount(Chunk& chunk);
  // Waits until every chunk queued is written and given back, so that the
  // output and the pass's state are this thread's until the next chunk is
  // queued. False once the run stops.
  bool Drain();
  // Drains, then converts `held`, the start of a line gathered, and what
  // follows it as it is read, up to the end of that line or of the whole
  // text, on this thread. Returns what follows the line in its block (valid
  // until the next read); nothing once the run stops.
  static constexpr bool kToTheLineEnd = false;
  static constexpr bool kToTheEnd = true;
  std::optional<std::string_view> ConvertOnReader(textstream::TextReader& in, std::string_view held,
                                                  bool to_the_end);
  // Makes `buffer` `room` characters long; false where memory ran out.
  static bool MakeRoom(std::vector<char>& buffer, std::size_t room);
  // About what a new chunk will hold: its text and converted text.
  std::size_t NewChunkHolds() const { return 2 * (settings_.chunk_size + part_); }

  // A worker's phase: converts chunks until none follows. A chunk it has no
  // memory for is left to the writer.
  void ConvertChunks();
  void ConvertChunk(Chunk& chunk, textstream::TextWriter& writer, AppendingSink& sink);

  // The writer's phase: writes the chunks in the order of the text as they
  // come converted, and gives each back. Memory that runs out stops the run.
  void WriteChunks();
  void WriteInOrder();
  void WriteChunk(Chunk& chunk);

  // Set before the threads start, then read by all.
  PassRules& rules_;
  textstream::TextWriter& out_;
  const textstream::ChunkSettings settings_;
  // How much of the text one read asks for: small chunks, for tests, are
  // read in small parts, so that they stay small.
  const std::size_t part_ = std::min(std::max<std::size_t>(settings_.chunk_size / 4, 1), kReadSize);
  const unsigned workers_;
  // The most chunks read and not yet given back.
  const std::size_t most_in_flight_;
  std::vector<platform::Thread> threads_;

  // The handover: filled chunks to the workers, converted chunks to the
  // writer (a null chunk: no chunk follows), written chunks back to the
  // reader.
  ChunkQueue to_convert_;
  ChunkQueue converted_;
  ChunkQueue written_;

  // The reader's: the chunks given back and not yet filled, how many chunks
  // are out (queued and not given back), the memory they all hold as last
  // counted, whether a new chunk could not be had (the chunks made serve),
  // and how many chunks it queued (read by the writer once it has the null
  // chunk).
  std::vector<std::unique_ptr<Chunk>> free_;
  std::size_t out_count_ = 0;
  std::size_t memory_held_ = 0;
  bool chunks_capped_ = false;
  std::uint64_t chunks_queued_ = 0;

  // The writer's: the converted chunks that came before their turn (chunk n
  // at n % most_in_flight_), the next chunk to write, and whether memory ran
  // out on the writer (read once it ended).
  std::vector<std::unique_ptr<Chunk>> waiting_;
  std::uint64_t next_to_write_ = 0;
  bool out_of_memory_ = false;
};

bool ChunkPipeline::Start() {
  try {
    threads_.resize(workers_ + 1);
    waiting_.resize(most_in_flight_);
    free_.reserve(most_in_flight_);
    free_.push_back(std::make_unique<Chunk>());
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (!threads_[0].Start([this] { WriteChunks(); })) return false;
  unsigned started = 0;
  while (started < workers_ && threads_[started + 1].Start([this] { ConvertChunks(); })) ++started;
  if (started > 0) return true;
  Stop();
  JoinAll();
  return false;
}

std::unique_ptr<Chunk> ChunkPipeline::NextFreeChunk() {
  while (free_.empty()) {
    if (out_count_ < most_in_flight_ && !chunks_capped_ &&
        memory_held_ + NewChunkHolds() <= settings_.bytes_in_flight) {
      try {
        free_.push_back(std::make_unique<Chunk>());
        break;
      } catch (const std::bad_alloc&) {
        chunks_capped_ = true;  // one of the chunks made is out, and comes back
      }
    }
    if (!TakeBack()) return nullptr;
  }
  std::unique_ptr<Chunk> chunk = std::move(free_.back());
  free_.pop_back();
  chunk->length = 0;
  return chunk;
}

void ChunkPipeline::Recount(Chunk& chunk) {
  memory_held_ -= chunk.held;
  chunk.held = chunk.Holds();
  memory_held_ += chunk.held;
}

bool ChunkPipeline::TakeBack() {
  std::unique_ptr<Chunk> chunk;
  if (!written_.Pop(chunk)) return false;
  --out_count_;
  Recount(*chunk);
  // Where the chunks hold more than their share, this one gives its memory
  // back.
  if (memory_held_ > settings_.bytes_in_flight) {
    std::vector<char>().swap(chunk->buffer);
    std::string().swap(chunk->converted);
    std::vector<Chunk::LineEnd>().swap(chunk->line_ends);
    std::string().swap(chunk->first_tag);
    std::string().swap(chunk->end_tag);
    Recount(*chunk);
  }
  free_.push_back(std::move(chunk));
  return true;
}

bool ChunkPipeline::Drain() {
  while (out_count_ > 0) {
    if (!TakeBack()) return false;
  }
  return true;
}

bool ChunkPipeline::Queue(std::unique_ptr<Chunk>& chunk) {
  chunk->number = chunks_queued_;
  rules_.Prepare(*chunk, settings_.guess_every_row);
  // The converted text is made room for here: memory that a worker takes
  // would be kept for that worker alone once given back.
  if (chunk->converted.capacity() < chunk->length + chunk->length / 8) {
    std::string().swap(chunk->converted);
    try {
      chunk->converted.reserve(chunk->length + chunk->length / 4 + kReadSize);
    } catch (const std::bad_alloc&) {
      // The worker makes the room as it writes, or leaves the chunk to the
      // writer.
    }
  }
  Recount(*chunk);
  if (!to_convert_.Push(chunk)) return false;
  ++chunks_queued_;
  ++out_count_;
  return true;
}

void ChunkPipeline::Read(textstream::TextReader& in) {
  ReadChunks(in);
  EndReading();
}

void ChunkPipeline::ReadChunks(textstream::TextReader& in) {
  const std::size_t part = part_;
  // What follows the last line feed of a full chunk, made room for once:
  // it never holds more than one part.
  std::string start_of_line;
  try {
    start_of_line.reserve(part + 2);
  } catch (const std::bad_alloc&) {
    ConvertOnReader(in, std::string_view(), kToTheEnd);
    return;
  }
  std::unique_ptr<Chunk> chunk = NextFreeChunk();
  while (chunk != nullptr) {
    std::vector<char>& buffer = chunk->buffer;
    // Room for the part and a CR held back before it.
    const std::size_t room = chunk->length + part + 1;
    if (buffer.size() < room && !MakeRoom(buffer, room)) {
      // No memory to gather more: the rest of the text is converted here.
      ConvertOnReader(in, chunk->text(), kToTheEnd);
      return;
    }
    const std::size_t read_from = chunk->length;
    const std::size_t got = in.ReadUnfolded(buffer.data() + read_from, part + 1);
    if (got == 0) {
      if (chunk->length != 0) Queue(chunk);
      return;
    }
    chunk->length += got;
    if (chunk->length < settings_.chunk_size) continue;
    // A full chunk ends at the last line feed read; the start of the line
    // after it goes to the next chunk.
    const std::size_t whole_lines =
        textstream::WholeLinesLength(std::string_view(buffer.data() + read_from, got));
    if (whole_lines != 0) {
      const std::size_t end = read_from + whole_lines;
      start_of_line.assign(buffer.data() + end, chunk->length - end);
      chunk->length = end;
      if (!Queue(chunk)) return;
      chunk = NextFreeChunk();
      if (chunk != nullptr && !chunk->StartWith(start_of_line)) {
        ConvertOnReader(in, start_of_line, kToTheEnd);
        return;
      }
    } else if (chunk->length > settings_.longest_chunk) {
      // The line is converted as it is read; the chunk goes on with what
      // follows it in its block.
      const std::optional<std::string_view> rest = ConvertOnReader(in, chunk->text(), kToTheLineEnd);
      if (!rest) return;
      if (!chunk->StartWith(*rest)) {
        ConvertOnReader(in, *rest, kToTheEnd);
        return;
      }
    }
  }
}

void ChunkPipeline::EndReading() {
  // The workers end once the chunks queued are taken; the writer, once it
  // has written as many chunks as were queued.
  to_convert_.Close();
  converted_.Push(std::unique_ptr<Chunk>());
}

bool ChunkPipeline::MakeRoom(std::vector<char>& buffer, std::size_t room) {
  try {
    if (buffer.capacity() < room) buffer.reserve(room + room / 4);
    buffer.resize(room);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

std::optional<std::string_view> ChunkPipeline::ConvertOnReader(textstream::TextReader& in,
                                                               std::string_view held, bool to_the_end) {
  if (!Drain()) return std::nullopt;
  // Every chunk before is written and given back: the writer waits for the
  // next one, and the output side is this thread's until it is queued.
  LongLine text(held, in, to_the_end);
  rules_.ConvertInOrder(text, out_);
  // A failed output stops every thread, as it does where the writer finds it.
  if (out_.failed()) {
    Stop();
    return std::nullopt;
  }
  return text.rest();
}

void ChunkPipeline::ConvertChunks() {
  AppendingSink sink;
  std::unique_ptr<textstream::TextWriter> writer;
  std::unique_ptr<Chunk> chunk;
  while (to_convert_.Pop(chunk)) {
    chunk->left_to_writer = true;
    try {
      if (writer == nullptr) writer = std::make_unique<textstream::TextWriter>(sink);
      ConvertChunk(*chunk, *writer, sink);
      chunk->left_to_writer = false;
    } catch (const std::bad_alloc&) {
      // What the writer gathered of the chunk goes with it; the next chunk
      // starts with a new one.
      writer.reset();
    }
    if (!converted_.Push(chunk)) return;
  }
}

void ChunkPipeline::ConvertChunk(Chunk& chunk, textstream::TextWriter& writer, AppendingSink& sink) {
  chunk.converted.clear();
  sink.Into(&chunk.converted);
  rules_.Convert(chunk, writer);
  writer.Flush();
}

void ChunkPipeline::WriteChunks() {
  try {
    WriteInOrder();
  } catch (const std::bad_alloc&) {
    out_of_memory_ = true;
    Stop();
  }
}

void ChunkPipeline::WriteInOrder() {
  bool ended = false;  // the null chunk came: `chunks_queued_` is final
  std::unique_ptr<Chunk> chunk;
  while (!(ended && next_to_write_ == chunks_queued_) && converted_.Pop(chunk)) {
    if (chunk == nullptr) {
      ended = true;
      continue;
    }
    const std::uint64_t number = chunk->number;
    waiting_[number % most_in_flight_] = std::move(chunk);
    // The chunks in their turn are written, each given back at once.
    for (std::unique_ptr<Chunk>* next = &waiting_[next_to_write_ % most_in_flight_]; *next != nullptr;
         next = &waiting_[next_to_write_ % most_in_flight_]) {
      WriteChunk(**next);
      ++next_to_write_;
      if (out_.failed() || !written_.Push(*next)) {
        Stop();
        return;
      }
    }
  }
}

void ChunkPipeline::WriteChunk(Chunk& chunk) {
  if (chunk.left_to_writer) {
    OneBlock text(chunk.text());
    rules_.ConvertInOrder(text, out_);
    return;
  }
  rules_.Write(chunk, out_);
}

bool ChunkPipeline::Finish(textstream::TextReader& in) {
  JoinAll();
  if (out_of_memory_) throw std::bad_alloc();
  if (!out_.failed()) return true;
  // After a failed write the pass in turn reads on to the end of its input:
  // a read error there is told before the failed write, as in turn.
  while (!in.NextUnfoldedBlock().empty()) {
  }
  return false;
}

// Runs `rules` over `in` on the workers of `sharing`; false where no thread
// could start, nothing read, so that the pass runs in turn instead.
// `completed`: every chunk was written.
bool RunInChunks(PassRules& rules, textstream::TextReader& in, textstream::TextWriter& out,
                 const PassSharing& sharing, bool* completed) {
  ChunkPipeline pipeline(rules, out, sharing.settings, std::max(sharing.workers, 1u));
  if (!pipeline.Start()) return false;
  pipeline.Read(in);
  *completed = pipeline.Finish(in);
  return true;
}

// The joining pass has nothing across lines but the count of lines, which
// its warnings carry: each chunk notes its own, merged in order.
class JoinRules : public PassRules {
 public:
  void Convert(Chunk& chunk, textstream::TextWriter& writer) override {
    chunk.warnings = ConversionWarnings();
    OneBlock text(chunk.text());
    JoinLines(text, writer, chunk.warnings);
  }
  void Write(Chunk& chunk, textstream::TextWriter& out) override {
    out.WriteEncoded(chunk.converted);
    merged_.Merge(chunk.warnings);
  }
  void ConvertInOrder(textstream::UnfoldedBlocks& text, textstream::TextWriter& out) override {
    JoinLines(text, out, merged_);
  }
  const ConversionWarnings& merged() const { return merged_; }

 private:
  ConversionWarnings merged_;
};

// How far back from a chunk's end the reader looks for the last table code,
// which tells the mode the next chunk starts from.
constexpr std::size_t kCharactersLookedBack = 16 * 1024;

// The mode that the last table code among the last characters of `text`
// sets ("|htbs" a table, "htbe" in "|htbe" or a style name its end), as far
// as the characters tell; nothing if none stands there. A guess: the writer
// puts right a chunk that started from another mode.
std::optional<bool> ModeAtEnd(std::string_view text) {
  const std::size_t lowest = text.size() > kCharactersLookedBack ? text.size() - kCharactersLookedBack : 0;
  for (std::size_t at = text.size(); at >= lowest + 4;) {
    --at;
    if (text[at] != 'b' || at < lowest + 2 || at + 1 >= text.size()) continue;
    if (text[at - 1] != 't' || text[at - 2] != 'h') continue;
    if (text[at + 1] == 'e') return false;
    if (text[at + 1] == 's' && at >= lowest + 3 && text[at - 3] == '|') return true;
  }
  return std::nullopt;
}

// The translation pass inherits the table-row mode: a chunk is translated
// from the mode the reader expects; where the chunks before leave another,
// its lines are translated again until one leaves the mode that the chunk's
// own translation of it left.
class TranslationRules : public PassRules {
 public:
  explicit TranslationRules(textstream::TextWriter& out) : in_order_(out) {}

  void Prepare(Chunk& chunk, bool guess) override {
    chunk.start_mode = guess ? chunk.number % 2 == 1 : next_mode_;
    next_mode_ = ModeAtEnd(chunk.text()).value_or(chunk.start_mode);
  }
  void Convert(Chunk& chunk, textstream::TextWriter& writer) override {
    TranslationPass pass(writer);
    pass.set_table_row_mode(chunk.start_mode);
    textstream::PaddedLine line;
    const std::uint64_t start = writer.written();
    chunk.line_ends.clear();
    ForEachChunkLine(chunk.text(), [&](std::string_view text, std::size_t end) {
      line.Load(text);
      pass.TranslateLine(line);
      // A chunk is at most the longest chunk gathered, and its translation
      // a small multiple of it.
      chunk.line_ends.push_back({static_cast<std::uint32_t>(end),
                                 static_cast<std::uint32_t>(writer.written() - start), pass.table_row_mode()});
      return true;
    });
    chunk.end_mode = pass.table_row_mode();
  }
  void Write(Chunk& chunk, textstream::TextWriter& out) override {
    std::string_view converted = chunk.converted;
    if (chunk.start_mode != in_order_.table_row_mode()) {
      // The chunk's lines are translated again from the mode the chunks
      // before leave, until one leaves the mode that the chunk's own
      // translation of it left: its translation holds from there on.
      std::size_t line_index = 0;
      bool met = false;
      ForEachChunkLine(chunk.text(), [&](std::string_view text, std::size_t /*end*/) {
        again_.Load(text);
        in_order_.TranslateLine(again_);
        const Chunk::LineEnd& own = chunk.line_ends[line_index++];
        met = in_order_.table_row_mode() == own.mode;
        if (met) converted.remove_prefix(own.written);
        return !met;
      });
      // Translated again to its end: the mode is the one it leaves.
      if (!met) return;
    }
    in_order_.set_table_row_mode(chunk.end_mode);
    out.WriteEncoded(converted);
  }
  void ConvertInOrder(textstream::UnfoldedBlocks& text, textstream::TextWriter& /*out*/) override {
    TranslateLines(text, in_order_);
  }
  void Finish() { in_order_.Finish(); }

 private:
  TranslationPass in_order_;
  textstream::PaddedLine again_;  // the writer's, for a line translated again
  bool next_mode_ = false;  // the reader's
};

// The collapsing pass inherits the last leading tag: a chunk is collapsed as
// if no tag came before it, so its first leading tag is written; the writer
// drops that tag where it repeats the last one written before the chunk.
class CollapsingRules : public PassRules {
 public:
  CollapsingRules(textstream::TextWriter& out, bool all_markup) : in_order_(out, all_markup), all_markup_(all_markup) {}

  void Convert(Chunk& chunk, textstream::TextWriter& writer) override {
    CollapsingPass pass(writer, all_markup_);
    pass.set_previous_tag(std::string_view());
    const std::uint64_t start = writer.written();
    chunk.has_tag = false;
    ForEachChunkLine(chunk.text(), [&](std::string_view text, std::size_t /*end*/) {
      const std::uint64_t line_start = writer.written();
      pass.TakePiece(text);
      pass.EndLine();
      if (!chunk.has_tag && !pass.previous_tag().empty()) {
        chunk.has_tag = true;
        chunk.tag_at = static_cast<std::size_t>(line_start - start);
        chunk.first_tag = pass.previous_tag();
      }
      return true;
    });
    if (chunk.has_tag) chunk.end_tag = pass.previous_tag();
  }
  void Write(Chunk& chunk, textstream::TextWriter& out) override {
    std::string_view converted = chunk.converted;
    if (chunk.has_tag) {
      // A tag holds no line feed: it was written as it stands.
      if (!all_markup_ && chunk.first_tag == in_order_.previous_tag()) {
        out.WriteEncoded(converted.substr(0, chunk.tag_at));
        converted.remove_prefix(chunk.tag_at + chunk.first_tag.size());
      }
      in_order_.set_previous_tag(chunk.end_tag);
    }
    out.WriteEncoded(converted);
  }
  void ConvertInOrder(textstream::UnfoldedBlocks& text, textstream::TextWriter& /*out*/) override {
    CollapseLines(text, in_order_);
  }
  void Finish() { in_order_.Finish(); }

 private:
  CollapsingPass in_order_;
  const bool all_markup_;
};

}  // namespace

void RunJoinPassInChunks(textstream::TextReader& in, textstream::TextWriter& out,
                         ConversionWarnings* warnings, const PassSharing& sharing) {
  JoinRules rules;
  bool completed = false;
  if (sharing.workers == 0 || !RunInChunks(rules, in, out, sharing, &completed)) {
    RunJoinPass(in, out, warnings);
    return;
  }
  if (!completed) return;
  out.Write("\n\n");
  if (warnings == nullptr) return;
  warnings->Merge(rules.merged());
  if (!out.failed()) warnings->text.NoteEndOfText(in);
}

void RunTranslationPassInChunks(textstream::TextReader& in, textstream::TextWriter& out,
                                const PassSharing& sharing) {
  TranslationRules rules(out);
  bool completed = false;
  if (sharing.workers == 0 || !RunInChunks(rules, in, out, sharing, &completed)) {
    RunTranslationPass(in, out);
    return;
  }
  if (completed) rules.Finish();
}

void RunCollapsingPassInChunks(textstream::TextReader& in, textstream::TextWriter& out,
                               bool all_markup, const PassSharing& sharing) {
  CollapsingRules rules(out, all_markup);
  bool completed = false;
  if (sharing.workers == 0 || !RunInChunks(rules, in, out, sharing, &completed)) {
    RunCollapsingPass(in, out, all_markup);
    return;
  }
  if (completed) rules.Finish();
}

}  // namespace code2mark
