// Both converters run over text held in memory, for the tests and the fuzz
// harnesses, kept out of the converters' libraries: mark2code's line loop on
// decoded text, each pass of code2mark alone with the same readers and
// writers as on files, and code2mark's whole chain as the program runs it,
// on files held in memory.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "mark2code/conversion_warnings.h"
#include "textstream/chunk_settings.h"
#include "textstream/text_reader.h"
#include "textstream/text_writer.h"

namespace mark2code {

// Converts text already decoded (every byte a character; nothing is folded
// and nothing ends the text early). The coded text comes back with LF line
// ends.
std::string ConvertMarkupText(std::string_view markup, ConversionWarnings* warnings = nullptr);

// The line loop on the bytes of a markup file (CR LF folded, Ctrl-Z ends
// it): the bytes of the coded file out, every line feed as CR LF. Nothing
// is screened: this is the core, not the program.
std::string ConvertMarkupFile(std::string_view file);

}  // namespace mark2code

namespace code2mark {

using Pass = std::function<void(textstream::TextReader&, textstream::TextWriter&)>;

// The three passes chained as the program runs them, on files held in
// memory: the bytes of an input file of coded text in, the bytes of the
// output file of markup text out. Every file is read `chunk` bytes at a time
// (0: as many as fit), through blocks of `block` bytes; `overlapped`, read
// ahead and written behind as on the disk; each pass's lines converted in
// chunks on several threads as `chunks` says, where it is not the standard.
// Empty for an input that code2mark refuses (UTF-16, not a text file,
// markup text).
std::string ConvertCodesFile(std::string_view file, bool all_markup, std::size_t chunk = 0,
                             std::size_t block = textstream::TextReader::kBlockSize,
                             bool overlapped = false,
                             const textstream::ChunkSettings& chunks = textstream::ChunkSettings());

// The same on text: coded text as read (line feeds, no CR LF to fold) in,
// markup text with line feeds out.
std::string ConvertCodesText(std::string_view coded, bool all_markup);
std::string JoinPassText(std::string_view text);
std::string TranslationPassText(std::string_view text);
std::string CollapsingPassText(std::string_view text, bool all_markup);

// Text as a file holds it (every line feed as CR LF), and back.
std::string TextToFile(std::string_view text);
std::string FileToText(std::string_view file);

}  // namespace code2mark
