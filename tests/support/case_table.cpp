// Reads the plain-text tables of cases: headings, inputs, expected bytes and
// the visible stand-ins for invisible bytes; shows a failed case byte by byte.
#include "case_table.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace case_table {

namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  std::cerr << where << ": " << what << "\n";
  std::abort();
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string DecodeLine(const std::string& line, const std::string& where) {
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    if (i + 1 >= line.size()) Fail(where, "a lone backslash belongs only at the end of a line");
    char e = line[++i];
    switch (e) {
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 's': out += ' '; break;
      case '0': out += '\0'; break;
      case '\\': out += '\\'; break;
      case 'x': {
        int hi = i + 1 < line.size() ? HexDigit(line[i + 1]) : -1;
        int lo = i + 2 < line.size() ? HexDigit(line[i + 2]) : -1;
        if (hi < 0 || lo < 0) Fail(where, "\\x needs two hex digits");
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        break;
      }
      default: Fail(where, std::string("unknown escape \\") + e);
    }
  }
  return out;
}

std::vector<Case> ReadCaseTable(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(path, "cannot read the case table");
  std::vector<Case> cases;
  enum { kOutside, kInput, kExpected } state = kOutside;
  bool options_allowed = false;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::string where = path + ":" + std::to_string(number);
    if (!line.empty() && line.back() == '\r') Fail(where, "raw CR in a case table; write \\r");
    if (state == kOutside) {
      if (line.rfind("## ", 0) == 0) {
        Case c;
        c.heading = line.substr(3);
        c.file = path;
        c.line = number;
        cases.push_back(c);
        state = kInput;
        options_allowed = true;
        continue;
      }
      if (line.empty() || line[0] == '#') continue;
      Fail(where, "text outside a case");
    }
    if (options_allowed && line.rfind("@ ", 0) == 0) {
      cases.back().options = line.substr(2);
      options_allowed = false;
      continue;
    }
    options_allowed = false;
    if (line == "----" && state == kInput) {
      state = kExpected;
      continue;
    }
    if (line == "====" && state == kExpected) {
      state = kOutside;
      continue;
    }
    if (line.rfind("## ", 0) == 0 || line == "----" || line == "====") {
      Fail(where, "a case must be heading, input, \"----\", expected, \"====\"");
    }
    // An odd run of trailing backslashes: the last one says "no line feed".
    std::size_t run = 0;
    while (run < line.size() && line[line.size() - 1 - run] == '\\') ++run;
    bool no_line_feed = run % 2 == 1;
    std::string body = no_line_feed ? line.substr(0, line.size() - 1) : line;
    std::string* text = state == kInput ? &cases.back().input : &cases.back().expected;
    *text += DecodeLine(body, where);
    if (!no_line_feed) *text += '\n';
  }
  if (state != kOutside) Fail(path, "the last case is not closed by \"====\"");
  return cases;
}

std::string ToCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string CaseName(const Case& c, std::size_t index) {
  std::string name = "line" + std::to_string(c.line) + "_";
  for (char ch : c.heading) {
    if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
    else if (name.back() != '_') name += '_';
    if (name.size() > 60) break;
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  (void)index;
  return name;
}

namespace {

std::string ShowBytes(const std::string& text, std::size_t begin, std::size_t end) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string shown;
  for (std::size_t i = begin; i < end && i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '\n': shown += "\\n"; break;
      case '\r': shown += "\\r"; break;
      case '\t': shown += "\\t"; break;
      case '\0': shown += "\\0"; break;
      case '\\': shown += "\\\\"; break;
      default:
        if (c < 32 || c >= 127) {
          shown += "\\x";
          shown += kHex[c >> 4];
          shown += kHex[c & 15];
        } else {
          shown += static_cast<char>(c);
        }
    }
  }
  return shown;
}

// A JSON string of `text`, one character for each byte.
void WriteJsonString(std::ostream& out, const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  out << '"';
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out << '\\' << ch;
    } else if (c < 32 || c >= 127) {
      out << "\\u00" << kHex[c >> 4] << kHex[c & 15];
    } else {
      out << ch;
    }
  }
  out << '"';
}

}  // namespace

void WriteCasesAsJson(std::ostream& out, const std::string& table, const std::vector<Case>& cases) {
  out << "{\"table\": ";
  WriteJsonString(out, table);
  out << ", \"cases\": [";
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    out << (i == 0 ? "\n" : ",\n") << "  {\"heading\": ";
    WriteJsonString(out, c.heading);
    out << ", \"line\": " << c.line << ", \"options\": ";
    WriteJsonString(out, c.options);
    out << ", \"input\": ";
    WriteJsonString(out, c.input);
    out << ", \"expected\": ";
    WriteJsonString(out, c.expected);
    out << "}";
  }
  out << "]}";
}

std::string DescribeDifference(const std::string& expected, const std::string& actual) {
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  if (at == expected.size() && at == actual.size()) return "no difference";
  constexpr std::size_t kContext = 40;
  std::size_t begin = at > kContext ? at - kContext : 0;
  return "first difference at byte " + std::to_string(at) + " (expected " +
         std::to_string(expected.size()) + " bytes, got " + std::to_string(actual.size()) +
         ")\n  expected: ..." + ShowBytes(expected, begin, at + kContext) +
         "\n  actual:   ..." + ShowBytes(actual, begin, at + kContext);
}

}  // namespace case_table
