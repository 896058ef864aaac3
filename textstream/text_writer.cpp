// Writing a file under the text-mode rules: every line feed goes out as
// CR LF, gathered into large blocks; the first failure is kept to the close.
#include "textstream/text_writer.h"

#include <algorithm>
#include <cstring>

namespace textstream {

TextWriter::TextWriter(platform::ByteSink& sink, std::size_t block_size)
    // Room for at least one CR LF, whatever block size a test asks for.
    : sink_(sink), buffer_(block_size < 2 ? 2 : block_size) {}

void TextWriter::WriteRuns(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    const char* run_end = lf ? lf : end;
    while (p < run_end) {
      std::size_t room = buffer_.size() - used_;
      if (room == 0) {
        HandOver();
        continue;
      }
      std::size_t n = static_cast<std::size_t>(run_end - p);
      if (n > room) n = room;
      std::memcpy(buffer_.data() + used_, p, n);
      used_ += n;
      p += n;
    }
    if (lf) {
      if (used_ == buffer_.size()) HandOver();
      buffer_[used_++] = '\r';
      if (used_ == buffer_.size()) HandOver();
      buffer_[used_++] = '\n';
      ++p;
    }
  }
}

void TextWriter::PutAtBlockEnd(char c) { WriteRuns(std::string_view(&c, 1)); }

void TextWriter::WriteEncoded(std::string_view bytes) {
  while (!bytes.empty()) {
    if (used_ == buffer_.size()) HandOver();
    if (used_ == 0 && bytes.size() > buffer_.size()) {
      // Whole blocks go to the sink straight from where they lie, all but
      // the last, which is gathered as any other.
      const std::size_t straight = (bytes.size() - 1) / buffer_.size() * buffer_.size();
      if (!failed_ && !sink_.Write(bytes.data(), straight)) failed_ = true;
      flushed_ += straight;
      bytes.remove_prefix(straight);
    }
    const std::size_t n = std::min(bytes.size(), buffer_.size() - used_);
    std::memcpy(buffer_.data() + used_, bytes.data(), n);
    used_ += n;
    bytes.remove_prefix(n);
  }
}

void TextWriter::HandOver() {
  if (used_ == 0) return;
  if (!failed_ && !sink_.WriteBlock(buffer_, used_)) failed_ = true;
  flushed_ += used_;
  used_ = 0;
}

void TextWriter::Flush() {
  HandOver();
  if (!failed_ && !sink_.Settle()) failed_ = true;
}

bool TextWriter::Close() {
  if (closed_) return !failed_;
  HandOver();
  closed_ = true;
  if (!sink_.Close()) failed_ = true;
  return !failed_;
}

}  // namespace textstream
