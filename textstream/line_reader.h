// Splits decoded text into lines. A line is the text before a line feed,
// without it; the characters after the last line feed, if any, are one more
// line, so an input that lacks its final line feed loses nothing. The line
// buffer grows with the longest line, never with the size of the input.
#pragma once

#include <string>
#include <string_view>

#include "textstream/text_reader.h"

namespace textstream {

class LineReader {
 public:
  explicit LineReader(TextReader& reader) : reader_(reader) {}

  // Sets `line` to the next line; false at the end of the input. The view
  // stays valid until the next call.
  bool Next(std::string_view* line);

  bool failed() const { return reader_.failed(); }

 private:
  TextReader& reader_;
  std::string_view block_;  // decoded text not yet handed out
  std::string partial_;     // a line that runs across blocks
  bool ended_ = false;
};

}  // namespace textstream
