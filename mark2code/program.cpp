// The mark2code program: the files, the console messages and the outcome of
// a run. A run is a listing of the tag table or one conversion of a markup
// file into a coded-text file.
#include "mark2code/program.h"

#include <new>

#include "mark2code/chunked_conversion.h"
#include "mark2code/console_texts.h"
#include "mark2code/conversion_warnings.h"
#include "mark2code/input_form.h"
#include "mark2code/listing.h"
#include "mark2code/markup_converter.h"
#include "platform/error_report.h"
#include "program_frame/input_screening.h"
#include "textstream/text_reader.h"

namespace mark2code {

namespace {

namespace texts = console_texts;
using program_frame::Outcome;

// A markup text given back to mark2code: coded text already.
const program_frame::OwnRefusal kCodedAlready = {IsCodedText, texts::kCodedAlready};

void ReportFileError(platform::ByteSink& errors, std::string_view action, const std::string& name,
                     platform::SystemError error) {
  platform::ReportFileError(errors, "mark2code", action, name, error);
}

// True if the text is long enough to be cut into chunks: longer than its
// first block, or than one chunk. An input that is not a file (a pipe, a
// device) is converted on one thread, as it comes.
bool WorthChunks(const program_frame::ScreenedInput& input, const ChunkSettings& settings) {
  const std::size_t first = input.first_block().size();
  return input.is_regular_file() &&
         (first == program_frame::kFirstBlockSize || first > settings.chunk_size);
}

// Converts the screened input into the output, which is created here, and
// closes the input and then the output. A failed read, write or close is
// told with the file's name.
Outcome ConvertInto(platform::FileSystem& files,
                    std::unique_ptr<program_frame::ScreenedInput> input,
                    const std::string& input_name, const std::string& output_name,
                    const ChunkSettings& chunks, bool worth_threads,
                    program_frame::Console& console, platform::ByteSink& errors,
                    ConversionWarnings& warnings) {
  std::unique_ptr<platform::ByteSink> output = files.Create(output_name);
  if (!output) {
    console.Say(texts::kCannotOpenOutput, output_name);
    ReportFileError(errors, "create", output_name, files.last_error());
    return Outcome::kFailed;
  }
  console.Write(texts::kVersion);
  console.Flush();

  textstream::TextWriter writer(*output);
  // The output keeps the input's byte-order mark, ahead of all it converts.
  if (input->byte_order_mark()) writer.WriteWithinLine(program_frame::kByteOrderMark);
  bool read_ok;
  {
    textstream::TextReader reader(*input);
    const unsigned workers =
        WorthChunks(*input, chunks) && (!chunks.IsStandard() || worth_threads)
            ? WorkersFor(chunks)
            : 0;
    if (workers > 0) {
      ConvertMarkupInChunks(reader, writer, &warnings, chunks, workers);
    } else {
      ConvertMarkup(reader, writer, &warnings);
    }
    read_ok = !reader.failed();
  }
  const platform::SystemError read_error = input->error();
  input.reset();
  bool written = writer.Close();
  if (!read_ok) {
    console.Say(texts::kCannotRead, input_name);
    ReportFileError(errors, "read", input_name, read_error);
  }
  if (!written) {
    console.Say(texts::kCannotWrite, output_name);
    ReportFileError(errors, "write", output_name, output->error());
  }
  return read_ok && written ? Outcome::kDone : Outcome::kFailed;
}

// Opens the input, refuses it where it must not be converted, and converts
// it. Each refusal comes before the output is opened, which empties it: an
// output that is the input, then a first block that cannot be read or that
// shows a text not to convert, so a refused run leaves every file as it was.
Outcome Convert(platform::FileSystem& files, const std::string& input_name,
                const std::string& output_name, const ChunkSettings& chunks,
                program_frame::Console& console, platform::ByteSink& errors,
                ConversionWarnings& warnings) {
  program_frame::RunInput input;
  if (!input.Open(files, input_name)) {
    console.Say(texts::kCannotOpenInput, input_name);
    ReportFileError(errors, "open", input_name, files.last_error());
    return Outcome::kFailed;
  }
  if (files.IsSameFile(input.file(), output_name)) {
    console.Say(texts::kSameFile, output_name);
    return Outcome::kFailed;
  }
  input.Screen(kCodedAlready);
  if (input.Refused(console, errors, "mark2code", texts::kCannotRead)) return Outcome::kFailed;
  const bool worth_threads = files.WorthThreads(input.file());
  return ConvertInto(files, input.Take(), input_name, output_name, chunks, worth_threads, console,
                     errors, warnings);
}

}  // namespace

Outcome Run(const CommandLine& request, platform::FileSystem& files,
            program_frame::Console& console, platform::ByteSink& errors) {
  switch (request.action) {
    case CommandLine::Action::kListing:
      WriteListing(request.listing, console);
      return Outcome::kDone;
    case CommandLine::Action::kMissingOutput:
      console.Say(texts::kNullOutputName);
      platform::ReportError(errors, "mark2code",
                            {"usage: mark2code MARKUP-FILE CODED-FILE, or mark2code '?' to list "
                             "the tag table ('?\?' as rows of an HTML table)"});
      return Outcome::kFailed;
    case CommandLine::Action::kConvert:
      break;
  }
  // A conversion that runs out of memory ends as every failure does: with a
  // message, its files closed as the stack unwinds.
  try {
    ConversionWarnings warnings;
    const Outcome outcome =
        Convert(files, request.input, request.output, request.chunks, console, errors, warnings);
    // What the rules dropped or changed is told after a completed run only.
    if (outcome == Outcome::kDone) ReportWarnings(warnings, request.input, errors);
    return outcome;
  } catch (const std::bad_alloc&) {
    console.Say(texts::kOutOfMemory, request.input);
    platform::ReportError(errors, "mark2code",
                          {"out of memory while converting '", request.input, "'"});
    return Outcome::kFailed;
  }
}

}  // namespace mark2code
