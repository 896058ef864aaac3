// The console of a run: the text writer on standard output, on which every
// message the programs say is a fixed text of a kind (a refusal, a failure
// of a file), and which keeps the first message said, by its kind and where
// it stands in what was written, for a caller that words it anew (the web
// page) without reading the text.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/byte_stream.h"
#include "textstream/text_writer.h"

namespace program_frame {

// What a console message tells, the same kind in both programs where they
// tell the same thing in their own words.
enum class MessageKind {
  kNone,               // no message: a run that did what was asked
  kMissingOutput,      // the command line names no output file
  kCannotOpenInput,    // the input cannot be opened
  kSameFile,           // the output is the input
  kTempFileNamed,      // the input or output is one of code2mark's temp files
  kUtf16,              // the input is UTF-16 text
  kNotText,            // the input is a word-processor, PDF or zip file
  kCodedAlready,       // mark2code's input is coded text already
  kMarkupAlready,      // code2mark's input is markup text already
  kCannotOpenOutput,   // the output cannot be created
  kCannotOpenTemp,     // a temp file cannot be created or opened again
  kCannotLockTemp,     // the folder's lock on the temp files cannot be had
  kCannotRead,         // a read of a file failed
  kCannotWrite,        // a write or the close of a file failed
  kOutOfMemory,        // the memory ran out during the conversion
};

// The name of a kind for the web page, which chooses its own words by it:
// "utf16", "not-text", "cannot-read" and so on; "" for kNone.
std::string_view MessageKindName(MessageKind kind);

// A console message: its fixed text, byte for byte, and what it tells.
// A text that ends in ": " is said with a file's name and a line feed.
struct Message {
  MessageKind kind = MessageKind::kNone;
  std::string_view text;
};

// The first message a run said: its kind, and the bytes it took on the
// console, from `begin` up to `end`, the name and the line ends included.
struct SaidMessage {
  MessageKind kind = MessageKind::kNone;
  std::uint64_t begin = 0;
  std::uint64_t end = 0;
};

class Console : public textstream::TextWriter {
 public:
  explicit Console(platform::ByteSink& sink) : textstream::TextWriter(sink) {}

  // Says `message` with the name of a file as given on the command line,
  // and a line feed.
  void Say(const Message& message, std::string_view name) {
    const std::uint64_t begin = written();
    Write(message.text);
    Write(name);
    Write("\n");
    Note(message.kind, begin);
  }
  // Says a message that names no file, such as "Null output file name.".
  void Say(const Message& message) {
    const std::uint64_t begin = written();
    Write(message.text);
    Note(message.kind, begin);
  }

  const SaidMessage& first_said() const { return first_said_; }

 private:
  void Note(MessageKind kind, std::uint64_t begin) {
    if (first_said_.kind == MessageKind::kNone) first_said_ = {kind, begin, written()};
  }

  SaidMessage first_said_;
};

// The line of a said message in the bytes a console wrote: the message with
// its name, without the line ends around it.
std::string_view SaidLine(std::string_view console, const SaidMessage& said);

}  // namespace program_frame
