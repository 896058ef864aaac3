// The line loop on several cores: the chunk pipeline of the text layer
// (textstream/ordered_chunks.h) cuts the markup text into chunks of whole
// lines, converted at once with the one line loop and written strictly in
// order; the markup rules here say what a chunk inherits (the remembered
// row, the tags kept so far) and how the writer puts that right. See
// chunked_conversion.h.
#include "mark2code/chunked_conversion.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "mark2code/inline_scan.h"
#include "mark2code/leading_tag.h"
#include "mark2code/markup_converter.h"
#include "mark2code/tag_table.h"
#include "textstream/chunk_blocks.h"
#include "textstream/line_cursor.h"
#include "textstream/ordered_chunks.h"

namespace mark2code {

namespace {

using textstream::OneBlock;

// The row that the leading tag of `line`, a whole line from its start, sets
// whatever row it inherits; nothing for a line that keeps the row it inherits.
std::optional<int> RowSetByLine(std::string_view line) {
  OneBlock block(line);
  textstream::LineCursor cursor(block, kTagWindow);
  return LeadingTagRow(cursor.LinePart().text);
}

// How far back from a chunk's end the reader looks for the last line that
// sets the row, the row the next chunk starts from.
constexpr int kLinesLookedBack = 16;
constexpr std::size_t kCharactersLookedBack = 16 * 1024;

// The row that the last lines of `text` leave, whatever row they inherit;
// nothing if none of them sets it.
std::optional<int> RowAtEnd(std::string_view text) {
  const std::size_t lowest = text.size() > kCharactersLookedBack ? text.size() - kCharactersLookedBack : 0;
  std::size_t end = text.size();  // the end of a line, past its line feed
  for (int lines = 0; lines < kLinesLookedBack && end > lowest; ++lines) {
    // The lines before the line, if any: those before its own line feed.
    const std::size_t searched = end - 1 - lowest;
    const std::size_t before = textstream::WholeLinesLength(text.substr(lowest, searched));
    if (before == 0 && lowest > 0) return std::nullopt;  // the line starts further back
    const std::size_t start = lowest + before;
    if (std::optional<int> row = RowSetByLine(text.substr(start, end - start))) return row;
    end = start;
  }
  return std::nullopt;
}

// A row for a chunk picked without its lines, for tests: a different one
// for chunks next to each other.
int GuessedRow(std::uint64_t number) { return static_cast<int>((number * 37 + 11) % kRowCount); }

// A chunk of the markup text, with what the markup rules add to it. Each
// field says who writes it and when.
struct MarkupChunk : textstream::TextChunk {
  // The reader's, as it queues the chunk: the row its lines are converted
  // from (the row the chunk before leaves, as far as the reader can tell).
  int start_row = kFirstRememberedRow;

  // The writer's, as it gives the chunk back (or the reader's, drained): the
  // texts of tags not in the tag table that the text written so far keeps,
  // for the next worker to start from, and which of the sets that is.
  program_frame::DistinctTexts start_tags;
  std::uint64_t start_tags_version = 0;

  // The worker's, while it converts the chunk (the coded text is the
  // chunk's converted text): what the rules noted, how many tags it kept
  // from `start_tags`, where the lines stop depending on the row they
  // inherit, and the row it leaves.
  ConversionWarnings warnings;
  std::size_t tags_kept_at_start = 0;
  InheritedRow inherited;
  int end_row = kFirstRememberedRow;
};

// What a chunk of markup text inherits, the remembered row and the tags not
// in the tag table kept so far, and how the writer puts that right. The
// in-order state lives here: the writer's, and the reader's from a drain to
// the next chunk it queues.
class MarkupRules {
 public:
  using Chunk = MarkupChunk;

  void Prepare(Chunk& chunk, bool guess) {
    chunk.start_row = guess ? GuessedRow(chunk.number) : next_start_row_;
    next_start_row_ = RowAtEnd(chunk.text()).value_or(chunk.start_row);
  }
  void Convert(Chunk& chunk, textstream::TextWriter& writer) {
    chunk.warnings = ConversionWarnings();
    chunk.warnings.unknown_tags.KeepTextsOf(chunk.start_tags);
    chunk.tags_kept_at_start = chunk.warnings.unknown_tags.size();
    OneBlock text(chunk.text());
    int row = chunk.start_row;
    ConvertLines(text, writer, chunk.warnings, row, &chunk.inherited);
    chunk.end_row = row;
  }
  void Write(Chunk& chunk, textstream::TextWriter& out) {
    const std::size_t tags_kept = merged_.unknown_tags.size();
    WriteCoded(chunk, out);
    if (merged_.unknown_tags.size() != tags_kept) ++tags_version_;
    GiveStartTags(chunk);
  }
  void ConvertDrained(textstream::UnfoldedBlocks& text, textstream::TextWriter& out,
                      std::vector<std::unique_ptr<Chunk>>& given_back) {
    const std::size_t tags_kept = merged_.unknown_tags.size();
    ConvertLines(text, out, merged_, row_);
    next_start_row_ = row_;
    // The chunks given back start from the tags kept by now.
    if (merged_.unknown_tags.size() != tags_kept) {
      ++tags_version_;
      for (std::unique_ptr<Chunk>& chunk : given_back) GiveStartTags(*chunk);
    }
  }
  const ConversionWarnings& warnings() const { return merged_; }

 private:
  // Writes the chunk's coded text, or converts it again where its first
  // lines or its tags came out otherwise than in order.
  void WriteCoded(Chunk& chunk, textstream::TextWriter& out);
  // Gives the texts of the tags kept so far to `chunk`, where they changed.
  void GiveStartTags(Chunk& chunk);

  // The reader's guess at the row the next chunk starts from.
  int next_start_row_ = kFirstRememberedRow;
  // The row and the warnings of the text written so far, and which set of
  // kept tags they make.
  int row_ = kFirstRememberedRow;
  ConversionWarnings merged_;
  std::uint64_t tags_version_ = 0;
};

void MarkupRules::GiveStartTags(Chunk& chunk) {
  if (chunk.start_tags_version == tags_version_) return;
  try {
    chunk.start_tags = merged_.unknown_tags;
    chunk.start_tags_version = tags_version_;
  } catch (const std::bad_alloc&) {
    // The chunk starts from the tags it had: it is converted again where
    // its tags come out otherwise.
  }
}

void MarkupRules::WriteCoded(Chunk& chunk, textstream::TextWriter& out) {
  // The chunk counted the tags of the texts kept when it started, exactly;
  // the others only while it had room. Where those that the whole text
  // keeps by now are more, and it ran out of room, it is converted again.
  const program_frame::DistinctTexts& tags = chunk.warnings.unknown_tags;
  if (chunk.left_to_writer ||
      (tags.others().count != 0 && merged_.unknown_tags.size() != chunk.tags_kept_at_start)) {
    OneBlock text(chunk.text());
    ConvertLines(text, out, merged_, row_);
    return;
  }
  std::string_view coded = chunk.converted;
  if (chunk.start_row != row_) {
    // The lines before the first that sets the row inherited another row
    // than the chunks before leave: they are converted again from that row.
    // Their warnings are those the chunk noted: no rule of a line looks at
    // the row it inherits for what it drops or changes.
    OneBlock inheriting(chunk.text().substr(0, chunk.inherited.text_before));
    ConversionWarnings unused;
    int row = row_;
    ConvertLines(inheriting, out, unused, row);
    coded.remove_prefix(chunk.inherited.written_before);
    row_ = chunk.inherited.row_set ? chunk.end_row : row;
  } else {
    row_ = chunk.end_row;
  }
  out.WriteEncoded(coded);
  merged_.Merge(chunk.warnings);
}

}  // namespace

void ConvertMarkupInChunks(textstream::TextReader& in, textstream::TextWriter& out,
                           ConversionWarnings* warnings, const ChunkSettings& settings,
                           unsigned workers) {
  MarkupRules rules;
  textstream::OrderedChunks<MarkupRules> pipeline(rules, out, settings, std::max(workers, 1u));
  if (!pipeline.Start()) {
    ConvertMarkup(in, out, warnings);
    return;
  }
  pipeline.Read(in);
  const bool completed = pipeline.Finish();
  if (warnings == nullptr) return;
  warnings->Merge(rules.warnings());
  if (completed) warnings->text.NoteEndOfText(in);
}

}  // namespace mark2code
