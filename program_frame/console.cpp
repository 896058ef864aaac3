// The names of the console messages' kinds, and a said message's line; see
// console.h.
#include "program_frame/console.h"

namespace program_frame {

// The switch has no default, so a compiler that checks switches over enums can point out a kind
// added without a name.
std::string_view MessageKindName(MessageKind kind) {
  switch (kind) {
    case MessageKind::kNone: return "";
    case MessageKind::kMissingOutput: return "missing-output";
    case MessageKind::kCannotOpenInput: return "cannot-open-input";
    case MessageKind::kSameFile: return "same-file";
    case MessageKind::kTempFileNamed: return "temp-file";
    case MessageKind::kUtf16: return "utf16";
    case MessageKind::kNotText: return "not-text";
    case MessageKind::kCodedAlready: return "coded-already";
    case MessageKind::kMarkupAlready: return "markup-already";
    case MessageKind::kCannotOpenOutput: return "cannot-open-output";
    case MessageKind::kCannotOpenTemp: return "cannot-open-temp";
    case MessageKind::kCannotLockTemp: return "cannot-lock-temp";
    case MessageKind::kCannotRead: return "cannot-read";
    case MessageKind::kCannotWrite: return "cannot-write";
    case MessageKind::kOutOfMemory: return "out-of-memory";
  }
  // Reached only by a value that is none of the enumerators, such as an integer cast to the enum.
  return "";
}

// The result is a view into `console`, valid only as long as those bytes are. For "\nCannot read
// file: a.txt\n", begin 0 and end 25, it is the 23 characters between the two line feeds.
std::string_view SaidLine(std::string_view console, const SaidMessage& said) {
  if (said.begin >= console.size()) return {};
  // `substr` throws when it starts past the end, hence the check above; an `end` past the console
  // is merely cut short.
  std::string_view line = console.substr(static_cast<std::size_t>(said.begin),
                                         static_cast<std::size_t>(said.end - said.begin));
  while (!line.empty() && (line.front() == '\r' || line.front() == '\n')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  return line;
}

}  // namespace program_frame
