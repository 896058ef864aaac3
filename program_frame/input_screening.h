// What the first block of an input shows before anything is converted or
// opened for writing: a text saved as UTF-16, a word-processor, PDF or zip
// file given by mistake, a program's own output given back to it, and a
// UTF-8 byte-order mark, which is taken off before any rule reads the text.
// The input is read ahead by that block and then handed on whole, as if it
// had not been read. Both programs open, read and judge their input through
// one step, RunInput.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/byte_stream.h"
#include "platform/file_system.h"
#include "platform/system_error.h"
#include "program_frame/console.h"

namespace program_frame {

inline constexpr std::size_t kFirstBlockSize = 64 * 1024;
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// An input read ahead by its first block.
class ScreenedInput : public platform::ByteSource {
 public:
  explicit ScreenedInput(platform::ByteSource& source) : source_(source) {}
  // The same, owning the input, which closes with it.
  explicit ScreenedInput(std::unique_ptr<platform::ByteSource> source)
      : owned_(std::move(source)), source_(*owned_) {}

  // Reads the first block: kFirstBlockSize bytes, fewer only where the
  // input ends. False after a read error. A byte-order mark at its start
  // is taken off what is handed on.
  bool ReadFirstBlock();
  // The first block as read, byte-order mark included.
  std::string_view first_block() const { return first_block_; }
  // True if the input begins with a byte-order mark, for the output to
  // begin with it too.
  bool byte_order_mark() const { return byte_order_mark_; }

  // The first block, then the rest of the input.
  std::size_t Read(char* buffer, std::size_t capacity) override;
  bool failed() const override { return source_.failed(); }
  platform::SystemError error() const override { return source_.error(); }
  bool is_regular_file() const override { return source_.is_regular_file(); }

 private:
  std::unique_ptr<platform::ByteSource> owned_;
  platform::ByteSource& source_;
  std::string first_block_;
  bool byte_order_mark_ = false;
  std::size_t handed_ = 0;  // bytes of the first block already handed on or left out
};

// The messages that refuse an input for what its first bytes show, the
// same in both programs; fixed byte for byte, as all the programs' console
// texts are. Each is followed by the input's name and a line feed.
inline constexpr Message kUtf16Refusal = {
    MessageKind::kUtf16, "\nCannot convert UTF-16 text; save it as ANSI or UTF-8 text: "};
inline constexpr Message kNotTextRefusal = {
    MessageKind::kNotText, "\nNot a text file (a word-processor, PDF or zip file); save it as text: "};

enum class InputKind {
  kText,
  kUtf16,    // begins with the UTF-16 byte-order mark FF FE or FE FF
  kNotText,  // begins as a zip file (.docx, .odt, .epub), a PDF or an old .doc
};
InputKind KindOf(std::string_view first_block);

// The message that refuses an input for its kind, or null for a text.
const Message* RefusalOfKind(std::string_view first_block);

// What a program refuses besides the kinds that both refuse: a text that is
// its own output already (`converted_already`, on the first block's text as
// the rules read it), with the message that says so.
struct OwnRefusal {
  bool (*converted_already)(std::string_view text);
  Message message;
};

// The message that refuses an input on its first block: for its kind, else
// the program's own; null for an input to convert.
const Message* Refusal(std::string_view first_block, const OwnRefusal& own);

// The input of a run in either program, as its front checks it: opened,
// then read ahead by its first block and judged. What each step found is
// kept, to be told where the program's order of checks tells it.
class RunInput {
 public:
  // Opens `name` of `files`; false if it cannot be opened, the reason then
  // in `files.last_error()`.
  bool Open(platform::FileSystem& files, const std::string& name);
  // The file itself, for telling its identity from that of other names.
  const platform::ByteSource& file() const { return *file_; }
  // Reads the first block and judges it.
  void Screen(const OwnRefusal& own);
  // After Screen: tells a failed read of the first block (`cannot_read`
  // with the input's name on the console, then the reason from `program`
  // on `errors`) or the input's refusal. True if it told either: the run
  // ends there, every file as it was.
  bool Refused(Console& console, platform::ByteSink& errors, std::string_view program,
               const Message& cannot_read) const;
  // The input, its first block included, to convert.
  std::unique_ptr<ScreenedInput> Take() { return std::move(screened_); }

 private:
  std::string name_;
  platform::ByteSource* file_ = nullptr;  // owned through `screened_`
  std::unique_ptr<ScreenedInput> screened_;
  bool read_ = false;
  const Message* refusal_ = nullptr;
};

// The first block as the rules read its text: the byte-order mark off,
// CR LF folded, up to the first Ctrl-Z.
std::string FirstBlockText(std::string_view first_block);

// The first line of `text` that holds any character; empty if none does.
std::string_view FirstNonEmptyLine(std::string_view text);

// True if a line of `text` begins with `c`.
bool AnyLineBeginsWith(std::string_view text, char c);

}  // namespace program_frame
