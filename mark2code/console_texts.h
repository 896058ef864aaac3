// Every fixed text that mark2code writes on the console. They are fixed byte
// for byte: scripts and transcribers match them as they stand, including
// the wording that may look wrong ("bts file", "temp output file" for the
// output file), so none of them may be "fixed". Texts that end in ": " are
// followed by a file name and a line feed. The listings of the tag table
// are written by listing.cpp.
#pragma once

#include <string_view>

#include "program_frame/console.h"
#include "program_frame/shared_texts.h"

namespace mark2code::console_texts {

using program_frame::Message;
using Kind = program_frame::MessageKind;
// The texts said word for word by both programs: kNullOutputName,
// kSameFile, kCannotRead, kCannotWrite and kOutOfMemory.
using namespace program_frame::shared_texts;

inline constexpr std::string_view kVersion = "mark2code version 2.0\n";
inline constexpr Message kCannotOpenInput = {Kind::kCannotOpenInput,
                                   "\nCannot open input bts file: "};
inline constexpr Message kCannotOpenOutput = {Kind::kCannotOpenOutput,
                                   "\nCannot open temp output file: "};
// Inputs refused before anything is opened for writing; the refusals of
// UTF-16 text and of files that are not text are the program frame's, the same in
// both programs.
inline constexpr Message kCodedAlready = {Kind::kCodedAlready,
    "\nInput is coded text already; convert it with code2mark: "};

}  // namespace mark2code::console_texts
