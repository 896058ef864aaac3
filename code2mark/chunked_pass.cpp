// Each pass of code2mark on several cores: the chunk pipeline of the text
// layer (textstream/ordered_chunks.h) cuts the pass's input into chunks of
// whole lines, converted at once with the pass's line functions and written
// strictly in order; each pass's rules here say what a chunk inherits and
// how the writer puts that right. See chunked_pass.h.
#include "code2mark/chunked_pass.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "code2mark/collapsing_pass.h"
#include "code2mark/join_pass.h"
#include "code2mark/translation_pass.h"
#include "textstream/chunk_blocks.h"
#include "textstream/ordered_chunks.h"
#include "textstream/padded_line.h"

namespace code2mark {

namespace {

using textstream::ForEachChunkLine;
using textstream::OneBlock;

// A chunk of a pass's input, with what the passes add to it. Each field
// says who writes it and when.
struct PassChunk : textstream::TextChunk {
  std::size_t Holds() const {
    return TextChunk::Holds() + line_ends.capacity() * sizeof(LineEnd) + first_tag.capacity() +
           end_tag.capacity();
  }
  void GiveMemoryBack() {
    TextChunk::GiveMemoryBack();
    std::vector<LineEnd>().swap(line_ends);
    std::string().swap(first_tag);
    std::string().swap(end_tag);
  }

  // The reader's, as it queues the chunk: the table-row mode its lines are
  // translated from (the mode the chunk before leaves, as far as the reader
  // can tell).
  bool start_mode = false;

  // The worker's, while it converts the chunk into its converted text.
  // The joining pass: what the rules noted, its lines counted from 1.
  ConversionWarnings warnings;
  // The translation pass: for each line, where it ends in the text and in
  // the converted text and the mode it leaves (a line's translation depends
  // only on the mode it starts from, so once the writer's translation from
  // another mode leaves the same mode at the end of a line, the rest of the
  // chunk's translation holds); and the mode the chunk leaves.
  struct LineEnd {
    std::uint32_t text_end;
    std::uint32_t written;
    bool mode;
  };
  std::vector<LineEnd> line_ends;
  bool end_mode = false;
  // The collapsing pass: whether a line has a leading tag, and then the
  // first such tag, where it was written in the converted text (the chunk
  // is collapsed as if no tag came before it, so it is written there), and
  // the last leading tag, which the next chunk inherits.
  bool has_tag = false;
  std::size_t tag_at = 0;
  std::string first_tag;
  std::string end_tag;
};

// What a pass does with its chunks: what a chunk starts from, how a worker
// converts it, how the writer writes it in order, and how a text is
// converted in order where it is not cut into chunks. The in-order state of
// the pass (its warnings, its mode, its last tag) lives here, used by the
// writer and, between a drain and the next chunk queued, by the reader.
class PassRules {
 public:
  using Chunk = PassChunk;

  virtual ~PassRules() = default;
  // The reader's, as it queues `chunk`, guessing for tests where `guess`.
  virtual void Prepare(Chunk& /*chunk*/, bool /*guess*/) {}
  // A worker's: converts the chunk's lines into `writer`, flushed after.
  virtual void Convert(Chunk& chunk, textstream::TextWriter& writer) = 0;
  // The writer's, in order: writes the converted chunk to `out`, putting
  // right what its first lines inherit.
  virtual void WriteConverted(Chunk& chunk, textstream::TextWriter& out) = 0;
  // Converts `text`, whole lines, into `out` in order.
  virtual void ConvertInOrder(textstream::UnfoldedBlocks& text, textstream::TextWriter& out) = 0;

  // The writer's, in order: a chunk left to it is converted in order.
  void Write(Chunk& chunk, textstream::TextWriter& out) {
    if (chunk.left_to_writer) {
      OneBlock text(chunk.text());
      ConvertInOrder(text, out);
      return;
    }
    WriteConverted(chunk, out);
  }
  // The reader's, drained.
  void ConvertDrained(textstream::UnfoldedBlocks& text, textstream::TextWriter& out,
                      std::vector<std::unique_ptr<Chunk>>& /*given_back*/) {
    ConvertInOrder(text, out);
  }
};

// Runs `rules` over `in` on the workers of `sharing`; false where no thread
// could start, nothing read, so that the pass runs in turn instead.
// `completed`: every chunk was written.
bool RunInChunks(PassRules& rules, textstream::TextReader& in, textstream::TextWriter& out,
                 const PassSharing& sharing, bool* completed) {
  textstream::OrderedChunks<PassRules> pipeline(rules, out, sharing.settings,
                                                std::max(sharing.workers, 1u));
  if (!pipeline.Start()) return false;
  pipeline.Read(in);
  *completed = pipeline.Finish();
  if (*completed) return true;
  // After a failed write the pass in turn reads on to the end of its input:
  // a read error there is told before the failed write, as in turn.
  while (!in.NextUnfoldedBlock().empty()) {
  }
  return true;
}

// The joining pass has nothing across lines but the count of lines, which
// its warnings carry: each chunk notes its own, merged in order.
class JoinRules : public PassRules {
 public:
  void Convert(Chunk& chunk, textstream::TextWriter& writer) override {
    chunk.warnings = ConversionWarnings();
    OneBlock text(chunk.text());
    JoinLines(text, writer, chunk.warnings);
  }
  void WriteConverted(Chunk& chunk, textstream::TextWriter& out) override {
    out.WriteEncoded(chunk.converted);
    merged_.Merge(chunk.warnings);
  }
  void ConvertInOrder(textstream::UnfoldedBlocks& text, textstream::TextWriter& out) override {
    JoinLines(text, out, merged_);
  }
  const ConversionWarnings& merged() const { return merged_; }

 private:
  ConversionWarnings merged_;
};

// How far back from a chunk's end the reader looks for the last table code,
// which tells the mode the next chunk starts from.
constexpr std::size_t kCharactersLookedBack = 16 * 1024;

// The mode that the last table code among the last characters of `text`
// sets ("|htbs" a table, "htbe" in "|htbe" or a style name its end), as far
// as the characters tell; nothing if none stands there. A guess: the writer
// puts right a chunk that started from another mode.
std::optional<bool> ModeAtEnd(std::string_view text) {
  const std::size_t lowest = text.size() > kCharactersLookedBack ? text.size() - kCharactersLookedBack : 0;
  for (std::size_t at = text.size(); at >= lowest + 4;) {
    --at;
    if (text[at] != 'b' || at < lowest + 2 || at + 1 >= text.size()) continue;
    if (text[at - 1] != 't' || text[at - 2] != 'h') continue;
    if (text[at + 1] == 'e') return false;
    if (text[at + 1] == 's' && at >= lowest + 3 && text[at - 3] == '|') return true;
  }
  return std::nullopt;
}

// The translation pass inherits the table-row mode: a chunk is translated
// from the mode the reader expects; where the chunks before leave another,
// its lines are translated again until one leaves the mode that the chunk's
// own translation of it left.
class TranslationRules : public PassRules {
 public:
  explicit TranslationRules(textstream::TextWriter& out) : in_order_(out) {}

  void Prepare(Chunk& chunk, bool guess) override {
    chunk.start_mode = guess ? chunk.number % 2 == 1 : next_mode_;
    next_mode_ = ModeAtEnd(chunk.text()).value_or(chunk.start_mode);
  }
  void Convert(Chunk& chunk, textstream::TextWriter& writer) override {
    TranslationPass pass(writer);
    pass.set_table_row_mode(chunk.start_mode);
    textstream::PaddedLine line;
    const std::uint64_t start = writer.written();
    chunk.line_ends.clear();
    ForEachChunkLine(chunk.text(), [&](std::string_view text, std::size_t end) {
      line.Load(text);
      pass.TranslateLine(line);
      // A chunk is at most the longest chunk gathered, and its translation
      // a small multiple of it.
      chunk.line_ends.push_back({static_cast<std::uint32_t>(end),
                                 static_cast<std::uint32_t>(writer.written() - start), pass.table_row_mode()});
      return true;
    });
    chunk.end_mode = pass.table_row_mode();
  }
  void WriteConverted(Chunk& chunk, textstream::TextWriter& out) override {
    std::string_view converted = chunk.converted;
    if (chunk.start_mode != in_order_.table_row_mode()) {
      // The chunk's lines are translated again from the mode the chunks
      // before leave, until one leaves the mode that the chunk's own
      // translation of it left: its translation holds from there on.
      std::size_t line_index = 0;
      bool met = false;
      ForEachChunkLine(chunk.text(), [&](std::string_view text, std::size_t /*end*/) {
        again_.Load(text);
        in_order_.TranslateLine(again_);
        const Chunk::LineEnd& own = chunk.line_ends[line_index++];
        met = in_order_.table_row_mode() == own.mode;
        if (met) converted.remove_prefix(own.written);
        return !met;
      });
      // Translated again to its end: the mode is the one it leaves.
      if (!met) return;
    }
    in_order_.set_table_row_mode(chunk.end_mode);
    out.WriteEncoded(converted);
  }
  void ConvertInOrder(textstream::UnfoldedBlocks& text, textstream::TextWriter& /*out*/) override {
    TranslateLines(text, in_order_);
  }
  void Finish() { in_order_.Finish(); }

 private:
  TranslationPass in_order_;
  textstream::PaddedLine again_;  // the writer's, for a line translated again
  bool next_mode_ = false;  // the reader's
};

// The collapsing pass inherits the last leading tag: a chunk is collapsed as
// if no tag came before it, so its first leading tag is written; the writer
// drops that tag where it repeats the last one written before the chunk.
class CollapsingRules : public PassRules {
 public:
  CollapsingRules(textstream::TextWriter& out, bool all_markup) : in_order_(out, all_markup), all_markup_(all_markup) {}

  void Convert(Chunk& chunk, textstream::TextWriter& writer) override {
    CollapsingPass pass(writer, all_markup_);
    pass.set_previous_tag(std::string_view());
    const std::uint64_t start = writer.written();
    chunk.has_tag = false;
    ForEachChunkLine(chunk.text(), [&](std::string_view text, std::size_t /*end*/) {
      const std::uint64_t line_start = writer.written();
      pass.TakePiece(text);
      pass.EndLine();
      if (!chunk.has_tag && !pass.previous_tag().empty()) {
        chunk.has_tag = true;
        chunk.tag_at = static_cast<std::size_t>(line_start - start);
        chunk.first_tag = pass.previous_tag();
      }
      return true;
    });
    if (chunk.has_tag) chunk.end_tag = pass.previous_tag();
  }
  void WriteConverted(Chunk& chunk, textstream::TextWriter& out) override {
    std::string_view converted = chunk.converted;
    if (chunk.has_tag) {
      // A tag holds no line feed: it was written as it stands.
      if (!all_markup_ && chunk.first_tag == in_order_.previous_tag()) {
        out.WriteEncoded(converted.substr(0, chunk.tag_at));
        converted.remove_prefix(chunk.tag_at + chunk.first_tag.size());
      }
      in_order_.set_previous_tag(chunk.end_tag);
    }
    out.WriteEncoded(converted);
  }
  void ConvertInOrder(textstream::UnfoldedBlocks& text, textstream::TextWriter& /*out*/) override {
    CollapseLines(text, in_order_);
  }
  void Finish() { in_order_.Finish(); }

 private:
  CollapsingPass in_order_;
  const bool all_markup_;
};

}  // namespace

void RunJoinPassInChunks(textstream::TextReader& in, textstream::TextWriter& out,
                         ConversionWarnings* warnings, const PassSharing& sharing) {
  JoinRules rules;
  bool completed = false;
  if (sharing.workers == 0 || !RunInChunks(rules, in, out, sharing, &completed)) {
    RunJoinPass(in, out, warnings);
    return;
  }
  if (!completed) return;
  out.Write("\n\n");
  if (warnings == nullptr) return;
  warnings->Merge(rules.merged());
  if (!out.failed()) warnings->text.NoteEndOfText(in);
}

void RunTranslationPassInChunks(textstream::TextReader& in, textstream::TextWriter& out,
                                const PassSharing& sharing) {
  TranslationRules rules(out);
  bool completed = false;
  if (sharing.workers == 0 || !RunInChunks(rules, in, out, sharing, &completed)) {
    RunTranslationPass(in, out);
    return;
  }
  if (completed) rules.Finish();
}

void RunCollapsingPassInChunks(textstream::TextReader& in, textstream::TextWriter& out,
                               bool all_markup, const PassSharing& sharing) {
  CollapsingRules rules(out, all_markup);
  bool completed = false;
  if (sharing.workers == 0 || !RunInChunks(rules, in, out, sharing, &completed)) {
    RunCollapsingPass(in, out, all_markup);
    return;
  }
  if (completed) rules.Finish();
}

}  // namespace code2mark
