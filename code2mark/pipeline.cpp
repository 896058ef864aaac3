// The three passes over files: the input through "zq67.txt" and "zq69.txt"
// to the output, each pass opening its input before its output and closing
// them in the same order, and the temp files deleted after a completed run.
#include "code2mark/pipeline.h"

#include <memory>
#include <string_view>

#include "code2mark/collapsing_pass.h"
#include "code2mark/console_texts.h"
#include "code2mark/conversion_warnings.h"
#include "code2mark/input_form.h"
#include "code2mark/join_pass.h"
#include "code2mark/temp_files.h"
#include "code2mark/translation_pass.h"
#include "textstream/error_report.h"
#include "textstream/input_screening.h"
#include "textstream/read_ahead.h"
#include "textstream/run_outcome.h"
#include "textstream/text_reader.h"
#include "textstream/write_behind.h"

namespace code2mark {

namespace {

namespace texts = console_texts;
using textstream::ByteSink;
using textstream::ByteSource;
using textstream::FolderLock;
using textstream::SayWithName;

// The reason of a failure on standard error; a temp file is said to be in
// the current folder, where code2mark makes it.
void ReportFileError(ByteSink& errors, std::string_view action, const std::string& name,
                     textstream::SystemError error) {
  const bool temp = name == kJoinedTempFile || name == kTranslatedTempFile;
  textstream::ReportFileError(errors, "code2mark", action, name, error,
                              temp ? " in the current folder" : "");
}

// A failure on a file that ends the run: its message on the console, then
// its reason on standard error. Always false, the run's outcome.
bool Fail(textstream::TextWriter& console, ByteSink& errors, std::string_view message,
          std::string_view action, const std::string& name, textstream::SystemError error) {
  SayWithName(console, message, name);
  ReportFileError(errors, action, name, error);
  return false;
}

// How a pass moves its bytes: blocks of `block_size` bytes, read and written
// in turn with the conversion, or read ahead and written behind on threads
// of their own, which give the same bytes, ends and failures.
struct FileWork {
  std::size_t block_size;
  bool read_ahead;
  bool write_behind;
};

// Runs one pass from `input` to `output`, then closes the input and then the
// output. A read error of the input, or a failed write or close of the
// output, is reported with the file's name. Where a thread cannot start, the
// pass reads or writes in turn.
template <typename RunPass>
bool RunStage(std::unique_ptr<ByteSource> input, const std::string& input_name,
              std::unique_ptr<ByteSink> output, const std::string& output_name, RunPass run_pass,
              const FileWork& work, textstream::TextWriter& console, ByteSink& errors) {
  // Written out before it is closed, also after a read error, as in turn.
  const std::unique_ptr<ByteSink> behind =
      work.write_behind ? textstream::WriteBehindSink::Start(*output) : nullptr;
  textstream::TextWriter writer(behind ? *behind : *output, work.block_size);
  bool read_failed;
  {
    const std::unique_ptr<ByteSource> ahead =
        work.read_ahead ? textstream::ReadAheadSource::Start(*input, work.block_size) : nullptr;
    textstream::TextReader reader(ahead ? *ahead : *input, work.block_size);
    run_pass(reader, writer);
    read_failed = reader.failed();
  }
  const textstream::SystemError read_error = input->error();
  input.reset();
  if (read_failed) {
    return Fail(console, errors, texts::kCannotRead, "read", input_name, read_error);
  }
  if (!writer.Close()) {
    return Fail(console, errors, texts::kCannotWrite, "write", output_name, output->error());
  }
  return true;
}

// The text message that refuses an input, judged on its first block; null
// for an input to convert.
const std::string_view* Refusal(std::string_view first_block) {
  if (const std::string_view* refusal = textstream::RefusalOfKind(first_block)) return refusal;
  if (IsMarkupText(textstream::FirstBlockText(first_block))) return &texts::kMarkupAlready;
  return nullptr;
}

}  // namespace

bool ConvertFiles(textstream::FileSystem& files, const std::string& input_name,
                  const std::string& output_name, bool all_markup, textstream::TextWriter& console,
                  textstream::ByteSink& errors, std::size_t block_size) {
  const std::string joined_name = kJoinedTempFile;
  const std::string translated_name = kTranslatedTempFile;

  // The input is opened before the directory's lock is taken: an input that
  // blocks on opening (a FIFO with no writer) then holds up this run alone,
  // not every later run in the folder.
  auto input = files.Open(input_name);
  if (!input) {
    return Fail(console, errors, texts::kCannotOpenInput, "open", input_name, files.last_error());
  }
  // The temp files are regular files that this run wrote: only the input
  // may be something that is not to be read ahead, a pipe, a terminal or a
  // device, whose next read may wait for ever.
  const bool overlap = files.OverlapsFileWork();
  const FileWork join_work{block_size, overlap && input->is_regular_file(), overlap};
  const FileWork work{block_size, overlap, overlap};

  // Held until the temp files are deleted, so runs in this directory take
  // turns. The names are compared with the temp files only under the lock:
  // on Windows a file that another process holds open, even only to read its
  // identity, is deleted when that handle closes, and eight runs at once
  // under Wine lost the "zq67.txt" that the next run had just written
  // ("cannot open temp file.").
  std::unique_ptr<FolderLock> lock = files.LockFolder(joined_name, "code2mark");

  // Creating a temp file would empty an input or output of that name, and
  // the clean-up would delete it. Where the lock could not be had, the run
  // is refused all the same, and this reason comes first.
  const std::string* temp_name = nullptr;
  if (IsTempFile(files, *input, input_name)) {
    temp_name = &input_name;
  } else if (NamesTempFile(files, output_name)) {
    temp_name = &output_name;
  }
  if (temp_name != nullptr) {
    lock->Abandon();
    SayWithName(console, texts::kTempFileNamed, *temp_name);
    return false;
  }
  switch (lock->status()) {
    case FolderLock::Status::kHeld:
      break;
    case FolderLock::Status::kCannotOpen:
      return Fail(console, errors, texts::kCannotOpenTemp, "create", joined_name, lock->error());
    case FolderLock::Status::kCannotLock:
      // Unlocked, runs at once in this folder would read and delete each
      // other's temp files and give each other's documents.
      return Fail(console, errors, texts::kCannotLockTemp, "lock", joined_name, lock->error());
  }
  // The input is read whole before the output is created, in the last pass;
  // but were the output the input, a failure in that pass (a full disk)
  // would leave a part of the conversion where the coded text was.
  if (files.IsSameFile(*input, output_name)) {
    lock->Abandon();
    SayWithName(console, texts::kSameFile, output_name);
    return false;
  }

  // The first block is read and screened before the first temp file is
  // emptied, so a refused input (or one that cannot be read) leaves every
  // file as it was.
  auto screened = std::make_unique<textstream::ScreenedInput>(std::move(input));
  if (!screened->ReadFirstBlock()) {
    lock->Abandon();
    return Fail(console, errors, texts::kCannotRead, "read", input_name, screened->error());
  }
  if (const std::string_view* refusal = Refusal(screened->first_block())) {
    lock->Abandon();
    SayWithName(console, *refusal, input_name);
    return false;
  }
  // The temp files do not hold a byte-order mark; the output begins with it.
  const bool byte_order_mark = screened->byte_order_mark();

  auto joined = files.CreatePrivate(joined_name);
  if (!joined) {
    return Fail(console, errors, texts::kCannotOpenTemp, "create", joined_name, files.last_error());
  }
  if (all_markup) console.Write(texts::kAllMarkupMode);
  console.Write(texts::kVersion);
  console.Flush();

  // The joining pass walks the input's lines: it notes what the rules change.
  ConversionWarnings warnings;
  auto join = [&warnings](textstream::TextReader& in, textstream::TextWriter& out) {
    RunJoinPass(in, out, &warnings);
  };
  if (!RunStage(std::move(screened), input_name, std::move(joined), joined_name, join, join_work,
                console, errors)) {
    return false;
  }

  auto joined_in = files.OpenPrivate(joined_name);
  if (!joined_in) {
    console.Write(texts::kCannotReopenJoined);
    ReportFileError(errors, "open", joined_name, files.last_error());
    return false;
  }
  auto translated = files.CreatePrivate(translated_name);
  if (!translated) {
    return Fail(console, errors, texts::kCannotOpenTemp, "create", translated_name, files.last_error());
  }
  if (!RunStage(std::move(joined_in), joined_name, std::move(translated), translated_name,
                RunTranslationPass, work, console, errors)) {
    return false;
  }

  auto translated_in = files.OpenPrivate(translated_name);
  if (!translated_in) {
    return Fail(console, errors, texts::kCannotOpenTemp, "open", translated_name, files.last_error());
  }
  auto output = files.Create(output_name);
  if (!output) {
    return Fail(console, errors, texts::kCannotOpenOutput, "create", output_name, files.last_error());
  }
  auto collapse = [all_markup, byte_order_mark](textstream::TextReader& in,
                                                 textstream::TextWriter& out) {
    if (byte_order_mark) out.WriteWithinLine(textstream::kByteOrderMark);
    RunCollapsingPass(in, out, all_markup);
  };
  if (!RunStage(std::move(translated_in), translated_name, std::move(output), output_name, collapse,
                work, console, errors)) {
    return false;
  }

  RemoveTempFiles(files);
  ReportWarnings(warnings, input_name, errors);
  return true;
}

}  // namespace code2mark
