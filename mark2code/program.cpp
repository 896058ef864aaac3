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
#include "textstream/error_report.h"
#include "textstream/input_screening.h"
#include "textstream/text_reader.h"

namespace mark2code {

namespace {

namespace texts = console_texts;
using textstream::Outcome;
using textstream::SayWithName;

// The text message that refuses an input, judged on its first block; null
// for an input to convert.
const std::string_view* Refusal(std::string_view first_block) {
  if (const std::string_view* refusal = textstream::RefusalOfKind(first_block)) return refusal;
  if (IsCodedText(textstream::FirstBlockText(first_block))) return &texts::kCodedAlready;
  return nullptr;
}

void ReportFileError(textstream::ByteSink& errors, std::string_view action, const std::string& name,
                     textstream::SystemError error) {
  textstream::ReportFileError(errors, "mark2code", action, name, error);
}

// True if the text is long enough to be cut into chunks: longer than its
// first block, or than one chunk. An input that is not a file (a pipe, a
// device) is converted on one thread, as it comes.
bool WorthChunks(const textstream::ScreenedInput& input, const ChunkSettings& settings) {
  const std::size_t first = input.first_block().size();
  return input.is_regular_file() && (first == textstream::kFirstBlockSize || first > settings.chunk_size);
}

// True for the sharing-out of a run that was not asked for any other: only
// then may a small file be converted without threads. One that was asked
// for (MARK2CODE_CHUNKS, for comparing builds over many small files) is
// kept whatever the file's size.
bool IsStandardSharing(const ChunkSettings& settings) {
  const ChunkSettings standard;
  return settings.chunk_size == standard.chunk_size && settings.longest_chunk == standard.longest_chunk &&
         settings.bytes_in_flight == standard.bytes_in_flight && settings.workers == standard.workers &&
         settings.guess_every_row == standard.guess_every_row;
}

Outcome Convert(textstream::FileSystem& files, const std::string& input_name,
                const std::string& output_name, const ChunkSettings& chunks,
                textstream::TextWriter& console, textstream::ByteSink& errors,
                ConversionWarnings& warnings) {
  std::unique_ptr<textstream::ByteSource> input = files.Open(input_name);
  if (!input) {
    SayWithName(console, texts::kCannotOpenInput, input_name);
    ReportFileError(errors, "open", input_name, files.last_error());
    return Outcome::kFailed;
  }
  // Opening the output empties it: refuse before that if it is the input.
  if (files.IsSameFile(*input, output_name)) {
    SayWithName(console, texts::kSameFile, output_name);
    return Outcome::kFailed;
  }
  // The first block is read and screened before the output is opened, so a
  // refused input (or one that cannot be read) leaves every file as it was.
  textstream::ScreenedInput screened(*input);
  if (!screened.ReadFirstBlock()) {
    SayWithName(console, texts::kCannotRead, input_name);
    ReportFileError(errors, "read", input_name, screened.error());
    return Outcome::kFailed;
  }
  if (const std::string_view* refusal = Refusal(screened.first_block())) {
    SayWithName(console, *refusal, input_name);
    return Outcome::kFailed;
  }

  std::unique_ptr<textstream::ByteSink> output = files.Create(output_name);
  if (!output) {
    SayWithName(console, texts::kCannotOpenOutput, output_name);
    ReportFileError(errors, "create", output_name, files.last_error());
    return Outcome::kFailed;
  }
  console.Write(texts::kVersion);
  console.Flush();

  textstream::TextReader reader(screened);
  textstream::TextWriter writer(*output);
  // The output keeps the input's byte-order mark, ahead of all it converts.
  if (screened.byte_order_mark()) writer.WriteWithinLine(textstream::kByteOrderMark);
  const unsigned workers =
      WorthChunks(screened, chunks) && (!IsStandardSharing(chunks) || files.WorthThreads(*input))
          ? WorkersFor(chunks)
          : 0;
  if (workers > 0) {
    ConvertMarkupInChunks(reader, writer, &warnings, chunks, workers);
  } else {
    ConvertMarkup(reader, writer, &warnings);
  }
  bool read_ok = !reader.failed();
  const textstream::SystemError read_error = screened.error();
  input.reset();
  bool written = writer.Close();
  if (!read_ok) {
    SayWithName(console, texts::kCannotRead, input_name);
    ReportFileError(errors, "read", input_name, read_error);
  }
  if (!written) {
    SayWithName(console, texts::kCannotWrite, output_name);
    ReportFileError(errors, "write", output_name, output->error());
  }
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
      textstream::ReportError(errors, "mark2code",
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
    SayWithName(console, texts::kOutOfMemory, request.input);
    textstream::ReportError(errors, "mark2code",
                            {"out of memory while converting '", request.input, "'"});
    return Outcome::kFailed;
  }
}

}  // namespace mark2code
