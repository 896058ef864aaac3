// Every fixed text that code2mark writes on the console. They are fixed byte
// for byte: scripts and transcribers match them as they stand, including
// the wording that may look wrong ("bru file", "Convert new brl/htm to bru
// format" for a program that converts the other way, "cannot open temp
// file." without its capital), so none of them may be "fixed". Texts that
// end in ": " are followed by a file name and a line feed.
#pragma once

#include <string_view>

#include "program_frame/console.h"
#include "program_frame/shared_texts.h"

namespace code2mark::console_texts {

using program_frame::Message;
using Kind = program_frame::MessageKind;
// The texts said word for word by both programs: kNullOutputName,
// kSameFile, kCannotRead, kCannotWrite and kOutOfMemory.
using namespace program_frame::shared_texts;

inline constexpr std::string_view kHelp = "\nConvert new brl/htm to bru format\n\n";
inline constexpr std::string_view kAllMarkupMode = "all markup mode.\n";
inline constexpr std::string_view kVersion = "code2mark version 2.0\n";
inline constexpr Message kCannotOpenInput = {Kind::kCannotOpenInput,
                                   "\nCannot open input bru file: "};
inline constexpr Message kTempFileNamed = {Kind::kTempFileNamed,
                                   "\nInput or output file is a temp file: "};
inline constexpr Message kCannotOpenTemp = {Kind::kCannotOpenTemp,
                                   "\nCannot open temp output file: "};
inline constexpr Message kCannotLockTemp = {Kind::kCannotLockTemp, "\nCannot lock temp file: "};
inline constexpr Message kCannotReopenJoined = {Kind::kCannotOpenTemp, "cannot open temp file.\n"};
inline constexpr Message kCannotOpenOutput = {Kind::kCannotOpenOutput,
                                   "\nCannot open output file: "};
// Inputs refused before anything is opened for writing; the refusals of
// UTF-16 text and of files that are not text are the program frame's, the same in
// both programs.
inline constexpr Message kMarkupAlready = {Kind::kMarkupAlready,
    "\nInput is markup text already; convert it with mark2code: "};

}  // namespace code2mark::console_texts
