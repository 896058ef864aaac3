// The line loop on several cores: this thread reads the markup text and cuts
// it into chunks of whole lines, workers convert chunks at once with the one
// line loop, and a writer thread writes them strictly in order; see
// chunked_conversion.h.
#include "mark2code/chunked_conversion.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "mark2code/inline_scan.h"
#include "mark2code/leading_tag.h"
#include "mark2code/markup_converter.h"
#include "mark2code/tag_table.h"
#include "textstream/available_cores.h"
#include "textstream/line_cursor.h"
#include "textstream/thread.h"

namespace mark2code {

namespace {

// A text handed over as one block: a chunk, which holds whole lines.
class OneBlock : public textstream::UnfoldedBlocks {
 public:
  explicit OneBlock(std::string_view text) : text_(text) {}
  std::string_view NextUnfoldedBlock() override {
    const std::string_view block = text_;
    text_ = std::string_view();
    return block;
  }

 private:
  std::string_view text_;
};

// Gathers what a worker's writer hands over in the chunk's coded text.
class AppendingSink : public textstream::ByteSink {
 public:
  void Into(std::string* coded) { coded_ = coded; }
  bool Write(const char* data, std::size_t size) override {
    coded_->append(data, size);
    return true;
  }
  bool Close() override { return true; }

 private:
  std::string* coded_ = nullptr;
};

// The text of a chunk too long to gather: what was gathered of it, then the
// blocks read after it, up to and including the first line feed in them, or
// to the end of the text. What follows that line feed in its block is left
// for the next chunk.
class LongLine : public textstream::UnfoldedBlocks {
 public:
  LongLine(std::string_view gathered, textstream::TextReader& in, bool to_the_end)
      : gathered_(gathered), in_(in), to_the_end_(to_the_end) {}

  std::string_view NextUnfoldedBlock() override {
    if (!gathered_.empty()) {
      const std::string_view gathered = gathered_;
      gathered_ = std::string_view();
      return gathered;
    }
    if (ended_) return std::string_view();
    const std::string_view block = in_.NextUnfoldedBlock();
    if (to_the_end_) return block;
    const std::size_t line_feed = block.find('\n');
    if (block.empty() || line_feed != std::string_view::npos) {
      ended_ = true;
      if (!block.empty()) rest_ = block.substr(line_feed + 1);
      return block.substr(0, line_feed + 1);
    }
    return block;
  }
  // After the line: the rest of its block, still valid until the next read.
  std::string_view rest() const { return rest_; }

 private:
  std::string_view gathered_;
  textstream::TextReader& in_;
  const bool to_the_end_;
  bool ended_ = false;
  std::string_view rest_;
};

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
    // The line feed before the line, if any: the one before its own.
    const std::size_t searched = end - 1 - lowest;
    const std::size_t feed = text.substr(lowest, searched).rfind('\n');
    if (feed == std::string_view::npos && lowest > 0) return std::nullopt;  // the line starts further back
    const std::size_t start = feed == std::string_view::npos ? 0 : lowest + feed + 1;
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

struct Chunk {
  // Whole lines of the markup text as read, CR LF unfolded: the first
  // `length` characters of `buffer`.
  std::vector<char> buffer;
  std::size_t length = 0;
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
  // The row its lines were converted from: the row the chunk before left,
  // as far as the reader could tell.
  int start_row = kFirstRememberedRow;
  // What a worker made of it.
  std::string coded;
  ConversionWarnings warnings;
  std::size_t tags_kept_at_start = 0;
  InheritedRow inherited;
  int end_row = kFirstRememberedRow;
  bool converted = false;
  // The worker ran out of memory on it: the writer converts it in order.
  bool left_to_writer = false;
  // The memory its texts hold, as last counted.
  std::size_t held = 0;
  std::size_t Holds() const { return buffer.capacity() + coded.capacity(); }
};

class ChunkPipeline {
 public:
  ChunkPipeline(textstream::TextWriter& out, const ChunkSettings& settings, unsigned workers)
      : out_(out), settings_(Usable(settings)), workers_(workers), in_flight_(2 * workers + 2) {}
  ChunkPipeline(const ChunkPipeline&) = delete;
  ChunkPipeline& operator=(const ChunkPipeline&) = delete;
  ~ChunkPipeline() {
    Stop();
    JoinAll();
  }

  // Starts the writer and the workers; false, with none left running, if
  // not even one worker could start.
  bool Start();
  // Reads the whole text into chunks (on this thread).
  void Read(textstream::TextReader& in);
  // Waits for the chunks to be written. True if all were, false if the
  // output failed first.
  bool Finish();
  const ConversionWarnings& warnings() const { return merged_; }

 private:
  // Each thread's work; a thread that runs out of memory stops them all.
  void Guarded(void (ChunkPipeline::*work)());
  // Converts chunks, the one in hand in `in_hand`, until no more come.
  void ConvertChunks(Chunk*& in_hand);
  // A worker's work: where memory runs out, the chunk in hand is left to
  // the writer and this worker ends.
  void ConvertChunksUntilOutOfMemory();
  void WriteChunks();

  // For the reader: the next chunk to fill, once there is room for it; null
  // once the run stops.
  Chunk* NextFreeChunk();
  // Hands the filled chunk to the workers.
  void Queue(Chunk& chunk);
  // Converts `held`, the start of a line gathered, then what follows it as
  // it is read, up to the end of that line or of the whole text, on this
  // thread once every chunk before is written. Returns what follows the
  // line in its block (valid until the next read); nothing once the run
  // stops.
  static constexpr bool kToTheLineEnd = false;
  static constexpr bool kToTheEnd = true;
  std::optional<std::string_view> ConvertOnReader(textstream::TextReader& in, std::string_view held,
                                                  bool to_the_end);
  // Makes `buffer` `room` characters long; false where memory ran out.
  static bool MakeRoom(std::vector<char>& buffer, std::size_t room);

  // The memory that `chunk` holds, counted again (under the lock).
  void Recount(Chunk& chunk);
  // About what a new chunk will hold: its text and coded text. A chunk is
  // made only where that leaves the memory of all within the bytes in flight,
  // and gives its memory back only where they hold more, so that chunks of
  // one size are made once and then reused.
  std::size_t NewChunkHolds() const { return 2 * (settings_.chunk_size + part_); }

  // For the writer.
  void WriteChunk(Chunk& chunk);
  // The one way a run stops early (the output failed, memory ran out): every
  // thread that waits is woken and ends.
  void Stop();
  // Tells the workers and the writer that no chunk follows.
  void EndReading();
  // Waits for every thread started to end.
  void JoinAll() {
    for (textstream::Thread& thread : threads_) thread.Join();
    threads_.clear();
  }

  textstream::TextWriter& out_;
  const ChunkSettings settings_;
  // How much of the text one read asks for: small chunks, for tests, are
  // read in small parts, so that they stay small.
  const std::size_t part_ = std::min(std::max<std::size_t>(settings_.chunk_size / 4, 1), kReadSize);
  const unsigned workers_;
  std::vector<textstream::Thread> threads_;

  std::mutex mutex_;
  std::condition_variable chunk_queued_;     // to the workers
  std::condition_variable chunk_converted_;  // to the writer
  std::condition_variable chunk_written_;    // to the reader
  // Chunk n, once read, is in_flight_[n % size] until written; chunks below
  // `taken_` went to a worker, chunks below `written_` are written. Written
  // chunks are kept for reuse, the last written first, as long as the memory
  // of all the chunks stays within the bytes in flight.
  std::vector<Chunk*> in_flight_;
  std::vector<std::unique_ptr<Chunk>> chunks_;
  std::vector<Chunk*> free_;
  std::size_t memory_held_ = 0;
  std::uint64_t filled_ = 0;
  std::uint64_t taken_ = 0;
  std::uint64_t written_ = 0;
  bool reading_ended_ = false;
  // The workers still converting chunks: a worker that runs out of memory
  // leaves its chunk to the writer and ends, and once none is left the
  // writer converts every chunk itself.
  unsigned workers_left_ = 0;
  // Set once a new chunk could not be had: the chunks made so far are all
  // that are used.
  bool chunks_capped_ = false;
  bool stopping_ = false;  // the output failed, or memory ran out
  bool out_of_memory_ = false;
  // The texts of tags not in the tag table that the written chunks keep,
  // for the workers to start from.
  textstream::DistinctTexts kept_tags_;

  // The reader's guess at the row the next chunk starts from.
  int next_start_row_ = kFirstRememberedRow;

  // The writer's, and the reader's while it converts a long line: the row
  // and the warnings of the text written so far.
  int row_ = kFirstRememberedRow;
  ConversionWarnings merged_;
};

bool ChunkPipeline::Start() {
  // As many workers as could start do the work, if there is one; where there
  // is no memory for the threads, the text is converted on this one.
  try {
    threads_.reserve(workers_ + 1);
    chunks_.push_back(std::make_unique<Chunk>());
    free_.push_back(chunks_.back().get());
  } catch (const std::bad_alloc&) {
    return false;
  }
  threads_.resize(workers_ + 1);
  if (threads_[0].Start([this] { Guarded(&ChunkPipeline::WriteChunks); })) {
    for (unsigned i = 0; i < workers_; ++i) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        ++workers_left_;
      }
      if (threads_[i + 1].Start([this] { ConvertChunksUntilOutOfMemory(); })) continue;
      std::lock_guard<std::mutex> lock(mutex_);
      --workers_left_;
      break;
    }
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (workers_left_ > 0) return true;
  }
  Stop();
  JoinAll();
  return false;
}

void ChunkPipeline::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  chunk_queued_.notify_all();
  chunk_converted_.notify_all();
  chunk_written_.notify_all();
}

void ChunkPipeline::Guarded(void (ChunkPipeline::*work)()) {
  try {
    (this->*work)();
  } catch (const std::bad_alloc&) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      out_of_memory_ = true;
    }
    Stop();
  }
}

Chunk* ChunkPipeline::NextFreeChunk() {
  std::unique_lock<std::mutex> lock(mutex_);
  chunk_written_.wait(lock, [this] {
    return stopping_ || (filled_ - written_ < in_flight_.size() &&
                         (!free_.empty() || (!chunks_capped_ && memory_held_ + NewChunkHolds() <=
                                                                    settings_.bytes_in_flight)));
  });
  if (stopping_) return nullptr;
  if (free_.empty()) {
    try {
      chunks_.push_back(std::make_unique<Chunk>());
      free_.push_back(chunks_.back().get());
    } catch (const std::bad_alloc&) {
      // The chunks made so far serve; one of them is in flight.
      chunks_capped_ = true;
      lock.unlock();
      return NextFreeChunk();
    }
  }
  Chunk* chunk = free_.back();
  free_.pop_back();
  chunk->length = 0;
  return chunk;
}

void ChunkPipeline::Queue(Chunk& chunk) {
  chunk.start_row = settings_.guess_every_row ? GuessedRow(filled_) : next_start_row_;
  next_start_row_ = RowAtEnd(chunk.text()).value_or(chunk.start_row);
  // The coded text is made room for here: memory that a worker takes would
  // be kept for that worker alone once given back.
  if (chunk.coded.capacity() < chunk.length + chunk.length / 8) {
    std::string().swap(chunk.coded);
    try {
      chunk.coded.reserve(chunk.length + chunk.length / 4 + kReadSize);
    } catch (const std::bad_alloc&) {
      // The worker makes the room as it writes, or leaves the chunk to the
      // writer.
    }
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    chunk.converted = false;
    Recount(chunk);
    in_flight_[filled_ % in_flight_.size()] = &chunk;
    ++filled_;
    // With no worker left, the writer converts the chunk itself.
    if (workers_left_ == 0) chunk_converted_.notify_one();
  }
  chunk_queued_.notify_one();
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
  Chunk* chunk = NextFreeChunk();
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
      if (chunk->length != 0) Queue(*chunk);
      break;
    }
    chunk->length += got;
    if (chunk->length < settings_.chunk_size) continue;
    // A full chunk ends at the last line feed read; the start of the line
    // after it goes to the next chunk.
    const std::string_view part_read(buffer.data() + read_from, got);
    // Searched for from the end only where there is one: a long line may fill
    // every part.
    const bool ends_a_line = std::memchr(part_read.data(), '\n', part_read.size()) != nullptr;
    const std::size_t line_feed = ends_a_line ? part_read.rfind('\n') : std::string_view::npos;
    if (line_feed != std::string_view::npos) {
      const std::size_t end = read_from + line_feed + 1;
      start_of_line.assign(buffer.data() + end, chunk->length - end);
      chunk->length = end;
      Queue(*chunk);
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

bool ChunkPipeline::MakeRoom(std::vector<char>& buffer, std::size_t room) {
  try {
    if (buffer.capacity() < room) buffer.reserve(room + room / 4);
    buffer.resize(room);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void ChunkPipeline::EndReading() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    reading_ended_ = true;
  }
  chunk_queued_.notify_all();
  chunk_converted_.notify_all();
}

std::optional<std::string_view> ChunkPipeline::ConvertOnReader(textstream::TextReader& in,
                                                               std::string_view held, bool to_the_end) {
  // Drained: every chunk read so far is written, the writer waits for the
  // next one, and from here until that one is queued the output, the row
  // and the warnings are this thread's.
  {
    std::unique_lock<std::mutex> lock(mutex_);
    chunk_written_.wait(lock, [this] { return stopping_ || written_ == filled_; });
    if (stopping_) return std::nullopt;
  }
  LongLine text(held, in, to_the_end);
  ConvertLines(text, out_, merged_, row_);
  next_start_row_ = row_;
  // Handed back: the chunks after start from what this thread left.
  {
    std::lock_guard<std::mutex> lock(mutex_);
    kept_tags_ = merged_.unknown_tags;
  }
  // A failed output stops every thread, as it does where the writer finds it.
  if (out_.failed()) {
    Stop();
    return std::nullopt;
  }
  return text.rest();
}

void ChunkPipeline::Recount(Chunk& chunk) {
  memory_held_ -= chunk.held;
  chunk.held = chunk.Holds();
  memory_held_ += chunk.held;
}

void ChunkPipeline::ConvertChunksUntilOutOfMemory() {
  Chunk* in_hand = nullptr;
  try {
    ConvertChunks(in_hand);
  } catch (const std::bad_alloc&) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (in_hand != nullptr) {
      in_hand->left_to_writer = true;
      in_hand->converted = true;
    }
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    --workers_left_;
  }
  chunk_converted_.notify_one();
}

void ChunkPipeline::ConvertChunks(Chunk*& in_hand) {
  AppendingSink sink;
  textstream::TextWriter writer(sink);
  while (true) {
    Chunk* chunk;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      chunk_queued_.wait(lock, [this] { return stopping_ || reading_ended_ || taken_ < filled_; });
      if (stopping_ || taken_ == filled_) return;
      chunk = in_flight_[taken_++ % in_flight_.size()];
      in_hand = chunk;
      chunk->left_to_writer = false;
      chunk->warnings = ConversionWarnings();
      chunk->warnings.unknown_tags.KeepTextsOf(kept_tags_);
    }
    chunk->tags_kept_at_start = chunk->warnings.unknown_tags.size();
    chunk->coded.clear();
    sink.Into(&chunk->coded);
    OneBlock text(chunk->text());
    int row = chunk->start_row;
    ConvertLines(text, writer, chunk->warnings, row, &chunk->inherited);
    writer.Flush();
    chunk->end_row = row;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      chunk->converted = true;
      in_hand = nullptr;
      Recount(*chunk);
    }
    chunk_converted_.notify_one();
  }
}

void ChunkPipeline::WriteChunks() {
  while (true) {
    Chunk* chunk;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      chunk_converted_.wait(lock, [this] {
        return stopping_ ||
               (written_ < filled_ &&
                (in_flight_[written_ % in_flight_.size()]->converted || workers_left_ == 0)) ||
               (reading_ended_ && written_ == filled_);
      });
      if (stopping_ || written_ == filled_) return;
      chunk = in_flight_[written_ % in_flight_.size()];
      // With no worker left, the chunks not converted are the writer's.
      if (!chunk->converted) chunk->left_to_writer = true;
      taken_ = std::max(taken_, written_ + 1);
    }
    const std::size_t tags_kept = merged_.unknown_tags.size();
    WriteChunk(*chunk);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Where the chunks hold more than their share, this one gives its
      // memory back.
      if (memory_held_ > settings_.bytes_in_flight) {
        std::vector<char>().swap(chunk->buffer);
        std::string().swap(chunk->coded);
      }
      Recount(*chunk);
      free_.push_back(chunk);
      ++written_;
      if (merged_.unknown_tags.size() != tags_kept) kept_tags_ = merged_.unknown_tags;
    }
    if (out_.failed()) {
      Stop();
      return;
    }
    chunk_written_.notify_one();
  }
}

void ChunkPipeline::WriteChunk(Chunk& chunk) {
  // The chunk counted the tags of the texts kept when it started, exactly;
  // the others only while it had room. Where those that the whole text
  // keeps by now are more, and it ran out of room, it is converted again.
  const textstream::DistinctTexts& tags = chunk.warnings.unknown_tags;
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

unsigned WorkersFor(const ChunkSettings& settings) {
  if (settings.workers != 0) return settings.workers;
  const unsigned cores = textstream::AvailableCores();
  return cores <= 1 ? 0 : std::min(cores, ChunkSettings::kMostWorkers);
}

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
