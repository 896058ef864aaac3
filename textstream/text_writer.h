// Writing under the text-mode rule, the same on every platform: every line
// feed is written as CR LF and every other byte unchanged. Output is gathered
// in large blocks; the first failure is remembered and reported by Close.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "textstream/byte_stream.h"

namespace textstream {

class TextWriter {
 public:
  static constexpr std::size_t kBlockSize = 64 * 1024;

  explicit TextWriter(ByteSink& sink, std::size_t block_size = kBlockSize);
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  void Write(std::string_view text);
  void Put(char c) {
    if (c == '\n' || used_ + 1 >= buffer_.size()) {
      Write(std::string_view(&c, 1));
    } else {
      buffer_[used_++] = c;
    }
  }

  // Hands the gathered bytes to the sink.
  void Flush();
  // Flushes and closes the sink. True only if every write, the flush and the
  // close succeeded.
  bool Close();
  // True once any write failed (sticky).
  bool failed() const { return failed_; }

 private:
  ByteSink& sink_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  bool failed_ = false;
  bool closed_ = false;
};

}  // namespace textstream
