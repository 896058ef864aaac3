/*
 * Splits decoded blocks at line feeds: a line within one block is a view into it, one that crosses
 * blocks is gathered in partial_, so use each line before the next call.
 */
#include "textstream/line_reader.h"

#include <cstring>

namespace textstream {

bool LineReader::Next(std::string_view* line) {
  partial_.clear();
  bool have_partial = false;
  while (true) {
    if (block_.empty()) {
      if (!ended_) block_ = reader_.NextBlock();
      if (block_.empty()) {
        ended_ = true;
        // Nothing is pending after a final line feed, so "a\n" gives one line, not two.
        if (!have_partial) return false;
        *line = partial_;
        return true;
      }
    }
    const char* lf = static_cast<const char*>(std::memchr(block_.data(), '\n', block_.size()));
    if (lf != nullptr) {
      std::size_t n = static_cast<std::size_t>(lf - block_.data());
      if (have_partial) {
        partial_.append(block_.data(), n);
        *line = partial_;
      } else {
        *line = block_.substr(0, n);
      }
      block_.remove_prefix(n + 1);
      return true;
    }
    partial_.append(block_.data(), block_.size());
    have_partial = true;
    block_ = std::string_view();
  }
}

}  // namespace textstream
