// The converters as the web page runs them: one run of mark2code or code2mark
// with the command line the console programs get, on files the page holds
// and hands over in slices (so a whole book is never in the module's
// memory), handing back the console bytes, the lines on standard error and
// the exit status; and the name a converted file gets, by the rule of drop
// to convert. Built for WebAssembly only (web/CMakeLists.txt).
#include <emscripten/emscripten.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "code2mark/command_line.h"
#include "code2mark/line_ends.h"
#include "code2mark/program.h"
#include "code2mark/temp_files.h"
#include "mark2code/command_line.h"
#include "mark2code/program.h"
#include "naming/drop_name.h"
#include "platform/memory_file_system.h"
#include "platform/memory_stream.h"
#include "platform/system_error.h"
#include "program_frame/console.h"
#include "program_frame/program_run.h"

// The files of a run live on the JavaScript side, in the object the page
// hands the module as Module["webFiles"]: the book a File or Blob read in
// slices, each file a run writes a list of parts that becomes a Blob when it
// is closed. So the module holds no whole book, only the blocks it works on.
// Each call names its file; a read or write that fails answers -1 or false,
// and the object keeps the browser's reason for the page.
EM_JS(double, WebFileSize, (const char* name), {
  return Module["webFiles"].size(UTF8ToString(name));
});
EM_JS(double, WebFileRead, (const char* name, double offset, char* buffer, double capacity), {
  return Module["webFiles"].read(UTF8ToString(name), offset, buffer >>> 0, capacity);
});
EM_JS(int, WebFileCreate, (const char* name), {
  return Module["webFiles"].create(UTF8ToString(name)) ? 1 : 0;
});
EM_JS(int, WebFileWrite, (const char* name, const char* data, double size), {
  return Module["webFiles"].write(UTF8ToString(name), data >>> 0, size) ? 1 : 0;
});
EM_JS(int, WebFileClose, (const char* name), {
  return Module["webFiles"].close(UTF8ToString(name)) ? 1 : 0;
});
EM_JS(int, WebFileRemove, (const char* name), {
  return Module["webFiles"].remove(UTF8ToString(name)) ? 1 : 0;
});

// Tells the page how far the run has read: a fraction from 0 to 1.
EM_JS(void, ReportProgress, (double fraction), {
  if (Module["onProgress"]) Module["onProgress"](fraction);
});

namespace {

// One spelling for each place: "./a" and "a" are one file.
std::string Key(const std::string& name) {
  std::string key = name;
  while (key.size() > 2 && key.compare(0, 2, "./") == 0) key.erase(0, 2);
  return key;
}

// A file of the page's, read from where the last read ended. A read the
// browser refused (the file gone or changed since it was chosen) fails as
// an input error; the page has the browser's own reason.
class WebSource final : public platform::ByteSource {
 public:
  explicit WebSource(std::string key) : key_(std::move(key)) {}

  std::size_t Read(char* buffer, std::size_t capacity) override {
    if (failed_) return 0;
    const double n = WebFileRead(key_.c_str(), offset_, buffer, static_cast<double>(capacity));
    if (n < 0) {
      failed_ = true;
      return 0;
    }
    offset_ += n;
    return static_cast<std::size_t>(n);
  }
  bool failed() const override { return failed_; }
  platform::SystemError error() const override {
    return failed_ ? platform::ErrnoError(EIO) : platform::SystemError();
  }
  bool is_regular_file() const override { return true; }
  const std::string& key() const { return key_; }

 private:
  std::string key_;
  double offset_ = 0;
  bool failed_ = false;
};

// Which input lines each output line of one of code2mark's passes came
// from: the first that wrote a byte of it and the last that wrote a byte of
// it other than a blank (so the blank that stands for a line feed, written
// before the next element's line feed, does not count), each counted from 0.
// The pass says where each input line ends in its output; the output's
// bytes come after, in order, as they are written. An input line's end is
// told before its bytes reach the file, and the ends told later lie past
// every byte written so far, so each byte's line is known when it comes.
// Only the first kMostLines output lines are mapped: the side-by-side view
// shows the first few megabytes of a book.
class LineSpans final : public code2mark::LineEnds {
 public:
  struct Span {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
  };
  static constexpr std::size_t kMostLines = 1 << 17;

  void LineEnded(std::uint64_t written) override {
    if (!full()) ends_.push_back(written);
  }
  // The next bytes the pass wrote.
  void Take(const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size && !full(); ++i, ++offset_) {
      while (!ends_.empty() && ends_.front() <= offset_) {
        ends_.pop_front();
        ++line_;
      }
      const char c = data[i];
      if (line_start_) {
        current_ = Span{line_, line_};
        line_start_ = false;
      }
      if (c == '\n') {
        spans_.push_back(current_);
        line_start_ = true;
      } else if (c != ' ' && c != '\r') {
        current_.last = line_;
      }
    }
  }
  // The pass is done: a last line without a line feed counts too.
  void Finish() {
    if (!line_start_ && !full()) spans_.push_back(current_);
    line_start_ = true;
  }
  const std::vector<Span>& spans() const { return spans_; }

 private:
  bool full() const { return spans_.size() >= kMostLines; }

  std::deque<std::uint64_t> ends_;  // told, and not yet passed by the bytes
  std::uint64_t offset_ = 0;        // of the next byte
  std::uint32_t line_ = 0;          // the input line of the next byte
  bool line_start_ = true;
  Span current_;
  std::vector<Span> spans_;
};

// What a coded book's run maps: the joining pass's lines (elements) to the
// book's lines, the translation pass's lines (each a line of the markup
// text, as the collapsing pass writes one line for each it reads) to the
// elements.
struct LineMapping {
  LineSpans joining;
  LineSpans translation;
};

// For each line of the markup text, the first and the last line of the
// coded book (counted from 1) it came from, as pairs; the lines past those
// mapped are left out.
std::vector<std::uint32_t> MarkupLinesToCodedLines(const LineMapping& mapping) {
  const auto& elements = mapping.joining.spans();
  const auto& lines = mapping.translation.spans();
  std::vector<std::uint32_t> pairs;
  for (const LineSpans::Span& line : lines) {
    if (line.last >= elements.size()) return pairs;
    pairs.push_back(elements[line.first].first + 1);
    pairs.push_back(elements[line.last].last + 1);
  }
  // The collapsing pass ends the markup text with a line feed of its own:
  // one more line, empty, which ends the last element.
  if (!pairs.empty() && lines.size() < LineSpans::kMostLines) {
    pairs.push_back(pairs[pairs.size() - 2]);
    pairs.push_back(pairs[pairs.size() - 2]);
  }
  return pairs;
}

// A file the run makes, handed to the page block by block; the bytes of a
// pass that is being mapped go to its line spans too.
class WebSink final : public platform::ByteSink {
 public:
  explicit WebSink(std::string key, LineSpans* spans = nullptr) : key_(std::move(key)), spans_(spans) {}

  bool Write(const char* data, std::size_t size) override {
    if (failed_ || closed_) return false;
    if (WebFileWrite(key_.c_str(), data, static_cast<double>(size)) == 0) failed_ = true;
    if (spans_ != nullptr && !failed_) spans_->Take(data, size);
    return !failed_;
  }
  bool Close() override {
    if (closed_) return false;
    closed_ = true;
    if (spans_ != nullptr) spans_->Finish();
    if (WebFileClose(key_.c_str()) == 0) close_failed_ = true;
    return !failed_ && !close_failed_;
  }
  // The browser keeps what a page writes in memory or on its own disk: a
  // write it refuses is one it had no room for.
  platform::SystemError error() const override {
    if (failed_) return platform::ErrnoError(ENOSPC);
    return close_failed_ ? platform::ErrnoError(EIO) : platform::SystemError();
  }

 private:
  std::string key_;
  LineSpans* spans_;
  bool failed_ = false;
  bool closed_ = false;
  bool close_failed_ = false;
};

// A file being read, which tells how much of it has been read after every
// read that moves the run on by a hundredth or more.
class ProgressSource final : public platform::ByteSource {
 public:
  ProgressSource(std::unique_ptr<WebSource> inner, double size, double start, double share)
      : inner_(std::move(inner)), size_(size), start_(start), share_(share) {}

  std::size_t Read(char* buffer, std::size_t capacity) override {
    const std::size_t n = inner_->Read(buffer, capacity);
    read_ += static_cast<double>(n);
    if (size_ > 0) {
      const double fraction = start_ + share_ * read_ / size_;
      if (fraction >= reported_ + 0.01) {
        reported_ = fraction;
        ReportProgress(fraction);
      }
    }
    return n;
  }
  bool failed() const override { return inner_->failed(); }
  platform::SystemError error() const override { return inner_->error(); }
  bool is_regular_file() const override { return true; }
  const WebSource& inner() const { return *inner_; }

 private:
  std::unique_ptr<WebSource> inner_;
  double size_;
  double read_ = 0;
  double start_;
  double share_;
  double reported_ = 0;
};

// The folder of one run: the page's files. Every file opened for reading
// tells its progress. mark2code reads one file, code2mark three in turn
// (the book, then each temp file), each as a like share of the run.
class WebFileSystem final : public platform::FileSystem {
 public:
  explicit WebFileSystem(int files_read, LineMapping* mapping = nullptr)
      : files_read_(files_read), mapping_(mapping) {}

  std::unique_ptr<platform::ByteSource> Open(const std::string& path) override {
    const std::string key = Key(path);
    const double size = WebFileSize(key.c_str());
    if (size < 0) {
      last_error_ = platform::ErrnoError(ENOENT);
      return nullptr;
    }
    const double share = 1.0 / files_read_;
    const double start = share * (opened_ < files_read_ ? opened_ : files_read_ - 1);
    ++opened_;
    return std::make_unique<ProgressSource>(std::make_unique<WebSource>(key), size, start, share);
  }
  std::unique_ptr<platform::ByteSource> OpenPrivate(const std::string& path) override {
    return Open(path);
  }
  std::unique_ptr<platform::ByteSink> Create(const std::string& path) override {
    const std::string key = Key(path);
    if (WebFileCreate(key.c_str()) == 0) {
      last_error_ = platform::ErrnoError(ENOSPC);
      return nullptr;
    }
    return std::make_unique<WebSink>(key, SpansOf(key));
  }
  std::unique_ptr<platform::ByteSink> CreatePrivate(const std::string& path) override {
    return Create(path);
  }
  bool IsSameFile(const platform::ByteSource& source, const std::string& path) override {
    const auto* watched = dynamic_cast<const ProgressSource*>(&source);
    if (watched == nullptr) return false;
    const std::string key = Key(path);
    return watched->inner().key() == key && WebFileSize(key.c_str()) >= 0;
  }
  bool IsSamePlace(const std::string& a, const std::string& b) override {
    return !a.empty() && Key(a) == Key(b);
  }
  bool Remove(const std::string& path) override { return WebFileRemove(Key(path).c_str()) != 0; }
  platform::SystemError last_error() const override { return last_error_; }
  // The page runs one book at a time in each worker's folder of its own.
  std::unique_ptr<platform::FolderLock> LockFolder(const std::string& carrier,
                                                   const std::string& name) override {
    return lock_.LockFolder(carrier, name);
  }

 private:
  // The line spans of the temp file a mapped pass writes, or nullptr.
  LineSpans* SpansOf(const std::string& key) const {
    if (mapping_ == nullptr) return nullptr;
    if (key == code2mark::kJoinedTempFile) return &mapping_->joining;
    if (key == code2mark::kTranslatedTempFile) return &mapping_->translation;
    return nullptr;
  }

  platform::MemoryFileSystem lock_;
  platform::SystemError last_error_;
  int files_read_;
  int opened_ = 0;
  LineMapping* mapping_;
};

// What the last run left, for the page to take.
struct RunResult {
  int status = 1;
  std::string console;
  std::string errors;
  std::string_view kind = "";  // the kind of the first message the run said; "" for none
  std::string message;         // that message's line on the console, the name included
};

RunResult last_run;
std::u32string drop_name;
// The last coded book's lines of markup text mapped to its lines.
std::vector<std::uint32_t> line_map;
LineMapping* running_mapping = nullptr;

// code2mark as the page runs it: telling the run's mapping where the lines
// of its joining and translation passes end.
program_frame::Outcome RunCode2markMapped(const code2mark::CommandLine& request,
                                          platform::FileSystem& files,
                                          program_frame::Console& console,
                                          platform::ByteSink& errors) {
  return code2mark::RunTellingLineEnds(
      request, files, console, errors,
      code2mark::PassLineEnds{&running_mapping->joining, &running_mapping->translation});
}

// The arguments as the page hands them over: each ended by a zero byte.
std::vector<std::string> SplitArguments(const char* joined, std::size_t size) {
  std::vector<std::string> args;
  std::string arg;
  for (std::size_t i = 0; i < size; ++i) {
    if (joined[i] == '\0') {
      args.push_back(arg);
      arg.clear();
    } else {
      arg += joined[i];
    }
  }
  return args;
}

}  // namespace

extern "C" {

// Runs `program` ("mark2code" or "code2mark") with the arguments (the
// program's name first, each ended by a zero byte) in the folder of the
// page's files (Module["webFiles"]). Returns the exit status.
EMSCRIPTEN_KEEPALIVE int web_run(const char* program, const char* arguments,
                                 std::size_t arguments_size) {
  last_run = RunResult();
  line_map.clear();
  const bool codes = std::string(program) == "code2mark";
  LineMapping mapping;
  WebFileSystem files(codes ? 3 : 1, codes ? &mapping : nullptr);
  platform::StringSink console;
  platform::StringSink errors;
  const std::vector<std::string> args = SplitArguments(arguments, arguments_size);
  running_mapping = &mapping;
  const program_frame::RunEnd end =
      codes ? program_frame::RunProgram(code2mark::ParseCommandLine, RunCode2markMapped, args,
                                        files, console, errors)
            : program_frame::RunProgram(mark2code::ParseCommandLine, mark2code::Run, args, files,
                                        console, errors);
  running_mapping = nullptr;
  last_run.status = end.status;
  last_run.console = console.data();
  last_run.errors = errors.data();
  last_run.kind = program_frame::MessageKindName(end.said.kind);
  last_run.message = std::string(program_frame::SaidLine(last_run.console, end.said));
  if (codes && last_run.status == 0) line_map = MarkupLinesToCodedLines(mapping);
  return last_run.status;
}

EMSCRIPTEN_KEEPALIVE const char* web_console_data() { return last_run.console.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t web_console_size() { return last_run.console.size(); }
EMSCRIPTEN_KEEPALIVE const char* web_errors_data() { return last_run.errors.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t web_errors_size() { return last_run.errors.size(); }
// The kind of the first message the last run said, as the programs name it
// ("utf16", "not-text", "coded-already", "markup-already", "temp-file",
// "cannot-read", "out-of-memory", "cannot-write" and the others of
// textstream::MessageKind), or "" after a run that said none; and that
// message's line.
EMSCRIPTEN_KEEPALIVE const char* web_message_kind() { return last_run.kind.data(); }
EMSCRIPTEN_KEEPALIVE const char* web_message_line() { return last_run.message.c_str(); }

// For each line of the markup text the last code2mark run made, the first
// and the last line of the coded book it came from (counted from 1), as
// pairs of numbers: the lines of one element of the book share them. Only
// the first lines are mapped; none after a run that did not convert.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* web_line_map_data() { return line_map.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t web_line_map_size() { return line_map.size(); }

// Lets go of what the last run left.
EMSCRIPTEN_KEEPALIVE void web_release() {
  last_run = RunResult();
  line_map = std::vector<std::uint32_t>();
}

// The name drop to convert gives the file it makes from `name` (its
// characters, `length` of them) on the given attempt: "book.txt" gives
// "book.bru" for mark2code, "book (2).bru" on the second attempt.
EMSCRIPTEN_KEEPALIVE const char32_t* web_drop_name(const char32_t* name, std::size_t length,
                                                   const char* program, int attempt) {
  const std::wstring extension = std::string(program) == "code2mark" ? L".htm" : L".bru";
  const std::wstring given(name, name + length);
  const std::wstring made = drop::OutputName(given, extension, attempt);
  drop_name.assign(made.begin(), made.end());
  drop_name += U'\0';
  return drop_name.c_str();
}

}  // extern "C"
