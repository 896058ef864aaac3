// Every fixed text that code2mark writes on the console. They are fixed byte
// for byte: scripts and transcribers match them as they stand, including
// the wording that may look wrong ("bru file", "Convert new brl/htm to bru
// format" for a program that converts the other way, "cannot open temp
// file." without its capital), so none of them may be "fixed". Texts that
// end in ": " are followed by a file name and a line feed.
#pragma once

#include <string_view>

namespace code2mark::console_texts {

inline constexpr std::string_view kHelp = "\nConvert new brl/htm to bru format\n\n";
inline constexpr std::string_view kNullOutputName = "\nNull output file name.\n";
inline constexpr std::string_view kAllMarkupMode = "all markup mode.\n";
inline constexpr std::string_view kVersion = "code2mark version 2.0\n";
inline constexpr std::string_view kCannotOpenInput = "\nCannot open input bru file: ";
inline constexpr std::string_view kTempFileNamed = "\nInput or output file is a temp file: ";
inline constexpr std::string_view kSameFile = "\nInput and output are the same file: ";
inline constexpr std::string_view kCannotOpenTemp = "\nCannot open temp output file: ";
inline constexpr std::string_view kCannotLockTemp = "\nCannot lock temp file: ";
inline constexpr std::string_view kCannotReopenJoined = "cannot open temp file.\n";
inline constexpr std::string_view kCannotOpenOutput = "\nCannot open output file: ";
inline constexpr std::string_view kCannotRead = "\nCannot read file: ";
inline constexpr std::string_view kCannotWrite = "\nCannot write file: ";
inline constexpr std::string_view kOutOfMemory = "\nNot enough memory to convert: ";
// Inputs refused before anything is opened for writing; the refusals of
// UTF-16 text and of files that are not text are the program frame's, the same in
// both programs.
inline constexpr std::string_view kMarkupAlready =
    "\nInput is markup text already; convert it with mark2code: ";

}  // namespace code2mark::console_texts
