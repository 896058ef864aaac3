// The console texts that both programs say word for word: the missing
// output name, the output that is the input, and the failures of a read, of
// a write and of memory. Each program's own texts are in its console_texts.h,
// which names these as its own; the refusals of UTF-16 text and of files that
// are not text are the input screening's.
#pragma once

#include "program_frame/console.h"

namespace program_frame::shared_texts {

inline constexpr Message kNullOutputName = {MessageKind::kMissingOutput,
                                            "\nNull output file name.\n"};
inline constexpr Message kSameFile = {MessageKind::kSameFile,
                                      "\nInput and output are the same file: "};
inline constexpr Message kCannotRead = {MessageKind::kCannotRead, "\nCannot read file: "};
inline constexpr Message kCannotWrite = {MessageKind::kCannotWrite, "\nCannot write file: "};
inline constexpr Message kOutOfMemory = {MessageKind::kOutOfMemory,
                                         "\nNot enough memory to convert: "};

}  // namespace program_frame::shared_texts
