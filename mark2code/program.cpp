// The mark2code program: the files, the console messages and the outcome of
// a run. A run is a listing of the tag table or one conversion of a markup
// file into a coded-text file.
#include "mark2code/program.h"

#include <new>

#include "mark2code/console_texts.h"
#include "mark2code/conversion_warnings.h"
#include "mark2code/listing.h"
#include "mark2code/markup_converter.h"
#include "textstream/error_report.h"
#include "textstream/text_reader.h"

namespace mark2code {

namespace {

namespace texts = console_texts;
using textstream::Outcome;
using textstream::SayWithName;

Outcome Convert(textstream::FileSystem& files, const std::string& input_name,
                const std::string& output_name, textstream::TextWriter& console,
                ConversionWarnings& warnings) {
  std::unique_ptr<textstream::ByteSource> input = files.Open(input_name);
  if (!input) {
    SayWithName(console, texts::kCannotOpenInput, input_name);
    return Outcome::kFailed;
  }
  // Opening the output empties it: refuse before that if it is the input.
  if (files.IsSameFile(*input, output_name)) {
    SayWithName(console, texts::kSameFile, output_name);
    return Outcome::kFailed;
  }
  std::unique_ptr<textstream::ByteSink> output = files.Create(output_name);
  if (!output) {
    SayWithName(console, texts::kCannotOpenOutput, output_name);
    return Outcome::kFailed;
  }
  console.Write(texts::kVersion);
  console.Flush();

  textstream::TextReader reader(*input);
  textstream::TextWriter writer(*output);
  ConvertMarkup(reader, writer, &warnings);
  bool read_ok = !reader.failed();
  input.reset();
  bool written = writer.Close();
  if (!read_ok) SayWithName(console, texts::kCannotRead, input_name);
  if (!written) SayWithName(console, texts::kCannotWrite, output_name);
  return read_ok && written ? Outcome::kDone : Outcome::kFailed;
}

}  // namespace

Outcome Run(const CommandLine& request, textstream::FileSystem& files,
            textstream::TextWriter& console, textstream::ByteSink& errors) {
  switch (request.action) {
    case CommandLine::Action::kListing:
      WriteListing(request.listing, console);
      return Outcome::kDone;
    case CommandLine::Action::kMissingOutput:
      console.Write(texts::kNullOutputName);
      return Outcome::kFailed;
    case CommandLine::Action::kConvert:
      break;
  }
  // A conversion that runs out of memory ends as every failure does: with a
  // message, its files closed as the stack unwinds.
  try {
    ConversionWarnings warnings;
    const Outcome outcome = Convert(files, request.input, request.output, console, warnings);
    // What the rules dropped or changed is told after a completed run only.
    if (outcome == Outcome::kDone) ReportWarnings(warnings, request.input, errors);
    return outcome;
  } catch (const std::bad_alloc&) {
    SayWithName(console, texts::kOutOfMemory, request.input);
    textstream::ReportError(errors, "mark2code",
                            {"out of memory while converting '", request.input, "'"});
    return Outcome::kFailed;
  }
}

}  // namespace mark2code
