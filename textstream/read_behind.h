// Reading a file back behind its writer, for a reader on another thread:
// each write into the file is read back from it through a source opened on
// the same file, and the bytes read are handed on to the reader in blocks,
// so that one pass converts a file while the pass before still writes it.
// The reader gets the very bytes, end and read error that reading the file
// after its close gives, each where reading it then gives it: once the
// writer has closed the file well, it is read on to its end. Where the
// writer fails, the reader stops at once, as at a read error. The blocks
// pass both ways through block queues: read back ones to the reader, given
// back ones to the writer's side.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/byte_stream.h"
#include "textstream/block_queue.h"
#include "textstream/lent_blocks.h"

namespace textstream {

class ReadBehind {
 public:
  static constexpr std::size_t kBlocks = 8;

  // Reads the file back through `back`, opened on it before its first
  // write, in blocks of at most `block_size` bytes, up to `blocks` of them
  // waiting for the reader.
  ReadBehind(std::unique_ptr<platform::ByteSource> back, std::size_t block_size,
             std::size_t blocks = kBlocks);
  // Fails both queues: a side still waiting lets go.
  ~ReadBehind();
  ReadBehind(const ReadBehind&) = delete;
  ReadBehind& operator=(const ReadBehind&) = delete;

  // The writer's side: a sink that writes into `file` and reads each write
  // back, used by one thread at a time. Its close, after every write went
  // well, reads the file on to its end; its destruction before such a
  // close stops the reader. Every byte is written into `file` whatever the
  // reader does. Once.
  std::unique_ptr<platform::ByteSink> Writer(std::unique_ptr<platform::ByteSink> file);
  // The reader's side, for another thread; its destruction tells the
  // writer's side that nothing more is wanted. Once.
  std::unique_ptr<platform::ByteSource> Reader();

  // The run stops: the reader stops at once, the writer's side reads back
  // no more.
  void Fail();

 private:
  class WriterSink;
  class ReaderSource;

  // The writer's side: reads `size` bytes back, which the file now holds,
  // and hands them on.
  void ReadBack(std::size_t size);
  // Reads up to `want` bytes back into one block and hands it on; at the
  // file's end or a read error, hands the end on and closes the source.
  // False once reading back has ended.
  bool ReadBlock(std::size_t want);
  // The writer's side has ended; `whole`: the file was written and closed
  // well, and is read on to its end.
  void EndWriting(bool whole);

  const std::size_t block_size_;
  // The writer's side's own: the source reading the file back, until the
  // end is handed on or nothing more is wanted.
  std::unique_ptr<platform::ByteSource> back_;
  // Blocks read back, to the reader; blocks given back, to the writer's side.
  BlockQueue<ReadSlot> read_;
  BlockQueue<ReadSlot> given_back_;
};

}  // namespace textstream
