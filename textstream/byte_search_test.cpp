// The searches for the bytes a pass stops at: every stop found, in order,
// wherever it falls against the sixteen bytes tested together and the line's
// end, on both paths.
#include "textstream/byte_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace textstream {
namespace {

using JoinStops = StopBytes<true, '|', '\0'>;
using TagStops = StopBytes<false, '\0', '>'>;

// Every stop of `text`, each found by asking from just after the one before.
template <typename Stops, ScanPath kPath>
std::vector<std::size_t> StopsOf(const std::string& text) {
  StopScan<Stops, kPath> scan(text.data(), text.size());
  std::vector<std::size_t> found;
  for (std::size_t pos = scan.Next(0); pos < scan.end(); pos = scan.Next(pos + 1)) found.push_back(pos);
  return found;
}

// What a scan must find: every index whose byte is a stop.
template <typename Stops>
std::vector<std::size_t> Expected(const std::string& text) {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (Stops::Has(text[i])) found.push_back(i);
  }
  return found;
}

TEST(StopScanTest, FindsEveryStopInOrder) {
  const std::string high = "\x80";
  const std::string zero(1, '\0');
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::size_t> join_stops;
  } cases[] = {
      {"an empty line", "", {}},
      {"no stop", "plain words of a line that is long enough to take several tests", {}},
      {"a short line", "a|b" + high + "c", {1, 3}},
      {"stops at the line's ends", "|" + std::string(30, 'x') + "|", {0, 31}},
      {"at the edges of sixteen bytes", std::string(15, 'x') + "||" + std::string(14, 'x') + "||x", {15, 16, 31, 32}},
      {"in the last bytes, fewer than sixteen", std::string(20, 'x') + "|x" + zero, {20, 22}},
      {"the last byte of seventeen", std::string(16, 'x') + "|", {16}},
      {"every kind", "." + high + "|" + zero + "\xff" + "|" + std::string(16, 'y') + "\xe9", {1, 2, 3, 4, 5, 22}},
      {"close together", std::string(40, '|'), {}},
  };
  for (std::size_t i = 0; i < 40; ++i) cases[8].join_stops.push_back(i);
  for (const Case& c : cases) {
    EXPECT_EQ((StopsOf<JoinStops, ScanPath::kSixteenAtATime>(c.text)), c.join_stops) << c.name;
    EXPECT_EQ((StopsOf<JoinStops, ScanPath::kBytewise>(c.text)), c.join_stops) << c.name;
    EXPECT_EQ(Expected<JoinStops>(c.text), c.join_stops) << c.name;
  }
}

// One stop, or two, at every place in lines of every length up to past
// four tests of sixteen: both paths find exactly the stops there are.
TEST(StopScanTest, FindsStopsAtEveryPlace) {
  for (std::size_t length = 0; length <= 70; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      for (std::size_t other = at; other < length; other += 7) {
        std::string text(length, 'a');
        text[at] = '>';
        text[other] = other == at ? '>' : '\0';
        const std::vector<std::size_t> expected = Expected<TagStops>(text);
        EXPECT_EQ((StopsOf<TagStops, ScanPath::kSixteenAtATime>(text)), expected) << length << " " << at;
        EXPECT_EQ((StopsOf<TagStops, ScanPath::kBytewise>(text)), expected) << length << " " << at;
      }
    }
  }
}

// A caller may jump ahead past stops, or ask again from a place before the
// last stop found; each answer is the first stop at or after the place.
TEST(StopScanTest, AnswersFromAnyPlace) {
  std::string text;
  for (int i = 0; i < 9; ++i) text += "ab|cdefg" + std::string(1, static_cast<char>(0x80 + i));
  for (ScanPath path : {ScanPath::kSixteenAtATime, ScanPath::kBytewise}) {
    for (std::size_t first = 0; first <= text.size(); ++first) {
      for (std::size_t then = 0; then <= text.size() + 2; then += 3) {
        std::size_t got_first;
        std::size_t got_then;
        if (path == ScanPath::kSixteenAtATime) {
          StopScan<JoinStops, ScanPath::kSixteenAtATime> scan(text.data(), text.size());
          got_first = scan.Next(first);
          got_then = scan.Next(then);
        } else {
          StopScan<JoinStops, ScanPath::kBytewise> scan(text.data(), text.size());
          got_first = scan.Next(first);
          got_then = scan.Next(then);
        }
        StopScan<JoinStops, ScanPath::kBytewise> fresh(text.data(), text.size());
        EXPECT_EQ(got_first, fresh.Next(first));
        EXPECT_EQ(got_then, fresh.Next(then)) << first << " then " << then;
      }
    }
  }
}

}  // namespace
}  // namespace textstream
