// The first block of an input, read ahead and screened; see input_screening.h.
#include "program_frame/input_screening.h"

#include <algorithm>
#include <cstring>

#include "platform/error_report.h"

namespace program_frame {

namespace {

// `substr` stops at the end of a short block, so fewer than three bytes compare unequal.
bool BeginsWithByteOrderMark(std::string_view first_block) {
  return first_block.substr(0, kByteOrderMark.size()) == kByteOrderMark;
}

}  // namespace

// Must run before the first `Read`, which otherwise goes straight to the source and leaves any
// byte-order mark in.
bool ScreenedInput::ReadFirstBlock() {
  first_block_.resize(kFirstBlockSize);
  std::size_t got = 0;
  // One read may bring less than was asked for; only 0 ends the loop, at the end of input or on a
  // failure, which `failed()` tells apart below.
  while (got < first_block_.size()) {
    std::size_t n = source_.Read(first_block_.data() + got, first_block_.size() - got);
    if (n == 0) break;
    got += n;
  }
  // Cut to what came, or `Read` would hand on the zero bytes that filled the rest.
  first_block_.resize(got);
  byte_order_mark_ = BeginsWithByteOrderMark(first_block_);
  if (byte_order_mark_) handed_ = kByteOrderMark.size();
  return !source_.failed();
}

// One call never joins the block and the source: with a full block and a mark, a request for
// 100000 bytes gets 65533, and the next call reads on from the source.
std::size_t ScreenedInput::Read(char* buffer, std::size_t capacity) {
  if (handed_ < first_block_.size()) {
    std::size_t n = std::min(capacity, first_block_.size() - handed_);
    std::memcpy(buffer, first_block_.data() + handed_, n);
    handed_ += n;
    return n;
  }
  return source_.Read(buffer, capacity);
}

// An empty or very short block matches no signature and counts as text.
InputKind KindOf(std::string_view first_block) {
  auto begins = [first_block](std::string_view signature) {
    return first_block.substr(0, signature.size()) == signature;
  };
  if (begins("\xFF\xFE") || begins("\xFE\xFF")) return InputKind::kUtf16;
  if (begins(std::string_view("PK\x03\x04", 4)) || begins("%PDF-") ||
      begins("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
    return InputKind::kNotText;
  }
  return InputKind::kText;
}

const Message* RefusalOfKind(std::string_view first_block) {
  switch (KindOf(first_block)) {
    case InputKind::kUtf16:
      return &kUtf16Refusal;
    case InputKind::kNotText:
      return &kNotTextRefusal;
    case InputKind::kText:
      break;
  }
  return nullptr;
}

// The kind is judged first, so `converted_already` never sees UTF-16 or zip bytes. The result may
// point into `own`, which must outlive it.
const Message* Refusal(std::string_view first_block, const OwnRefusal& own) {
  if (const Message* refusal = RefusalOfKind(first_block)) return refusal;
  if (own.converted_already(FirstBlockText(first_block))) return &own.message;
  return nullptr;
}

bool RunInput::Open(platform::FileSystem& files, const std::string& name) {
  std::unique_ptr<platform::ByteSource> file = files.Open(name);
  if (!file) return false;
  name_ = name;
  // Taken before the move; the object stays where it is when its ownership passes on.
  file_ = file.get();
  screened_ = std::make_unique<ScreenedInput>(std::move(file));
  return true;
}

// Needs a successful `Open`. The pointer kept here may lead into `own`, so `own` must last until
// `Refused`.
void RunInput::Screen(const OwnRefusal& own) {
  read_ = screened_->ReadFirstBlock();
  refusal_ = read_ ? Refusal(screened_->first_block(), own) : nullptr;
}

bool RunInput::Refused(Console& console, platform::ByteSink& errors, std::string_view program,
                       const Message& cannot_read) const {
  // Tested first, since a failed read leaves `refusal_` null, which alone would pass for an
  // accepted input.
  if (!read_) {
    console.Say(cannot_read, name_);
    platform::ReportFileError(errors, program, "read", name_, screened_->error());
    return true;
  }
  if (refusal_ == nullptr) return false;
  console.Say(*refusal_, name_);
  return true;
}

std::string FirstBlockText(std::string_view first_block) {
  if (BeginsWithByteOrderMark(first_block)) first_block.remove_prefix(kByteOrderMark.size());
  first_block = first_block.substr(0, first_block.find('\x1A'));
  std::string text;
  text.reserve(first_block.size());
  // Copied a run at a time, up to each CR LF, whose CR is left out.
  std::size_t from = 0;
  // In "a\r\nb" the CR is at 1: "a" is copied, `from` becomes 2, and the LF goes with the next
  // run, giving "a\nb". A lone CR stays.
  for (std::size_t cr = first_block.find("\r\n"); cr != std::string_view::npos;
       cr = first_block.find("\r\n", from)) {
    text.append(first_block.substr(from, cr - from));
    from = cr + 1;
  }
  text.append(first_block.substr(from));
  return text;
}

// A line of blanks counts as non-empty; "\n\nab\nc" gives "ab".
std::string_view FirstNonEmptyLine(std::string_view text) {
  while (!text.empty()) {
    std::size_t end = std::min(text.find('\n'), text.size());
    if (end > 0) return text.substr(0, end);
    text.remove_prefix(1);
  }
  return {};
}

bool AnyLineBeginsWith(std::string_view text, char c) {
  if (!text.empty() && text[0] == c) return true;
  for (std::size_t lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', lf + 1)) {
    // A line feed that ends the text has no character after it to test.
    if (lf + 1 < text.size() && text[lf + 1] == c) return true;
  }
  return false;
}

}  // namespace program_frame
