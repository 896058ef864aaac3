// The mark2code program: the command line, the files, the console messages
// and the outcome of a run. A run is a listing of the tag table or one
// conversion of a markup file into a coded-text file.
#include "mark2code/program.h"

#include <new>

#include "mark2code/listing.h"
#include "mark2code/markup_converter.h"
#include "textstream/error_report.h"
#include "textstream/file_stream.h"
#include "textstream/text_reader.h"
#include "textstream/text_writer.h"

namespace mark2code {

namespace {

void Message(textstream::TextWriter& console, const char* text, const std::string& name) {
  console.Write(text);
  console.Write(name);
  console.Write("\n");
}

Outcome Convert(const std::string& input_name, const std::string& output_name,
                textstream::TextWriter& console) {
  std::unique_ptr<textstream::FileSource> input = textstream::FileSource::Open(input_name);
  if (!input) {
    Message(console, "\nCannot open input bts file: ", input_name);
    return Outcome::kFailed;
  }
  // Opening the output empties it: refuse before that if it is the input.
  if (textstream::IsSameFile(*input, output_name)) {
    Message(console, "\nInput and output are the same file: ", output_name);
    return Outcome::kFailed;
  }
  std::unique_ptr<textstream::FileSink> output = textstream::FileSink::Create(output_name);
  if (!output) {
    Message(console, "\nCannot open temp output file: ", output_name);
    return Outcome::kFailed;
  }
  console.Write("mark2code version 2.0\n");
  console.Flush();

  textstream::TextReader reader(*input);
  textstream::TextWriter writer(*output);
  ConvertMarkup(reader, writer);
  bool read_ok = !reader.failed();
  input.reset();
  bool written = writer.Close();
  if (!read_ok) Message(console, "\nCannot read file: ", input_name);
  if (!written) Message(console, "\nCannot write file: ", output_name);
  return read_ok && written ? Outcome::kConverted : Outcome::kFailed;
}

// A conversion that runs out of memory ends as every failure does: with a
// message, its files closed as the stack unwinds.
Outcome ConvertWithinMemory(const std::string& input_name, const std::string& output_name,
                            textstream::TextWriter& console, textstream::ByteSink& errors) {
  try {
    return Convert(input_name, output_name, console);
  } catch (const std::bad_alloc&) {
    Message(console, "\nNot enough memory to convert: ", input_name);
    textstream::ReportError(errors, "mark2code",
                            {"out of memory while converting '", input_name, "'"});
    return Outcome::kFailed;
  }
}

Outcome Run(const std::vector<std::string>& arguments, textstream::TextWriter& console,
            textstream::ByteSink& errors) {
  // The listing test looks at the last argument only; with no argument at
  // all, that is the program's own name.
  if (!arguments.empty() && WantsListing(arguments.back())) {
    WriteListing(arguments.back(), console);
    return Outcome::kListed;
  }
  if (arguments.size() < 3) {
    console.Write("\nNull output file name.\n");
    return Outcome::kFailed;
  }
  return ConvertWithinMemory(arguments[1], arguments[2], console, errors);
}

}  // namespace

Outcome RunMark2Code(const std::vector<std::string>& arguments,
                     textstream::ByteSink& console_sink, textstream::ByteSink& errors) {
  textstream::TextWriter console(console_sink);
  Outcome outcome = Run(arguments, console, errors);
  if (!console.Close()) outcome = Outcome::kFailed;
  return outcome;
}

int ExitStatus(Outcome outcome) { return outcome == Outcome::kFailed ? 1 : 0; }

}  // namespace mark2code
