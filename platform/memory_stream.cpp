// Byte sources and sinks held in memory for tests and fuzzing: a source that
// fails after a number of bytes, a sink that fails at a chosen write or close.
#include "platform/memory_stream.h"

#include <algorithm>
#include <cstring>

namespace platform {

StringSource::StringSource(std::string_view data, std::size_t chunk)
    : data_(data), chunk_(chunk) {}

void StringSource::FailAfter(std::size_t bytes) { fail_after_ = bytes; }

std::size_t StringSource::Read(char* buffer, std::size_t capacity) {
  if (failed_) return 0;
  std::size_t limit = std::min(data_.size(), fail_after_);
  if (position_ >= limit) {
    if (fail_after_ <= data_.size()) failed_ = true;
    return 0;
  }
  std::size_t n = std::min(capacity, limit - position_);
  if (chunk_ != 0) n = std::min(n, chunk_);
  std::memcpy(buffer, data_.data() + position_, n);
  position_ += n;
  return n;
}

bool StringSink::Write(const char* data, std::size_t size) {
  ++writes_;
  if (fail_at_write_ != 0 && writes_ >= fail_at_write_) return false;
  data_.append(data, size);
  return true;
}

bool StringSink::Close() {
  closed_ = true;
  return !fail_at_close_;
}

}  // namespace platform
