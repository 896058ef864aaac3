// A line loop on several cores, for either converter: this thread reads the
// text and cuts it into chunks of whole lines, workers convert chunks at
// once, and a writer thread writes them strictly in order, with the rules
// of the conversion saying what a chunk inherits from the lines before it
// and how the writer puts that right. A line too long to gather, or a chunk
// there is no memory for, is converted in order as it is read, once every
// chunk before it is written ("drained"). The chunks travel reader ->
// workers -> writer -> reader through three block queues; every way the run
// stops fails all three, so that every thread lets go and ends.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/thread.h"
#include "textstream/block_queue.h"
#include "textstream/chunk_blocks.h"
#include "textstream/chunk_settings.h"
#include "textstream/line_cursor.h"
#include "textstream/text_reader.h"
#include "textstream/text_writer.h"

namespace textstream {

// How much of the text one read of the chunk reader asks for at most.
inline constexpr std::size_t kChunkReadSize = 64 * 1024;

// What every chunk carries, an owned block that passes from the reader to a
// worker, from the worker to the writer and back to the reader. Each field
// says who writes it and when; whoever holds the chunk may read what the
// threads before it wrote. A conversion's chunk adds its own fields to it,
// with Holds() counting their memory and GiveMemoryBack() freeing it.
struct TextChunk {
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
  // The memory of the text and the converted text.
  std::size_t Holds() const { return buffer.capacity() + converted.capacity(); }
  void GiveMemoryBack() {
    std::vector<char>().swap(buffer);
    std::string().swap(converted);
  }

  // The worker's, while it converts the chunk: the converted text; where
  // memory ran out, the chunk is left to the writer instead.
  std::string converted;
  bool left_to_writer = false;
};

// The settings with a chunk of at least one character, gathered up to at
// least its size.
inline ChunkSettings UsableChunkSettings(ChunkSettings settings) {
  settings.chunk_size = std::max<std::size_t>(settings.chunk_size, 1);
  settings.longest_chunk = std::max(settings.longest_chunk, settings.chunk_size);
  return settings;
}

// The pipeline of one conversion. `Rules` says how its chunks go:
//   using Chunk = ...;  a TextChunk with the conversion's own fields
//   void Prepare(Chunk&, bool guess);  the reader's, as it queues a chunk
//     (what it starts from; a wrong guess, for tests, where `guess`)
//   void Convert(Chunk&, TextWriter& writer);  a worker's: the chunk's
//     lines into `writer`, flushed after
//   void Write(Chunk&, TextWriter& out);  the writer's, in order: the chunk
//     to `out`, put right for what its first lines inherit, or converted in
//     order where it was left to the writer
//   void ConvertDrained(UnfoldedBlocks& text, TextWriter& out,
//                       std::vector<std::unique_ptr<Chunk>>& given_back);
//     the reader's, drained: `text` converted in order into `out`; the
//     chunks given back may be told what it changed
// The in-order state of the conversion lives in the rules, used by the
// writer and, between a drain and the next chunk queued, by the reader.
template <typename Rules>
class OrderedChunks {
 public:
  using Chunk = typename Rules::Chunk;

  OrderedChunks(Rules& rules, TextWriter& out, const ChunkSettings& settings, unsigned workers)
      : rules_(rules),
        out_(out),
        settings_(UsableChunkSettings(settings)),
        workers_(workers),
        most_in_flight_(2 * workers + 2) {}
  OrderedChunks(const OrderedChunks&) = delete;
  OrderedChunks& operator=(const OrderedChunks&) = delete;
  ~OrderedChunks() {
    Stop();
    JoinAll();
  }

  // Starts the writer and the workers; false, with none left running, if
  // not even one worker could start or there is no memory for a chunk.
  bool Start();
  // Reads the whole text into chunks (on this thread).
  void Read(TextReader& in) {
    ReadChunks(in);
    EndReading();
  }
  // Waits for the chunks to be written. True if all were, false if the
  // output failed first. Memory that ran out on the writer is thrown here.
  bool Finish() {
    JoinAll();
    if (out_of_memory_) throw std::bad_alloc();
    return !out_.failed();
  }

 private:
  using ChunkQueue = BlockQueue<std::unique_ptr<Chunk>>;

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
  void ReadChunks(TextReader& in);
  // The next chunk to fill: one given back, or a new one while the chunks
  // made hold less than the bytes in flight; null once the run stops.
  std::unique_ptr<Chunk> NextFreeChunk();
  // Hands the filled chunk to the workers; false once the run stops.
  bool Queue(std::unique_ptr<Chunk>& chunk);
  // Tells the workers and the writer that no chunk follows.
  void EndReading() {
    // The workers end once the chunks queued are taken; the writer, once it
    // has written as many chunks as were queued.
    to_convert_.Close();
    converted_.Push(std::unique_ptr<Chunk>());
  }
  // Takes a chunk that the writer gave back; false once the run stops.
  bool TakeBack();
  // The memory that `chunk` holds, counted again.
  void Recount(Chunk& chunk) {
    memory_held_ -= chunk.held;
    chunk.held = chunk.Holds();
    memory_held_ += chunk.held;
  }
  // Drained: waits until every chunk queued is written and given back, so
  // that the output and the rules' in-order state are this thread's until
  // the next chunk is queued. False once the run stops.
  bool Drain() {
    while (out_count_ > 0) {
      if (!TakeBack()) return false;
    }
    return true;
  }
  // Drains, then converts `held`, the start of a line gathered, and what
  // follows it as it is read, up to the end of that line or of the whole
  // text, on this thread; the output and the in-order state go back to the
  // writer with the next chunk queued. Returns what follows the line in its
  // block (valid until the next read); nothing once the run stops.
  static constexpr bool kToTheLineEnd = false;
  static constexpr bool kToTheEnd = true;
  std::optional<std::string_view> ConvertOnReader(TextReader& in, std::string_view held,
                                                  bool to_the_end);
  // Makes `buffer` `room` characters long; false where memory ran out.
  static bool MakeRoom(std::vector<char>& buffer, std::size_t room);
  // About what a new chunk will hold: its text and converted text. A chunk
  // is made only where that leaves the memory of all within the bytes in
  // flight, and gives its memory back only where they hold more, so that
  // chunks of one size are made once and then reused.
  std::size_t NewChunkHolds() const { return 2 * (settings_.chunk_size + part_); }

  // A worker's phase: converts chunks until none follows. A chunk it has no
  // memory for is left to the writer.
  void ConvertChunks();
  void ConvertChunk(Chunk& chunk, TextWriter& writer, AppendingSink& sink) {
    chunk.converted.clear();
    sink.Into(&chunk.converted);
    rules_.Convert(chunk, writer);
    writer.Flush();
  }

  // The writer's phase: writes the chunks in the order of the text as they
  // come converted, and gives each back. Memory that runs out stops the run.
  void WriteChunks() {
    try {
      WriteInOrder();
    } catch (const std::bad_alloc&) {
      out_of_memory_ = true;
      Stop();
    }
  }
  void WriteInOrder();

  // Set before the threads start, then read by all.
  Rules& rules_;
  TextWriter& out_;
  const ChunkSettings settings_;
  // How much of the text one read asks for: small chunks, for tests, are
  // read in small parts, so that they stay small.
  const std::size_t part_ =
      std::min(std::max<std::size_t>(settings_.chunk_size / 4, 1), kChunkReadSize);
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

template <typename Rules>
bool OrderedChunks<Rules>::Start() {
  // As many workers as could start do the work, if there is one; where there
  // is no memory for the threads or a chunk, the caller converts in turn.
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

template <typename Rules>
std::unique_ptr<typename Rules::Chunk> OrderedChunks<Rules>::NextFreeChunk() {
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

template <typename Rules>
bool OrderedChunks<Rules>::TakeBack() {
  std::unique_ptr<Chunk> chunk;
  if (!written_.Pop(chunk)) return false;
  --out_count_;
  Recount(*chunk);
  // Where the chunks hold more than their share, this one gives its memory
  // back.
  if (memory_held_ > settings_.bytes_in_flight) {
    chunk->GiveMemoryBack();
    Recount(*chunk);
  }
  free_.push_back(std::move(chunk));
  return true;
}

template <typename Rules>
bool OrderedChunks<Rules>::Queue(std::unique_ptr<Chunk>& chunk) {
  chunk->number = chunks_queued_;
  rules_.Prepare(*chunk, settings_.guess_every_row);
  // The converted text is made room for here: memory that a worker takes
  // would be kept for that worker alone once given back.
  if (chunk->converted.capacity() < chunk->length + chunk->length / 8) {
    std::string().swap(chunk->converted);
    try {
      chunk->converted.reserve(chunk->length + chunk->length / 4 + kChunkReadSize);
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

template <typename Rules>
void OrderedChunks<Rules>::ReadChunks(TextReader& in) {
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
        WholeLinesLength(std::string_view(buffer.data() + read_from, got));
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
      const std::optional<std::string_view> rest =
          ConvertOnReader(in, chunk->text(), kToTheLineEnd);
      if (!rest) return;
      if (!chunk->StartWith(*rest)) {
        ConvertOnReader(in, *rest, kToTheEnd);
        return;
      }
    }
  }
}

template <typename Rules>
bool OrderedChunks<Rules>::MakeRoom(std::vector<char>& buffer, std::size_t room) {
  try {
    if (buffer.capacity() < room) buffer.reserve(room + room / 4);
    buffer.resize(room);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

template <typename Rules>
std::optional<std::string_view> OrderedChunks<Rules>::ConvertOnReader(TextReader& in,
                                                                      std::string_view held,
                                                                      bool to_the_end) {
  if (!Drain()) return std::nullopt;
  // Every chunk before is written and given back: the writer waits for the
  // next one, and the output side is this thread's until it is queued.
  LongLine text(held, in, to_the_end);
  rules_.ConvertDrained(text, out_, free_);
  // A failed output stops every thread, as it does where the writer finds it.
  if (out_.failed()) {
    Stop();
    return std::nullopt;
  }
  return text.rest();
}

template <typename Rules>
void OrderedChunks<Rules>::ConvertChunks() {
  AppendingSink sink;
  std::unique_ptr<TextWriter> writer;
  std::unique_ptr<Chunk> chunk;
  while (to_convert_.Pop(chunk)) {
    chunk->left_to_writer = true;
    try {
      if (writer == nullptr) writer = std::make_unique<TextWriter>(sink);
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

template <typename Rules>
void OrderedChunks<Rules>::WriteInOrder() {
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
    for (std::unique_ptr<Chunk>* next = &waiting_[next_to_write_ % most_in_flight_];
         *next != nullptr; next = &waiting_[next_to_write_ % most_in_flight_]) {
      rules_.Write(**next, out_);
      ++next_to_write_;
      if (out_.failed() || !written_.Push(*next)) {
        Stop();
        return;
      }
    }
  }
}

}  // namespace textstream
