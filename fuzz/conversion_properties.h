// What every conversion of a byte stream must hold, whatever bytes come in: no
// zero byte and no bare LF written; a last line without its LF converts as if
// it had one; the same bytes every time, fed whole or in chunks of any size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "textstream/text_reader.h"
#include "textstream/text_writer.h"

namespace fuzz {

// One conversion from a reader to a writer, as a pass or a program runs it.
using StreamConversion = std::function<void(textstream::TextReader&, textstream::TextWriter&)>;

// Converts raw bytes handed over `chunk` bytes at a time (0: all at once)
// through a reader and a writer of `block` bytes; returns the bytes written.
std::string ConvertBytes(const StreamConversion& convert, std::string_view raw, std::size_t chunk,
                         std::size_t block);

// The chunk and block sizes that a harness's leading byte picks: bits 0-2 and 3-5.
std::size_t ChunkFor(std::uint8_t mode);
std::size_t BlockFor(std::uint8_t mode);

// One conversion of a whole file, as a program runs it from its input file
// to its output file: the raw bytes of the input in, read `chunk` bytes at a
// time (0: as many as fit) through blocks of `block` bytes; the raw bytes of
// the output out.
using FileConversion =
    std::function<std::string(std::string_view raw, std::size_t chunk, std::size_t block)>;

// Checks every property above for `raw` and returns the output fed whole.
std::string CheckConversion(const StreamConversion& convert, std::string_view raw, std::uint8_t mode);
// A conversion that `takes_off_byte_order_mark`, as the programs do, reads
// no text in a UTF-8 byte-order mark at the start.
std::string CheckConversion(const FileConversion& convert, std::string_view raw, std::uint8_t mode,
                            bool takes_off_byte_order_mark = false);

// The text a reader decodes from raw bytes (CR LF folded, Ctrl-Z ends it).
std::string DecodeText(std::string_view raw);

}  // namespace fuzz
