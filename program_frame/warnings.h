// What the rules of reading and of converting dropped or changed in a run,
// gathered while the lines are converted and told afterwards on standard
// error: where each kind of change first happened, and how often. The tallies
// stay small whatever the input, and the tallies of consecutive parts of one
// text merge, in order, into those of the whole text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "platform/byte_stream.h"
#include "textstream/text_reader.h"

namespace program_frame {

// The line on which something first happened, and how many times it did.
struct Occurrences {
  std::uint64_t first_line = 0;  // lines count from 1; 0 while count is 0
  std::uint64_t count = 0;

  void Note(std::uint64_t line) {
    if (count == 0) first_line = line;
    ++count;
  }
  // Adds the occurrences of the next part of the text, whose lines are
  // numbered from 1 after the `lines_before` lines of the parts before it.
  void Merge(const Occurrences& later, std::uint64_t lines_before);
};

// Texts told apart (the codes of tags not in the tag table): the first
// kKept distinct ones in the order they first appear, each with its first
// line and count, and only a tally of all the others. A text longer than
// kTextCapacity is told apart by its first kTextCapacity characters.
class DistinctTexts {
 public:
  static constexpr std::size_t kKept = 10;
  static constexpr std::size_t kTextCapacity = 128;

  // The first and the last bytes of a text, up to eight of each: with the
  // length they tell apart any two texts of up to sixteen bytes.
  struct Key {
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
  };

  struct Entry {
    char text[kTextCapacity];
    std::size_t length = 0;
    Key key;
    Occurrences seen;
    std::string_view view() const { return std::string_view(text, length); }
  };

  void Note(std::string_view text, std::uint64_t line) {
    // The codes of most tags are short: found here, without a call.
    if (!text.empty() && text.size() <= 16) {
      const Key key = ShortKey(text);
      std::size_t slot = FirstSlot(key, text.size());
      for (; slots_[slot] != 0; slot = (slot + 1) % kSlots) {
        Entry& entry = entries_[slots_[slot] - 1];
        if (entry.length == text.size() && entry.key.head == key.head &&
            entry.key.tail == key.tail) {
          ++entry.seen.count;
          return;
        }
      }
      NoteNew(text, key, slot, line);
      return;
    }
    NoteAny(text, line);
  }
  // Adds the texts of the next part of the text (see Occurrences::Merge).
  // The kept texts and their first lines are those of the whole text. A
  // text kept here that the later part tallied among its others stays
  // counted there: merged counts are exact for the kept texts only where
  // each part kept them too, and the total is always exact.
  void Merge(const DistinctTexts& later, std::uint64_t lines_before);
  // For the next part of a text, converted apart from the parts before it
  // and merged after them: starts with the texts that `earlier`, the parts
  // before it, keeps, none of them seen yet. This part then counts those
  // texts exactly and keeps a text of its own only where the whole text
  // would, so that merging it is exact, unless `earlier` kept more texts by
  // the time it is merged (size() tells how many it started with).
  void KeepTextsOf(const DistinctTexts& earlier);

  const Entry* begin() const { return entries_; }
  const Entry* end() const { return entries_ + size_; }
  std::size_t size() const { return size_; }
  // Every text not among the kept ones: first line and count.
  const Occurrences& others() const { return others_; }

 private:
  // A text is noted for every tag that no row matches, so the kept texts are
  // found through a small hash table of their indices, not compared in turn.
  static constexpr std::size_t kSlots = 32;  // a power of two, well above kKept
  static_assert(kSlots > kKept, "a free slot ends every probe");

  // The key of a text of 1 byte or more: its first and last eight bytes,
  // or four from four bytes on, or each of up to three bytes.
  static Key ShortKey(std::string_view text) {
    Key key;
    const std::size_t n = text.size();
    const auto byte = [&text](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(text[i])}; };
    if (n >= 8) {
      std::memcpy(&key.head, text.data(), 8);
      std::memcpy(&key.tail, text.data() + n - 8, 8);
    } else if (n >= 4) {
      std::uint32_t head;
      std::uint32_t tail;
      std::memcpy(&head, text.data(), 4);
      std::memcpy(&tail, text.data() + n - 4, 4);
      key.head = head;
      key.tail = tail;
    } else {
      key.head = byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16;
    }
    return key;
  }
  static std::size_t FirstSlot(const Key& key, std::size_t length) {
    const std::uint64_t mixed =
        key.head * 0x9E3779B97F4A7C15u ^ (key.tail + length) * 0xC2B2AE3D27D4EB4Fu;
    return static_cast<std::size_t>(mixed >> 59) % kSlots;
  }
  // The key of a text of any length; ShortKey for 1 to 16 bytes.
  static Key KeyOf(std::string_view text);
  // A text not kept, at `slot`, its free slot: kept while there is room.
  void NoteNew(std::string_view text, const Key& key, std::size_t slot, std::uint64_t line);
  // Any text, of any length.
  void NoteAny(std::string_view text, std::uint64_t line);
  // The kept entry of `text`, or null; `slot` is where it is or would go.
  Entry* Find(std::string_view text, const Key& key, std::size_t& slot);
  void Add(std::string_view text, const Key& key, std::size_t slot, const Occurrences& seen);

  Entry entries_[kKept];
  std::size_t size_ = 0;
  unsigned char slots_[kSlots] = {};  // 1 + the index of an entry; 0 for none
  Occurrences others_;
};

// The two changes of both programs' line loops, where the input's lines are
// walked: a zero byte that ends a line early, and a Ctrl-Z that ends the
// text before the end of the file.
struct TextWarnings {
  // More bytes after a Ctrl-Z than are counted: an endless device.
  static constexpr std::uint64_t kCountLimit = std::uint64_t{256} << 20;

  // The number of the line being converted; after the run, how many lines
  // the text had.
  std::uint64_t line = 0;
  Occurrences zero_byte_lines;
  // The line of a Ctrl-Z that ended the text with bytes after it (0: none),
  // and how many bytes followed it, up to just past kCountLimit.
  std::uint64_t ctrl_z_line = 0;
  std::uint64_t bytes_after_ctrl_z = 0;

  void StartLine() { ++line; }
  void NoteZeroByte() { zero_byte_lines.Note(line); }
  // After the last line of `text`: the Ctrl-Z that ended it, if there are
  // bytes after it. Reads the rest of the input to count them.
  void NoteEndOfText(textstream::TextReader& text);
  // Adds the warnings of the next part of the text; the lines of that part
  // follow the lines counted here.
  void Merge(const TextWarnings& later);
};

// The number as decimal digits, kept in place.
class Decimal {
 public:
  explicit Decimal(std::uint64_t value);
  std::string_view text() const { return std::string_view(digits_ + start_, sizeof digits_ - start_); }

 private:
  char digits_[20];
  std::size_t start_;
};

// A text of the input as a warning shows it: printable ASCII and whole UTF-8
// characters as they are, every other byte (a control character, a byte of a
// Windows-1252 text or of a broken UTF-8 sequence) as \xHH, so that the
// warning stays one line of UTF-8 text. Shows up to kTextCapacity bytes.
class ShownText {
 public:
  static constexpr std::size_t kTextCapacity = DistinctTexts::kTextCapacity;
  explicit ShownText(std::string_view text);
  std::string_view text() const { return std::string_view(shown_, size_); }

 private:
  char shown_[4 * kTextCapacity];
  std::size_t size_ = 0;
};

// Writes one warning to `errors`: "PROGRAM: FILE:LINE: warning: ", the parts
// of the text, and for a change that happened more than once " (COUNT UNIT)",
// such as " (3 times)". Allocates nothing.
void ReportWarning(platform::ByteSink& errors, std::string_view program, std::string_view file,
                   const Occurrences& where, std::string_view unit,
                   std::initializer_list<std::string_view> text);

// Writes the warnings of `warnings` for the input `file`: the lines cut
// short by a zero byte, then the Ctrl-Z.
void ReportTextWarnings(const TextWarnings& warnings, platform::ByteSink& errors,
                        std::string_view program, std::string_view file);

}  // namespace program_frame
