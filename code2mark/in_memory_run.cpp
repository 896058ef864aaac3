// The passes run over text held in memory, for tests, fuzzing and
// benchmarks: each pass alone with the same readers and writers as on files,
// and the whole chain as the program runs it, on files held in memory.
#include "code2mark/in_memory_run.h"

#include <cstdlib>

#include "code2mark/collapsing_pass.h"
#include "code2mark/join_pass.h"
#include "code2mark/translation_pass.h"
#include "code2mark/pipeline.h"
#include "code2mark/temp_files.h"
#include "textstream/memory_file_system.h"
#include "textstream/memory_stream.h"

namespace code2mark {

namespace {

Pass CollapsingPassWith(bool all_markup) {
  return [all_markup](textstream::TextReader& in, textstream::TextWriter& out) {
    RunCollapsingPass(in, out, all_markup);
  };
}

std::string RunPassOnText(const Pass& pass, std::string_view text) {
  return FileToText(RunPassOnFile(pass, TextToFile(text)));
}

}  // namespace

std::string RunPassOnFile(const Pass& pass, std::string_view file, std::size_t chunk) {
  textstream::StringSource source(file, chunk);
  textstream::TextReader reader(source);
  textstream::StringSink sink;
  textstream::TextWriter writer(sink);
  pass(reader, writer);
  writer.Close();
  return sink.data();
}

std::string ConvertCodesFile(std::string_view file, bool all_markup, std::size_t chunk,
                             std::size_t block) {
  textstream::MemoryFileSystem files(chunk);
  files.Write("in.bru", std::string(file));
  textstream::StringSink console_sink;
  textstream::StringSink errors;
  textstream::TextWriter console(console_sink);
  const bool converted = ConvertFiles(files, "in.bru", "out.txt", all_markup, console, errors, block);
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
  textstream::StringSink sink;
  textstream::TextWriter writer(sink);
  writer.Write(text);
  writer.Close();
  return sink.data();
}

std::string FileToText(std::string_view file) {
  // Only the CR LF folding matters here: the passes never write a Ctrl-Z,
  // since the reader ends every input at its first one.
  textstream::StringSource source(file);
  textstream::TextReader reader(source);
  std::string text;
  for (std::string_view block = reader.NextBlock(); !block.empty(); block = reader.NextBlock()) {
    text.append(block);
  }
  return text;
}

}  // namespace code2mark
