// The converters as the web page runs them: one run of mark2code or code2mark
// on a book held in memory, with the command line the console programs get,
// handing back every file the run leaves, the console bytes, the lines on
// standard error and the exit status; and the name a converted file gets, by
// the rule of drop to convert. Built for WebAssembly only (web/CMakeLists.txt).
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "code2mark/command_line.h"
#include "code2mark/program.h"
#include "mark2code/command_line.h"
#include "mark2code/program.h"
#include "textstream/memory_file_system.h"
#include "textstream/memory_stream.h"
#include "textstream/run_outcome.h"
#include "textstream/text_writer.h"
#include "windows/drop_name.h"

// Tells the page how far the run has read: a fraction from 0 to 1.
EM_JS(void, ReportProgress, (double fraction), {
  if (Module["onProgress"]) Module["onProgress"](fraction);
});

namespace {

// A file being read, which tells how much of it has been read after every
// read that moves the run on by a hundredth or more.
class ProgressSource final : public textstream::ByteSource {
 public:
  ProgressSource(std::unique_ptr<textstream::ByteSource> inner, std::size_t size, double start,
                 double share)
      : inner_(std::move(inner)), size_(size), start_(start), share_(share) {}

  std::size_t Read(char* buffer, std::size_t capacity) override {
    const std::size_t n = inner_->Read(buffer, capacity);
    read_ += n;
    if (size_ != 0) {
      const double fraction = start_ + share_ * static_cast<double>(read_) / static_cast<double>(size_);
      if (fraction >= reported_ + 0.01) {
        reported_ = fraction;
        ReportProgress(fraction);
      }
    }
    return n;
  }
  bool failed() const override { return inner_->failed(); }
  textstream::SystemError error() const override { return inner_->error(); }
  const textstream::ByteSource& inner() const { return *inner_; }

 private:
  std::unique_ptr<textstream::ByteSource> inner_;
  std::size_t size_;
  std::size_t read_ = 0;
  double start_;
  double share_;
  double reported_ = 0;
};

// The files of one run, held in memory; every file opened for reading tells
// its progress. mark2code reads one file, code2mark three in turn (the book,
// then each temp file), each as a like share of the run.
class WebFileSystem final : public textstream::FileSystem {
 public:
  explicit WebFileSystem(int files_read) : files_read_(files_read) {}

  textstream::MemoryFileSystem& files() { return files_; }

  std::unique_ptr<textstream::ByteSource> Open(const std::string& path) override {
    return WithProgress(files_.Open(path), path);
  }
  std::unique_ptr<textstream::ByteSource> OpenPrivate(const std::string& path) override {
    return WithProgress(files_.OpenPrivate(path), path);
  }
  std::unique_ptr<textstream::ByteSink> Create(const std::string& path) override {
    return files_.Create(path);
  }
  std::unique_ptr<textstream::ByteSink> CreatePrivate(const std::string& path) override {
    return files_.CreatePrivate(path);
  }
  bool IsSameFile(const textstream::ByteSource& source, const std::string& path) override {
    const auto* watched = dynamic_cast<const ProgressSource*>(&source);
    return files_.IsSameFile(watched != nullptr ? watched->inner() : source, path);
  }
  bool IsSamePlace(const std::string& a, const std::string& b) override {
    return files_.IsSamePlace(a, b);
  }
  bool Remove(const std::string& path) override { return files_.Remove(path); }
  textstream::SystemError last_error() const override { return files_.last_error(); }
  std::unique_ptr<textstream::FolderLock> LockFolder(const std::string& carrier,
                                                     const std::string& name) override {
    return files_.LockFolder(carrier, name);
  }

 private:
  std::unique_ptr<textstream::ByteSource> WithProgress(std::unique_ptr<textstream::ByteSource> source,
                                                       const std::string& path) {
    if (!source) return source;
    const auto found = files_.files().find(path);
    const std::size_t size = found == files_.files().end() ? 0 : found->second.size();
    const double share = 1.0 / files_read_;
    const double start = share * (opened_ < files_read_ ? opened_ : files_read_ - 1);
    ++opened_;
    return std::make_unique<ProgressSource>(std::move(source), size, start, share);
  }

  textstream::MemoryFileSystem files_;
  int files_read_;
  int opened_ = 0;
};

// What the last run left, for the page to take.
struct RunResult {
  int status = 1;
  std::string console;
  std::string errors;
  std::vector<std::pair<std::string, std::string>> files;  // name, bytes
};

RunResult last_run;
std::string input_bytes;
std::u32string drop_name;

template <typename Request>
int RunProgram(Request (*parse)(const std::vector<std::string>& args),
               textstream::Outcome (*run)(const Request& request, textstream::FileSystem& files,
                                          textstream::TextWriter& console,
                                          textstream::ByteSink& errors),
               const std::vector<std::string>& args, WebFileSystem& files) {
  textstream::StringSink console_sink;
  textstream::StringSink errors;
  textstream::TextWriter console(console_sink);
  const textstream::Outcome outcome = run(parse(args), files, console, errors);
  const int status = textstream::ExitStatus(outcome, console.Close());
  last_run.console = console_sink.data();
  last_run.errors = errors.data();
  return status;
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

// Room for the bytes of the book to convert, which the page writes there
// before web_run.
EMSCRIPTEN_KEEPALIVE char* web_input_buffer(std::size_t size) {
  input_bytes.assign(size, '\0');
  return input_bytes.data();
}

// Runs `program` ("mark2code" or "code2mark") with the arguments (the
// program's name first, each ended by a zero byte), in a folder that holds
// only the book, under `input_name`. Returns the exit status.
EMSCRIPTEN_KEEPALIVE int web_run(const char* program, const char* arguments,
                                 std::size_t arguments_size, const char* input_name) {
  last_run = RunResult();
  const bool codes = std::string(program) == "code2mark";
  WebFileSystem files(codes ? 3 : 1);
  files.files().Write(input_name, input_bytes);
  std::string().swap(input_bytes);
  const std::vector<std::string> args = SplitArguments(arguments, arguments_size);
  last_run.status = codes ? RunProgram(code2mark::ParseCommandLine, code2mark::Run, args, files)
                          : RunProgram(mark2code::ParseCommandLine, mark2code::Run, args, files);
  for (const auto& [name, bytes] : files.files().files()) last_run.files.emplace_back(name, bytes);
  return last_run.status;
}

EMSCRIPTEN_KEEPALIVE const char* web_console_data() { return last_run.console.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t web_console_size() { return last_run.console.size(); }
EMSCRIPTEN_KEEPALIVE const char* web_errors_data() { return last_run.errors.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t web_errors_size() { return last_run.errors.size(); }
EMSCRIPTEN_KEEPALIVE std::size_t web_file_count() { return last_run.files.size(); }
EMSCRIPTEN_KEEPALIVE const char* web_file_name(std::size_t i) { return last_run.files[i].first.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* web_file_data(std::size_t i) { return last_run.files[i].second.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t web_file_size(std::size_t i) { return last_run.files[i].second.size(); }

// Lets go of what the last run left.
EMSCRIPTEN_KEEPALIVE void web_release() { last_run = RunResult(); }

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
