// The names drop to convert gives its output files, one row a case.
#include "naming/drop_name.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
  const wchar_t* dropped;
  const wchar_t* extension;
  int attempt;
  const wchar_t* expected;
};

const NameCase kCases[] = {
    {L"book.txt", L".bru", 1, L"book.bru"},
    {L"book.txt", L".bru", 2, L"book (2).bru"},
    {L"book.txt", L".bru", 12, L"book (12).bru"},
    {L"book.bru", L".htm", 1, L"book.htm"},
    // The dropped file itself holds the first name: the second is used.
    {L"book.htm", L".htm", 2, L"book (2).htm"},
    // Only the last extension goes.
    {L"my.book.txt", L".bru", 1, L"my.book.bru"},
    {L"book (2).txt", L".bru", 2, L"book (2) (2).bru"},
    // No extension, or a dot only at the start: the whole name stays.
    {L"README", L".bru", 1, L"README.bru"},
    {L".notes", L".bru", 1, L".notes.bru"},
    {L"book.", L".bru", 1, L"book.bru"},
    // Blanks and letters beyond ASCII pass unchanged.
    {L"Ærø — 目录 ✓.txt", L".bru", 2, L"Ærø — 目录 ✓ (2).bru"},
    {L"a book.TXT", L".bru", 1, L"a book.bru"},
};

class OutputNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(OutputNameTest, ReplacesTheLastExtensionAndNumbersTakenNames) {
  const NameCase& c = GetParam();
  EXPECT_EQ(drop::OutputName(c.dropped, c.extension, c.attempt), std::wstring(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Table, OutputNameTest, testing::ValuesIn(kCases));

}  // namespace
