// Writes the documents the benchmark converts: markup text in the mix of a real
// book, and the hard shapes that must cost no more per megabyte than a book.
// A fixed seed makes every run, on every machine, write the same bytes.
//
// Usage: generate_documents KIND BYTES OUTPUT
// Lines end in CR LF, as in the files the converters write; writing stops at
// the first line end at or past BYTES.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// splitmix64: small, fast, and the same sequence everywhere (the standard
// library's distributions may differ between implementations).
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A number from lo to hi, both included.
  int Between(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  // True in `percent` cases of a hundred.
  bool Chance(int percent) { return Between(1, 100) <= percent; }
  template <typename T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Next() % N];
  }
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[Next() % items.size()];
  }

 private:
  std::uint64_t state_;
};

constexpr std::uint64_t kSeed = 20240467;

// The words of the prose, parted by blanks and line ends: the commonest of
// English first, then the nouns, adverbs and verbs of a story, and the
// numbers, contractions and punctuation a transcriber meets.
constexpr char kWordText[] = R"(
the of and to in a is that for it as was with be by on not he this are or his from at
which but have an had they you were their one all we can her has there been if more when
will would who so no reader braille chapter letter river morning garden history mountain
village question answer teacher language children evening window station journey country
number silence together remember different important beautiful suddenly carefully
government experience understand development particular transcription contraction
punctuation signature paragraph volume page line print dots cell table contents north
south winter summer water light stone quickly slowly little great small early late said
asked walked looked thought found wrote don't it's Mr. Mrs. 1848 42 3.5 well-known o'clock
(see below) "yes" etc. e.g.)";

// The words of kWordText, in their order.
std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find_first_of(" \n", at), text.size());
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
}
const std::vector<std::string_view> kWords = SplitWords(kWordText);

const char* const kForeignWords[] = {
    "bonjour", "merci", "Wort", "Strasse", "gracias", "amigo", "logos", "shalom", "namaste", "casa",
};

const char* const kLinkAddresses[] = {
    "chapter2.htm", "notes.htm#n12", "http://www.example.org/braille/index.html",
    "appendix-b.htm", "../glossary.htm#contraction", "mailto:office@example.org",
};

// Inline spans of markup text: a start tag and its end tag. Rows of the tag
// table, tags no row matches (they become style codes), and a pass-through code.
struct Span {
  const char* start;
  const char* end;
};
const Span kSpans[] = {
    {"<i>", "</i>"},           {"<b>", "</b>"},               {"<em>", "</em>"},
    {"<french>", "</french>"}, {"<german2>", "</german2>"},   {"<greek>", "</greek>"},
    {"<brlinline>", "</brlinline>"}, {"<compinline>", "</compinline>"},
    {"<spanish2>", "</spanish2>"}, {"<ndt>", "</ndt>"},       {"<span>", "</span>"},
    {"<|spacing>", ""},        {"<br>", ""},                  {"<|->", ""},
};

// Collects one line at a time and writes it with a CR LF, in large blocks.
class DocumentWriter {
 public:
  DocumentWriter(std::FILE* file, std::uint64_t limit) : file_(file), limit_(limit) {
    block_.reserve(kBlockSize + 2 * 1024 * 1024);
  }
  bool full() const { return written_ + block_.size() >= limit_; }
  std::string& line() { return line_; }
  void EndLine() {
    block_ += line_;
    block_ += "\r\n";
    line_.clear();
    if (block_.size() >= kBlockSize) Flush();
  }
  bool Finish() {
    Flush();
    return ok_;
  }

 private:
  static constexpr std::size_t kBlockSize = 1024 * 1024;
  void Flush() {
    if (ok_ && !block_.empty() && std::fwrite(block_.data(), 1, block_.size(), file_) != block_.size()) {
      ok_ = false;
    }
    written_ += block_.size();
    block_.clear();
  }
  std::FILE* file_;
  std::uint64_t limit_;
  std::uint64_t written_ = 0;
  std::string block_;
  std::string line_;
  bool ok_ = true;
};

// Plain prose: sentences of words, now and then an inline span or a link.
class Prose {
 public:
  explicit Prose(Random& random) : random_(random) {}

  void Sentence(std::string& out, int inline_percent) {
    int words = random_.Between(4, 22);
    for (int i = 0; i < words; ++i) {
      if (i > 0) out += ' ';
      if (random_.Chance(inline_percent)) {
        InlineSpan(out);
      } else {
        Word(out, i == 0);
      }
    }
    out += random_.Pick(kEndings);
  }

  void Sentences(std::string& out, int lo, int hi, int inline_percent) {
    int count = random_.Between(lo, hi);
    for (int i = 0; i < count; ++i) {
      if (i > 0) out += ' ';
      Sentence(out, inline_percent);
    }
  }

  void Word(std::string& out, bool capital = false) {
    std::size_t at = out.size();
    out += random_.Pick(kWords);
    if (capital && out[at] >= 'a' && out[at] <= 'z') out[at] = static_cast<char>(out[at] - 'a' + 'A');
  }

  void InlineSpan(std::string& out) {
    if (random_.Chance(12)) {
      out += "<a href=\"";
      out += random_.Pick(kLinkAddresses);
      out += "\">";
      Word(out);
      out += ' ';
      Word(out);
      out += "</a>";
      return;
    }
    const Span& span = random_.Pick(kSpans);
    out += span.start;
    if (*span.end != '\0') {
      out += random_.Pick(kForeignWords);
      out += span.end;
    }
  }

 private:
  static constexpr const char* kEndings[] = {".", ".", ".", ".", "?", "!", ";", ":"};
  Random& random_;
};

// Markup text in the proportions of a transcribed book: volumes that open with
// their contents, chapters of paragraphs (mostly lines without a tag, which
// carry on the last leading tag), headings, page numbers, lists, tables.
// Each part draws its random numbers in the order it writes, so the book is
// the same bytes for the same seed.
class BookWriter {
 public:
  BookWriter(DocumentWriter& doc, Random& random) : doc_(doc), random_(random), prose_(random) {}

  void Write() {
    line() += "<brlhtm>";
    doc_.EndLine();
    line() += "<title>";
    prose_.Sentence(line(), 0);
    doc_.EndLine();
    while (!doc_.full()) {
      // Each volume of the braille edition starts with its own contents.
      if (chapter_ % 20 == 0) Contents();
      Chapter();
    }
  }

 private:
  std::string& line() { return doc_.line(); }

  // The contents of a volume: twenty chapters, each with up to three sections.
  void Contents() {
    line() += "<contents>";
    doc_.EndLine();
    for (int c = 0; c < 20; ++c) {
      line() += "<toc1>Chapter ";
      line() += std::to_string(chapter_ + c + 1);
      line() += ' ';
      prose_.Word(line(), true);
      line() += ' ';
      prose_.Word(line());
      doc_.EndLine();
      int sections = random_.Between(0, 3);
      for (int s = 0; s < sections; ++s) {
        line() += "<toc2>";
        prose_.Sentence(line(), 0);
        doc_.EndLine();
      }
    }
    line() += "</contents>";
    doc_.EndLine();
  }

  // A chapter heading and its sections, each of paragraphs, now and then
  // followed by a list or a table.
  void Chapter() {
    ++chapter_;
    line() += "<h1>Chapter ";
    line() += std::to_string(chapter_);
    doc_.EndLine();
    int sections = random_.Between(2, 5);
    for (int s = 0; s < sections && !doc_.full(); ++s) {
      line() += random_.Chance(80) ? "<h2>" : "<h3>";
      prose_.Sentence(line(), 0);
      doc_.EndLine();
      Paragraphs();
      if (random_.Chance(30)) List();
      if (random_.Chance(12)) Table();
    }
  }

  // The paragraphs of a section: the first with a leading tag, the rest
  // mostly without, and a page number now and then.
  void Paragraphs() {
    int paragraphs = random_.Between(4, 16);
    for (int p = 0; p < paragraphs; ++p) {
      if (p == 0) line() += random_.Chance(85) ? "<p para>" : "<p>";
      // A few leading tags that no row of the table knows.
      if (p > 0 && random_.Chance(2)) line() += random_.Chance(50) ? "<sidebar>" : "<poem>";
      prose_.Sentences(line(), 2, 9, 3);
      doc_.EndLine();
      if (random_.Chance(15)) PageNumber();
    }
  }

  void PageNumber() {
    line() += "<pg-num>";
    line() += std::to_string(page_++);
    doc_.EndLine();
  }

  // A list of three to nine items on up to three levels, then a paragraph.
  void List() {
    int items = random_.Between(3, 9);
    for (int i = 0; i < items; ++i) {
      int level = i == 0 ? 1 : random_.Between(1, 3);
      line() += level == 1 ? "<li>" : level == 2 ? "<li 2>" : "<li 3>";
      prose_.Sentence(line(), 5);
      doc_.EndLine();
    }
    ClosingParagraph();
  }

  // A table with a row of headings and two to twelve rows, then a paragraph.
  void Table() {
    int columns = random_.Between(2, 5);
    line() += "<table>";
    doc_.EndLine();
    line() += "<tr><th>";
    for (int c = 0; c < columns; ++c) {
      if (c > 0) line() += "<th>";
      prose_.Word(line(), true);
    }
    doc_.EndLine();
    int rows = random_.Between(2, 12);
    for (int r = 0; r < rows; ++r) {
      line() += "<tr><td>";
      for (int c = 0; c < columns; ++c) {
        if (c > 0) line() += "<td>";
        prose_.Word(line());
      }
      doc_.EndLine();
    }
    line() += "</table>";
    doc_.EndLine();
    ClosingParagraph();
  }

  // The paragraph that follows a list or a table.
  void ClosingParagraph() {
    line() += "<p para>";
    prose_.Sentences(line(), 1, 4, 3);
    doc_.EndLine();
  }

  DocumentWriter& doc_;
  Random& random_;
  Prose prose_;
  int chapter_ = 0;
  int page_ = 1;
};

// Markup text in which every word stands inside a tag.
void WriteTagDense(DocumentWriter& doc, Random& random, int percent) {
  Prose prose(random);
  while (!doc.full()) {
    std::string& line = doc.line();
    line += random.Chance(50) ? "<p para>" : "<li 2>";
    int words = random.Between(20, 120);
    for (int i = 0; i < words; ++i) {
      // Every word in a tag draws no number for it, so that mix stays the
      // same document as before mixes were made.
      if (percent < 100 && !random.Chance(percent)) {
        prose.Word(line);
        line += ' ';
        continue;
      }
      const Span& span = random.Pick(kSpans);
      line += span.start;
      prose.Word(line);
      line += span.end;
      if (random.Chance(50)) line += ' ';
    }
    doc.EndLine();
  }
}

// Lines of one megabyte that are mostly runs of "<" and tags of 90 to 110
// characters: each "<" makes the converter look for a tag, and the tags lie on
// both sides of the longest one it accepts.
void WriteLongLines(DocumentWriter& doc, Random& random, std::uint64_t limit) {
  const std::size_t line_size = limit < 1024 * 1024 ? static_cast<std::size_t>(limit) : 1024 * 1024;
  while (!doc.full()) {
    std::string& line = doc.line();
    while (line.size() < line_size) {
      line.append(static_cast<std::size_t>(random.Between(1, 60)), '<');
      int length = random.Between(90, 110);
      line += '<';
      for (int i = 2; i < length; ++i) line += static_cast<char>('a' + random.Between(0, 25));
      line += '>';
      if (random.Chance(20)) line += " text ";
    }
    doc.EndLine();
  }
}

// Lines of 8 to 16 words parted by blanks until the document is full;
// `word(line, i, words)` writes word `i` of a line of `words`.
template <typename WriteWord>
void WriteLinesOfWords(DocumentWriter& doc, Random& random, WriteWord word) {
  while (!doc.full()) {
    std::string& line = doc.line();
    int words = random.Between(8, 16);
    for (int i = 0; i < words; ++i) {
      if (i > 0) line += ' ';
      word(line, i, words);
    }
    doc.EndLine();
  }
}

// Coded text that holds no style start code: the joining pass makes one
// element, one line, of the whole file. No code in it starts a new line later.
void WriteNoStyleCodes(DocumentWriter& doc, Random& random) {
  static const char* const kCodes[] = {
      "|ee~para.", "|-", "|'", "|lnb~deu ", "|lnb~ ", "|fr;p~\". 12 ", "|l`", "|ee~h1.",
      "|ee~brlinline`", "|ee~french ", "|pg", "|null",
  };
  Prose prose(random);
  WriteLinesOfWords(doc, random, [&](std::string& line, int, int) {
    if (random.Chance(10)) line += random.Pick(kCodes);
    prose.Word(line);
  });
}

// Coded text with a short code every few bytes and no style start code: one
// element, one line, of the whole file, in which nearly every word has a
// code of its own, so that the cost of a code, not of a byte, is measured.
void WriteCodeDense(DocumentWriter& doc, Random& random, int percent) {
  static const char* const kCodes[] = {
      "|>", "|-", "|<", "|hl1", "|lnb~deu", "|'", "|l`", "|fr", "|pg", "|hl2",
  };
  Prose prose(random);
  WriteLinesOfWords(doc, random, [&](std::string& line, int i, int words) {
    prose.Word(line);
    // Never at the end of a line, where the joining pass has rules of its own.
    if (i + 1 < words && random.Chance(percent)) {
      line += ' ';
      line += random.Pick(kCodes);
    }
  });
}

// Coded text dense with links in all three layouts: open mark, close mark and
// bare mark, each followed by enough text for the layouts that skip some.
void WriteLinkCodes(DocumentWriter& doc, Random& random) {
  Prose prose(random);
  auto text = [&](std::string& out, int lo, int hi) {
    int words = random.Between(lo, hi);
    for (int i = 0; i < words; ++i) {
      if (i > 0) out += ' ';
      prose.Word(out);
    }
  };
  while (!doc.full()) {
    std::string& line = doc.line();
    line += "|es~para. ";
    prose.Sentence(line, 0);
    int links = random.Between(1, 4);
    for (int i = 0; i < links; ++i) {
      line += ' ';
      switch (random.Between(0, 2)) {
        case 0:  // open mark: text, close mark, address
          line += "|es~a \"<";
          text(line, 1, 4);
          line += "\">";
          line += random.Pick(kLinkAddresses);
          break;
        case 1:  // close mark: text, second close mark, address
          line += "|es~a \">";
          text(line, 1, 4);
          line += "\">";
          line += random.Pick(kLinkAddresses);
          break;
        default:  // bare mark: text, open mark, address, close mark
          line += "|es~a ";
          text(line, 1, 4);
          line += "\"<";
          line += random.Pick(kLinkAddresses);
          line += "\">";
          break;
      }
      line += "|ee~a ";
      text(line, 4, 12);
      line += '.';
    }
    line += "|ee~para.";
    doc.EndLine();
  }
}

int Usage() {
  std::fprintf(stderr,
               "usage: generate_documents KIND BYTES OUTPUT\n"
               "KIND: book, tag-dense, long-lines (markup text);\n"
               "      no-style-codes, code-dense, link-codes (coded text);\n"
               "      tag-dense-N: N percent of the words in a tag (default 100);\n"
               "      code-dense-N: a code after N percent of the words (default 80)\n");
  return 2;
}

// The density of a mix named KIND or KIND-N (N from 1 to 100), or 0 where
// `kind` is neither.
int Density(const std::string& kind, const std::string& base, int standard) {
  if (kind == base) return standard;
  if (kind.compare(0, base.size() + 1, base + "-") != 0) return 0;
  const std::string digits = kind.substr(base.size() + 1);
  if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  const int percent = std::stoi(digits);
  return percent >= 1 && percent <= 100 ? percent : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Usage();
  const std::string kind = argv[1];
  char* end = nullptr;
  errno = 0;
  const unsigned long long limit = std::strtoull(argv[2], &end, 10);
  if (errno != 0 || end == argv[2] || *end != '\0' || limit == 0) return Usage();

  std::FILE* file = std::fopen(argv[3], "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "generate_documents: cannot create %s: %s\n", argv[3], std::strerror(errno));
    return 1;
  }
  Random random(kSeed);
  DocumentWriter doc(file, limit);
  const int tag_density = Density(kind, "tag-dense", 100);
  const int code_density = Density(kind, "code-dense", 80);
  if (kind == "book") {
    BookWriter(doc, random).Write();
  } else if (tag_density != 0) {
    WriteTagDense(doc, random, tag_density);
  } else if (kind == "long-lines") {
    WriteLongLines(doc, random, limit);
  } else if (kind == "no-style-codes") {
    WriteNoStyleCodes(doc, random);
  } else if (code_density != 0) {
    WriteCodeDense(doc, random, code_density);
  } else if (kind == "link-codes") {
    WriteLinkCodes(doc, random);
  } else {
    std::fclose(file);
    std::remove(argv[3]);
    return Usage();
  }
  bool ok = doc.Finish();
  if (std::fclose(file) != 0) ok = false;
  if (!ok) {
    std::fprintf(stderr, "generate_documents: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
