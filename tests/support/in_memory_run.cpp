// Both converters run over text held in memory, for the tests and the fuzz
// harnesses; see in_memory_run.h.
#include "in_memory_run.h"

#include <cstdlib>

#include "code2mark/collapsing_pass.h"
#include "code2mark/join_pass.h"
#include "code2mark/pipeline.h"
#include "code2mark/temp_files.h"
#include "code2mark/translation_pass.h"
#include "mark2code/markup_converter.h"
#include "platform/memory_file_system.h"
#include "platform/memory_stream.h"
#include "folded_text.h"

namespace {

// Runs `convert` over the bytes of a file (CR LF folded, Ctrl-Z ends it) and
// returns the bytes it writes (every line feed as CR LF).
template <typename Conversion>
std::string ConvertOnFile(const Conversion& convert, std::string_view file) {
  platform::StringSource source(file);
  textstream::TextReader reader(source);
  platform::StringSink sink;
  textstream::TextWriter writer(sink);
  convert(reader, writer);
  writer.Close();
  return sink.data();
}

}  // namespace

namespace mark2code {

namespace {

// Decoded text handed over as one block in which every line feed is a CR LF
// again, so that a CR of the text before a line feed stays a character; a
// Ctrl-Z in it is a character too, as the text has been read already.
class WholeText : public textstream::UnfoldedBlocks {
 public:
  explicit WholeText(std::string_view text) {
    text_.reserve(text.size());
    for (char c : text) {
      if (c == '\n') text_ += '\r';
      text_ += c;
    }
  }
  std::string_view NextUnfoldedBlock() override {
    std::string_view block = ended_ ? std::string_view() : std::string_view(text_);
    ended_ = true;
    return block;
  }

 private:
  std::string text_;
  bool ended_ = false;
};

// The writer's CR LF turned back into LF: every line feed it wrote has a CR
// of its own right before it.
std::string WithLineFeeds(const std::string& written) {
  std::string text;
  text.reserve(written.size());
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (written[i] == '\r' && i + 1 < written.size() && written[i + 1] == '\n') continue;
    text += written[i];
  }
  return text;
}

}  // namespace

std::string ConvertMarkupText(std::string_view markup, ConversionWarnings* warnings) {
  WholeText text(markup);
  platform::StringSink sink;
  textstream::TextWriter out(sink);
  ConversionWarnings unused;
  ConvertMarkupBlocks(text, out, warnings != nullptr ? *warnings : unused);
  out.Close();
  return WithLineFeeds(sink.data());
}

std::string ConvertMarkupFile(std::string_view file) {
  return ConvertOnFile([](textstream::TextReader& in, textstream::TextWriter& out) { ConvertMarkup(in, out); },
                       file);
}

}  // namespace mark2code

namespace code2mark {

namespace {

Pass CollapsingPassWith(bool all_markup) {
  return [all_markup](textstream::TextReader& in, textstream::TextWriter& out) {
    RunCollapsingPass(in, out, all_markup);
  };
}

std::string RunPassOnText(const Pass& pass, std::string_view text) {
  return FileToText(ConvertOnFile(pass, TextToFile(text)));
}

}  // namespace

std::string ConvertCodesFile(std::string_view file, bool all_markup, std::size_t chunk,
                             std::size_t block, bool overlapped,
                             const textstream::ChunkSettings& chunks) {
  platform::MemoryFileSystem files(chunk);
  files.OverlapFileWork(overlapped);
  files.Write("in.bru", std::string(file));
  platform::StringSink console_sink;
  platform::StringSink errors;
  program_frame::Console console(console_sink);
  const bool converted = ConvertFiles(files, "in.bru", "out.txt", all_markup, console, errors, block,
                                      chunks);
  // An input that code2mark refuses leaves nothing but itself.
  if (!converted && files.files().size() == 1) return std::string();
  // In memory nothing fails, so a run that does not end with its output
  // and without its temp files is a fault of the pipeline itself.
  std::string output;
  if (!converted || !files.Read("out.txt", &output) || files.Read(kJoinedTempFile) ||
      files.Read(kTranslatedTempFile)) {
    std::abort();
  }
  return output;
}

std::string ConvertCodesText(std::string_view coded, bool all_markup) {
  return FileToText(ConvertCodesFile(TextToFile(coded), all_markup));
}

std::string JoinPassText(std::string_view text) {
  return RunPassOnText([](textstream::TextReader& in, textstream::TextWriter& out) { RunJoinPass(in, out); },
                       text);
}

std::string TranslationPassText(std::string_view text) {
  return RunPassOnText(RunTranslationPass, text);
}

std::string CollapsingPassText(std::string_view text, bool all_markup) {
  return RunPassOnText(CollapsingPassWith(all_markup), text);
}

std::string TextToFile(std::string_view text) {
  platform::StringSink sink;
  textstream::TextWriter writer(sink);
  writer.Write(text);
  writer.Close();
  return sink.data();
}

std::string FileToText(std::string_view file) {
  // Only the CR LF folding matters here: the passes never write a Ctrl-Z,
  // since the reader ends every input at its first one.
  platform::StringSource source(file);
  textstream::TextReader reader(source);
  return textstream::ReadFoldedText(reader);
}

}  // namespace code2mark
