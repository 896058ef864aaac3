// Test helper (Windows): prints each argument that ProgramArguments gives, one
// a line with a plain LF, and then one line through the text-mode writer, so
// a test can see how a raw command line is split and that standard output is
// binary (one CR LF, never CR CR LF).
#include "platform/arguments.h"
#include "platform/file_stream.h"
#include "textstream/text_writer.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments = platform::ProgramArguments(argc, argv);
  auto out = platform::FileSink::StandardOutput();
  bool ok = true;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    ok = out->Write(arguments[i].data(), arguments[i].size()) && out->Write("\n", 1) && ok;
  }
  textstream::TextWriter writer(*out);
  writer.Write("end\n");
  return writer.Close() && ok ? 0 : 1;
}
