// The two ends of every stream the converters use: a source of raw bytes and a
// sink for raw bytes. Files, the console and in-memory test doubles implement
// them; the text-mode rules are applied above them, in TextReader and TextWriter.
// Both also move whole blocks: read and written in turn, as a plain file
// does, or lent and taken by a source that reads ahead and a sink that
// writes behind on threads of their own, which the text layer never sees.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/system_error.h"

namespace platform {

// A block of bytes lent to a reader until its next call. The byte before
// `data` belongs to the block too, and the reader may change any of them.
struct LentBytes {
  char* data = nullptr;
  std::size_t size = 0;  // 0: the end of the input, or a read error
};

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to `capacity` bytes into `buffer` and returns how many were read.
  // 0 means the end of the input, or a read error when failed() is true.
  virtual std::size_t Read(char* buffer, std::size_t capacity) = 0;
  virtual bool failed() const = 0;
  // Why the read failed, where the system said.
  virtual SystemError error() const { return {}; }
  // True for a file whose bytes are all there to be read, as fast as they
  // can be taken: a file on disk or held in memory. False for a pipe, a
  // terminal or a device, whose bytes come as something else sends them.
  virtual bool is_regular_file() const { return false; }
  // The next block of at most `size` bytes, for a reader whose own memory
  // is `own` (`size` bytes, and one free byte before them): read there in
  // turn, or a block of the source's own lent in its place.
  virtual LentBytes LendBlock(char* own, std::size_t size) { return LentBytes{own, Read(own, size)}; }
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all `size` bytes; false if any of them could not be written.
  virtual bool Write(const char* data, std::size_t size) = 0;
  // Flushes and releases the sink; false if that failed.
  virtual bool Close() = 0;
  // Writes the first `used` bytes of `block`: from where they lie, in turn;
  // a sink that writes behind takes the block and puts an empty one of the
  // same size in its place. False once a write failed.
  virtual bool WriteBlock(std::vector<char>& block, std::size_t used) {
    return Write(block.data(), used);
  }
  // Waits until every block handed over is written; false if a write
  // failed. In turn there is nothing to wait for.
  virtual bool Settle() { return true; }
  // Why the first failed write or the close failed, where the system said.
  virtual SystemError error() const { return {}; }
};

}  // namespace platform
