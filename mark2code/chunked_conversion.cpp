// The line loop on several cores: this thread reads the markup text and cuts
// it into chunks of whole lines, workers convert chunks at once with the one
// line loop, and a writer thread writes them strictly in order; see
// chunked_conversion.h.
#include "mark2code/chunked_conversion.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mark2code/inline_scan.h"
#include "mark2code/leading_tag.h"
#include "mark2code/markup_converter.h"
#include "mark2code/tag_table.h"
#include "textstream/block_queue.h"
#include "textstream/chunk_blocks.h"
#include "textstream/line_cursor.h"
#include "platform/thread.h"

namespace mark2code {

namespace {

using textstream::AppendingSink;
using textstream::LongLine;
using textstream::OneBlock;

// The row that the leading tag of `line`, a whole line from its start, sets
// whatever row it inherits; nothing for a line that keeps the row it inherits.
std::optional<int> RowSetByLine(std::string_view line) {
  OneBlock block(line);
  textstream::LineCursor cursor(block, kTagWindow);
  return LeadingTagRow(cursor.LinePart().text);
}

// How far back from a chunk's end the reader looks for the last line that
// sets the row, the row the next chunk starts from.
constexpr int kLinesLookedBack = 16;
constexpr std::size_t kCharactersLookedBack = 16 * 1024;

// The row that the last lines of `text` leave, whatever row they inherit;
// nothing if none of them sets it.
std::optional<int> RowAtEnd(std::string_view text) {
  const std::size_t lowest = text.size() > kCharactersLookedBack ? text.size() - kCharactersLookedBack : 0;
  std::size_t end = text.size();  // the end of a line, past its line feed
  for (int lines = 0; lines < kLinesLookedBack && end > lowest; ++lines) {
    // The lines before the line, if any: those before its own line feed.
    const std::size_t searched = end - 1 - lowest;
    const std::size_t before = textstream::WholeLinesLength(text.substr(lowest, searched));
    if (before == 0 && lowest > 0) return std::nullopt;  // the line starts further back
    const std::size_t start = lowest + before;
    if (std::optional<int> row = RowSetByLine(text.substr(start, end - start))) return row;
    end = start;
  }
  return std::nullopt;
}

// A row for a chunk picked without its lines, for tests: a different one
// for chunks next to each other.
int GuessedRow(std::uint64_t number) { return static_cast<int>((number * 37 + 11) % kRowCount); }

// The settings with a chunk of at least one character, gathered up to at
// least its size.
ChunkSettings Usable(ChunkSettings settings) {
  settings.chunk_size = std::max<std::size_t>(settings.chunk_size, 1);
  settings.longest_chunk = std::max(settings.longest_chunk, settings.chunk_size);
  return settings;
}

// How much of the text one read asks for at most.
constexpr std::size_t kReadSize = 64 * 1024;

// A chunk of the text, an owned block that passes from the reader to a
// worker, from the worker to the writer and back to the reader through the
// pipeline's block queues. Each field says who writes it and when; whoever
// holds the chunk may read what the threads before it wrote.
struct Chunk {
  // The reader's, while it fills the chunk: whole lines of the markup text
  // as read, CR LF unfolded, the first `length` characters of `buffer`; the
  // chunk's place in the text; the row its lines are converted from (the
  // row the chunk before leaves, as far as the reader can tell); and the
  // memory the chunk held when it was last counted.
  std::vector<char> buffer;
  std::size_t length = 0;
  std::uint64_t number = 0;
  int start_row = kFirstRememberedRow;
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
  std::size_t Holds() const { return buffer.capacity() + coded.capacity(); }

  // The writer's, as it gives the chunk back: the texts of tags not in the
  // tag table that the text written so far keeps, for the next worker to
  // start from, and which of the writer's sets that is.
  program_frame::DistinctTexts start_tags;
  std::uint64_t start_tags_version = 0;

  // The worker's, while it converts the chunk: the coded text, what the
  // rules noted, how many tags it kept from `start_tags`, where the lines
  // stop depending on the row they inherit, and the row it leaves. Where it
  // ran out of memory, it leaves the chunk to the writer instead.
  std::string coded;
  ConversionWarnings warnings;
  std::size_t tags_kept_at_start = 0;
  InheritedRow inherited;
  int end_row = kFirstRememberedRow;
  bool left_to_writer = false;
};

using ChunkQueue = textstream::BlockQueue<std::unique_ptr<Chunk>>;

class ChunkPipeline {
 public:
  ChunkPipeline(textstream::TextWriter& out, const ChunkSettings& settings, unsigned workers)
      : out_(out), settings_(Usable(settings)), workers_(workers), most_in_flight_(2 * workers + 2) {}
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
  // Waits for the chunks to be written. True if all were, false if the
  // output failed first.
  bool Finish();
  const ConversionWarnings& warnings() const { return merged_; }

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
  // Drained: waits until every chunk queued is written and given back, so
  // that the output, the row and the warnings are this thread's until the
  // next chunk is queued. False once the run stops.
  bool Drain();
  // Drains, then converts `held`, the start of a line gathered, and what
  // follows it as it is read, up to the end of that line or of the whole
  // text, on this thread; the output, the row and the warnings go back to
  // the writer with the next chunk queued. Returns what follows the line in
  // its block (valid until the next read); nothing once the run stops.
  static constexpr bool kToTheLineEnd = false;
  static constexpr bool kToTheEnd = true;
  std::optional<std::string_view> ConvertOnReader(textstream::TextReader& in, std::string_view held,
                                                  bool to_the_end);
  // Makes `buffer` `room` characters long; false where memory ran out.
  static bool MakeRoom(std::vector<char>& buffer, std::size_t room);
  // About what a new chunk will hold: its text and coded text. A chunk is
  // made only where that leaves the memory of all within the bytes in flight,
  // and gives its memory back only where they hold more, so that chunks of
  // one size are made once and then reused.
  std::size_t NewChunkHolds() const { return 2 * (settings_.chunk_size + part_); }

  // A worker's phase: converts chunks until none follows. A chunk it has no
  // memory for is left to the writer.
  void ConvertChunks();
  static void ConvertChunk(Chunk& chunk, textstream::TextWriter& writer, AppendingSink& sink);

  // The writer's phase: writes the chunks in the order of the text as they
  // come converted, and gives each back. Memory that runs out stops the run.
  void WriteChunks();
  void WriteInOrder();
  void WriteChunk(Chunk& chunk);
  // Writes the chunk's coded text, or converts it again where its first
  // lines or its tags came out otherwise than in order.
  void WriteCoded(Chunk& chunk);
  // Gives the texts of the tags kept so far to `chunk`, where they changed.
  void GiveStartTags(Chunk& chunk);

  // Set before the threads start, then read by all.
  textstream::TextWriter& out_;
  const ChunkSettings settings_;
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
  // its guess at the row the next chunk starts from, and how many chunks it
  // queued (read by the writer once it has the null chunk).
  std::vector<std::unique_ptr<Chunk>> free_;
  std::size_t out_count_ = 0;
  std::size_t memory_held_ = 0;
  bool chunks_capped_ = false;
  int next_start_row_ = kFirstRememberedRow;
  std::uint64_t chunks_queued_ = 0;

  // The output side: the writer's, and the reader's from a drain to the
  // next chunk it queues. The row and the warnings of the text written so
  // far, which set of kept tags they make, the converted chunks that came
  // before their turn (chunk n at n % most_in_flight_), the next chunk to
  // write, and whether memory ran out on the writer (read once it ended).
  int row_ = kFirstRememberedRow;
  ConversionWarnings merged_;
  std::uint64_t tags_version_ = 0;
  std::vector<std::unique_ptr<Chunk>> waiting_;
  std::uint64_t next_to_write_ = 0;
  bool out_of_memory_ = false;
};

bool ChunkPipeline::Start() {
  // As many workers as could start do the work, if there is one; where there
  // is no memory for the threads or a chunk, the text is converted on this
  // one.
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
    std::string().swap(chunk->coded);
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
  chunk->start_row = settings_.guess_every_row ? GuessedRow(chunk->number) : next_start_row_;
  next_start_row_ = RowAtEnd(chunk->text()).value_or(chunk->start_row);
  // The coded text is made room for here: memory that a worker takes would
  // be kept for that worker alone once given back.
  if (chunk->coded.capacity() < chunk->length + chunk->length / 8) {
    std::string().swap(chunk->coded);
    try {
      chunk->coded.reserve(chunk->length + chunk->length / 4 + kReadSize);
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
  const std::size_t part = part_;
  // What follows the last line feed of a full chunk, made room for once:
  // it never holds more than one part.
  std::string start_of_line;
  try {
    start_of_line.reserve(part + 2);
  } catch (const std::bad_alloc&) {
    ConvertOnReader(in, std::string_view(), kToTheEnd);
    EndReading();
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
      break;
    }
    const std::size_t read_from = chunk->length;
    const std::size_t got = in.ReadUnfolded(buffer.data() + read_from, part + 1);
    if (got == 0) {
      if (chunk->length != 0) Queue(chunk);
      break;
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
      if (!Queue(chunk)) break;
      chunk = NextFreeChunk();
      if (chunk != nullptr && !chunk->StartWith(start_of_line)) {
        ConvertOnReader(in, start_of_line, kToTheEnd);
        break;
      }
    } else if (chunk->length > settings_.longest_chunk) {
      // The line is converted as it is read; the chunk goes on with what
      // follows it in its block.
      const std::optional<std::string_view> rest = ConvertOnReader(in, chunk->text(), kToTheLineEnd);
      if (!rest) break;
      if (!chunk->StartWith(*rest)) {
        ConvertOnReader(in, *rest, kToTheEnd);
        break;
      }
    }
  }
  EndReading();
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
  const std::size_t tags_kept = merged_.unknown_tags.size();
  ConvertLines(text, out_, merged_, row_);
  next_start_row_ = row_;
  // The chunks given back start from the tags kept by now.
  if (merged_.unknown_tags.size() != tags_kept) {
    ++tags_version_;
    for (std::unique_ptr<Chunk>& chunk : free_) GiveStartTags(*chunk);
  }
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
  chunk.warnings = ConversionWarnings();
  chunk.warnings.unknown_tags.KeepTextsOf(chunk.start_tags);
  chunk.tags_kept_at_start = chunk.warnings.unknown_tags.size();
  chunk.coded.clear();
  sink.Into(&chunk.coded);
  OneBlock text(chunk.text());
  int row = chunk.start_row;
  ConvertLines(text, writer, chunk.warnings, row, &chunk.inherited);
  writer.Flush();
  chunk.end_row = row;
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

void ChunkPipeline::GiveStartTags(Chunk& chunk) {
  if (chunk.start_tags_version == tags_version_) return;
  try {
    chunk.start_tags = merged_.unknown_tags;
    chunk.start_tags_version = tags_version_;
  } catch (const std::bad_alloc&) {
    // The chunk starts from the tags it had: it is converted again where
    // its tags come out otherwise.
  }
}

void ChunkPipeline::WriteChunk(Chunk& chunk) {
  const std::size_t tags_kept = merged_.unknown_tags.size();
  WriteCoded(chunk);
  if (merged_.unknown_tags.size() != tags_kept) ++tags_version_;
  GiveStartTags(chunk);
}

void ChunkPipeline::WriteCoded(Chunk& chunk) {
  // The chunk counted the tags of the texts kept when it started, exactly;
  // the others only while it had room. Where those that the whole text
  // keeps by now are more, and it ran out of room, it is converted again.
  const program_frame::DistinctTexts& tags = chunk.warnings.unknown_tags;
  if (chunk.left_to_writer ||
      (tags.others().count != 0 && merged_.unknown_tags.size() != chunk.tags_kept_at_start)) {
    OneBlock text(chunk.text());
    ConvertLines(text, out_, merged_, row_);
    return;
  }
  std::string_view coded = chunk.coded;
  if (chunk.start_row != row_) {
    // The lines before the first that sets the row inherited another row
    // than the chunks before leave: they are converted again from that row.
    // Their warnings are those the chunk noted: no rule of a line looks at
    // the row it inherits for what it drops or changes.
    OneBlock inheriting(chunk.text().substr(0, chunk.inherited.text_before));
    ConversionWarnings unused;
    int row = row_;
    ConvertLines(inheriting, out_, unused, row);
    coded.remove_prefix(chunk.inherited.written_before);
    row_ = chunk.inherited.row_set ? chunk.end_row : row;
  } else {
    row_ = chunk.end_row;
  }
  out_.WriteEncoded(coded);
  merged_.Merge(chunk.warnings);
}

bool ChunkPipeline::Finish() {
  JoinAll();
  if (out_of_memory_) throw std::bad_alloc();
  return !out_.failed();
}

}  // namespace

void ConvertMarkupInChunks(textstream::TextReader& in, textstream::TextWriter& out,
                           ConversionWarnings* warnings, const ChunkSettings& settings,
                           unsigned workers) {
  ChunkPipeline pipeline(out, settings, std::max(workers, 1u));
  if (!pipeline.Start()) {
    ConvertMarkup(in, out, warnings);
    return;
  }
  pipeline.Read(in);
  const bool completed = pipeline.Finish();
  if (warnings == nullptr) return;
  warnings->Merge(pipeline.warnings());
  if (completed) warnings->text.NoteEndOfText(in);
}

}  // namespace mark2code
