// What the rules of reading and of converting dropped or changed in a run:
// the tallies, their merging in order, and the warnings on standard error.
#include "program_frame/warnings.h"

#include <algorithm>
#include <cstring>

#include "platform/error_report.h"

namespace program_frame {

void Occurrences::Merge(const Occurrences& later, std::uint64_t lines_before) {
  if (later.count == 0) return;
  // The parts come in order: a line noted here comes before every later one.
  if (count == 0) first_line = later.first_line + lines_before;
  count += later.count;
}

DistinctTexts::Key DistinctTexts::KeyOf(std::string_view text) {
  return text.empty() ? Key{} : ShortKey(text);
}

DistinctTexts::Entry* DistinctTexts::Find(std::string_view text, const Key& key,
                                          std::size_t& slot) {
  for (slot = FirstSlot(key, text.size()); slots_[slot] != 0; slot = (slot + 1) % kSlots) {
    Entry& entry = entries_[slots_[slot] - 1];
    // The keys cover the first and last eight bytes: only the middle of a
    // longer text is left to compare.
    if (entry.length == text.size() && entry.key.head == key.head && entry.key.tail == key.tail &&
        (text.size() <= 16 || std::memcmp(entry.text + 8, text.data() + 8, text.size() - 16) == 0)) {
      return &entry;
    }
  }
  return nullptr;
}

void DistinctTexts::Add(std::string_view text, const Key& key, std::size_t slot,
                        const Occurrences& seen) {
  Entry& entry = entries_[size_];
  entry.length = text.size();
  std::memcpy(entry.text, text.data(), text.size());
  entry.key = key;
  entry.seen = seen;
  slots_[slot] = static_cast<unsigned char>(++size_);
}

void DistinctTexts::NoteNew(std::string_view text, const Key& key, std::size_t slot,
                            std::uint64_t line) {
  if (size_ < kKept) {
    Add(text, key, slot, Occurrences{line, 1});
  } else {
    others_.Note(line);
  }
}

void DistinctTexts::NoteAny(std::string_view text, std::uint64_t line) {
  text = text.substr(0, kTextCapacity);
  const Key key = KeyOf(text);
  std::size_t slot;
  if (Entry* entry = Find(text, key, slot)) {
    ++entry->seen.count;
  } else {
    NoteNew(text, key, slot, line);
  }
}

void DistinctTexts::Merge(const DistinctTexts& later, std::uint64_t lines_before) {
  for (const Entry& theirs : later) {
    std::size_t slot;
    if (Entry* ours = Find(theirs.view(), theirs.key, slot)) {
      ours->seen.Merge(theirs.seen, lines_before);
    } else if (size_ < kKept) {
      Add(theirs.view(), theirs.key, slot,
          Occurrences{theirs.seen.first_line + lines_before, theirs.seen.count});
    } else {
      others_.Merge(theirs.seen, lines_before);
    }
  }
  // Every text the later part did not keep first appeared after all it kept.
  others_.Merge(later.others_, lines_before);
}

void DistinctTexts::KeepTextsOf(const DistinctTexts& earlier) {
  *this = earlier;
  // A text kept with no occurrence adds nothing when merged, only its place.
  for (std::size_t i = 0; i < size_; ++i) entries_[i].seen = Occurrences();
  others_ = Occurrences();
}

void TextWarnings::NoteEndOfText(textstream::TextReader& text) {
  if (!text.stopped_at_ctrl_z()) return;
  const std::uint64_t after = text.CountBytesAfterCtrlZ(kCountLimit);
  // A Ctrl-Z as the last byte of the file loses nothing: editors of old
  // wrote one there.
  if (after == 0) return;
  // The Ctrl-Z stands on the line after the last one converted, unless the
  // text before it ends within that line.
  ctrl_z_line = line + (text.ends_at_line_start() ? 1 : 0);
  bytes_after_ctrl_z = after;
}

void TextWarnings::Merge(const TextWarnings& later) {
  zero_byte_lines.Merge(later.zero_byte_lines, line);
  // A Ctrl-Z ends the text, so only the last part can hold one.
  if (later.ctrl_z_line != 0) {
    ctrl_z_line = later.ctrl_z_line + line;
    bytes_after_ctrl_z = later.bytes_after_ctrl_z;
  }
  line += later.line;
}

Decimal::Decimal(std::uint64_t value) : start_(sizeof digits_) {
  do {
    digits_[--start_] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
}

namespace {

// The length of the whole UTF-8 character at the start of `text` that is not
// ASCII, or 0 if none begins there: no overlong form, no surrogate, nothing
// past U+10FFFF.
std::size_t Utf8CharacterLength(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

ShownText::ShownText(std::string_view text) {
  text = text.substr(0, kTextCapacity);
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      shown_[size_++] = static_cast<char>(c);
      ++i;
      continue;
    }
    if (const std::size_t length = c >= 0x80 ? Utf8CharacterLength(text.substr(i)) : 0) {
      std::memcpy(shown_ + size_, text.data() + i, length);
      size_ += length;
      i += length;
      continue;
    }
    constexpr char kHex[] = "0123456789ABCDEF";
    shown_[size_++] = '\\';
    shown_[size_++] = 'x';
    shown_[size_++] = kHex[c >> 4];
    shown_[size_++] = kHex[c & 0xF];
    ++i;
  }
}

void ReportWarning(platform::ByteSink& errors, std::string_view program, std::string_view file,
                   const Occurrences& where, std::string_view unit,
                   std::initializer_list<std::string_view> text) {
  const Decimal line_number(where.first_line);
  platform::ErrorLine line(errors, program);
  line.Add({file, ":", line_number.text(), ": warning: "});
  line.Add(text);
  if (where.count > 1) {
    const Decimal count(where.count);
    line.Add({" (", count.text(), " ", unit, ")"});
  }
  line.End();
}

void ReportTextWarnings(const TextWarnings& warnings, platform::ByteSink& errors,
                        std::string_view program, std::string_view file) {
  if (warnings.zero_byte_lines.count != 0) {
    ReportWarning(errors, program, file, warnings.zero_byte_lines, "lines",
                  {"a zero byte ends the line early; the characters after it on the line were "
                   "not converted"});
  }
  if (warnings.ctrl_z_line != 0) {
    const Decimal bytes(warnings.bytes_after_ctrl_z);
    const bool one = warnings.bytes_after_ctrl_z == 1;
    const bool endless = warnings.bytes_after_ctrl_z > TextWarnings::kCountLimit;
    ReportWarning(errors, program, file, Occurrences{warnings.ctrl_z_line, 1}, "",
                  {"a Ctrl-Z (end-of-file mark) ends the text here; ",
                   one ? "the byte" : endless ? "more than " : "the ",
                   one ? "" : endless ? Decimal(TextWarnings::kCountLimit).text() : bytes.text(),
                   one ? " after it was not converted" : " bytes after it were not converted"});
  }
}

}  // namespace program_frame
