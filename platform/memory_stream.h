// In-memory byte sources and sinks, so the converters can be run, tested,
// fuzzed and benchmarked without the file system. The test doubles can hand
// the input over in small chunks and fail at a chosen write or at close.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/byte_stream.h"

namespace platform {

// Hands out the bytes of a string, at most `chunk` bytes a call (0: all that fit).
// With fail_after set, reports a read error once that many bytes were read.
class StringSource : public ByteSource {
 public:
  explicit StringSource(std::string_view data, std::size_t chunk = 0);
  void FailAfter(std::size_t bytes);
  std::size_t Read(char* buffer, std::size_t capacity) override;
  bool failed() const override { return failed_; }

 private:
  std::string data_;
  std::size_t chunk_;
  std::size_t position_ = 0;
  std::size_t fail_after_ = std::string::npos;
  bool failed_ = false;
};

// Collects what is written. FailAtWrite(n) makes the n-th Write call (from 1)
// and every later one fail; FailAtClose() makes Close fail.
class StringSink : public ByteSink {
 public:
  bool Write(const char* data, std::size_t size) override;
  bool Close() override;
  void FailAtWrite(std::size_t n) { fail_at_write_ = n; }
  void FailAtClose() { fail_at_close_ = true; }
  const std::string& data() const { return data_; }
  bool closed() const { return closed_; }

 private:
  std::string data_;
  std::size_t writes_ = 0;
  std::size_t fail_at_write_ = 0;
  bool fail_at_close_ = false;
  bool closed_ = false;
};

}  // namespace platform
