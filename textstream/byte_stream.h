// The two ends of every stream the converters use: a source of raw bytes and a
// sink for raw bytes. Files, the console and in-memory test doubles implement
// them; the text-mode rules are applied above them, in TextReader and TextWriter.
#pragma once

#include <cstddef>

#include "textstream/system_error.h"

namespace textstream {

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
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all `size` bytes; false if any of them could not be written.
  virtual bool Write(const char* data, std::size_t size) = 0;
  // Flushes and releases the sink; false if that failed.
  virtual bool Close() = 0;
  // Why the first failed write or the close failed, where the system said.
  virtual SystemError error() const { return {}; }
};

}  // namespace textstream
