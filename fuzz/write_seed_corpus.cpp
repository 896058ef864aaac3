// Writes the committed seed corpus of every fuzz harness from the tables of
// cases and the samples, each seed behind the harness's leading byte and
// named by a hash of its bytes, so a rewrite changes nothing.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "case_table.h"

namespace fs = std::filesystem;

namespace {

// Seeds larger than this would slow every fuzz run; the fuzzer grows inputs itself.
constexpr std::size_t kMaxSeed = 16 * 1024;

struct Source {
  std::string table;  // the table of cases it comes from; "" for a file
  std::string bytes;
};

struct Harness {
  const char* name;
  std::vector<std::string> tables;   // the tables it draws on; none: all of them
  std::vector<unsigned char> modes;  // leading bytes written before each seed
};

// Leading bytes: whole, or in chunks of 1, 3 and 7 bytes over small blocks;
// 0x40 is all markup mode for code2mark, failing sinks for the text streams.
const Harness kHarnesses[] = {
    {"text_stream", {}, {0x00, 0x09, 0x1b, 0x6d, 0xa5}},
    {"mark2code", {"mark2code"}, {0x00, 0x09, 0x1b}},
    {"code2mark_join", {"join_pass", "code2mark"}, {0x00, 0x09, 0x1b}},
    {"code2mark_translate", {"translation_pass", "link_anchor"}, {0x00, 0x09, 0x1b}},
    {"code2mark_collapse", {"collapsing_pass"}, {0x00, 0x09, 0x40, 0x5b}},
    {"code2mark_chain", {"code2mark", "join_pass"}, {0x00, 0x09, 0x40, 0x5b}},
};

bool Draws(const Harness& harness, const Source& source) {
  if (source.table.empty() || harness.tables.empty()) return true;
  for (const auto& t : harness.tables) {
    if (source.table == t) return true;
  }
  return false;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string HashName(const std::string& bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  char name[17];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(h));
  return name;
}

std::vector<Source> CollectSources(const fs::path& root) {
  std::vector<Source> sources;
  const fs::path cases = root / "tests" / "cases";
  if (fs::is_directory(cases)) {
    for (const auto& entry : fs::directory_iterator(cases)) {
      if (entry.path().extension() != ".txt") continue;
      std::string table = entry.path().stem().string();
      for (const auto& c : case_table::ReadCaseTable(entry.path().string())) {
        sources.push_back({table, c.input});
      }
    }
  }
  const fs::path samples = root / "samples";
  if (fs::is_directory(samples)) {
    for (const auto& entry : fs::recursive_directory_iterator(samples)) {
      if (entry.is_regular_file()) sources.push_back({"", ReadBytes(entry.path())});
    }
  }
  // Bytes that the tables cannot show well: a CR LF across every small block,
  // lone CRs, Ctrl-Z after a CR, text in UTF-16, every byte value.
  std::string all_bytes;
  for (int b = 0; b < 256; ++b) all_bytes += static_cast<char>(b);
  sources.push_back({"", "a\r\nb\r\r\nc\rd\n\r\n\r\r"});
  sources.push_back({"", "x\r\x1A\r\n"});
  sources.push_back({"", std::string("<\0p\0>\0a\0\r\0\n\0", 12)});
  sources.push_back({"", all_bytes});
  return sources;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_seed_corpus REPOSITORY\n");
    return 2;
  }
  const fs::path root = argv[1];
  const std::vector<Source> sources = CollectSources(root);
  for (const auto& harness : kHarnesses) {
    const fs::path dir = root / "fuzz" / "corpus" / harness.name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::size_t written = 0;
    for (const auto& source : sources) {
      if (source.bytes.size() > kMaxSeed) continue;
      if (!Draws(harness, source)) continue;
      for (unsigned char mode : harness.modes) {
        std::string seed = static_cast<char>(mode) + source.bytes;
        fs::path path = dir / HashName(seed);
        if (fs::exists(path)) continue;
        std::ofstream(path, std::ios::binary) << seed;
        ++written;
      }
    }
    std::printf("%s: %zu seeds\n", harness.name, written);
  }
  return 0;
}
