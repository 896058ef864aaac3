// The tallies of what the rules dropped or changed: first lines and counts,
// the ten texts kept and the rest tallied, merging the tallies of parts of a
// text in order, the Ctrl-Z and its line, and the form of a warning line.
#include "program_frame/warnings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "folded_text.h"
#include "platform/memory_stream.h"

namespace program_frame {
namespace {

using Notes = std::vector<std::pair<std::string, std::uint64_t>>;  // text, line

// Tallies the notes from index `from` up to but not including `to`, with their lines renumbered as
// in a part that begins after `lines_before` lines. No note in the range may lie on a line before
// `lines_before`, since the unsigned subtraction would wrap round.
DistinctTexts Tally(const Notes& notes, std::size_t from, std::size_t to,
                    std::uint64_t lines_before) {
  DistinctTexts texts;
  for (std::size_t i = from; i < to; ++i) texts.Note(notes[i].first, notes[i].second - lines_before);
  return texts;
}

// One string for the whole tally, in the order the texts are kept, so that a single comparison
// covers texts, first lines, counts and the others. The row "few texts" below gives "a@1x3 b@2x2
// c@5x1 others@0x0".
std::string Describe(const DistinctTexts& texts) {
  std::string out;
  for (const auto& e : texts) {
    out += std::string(e.view()) + "@" + std::to_string(e.seen.first_line) + "x" +
           std::to_string(e.seen.count) + " ";
  }
  return out + "others@" + std::to_string(texts.others().first_line) + "x" +
         std::to_string(texts.others().count);
}

TEST(OccurrencesTest, KeepsTheFirstLineAndCountsEveryTime) {
  Occurrences seen;
  for (std::uint64_t line : {7, 7, 9, 300}) seen.Note(line);
  EXPECT_EQ(seen.first_line, 7u);
  EXPECT_EQ(seen.count, 4u);

  Occurrences none;
  none.Merge(seen, 100);  // a later part's lines follow the 100 before it
  EXPECT_EQ(none.first_line, 107u);
  EXPECT_EQ(none.count, 4u);
  // An empty part adds nothing to the count, and its first line of 0 is no position to shift by
  // 100.
  seen.Merge(Occurrences{}, 100);
  EXPECT_EQ(seen.count, 4u);
}

TEST(DistinctTextsTest, KeepsTheFirstTenTextsAndTalliesTheOthers) {
  DistinctTexts texts;
  for (int i = 0; i < 12; ++i) texts.Note("t" + std::to_string(i), 10 + i);
  texts.Note("t3", 50);   // a kept text is counted, its first line stays
  texts.Note("t11", 60);  // a text not kept is only tallied
  EXPECT_EQ(Describe(texts),
            "t0@10x1 t1@11x1 t2@12x1 t3@13x2 t4@14x1 t5@15x1 t6@16x1 t7@17x1 t8@18x1 t9@19x1 "
            "others@20x3");
}

TEST(DistinctTextsTest, MemoryStaysTheSameWhateverTheInput) {
  DistinctTexts texts;
  const std::string long_text(1000, 'x');
  // Each number is a text of its own: 1 to 10 are kept, and each later one finds no room and goes
  // to the others.
  for (std::uint64_t line = 1; line <= 100000; ++line) texts.Note(std::to_string(line), line);
  texts.Note(long_text, 100001);
  EXPECT_EQ(texts.size(), DistinctTexts::kKept);
  EXPECT_EQ(texts.others().count, 100001u - DistinctTexts::kKept);
  // A long text is told by its first characters.
  DistinctTexts one;
  one.Note(long_text, 1);
  // The "y" is character 1001, far past the 128 that are compared, so both notes fall on one
  // entry.
  one.Note(long_text + "y", 2);
  EXPECT_EQ(one.size(), 1u);
  EXPECT_EQ(one.begin()->view(), long_text.substr(0, DistinctTexts::kTextCapacity));
  EXPECT_EQ(one.begin()->seen.count, 2u);
}

// The tallies of two parts, merged in order, against the tally of the whole:
// for every place the text may be cut.
TEST(DistinctTextsTest, PartsMergedInOrderGiveTheWholeText) {
  struct Row {
    const char* what;
    Notes notes;
    // Every text kept by the whole is kept by each part that holds it: the
    // count of a kept text that a part tallied among its others stays there.
    bool counts_exact;
  } rows[] = {
      {"few texts", {{"a", 1}, {"b", 2}, {"a", 2}, {"c", 5}, {"b", 9}, {"a", 12}}, true},
      {"more than ten",
       {{"a", 1}, {"b", 1}, {"c", 2}, {"d", 3}, {"e", 4}, {"f", 5}, {"g", 6}, {"h", 7},
        {"i", 8}, {"j", 9}, {"k", 10}, {"a", 11}, {"l", 12}, {"k", 13}},
       false},
      {"a kept text late in a part that keeps ten others",
       {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}, {"f", 6}, {"g", 7}, {"h", 8},
        {"i", 9}, {"j", 10}, {"k", 11}, {"a", 12}},
       false},
  };
  for (const Row& row : rows) {
    const DistinctTexts whole = Tally(row.notes, 0, row.notes.size(), 0);
    // The cuts at 0 and at the end leave one part empty, so merging into and from an empty tally
    // is covered too.
    for (std::size_t cut = 0; cut <= row.notes.size(); ++cut) {
      SCOPED_TRACE(std::string(row.what) + ", cut before note " + std::to_string(cut));
      // The first part ends on the line of its last note.
      const std::uint64_t lines_before = cut == 0 ? 0 : row.notes[cut - 1].second;
      DistinctTexts merged = Tally(row.notes, 0, cut, 0);
      merged.Merge(Tally(row.notes, cut, row.notes.size(), lines_before), lines_before);
      // An assertion that ends the test, because the loop below indexes the merged entries by the
      // size of the whole.
      ASSERT_EQ(merged.size(), whole.size());
      // The totals include the others, so they agree even where a count ends up on the other side.
      // In the last row cut before note 1, the second part fills up with "b" to "k" and tallies
      // the second "a" among its others: merged, "a" has 1 and the others 2, against 2 and 1 in
      // the whole, and both total 12.
      std::uint64_t merged_total = merged.others().count;
      std::uint64_t whole_total = whole.others().count;
      for (std::size_t i = 0; i < whole.size(); ++i) {
        const auto& m = merged.begin()[i];
        const auto& w = whole.begin()[i];
        EXPECT_EQ(m.view(), w.view());
        EXPECT_EQ(m.seen.first_line, w.seen.first_line);
        if (row.counts_exact) {
          EXPECT_EQ(m.seen.count, w.seen.count);
        }
        merged_total += m.seen.count;
        whole_total += w.seen.count;
      }
      EXPECT_EQ(merged_total, whole_total);
      if (row.counts_exact) {
        EXPECT_EQ(Describe(merged), Describe(whole));
      }
      // The first line of the others holds even where the counts differ. A part tallies a text
      // kept by the whole among its others only after ten different texts, and at least one of
      // those is not kept by the whole, so it came no later. With no others in the whole there is
      // no line to compare.
      if (whole.others().count != 0) {
        EXPECT_EQ(merged.others().first_line, whole.others().first_line);
      }
    }
  }
}

TEST(TextWarningsTest, PartsMergeWithTheirLinesAfterTheLinesBefore) {
  TextWarnings first;
  for (int i = 0; i < 5; ++i) first.StartLine();
  TextWarnings second;
  second.StartLine();
  second.StartLine();
  second.NoteZeroByte();
  second.StartLine();
  second.NoteZeroByte();
  second.ctrl_z_line = 3;
  second.bytes_after_ctrl_z = 9;
  first.Merge(second);
  EXPECT_EQ(first.line, 8u);
  EXPECT_EQ(first.zero_byte_lines.first_line, 7u);
  EXPECT_EQ(first.zero_byte_lines.count, 2u);
  EXPECT_EQ(first.ctrl_z_line, 8u);
  EXPECT_EQ(first.bytes_after_ctrl_z, 9u);
}

// Walks the lines of `raw` as a converter does, then notes the end of the text.
TextWarnings WalkLines(const std::string& raw, std::size_t chunk, std::size_t block) {
  platform::StringSource source(raw, chunk);
  textstream::TextReader reader(source, block);
  textstream::FoldingReader folded(reader);
  TextWarnings warnings;
  // Kept across blocks, so that a line split over several blocks is started only once.
  bool in_line = false;
  for (auto b = folded.NextBlock(); !b.empty(); b = folded.NextBlock()) {
    for (char c : b) {
      // A line starts at its first character, not at the newline before it: "a\nb\n" has two
      // lines, not an empty third.
      if (!in_line) warnings.StartLine();
      in_line = c != '\n';
    }
  }
  // The reader under the folding one is asked, and only once the loop has drained the text, since
  // the rest of the input is read from there.
  warnings.NoteEndOfText(reader);
  return warnings;
}

TEST(TextWarningsTest, ACtrlZBeforeTheEndOfTheFileIsNotedWithItsLineAndTheBytesAfterIt) {
  // Some literals are split after \x1A because a hex escape takes in every hex digit that follows
  // it, such as the "abc" of the fourth row.
  struct Row {
    const char* what;
    std::string raw;
    std::uint64_t line;  // 0: nothing to tell
    std::uint64_t bytes_after;
  } rows[] = {
      {"no Ctrl-Z", "a\nb\n", 0, 0},
      {"a Ctrl-Z as the last byte", "a\nb\n\x1A", 0, 0},
      {"a Ctrl-Z as the only byte", "\x1A", 0, 0},
      {"a Ctrl-Z first", "\x1A" "abc", 1, 3},
      {"a Ctrl-Z inside the first line", "ab\x1A" "cd\n", 1, 3},
      {"a Ctrl-Z at the start of a line", "ab\n\x1A" "cd\n", 2, 3},
      {"a Ctrl-Z after a CR LF", "ab\r\ncd\r\n\x1A\r\n", 3, 2},
      {"a Ctrl-Z after a lone CR", "ab\r\x1A\n", 1, 1},
      {"a Ctrl-Z before another", "ab\n\x1A\x1A", 2, 1},
      {"many bytes after the Ctrl-Z", "x\n\x1A" + std::string(200000, 'y'), 2, 200000},
  };
  for (const Row& row : rows) {
    // The result must not depend on how the input is divided. Blocks of one byte part a CR from
    // its LF and the Ctrl-Z from what follows, and even the largest block is smaller than the
    // 200000 bytes of the last row.
    for (std::size_t chunk : {0, 1, 2, 7}) {
      for (std::size_t block : {1, 3, 64 * 1024}) {
        SCOPED_TRACE(std::string(row.what) + ", chunk " + std::to_string(chunk) + ", block " +
                     std::to_string(block));
        const TextWarnings w = WalkLines(row.raw, chunk, block);
        EXPECT_EQ(w.ctrl_z_line, row.line);
        EXPECT_EQ(w.bytes_after_ctrl_z, row.bytes_after);
      }
    }
  }
}

TEST(TextReaderCtrlZTest, CountingStopsPastTheLimitAndAReadErrorIsNoFailureOfTheText) {
  platform::StringSource source("ab\x1A" + std::string(100, 'x'), 10);
  textstream::TextReader reader(source, 16);
  while (!reader.NextUnfoldedBlock().empty()) {
  }
  ASSERT_TRUE(reader.stopped_at_ctrl_z());
  const std::uint64_t counted = reader.CountBytesAfterCtrlZ(20);
  // Only a range is checked: counting goes by what a read delivers, so it may pass the limit of 20
  // by some bytes, but must stop before all 100 are read.
  EXPECT_GT(counted, 20u);
  EXPECT_LT(counted, 100u);

  platform::StringSource failing("ab\x1A" + std::string(100, 'x'));
  failing.FailAfter(50);
  textstream::TextReader after_error(failing, 16);
  while (!after_error.NextUnfoldedBlock().empty()) {
  }
  // The source fails after 50 bytes, of which "ab" and the Ctrl-Z take 3: the 47 read before the
  // error are still counted.
  EXPECT_EQ(after_error.CountBytesAfterCtrlZ(1000), 47u);
  EXPECT_FALSE(after_error.failed()) << "the text itself was read whole";
}

// Having the bit pattern of UTF-8 is not enough: overlong forms, surrogates and values past
// U+10FFFF are shown as hex too. A bad lead byte does not take its neighbours along: \xE7
// announces three bytes, but the "a" after it continues nothing and is shown as itself.
TEST(ShownTextTest, ShowsPrintableTextAndWholeUtf8CharactersAndEveryOtherByteAsHex) {
  struct Row {
    const char* what;
    std::string text;
    std::string shown;
  } rows[] = {
      {"printable ASCII", "pg-num 12|~.", "pg-num 12|~."},
      {"UTF-8 letters", "fran\xC3\xA7" "ais \xE2\x80\x9C \xF0\x9F\x98\x80",
       "fran\xC3\xA7" "ais \xE2\x80\x9C \xF0\x9F\x98\x80"},
      {"Windows-1252 letters", "fran\xE7" "ais \x93", "fran\\xE7ais \\x93"},
      {"control characters", std::string("a\rb\x1B[0m\t\x7F", 9), "a\\x0Db\\x1B[0m\\x09\\x7F"},
      {"a UTF-8 character cut short", "\xC3", "\\xC3"},
      {"an overlong form and a surrogate", "\xC0\xAF \xED\xA0\x80",
       "\\xC0\\xAF \\xED\\xA0\\x80"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
  };
  for (const Row& row : rows) {
    // The view points into the temporary ShownText, which lives just long enough for the
    // comparison in the same expression.
    EXPECT_EQ(ShownText(row.text).text(), row.shown) << row.what;
  }
  // Of the 500 bytes 128 are shown, each as four characters: 512, which fills the buffer exactly.
  EXPECT_EQ(ShownText(std::string(500, '\x01')).text().size(), 4 * ShownText::kTextCapacity);
}

TEST(ReportWarningTest, OneLineLedByProgramFileAndLineWithTheCountWhenRepeated) {
  platform::StringSink errors;
  ReportWarning(errors, "mark2code", "book.txt", Occurrences{12, 3}, "times",
                {"tag <pgnum> is not in the tag table"});
  // The largest 64-bit number has 20 digits, all that Decimal has room for. A count of 1 leaves
  // out the parenthesis and its unit.
  ReportWarning(errors, "code2mark", "dir/b k.bru", Occurrences{18446744073709551615u, 1}, "times",
                {"once, ", "in parts"});
  EXPECT_EQ(errors.data(),
            "mark2code: book.txt:12: warning: tag <pgnum> is not in the tag table (3 times)\n"
            "code2mark: dir/b k.bru:18446744073709551615: warning: once, in parts\n");
}

// A text of many parts keeps every one: an earlier form gathered at most ten
// and dropped the rest without a word.
TEST(ReportWarningTest, EveryPartOfALongTextIsWritten) {
  platform::StringSink errors;
  // The parts are written one after another with nothing between them, so a caller puts any spaces
  // into the parts themselves.
  ReportWarning(errors, "code2mark", "b.bru", Occurrences{2, 2}, "lines",
                {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"});
  EXPECT_EQ(errors.data(), "code2mark: b.bru:2: warning: 123456789101112 (2 lines)\n");
}

TEST(ReportWarningTest, ZeroBytesAndTheCtrlZInWordsOfTheirOwn) {
  struct Row {
    std::uint64_t bytes_after;
    const char* told;
  } rows[] = {
      {1, "the byte after it was not converted"},
      {2, "the 2 bytes after it were not converted"},
      {TextWarnings::kCountLimit + 1, "more than 268435456 bytes after it were not converted"},
  };
  for (const Row& row : rows) {
    TextWarnings w;
    w.ctrl_z_line = 4;
    w.bytes_after_ctrl_z = row.bytes_after;
    // The first row has a single zero byte line and the others five, so the warning is checked
    // both without and with its count.
    w.zero_byte_lines = Occurrences{2, row.bytes_after == 1 ? 1u : 5u};
    platform::StringSink errors;
    ReportTextWarnings(w, errors, "mark2code", "in.txt");
    EXPECT_EQ(errors.data(),
              std::string("mark2code: in.txt:2: warning: a zero byte ends the line early; the "
                          "characters after it on the line were not converted") +
                  (row.bytes_after == 1 ? "" : " (5 lines)") +
                  "\nmark2code: in.txt:4: warning: a Ctrl-Z (end-of-file mark) ends the text "
                  "here; " + row.told + "\n");
  }
  // Warnings in which nothing was noted write not even an empty line.
  platform::StringSink none;
  ReportTextWarnings(TextWarnings{}, none, "mark2code", "in.txt");
  EXPECT_EQ(none.data(), "");
}

}  // namespace
}  // namespace program_frame
