// The three passes over files: the input through "zq67.txt" and "zq69.txt"
// to the output, each pass opening its input before its output and closing
// them in the same order (or, on files worth threads, the first two passes
// at once, the output still made only after both), and the temp files
// deleted after a completed run.
// The front of a run is a chain of steps, one for each file it opens: the
// input (opened and read by its first block), the folder's lock, the
// refusals in their order, then the passes, one row each of a table.
#include "code2mark/pipeline.h"

#include <exception>
#include <functional>
#include <iterator>
#include <memory>
#include <string_view>

#include "code2mark/chunked_pass.h"
#include "code2mark/collapsing_pass.h"
#include "code2mark/console_texts.h"
#include "code2mark/conversion_warnings.h"
#include "code2mark/input_form.h"
#include "code2mark/join_pass.h"
#include "code2mark/temp_files.h"
#include "code2mark/translation_pass.h"
#include "platform/error_report.h"
#include "program_frame/console.h"
#include "program_frame/input_screening.h"
#include "platform/thread.h"
#include "textstream/read_ahead.h"
#include "textstream/read_behind.h"
#include "textstream/text_reader.h"
#include "textstream/write_behind.h"

namespace code2mark {

namespace {

namespace texts = console_texts;
using platform::ByteSink;
using platform::ByteSource;
using platform::FolderLock;

// The reason of a failure on standard error; a temp file is said to be in
// the current folder, where code2mark makes it.
void ReportFileError(ByteSink& errors, std::string_view action, const std::string& name,
                     platform::SystemError error) {
  const bool temp = name == kJoinedTempFile || name == kTranslatedTempFile;
  platform::ReportFileError(errors, "code2mark", action, name, error,
                            temp ? " in the current folder" : "");
}

// A failure on a file that ends the run: its message on the console, then
// its reason on standard error. Always false, the run's outcome.
bool Fail(program_frame::Console& console, ByteSink& errors, const program_frame::Message& message,
          std::string_view action, const std::string& name, platform::SystemError error) {
  console.Say(message, name);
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

// How a pass ended: well, at a read error of its input, or at a failed
// write or close of its output; with the system's reason.
struct PassEnd {
  enum class Failure { kNone, kRead, kWrite };
  Failure failure = Failure::kNone;
  platform::SystemError error;
};

// Runs one pass from `input` to `output`, then closes the input and then the
// output (after a read error the output is left unclosed). Where a thread
// cannot start, the pass reads or writes in turn.
template <typename RunPass>
PassEnd RunPassOver(std::unique_ptr<ByteSource> input, ByteSink& output, RunPass run_pass,
                    const FileWork& work) {
  // Written out before it is closed, also after a read error, as in turn.
  const std::unique_ptr<ByteSink> behind =
      work.write_behind ? textstream::WriteBehindSink::Start(output) : nullptr;
  textstream::TextWriter writer(behind ? *behind : output, work.block_size);
  bool read_failed;
  {
    const std::unique_ptr<ByteSource> ahead =
        work.read_ahead ? textstream::ReadAheadSource::Start(*input, work.block_size) : nullptr;
    textstream::TextReader reader(ahead ? *ahead : *input, work.block_size);
    run_pass(reader, writer);
    read_failed = reader.failed();
  }
  const platform::SystemError read_error = input->error();
  input.reset();
  if (read_failed) return PassEnd{PassEnd::Failure::kRead, read_error};
  if (!writer.Close()) return PassEnd{PassEnd::Failure::kWrite, output.error()};
  return PassEnd{};
}

// A coded text given back to code2mark: markup text already.
const program_frame::OwnRefusal kMarkupAlready = {IsMarkupText, texts::kMarkupAlready};

// One run's names and settings, and where it speaks, handed along the steps
// of its front.
struct Conversion {
  platform::FileSystem& files;
  const std::string& input_name;
  const std::string& output_name;
  bool all_markup;
  program_frame::Console& console;
  ByteSink& errors;
  std::size_t block_size;
  const textstream::ChunkSettings& chunks;
  const PassLineEnds& line_ends;
};

// One pass as a row: the file it reads, opened as a working file (the first
// pass reads the run's input, open already) and what a failure to open it
// says; the file it writes, a working file or the run's output, and what a
// failure to create it says; the pass, and how it moves its bytes.
struct Stage {
  const std::string& input_name;
  program_frame::Message cannot_open;  // said with the name, or alone where `named` is false
  bool named;
  const std::string& output_name;
  bool working_output;
  program_frame::Message cannot_create;
  std::function<void(textstream::TextReader&, textstream::TextWriter&)> pass;
  const FileWork& work;
};

// Opens a stage's input, unless it is open already, and creates its output.
// False after a failure, told with its message and reason.
bool OpenStage(const Conversion& run, const Stage& stage, std::unique_ptr<ByteSource>* input,
               std::unique_ptr<ByteSink>* output) {
  if (!*input) {
    *input = run.files.OpenPrivate(stage.input_name);
    if (!*input) {
      if (stage.named) run.console.Say(stage.cannot_open, stage.input_name);
      else run.console.Say(stage.cannot_open);
      ReportFileError(run.errors, "open", stage.input_name, run.files.last_error());
      return false;
    }
  }
  *output = stage.working_output ? run.files.CreatePrivate(stage.output_name)
                                 : run.files.Create(stage.output_name);
  if (*output) return true;
  return Fail(run.console, run.errors, stage.cannot_create, "create", stage.output_name,
              run.files.last_error());
}

// Tells how a stage's pass ended: true where it ended well, its failure
// told with the file's name otherwise.
bool Told(const Conversion& run, const Stage& stage, const PassEnd& end) {
  switch (end.failure) {
    case PassEnd::Failure::kNone:
      return true;
    case PassEnd::Failure::kRead:
      return Fail(run.console, run.errors, texts::kCannotRead, "read", stage.input_name, end.error);
    case PassEnd::Failure::kWrite:
      break;
  }
  return Fail(run.console, run.errors, texts::kCannotWrite, "write", stage.output_name, end.error);
}

// Runs a stage's pass over its opened files; its failure told.
bool RunStage(const Conversion& run, const Stage& stage, std::unique_ptr<ByteSource> input,
              std::unique_ptr<ByteSink> output) {
  return Told(run, stage, RunPassOver(std::move(input), *output, stage.pass, stage.work));
}

// The translation pass's output while the joining pass may still run:
// "zq69.txt" is created at the first bytes handed over, or at the close,
// or when the run asks for it after the joining pass ended well; so a
// joining pass that fails before the translation pass wrote anything
// leaves no "zq69.txt" made for it, as in turn.
class TranslatedSink final : public ByteSink {
 public:
  TranslatedSink(platform::FileSystem& files, const std::string& name)
      : files_(files), name_(name) {}

  // True once the file is made; made now where it was not tried yet.
  bool Made() {
    if (!tried_) {
      tried_ = true;
      file_ = files_.CreatePrivate(name_);
      if (!file_) create_error_ = files_.last_error();
    }
    return file_ != nullptr;
  }
  platform::SystemError create_error() const { return create_error_; }

  bool Write(const char* data, std::size_t size) override { return Made() && file_->Write(data, size); }
  bool WriteBlock(std::vector<char>& block, std::size_t used) override {
    return Made() && file_->WriteBlock(block, used);
  }
  bool Settle() override { return file_ == nullptr || file_->Settle(); }
  bool Close() override { return Made() && file_->Close(); }
  platform::SystemError error() const override { return file_ ? file_->error() : create_error_; }

 private:
  platform::FileSystem& files_;
  const std::string& name_;
  std::unique_ptr<ByteSink> file_;
  bool tried_ = false;
  platform::SystemError create_error_;
};

// The joining and translation passes at once: the translation pass, on a
// thread of its own, reads "zq67.txt" back as the joining pass writes it,
// and writes "zq69.txt". "zq67.txt" is opened for reading before the
// joining pass writes it, "zq69.txt" created once the translation pass
// hands over its first bytes; the joining pass closes the input and then
// "zq67.txt", which is then read on to its end and closed; the
// translation pass then closes "zq69.txt". A failed translation pass lets
// the joining pass run on to its end. The messages are those of the passes
// in turn: the joining pass's failure first, then the opening of
// "zq67.txt" and the creation of "zq69.txt", then the translation pass's
// failure. Where "zq67.txt" cannot be opened yet or no thread can start,
// the passes run in turn. False after a failure, told.
bool RunJoinedPasses(const Conversion& run, const Stage& join, const Stage& translation,
                     std::unique_ptr<ByteSource> input, std::unique_ptr<ByteSink> joined) {
  std::unique_ptr<ByteSource> back = run.files.OpenPrivate(translation.input_name);
  if (back) {
    textstream::ReadBehind behind(std::move(back), run.block_size);
    TranslatedSink translated(run.files, translation.output_name);
    // The blocks read back are lent to the translation pass as they are.
    const FileWork work{run.block_size, false, translation.work.write_behind};
    PassEnd translation_end;
    std::exception_ptr thrown;
    platform::Thread thread;
    const bool started = thread.Start([&] {
      try {
        translation_end = RunPassOver(behind.Reader(), translated, translation.pass, work);
      } catch (...) {
        // The joining pass writes on without handing its blocks on.
        behind.Fail();
        thrown = std::current_exception();
      }
    });
    if (started) {
      PassEnd join_end;
      {
        // Where the joining pass ends by an exception, the translation
        // pass stops before the thread is waited for.
        struct StopsReading {
          textstream::ReadBehind& behind;
          ~StopsReading() { behind.Fail(); }
        } stops{behind};
        std::unique_ptr<ByteSink> writer = behind.Writer(std::move(joined));
        join_end = RunPassOver(std::move(input), *writer, join.pass, join.work);
        // The translation pass gets the end of "zq67.txt", or stops where
        // the joining pass failed.
        writer.reset();
        thread.Join();
      }
      if (!Told(run, join, join_end)) return false;
      if (!translated.Made()) {
        return Fail(run.console, run.errors, translation.cannot_create, "create",
                    translation.output_name, translated.create_error());
      }
      if (thrown) std::rethrow_exception(thrown);
      return Told(run, translation, translation_end);
    }
  }
  std::unique_ptr<ByteSource> reopened;
  std::unique_ptr<ByteSink> translated;
  return RunStage(run, join, std::move(input), std::move(joined)) &&
         OpenStage(run, translation, &reopened, &translated) &&
         RunStage(run, translation, std::move(reopened), std::move(translated));
}

// The three passes, from the screened input through "zq67.txt" and
// "zq69.txt" to the output; the version line once the first temp file is
// made, and the temp files deleted after the last pass. With `at_once`,
// the first two passes run at the same time.
bool RunPasses(const Conversion& run, std::unique_ptr<program_frame::ScreenedInput> screened,
               const FileWork& join_work, const FileWork& work, const PassSharing& join_sharing,
               const PassSharing& sharing, bool at_once) {
  const std::string joined = kJoinedTempFile;
  const std::string translated = kTranslatedTempFile;
  // The joining pass walks the input's lines: it notes what the rules change.
  ConversionWarnings warnings;
  // A pass that tells where its lines end (for the web page's view) runs in
  // turn: its offsets are those of the one output it writes.
  auto join = [&warnings, &join_sharing, ends = run.line_ends.joining](textstream::TextReader& in,
                                                                        textstream::TextWriter& out) {
    if (ends != nullptr) RunJoinPass(in, out, &warnings, ends);
    else RunJoinPassInChunks(in, out, &warnings, join_sharing);
  };
  auto translate = [&sharing, ends = run.line_ends.translation](textstream::TextReader& in,
                                                                textstream::TextWriter& out) {
    if (ends != nullptr) TranslateLines(in, out, ends);
    else RunTranslationPassInChunks(in, out, sharing);
  };
  // The temp files do not hold a byte-order mark; the output begins with it.
  auto collapse = [all_markup = run.all_markup, byte_order_mark = screened->byte_order_mark(),
                   &sharing](textstream::TextReader& in, textstream::TextWriter& out) {
    if (byte_order_mark) out.WriteWithinLine(program_frame::kByteOrderMark);
    RunCollapsingPassInChunks(in, out, all_markup, sharing);
  };
  const Stage stages[] = {
      {run.input_name, {}, true, joined, true, texts::kCannotOpenTemp, join, join_work},
      {joined, texts::kCannotReopenJoined, false, translated, true, texts::kCannotOpenTemp,
       translate, work},
      {translated, texts::kCannotOpenTemp, true, run.output_name, false, texts::kCannotOpenOutput,
       collapse, work},
  };
  std::unique_ptr<ByteSource> input = std::move(screened);
  for (const Stage* stage = stages; stage != std::end(stages); ++stage) {
    std::unique_ptr<ByteSink> output;
    if (!OpenStage(run, *stage, &input, &output)) return false;
    if (stage == &stages[0]) {
      if (run.all_markup) run.console.Write(texts::kAllMarkupMode);
      run.console.Write(texts::kVersion);
      run.console.Flush();
      if (at_once) {
        if (!RunJoinedPasses(run, stages[0], stages[1], std::move(input), std::move(output))) {
          return false;
        }
        ++stage;
        continue;
      }
    }
    if (!RunStage(run, *stage, std::move(input), std::move(output))) return false;
  }
  RemoveTempFiles(run.files);
  ReportWarnings(warnings, run.input_name, run.errors);
  return true;
}

// Tells the first refusal that applies to the run, in the order of checks
// of every run: a temp file named as the input or the output (creating it
// would empty that file, and the clean-up would delete it; where the lock
// could not be had this reason comes first all the same), the lock not had,
// the output that is the input (the input is read whole before the output is
// created, in the last pass, but were the output the input, a failure in
// that pass would leave a part of the conversion where the coded text was),
// what the input's first block showed, and a "zq67.txt" that is not this
// run's to take, neither locked nor waited for, refused where the run would
// make it. True if it told one: the run ends with every file as it was.
bool Refused(const Conversion& run, program_frame::RunInput& input, const FolderLock& lock) {
  const std::string joined = kJoinedTempFile;
  const std::string* temp_name = nullptr;
  if (IsTempFile(run.files, input.file(), run.input_name)) {
    temp_name = &run.input_name;
  } else if (NamesTempFile(run.files, run.output_name)) {
    temp_name = &run.output_name;
  }
  if (temp_name != nullptr) {
    run.console.Say(texts::kTempFileNamed, *temp_name);
    return true;
  }
  switch (lock.status()) {
    case FolderLock::Status::kHeld:
    case FolderLock::Status::kNotPrivate:
      break;
    case FolderLock::Status::kCannotOpen:
      Fail(run.console, run.errors, texts::kCannotOpenTemp, "create", joined, lock.error());
      return true;
    case FolderLock::Status::kCannotLock:
      // Unlocked, runs at once in this folder would read and delete each
      // other's temp files and give each other's documents.
      Fail(run.console, run.errors, texts::kCannotLockTemp, "lock", joined, lock.error());
      return true;
  }
  if (run.files.IsSameFile(input.file(), run.output_name)) {
    run.console.Say(texts::kSameFile, run.output_name);
    return true;
  }
  if (input.Refused(run.console, run.errors, "code2mark", texts::kCannotRead)) return true;
  if (lock.status() != FolderLock::Status::kNotPrivate) return false;
  Fail(run.console, run.errors, texts::kCannotOpenTemp, "create", joined, lock.error());
  return true;
}

// The input opened: its first block is read before the folder's lock is
// taken, as the input is opened before it, so an input that blocks on
// opening (a FIFO with no writer) or is written as it is read (a FIFO whose
// writer stays open) holds up this run alone, not every later run in the
// folder. The lock is held until the temp files are deleted, so runs in this
// folder take turns, and given up by its own end, with the file that carries
// it if the run made it, unless the run began writing. The names are
// compared with the temp files only under the lock: on Windows a file that
// another process holds open, even only to read its identity, is deleted
// when that handle closes, and eight runs at once under Wine lost the
// "zq67.txt" that the next run had just written ("cannot open temp file.").
bool ConvertInput(const Conversion& run, program_frame::RunInput& input) {
  // The temp files are regular files that this run wrote: only the input
  // may be something that is not to be read ahead, a pipe, a terminal or a
  // device, whose next read may wait for ever.
  const bool overlap = run.files.OverlapsFileWork() && run.files.WorthThreads(input.file());
  const FileWork join_work{run.block_size, overlap && input.file().is_regular_file(), overlap};
  const FileWork work{run.block_size, overlap, overlap};
  // Each pass converts chunks of lines on several cores where threads are
  // worth it, or where other chunks than the standard ones are asked for
  // (CODE2MARK_CHUNKS, for comparing builds over many small files); the
  // first pass reads an input that is not a regular file as it comes.
  const bool forced = !run.chunks.IsStandard();
  textstream::ChunkSettings chunks = run.chunks;
  if (chunks.bytes_in_flight == textstream::ChunkSettings::kBytesInFlight) {
    chunks.bytes_in_flight = kPassBytesInFlight;
  }
  const PassSharing sharing{chunks, overlap || forced ? textstream::WorkersFor(chunks) : 0};
  const PassSharing join_sharing{chunks, join_work.read_ahead || forced ? sharing.workers : 0};
  input.Screen(kMarkupAlready);
  const std::unique_ptr<FolderLock> lock = run.files.LockFolder(kJoinedTempFile, "code2mark");
  if (Refused(run, input, *lock)) return false;
  lock->BeginWriting();
  // On files worth threads the first two passes also run at once.
  return RunPasses(run, input.Take(), join_work, work, join_sharing, sharing, overlap);
}

}  // namespace

bool ConvertFiles(platform::FileSystem& files, const std::string& input_name,
                  const std::string& output_name, bool all_markup, program_frame::Console& console,
                  platform::ByteSink& errors, std::size_t block_size,
                  const textstream::ChunkSettings& chunks, const PassLineEnds& line_ends) {
  const Conversion run{files,  input_name, output_name, all_markup, console,
                       errors, block_size, chunks,      line_ends};
  program_frame::RunInput input;
  if (!input.Open(files, input_name)) {
    return Fail(console, errors, texts::kCannotOpenInput, "open", input_name, files.last_error());
  }
  return ConvertInput(run, input);
}

}  // namespace code2mark
