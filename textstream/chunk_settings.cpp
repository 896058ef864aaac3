// The settings of a conversion in chunks, read from the text of an
// environment variable, and the workers they ask for on this machine.
#include "textstream/chunk_settings.h"

#include <algorithm>
#include <limits>

#include "platform/available_cores.h"

namespace textstream {

namespace {

// The largest number a setting may hold before its next digit: 2^40, or
// less where sizes have fewer bits (the web page's build), so that no
// number wraps round.
constexpr std::size_t kLargestSetting = static_cast<std::size_t>(
    std::min<unsigned long long>(1ull << 40, std::numeric_limits<std::size_t>::max() / 16));

// The positive number after `name` in `item`, or 0.
std::size_t NumberAfter(std::string_view item, std::string_view name) {
  if (item.substr(0, name.size()) != name) return 0;
  std::size_t value = 0;
  for (char c : item.substr(name.size())) {
    if (c < '0' || c > '9' || value > kLargestSetting) return 0;
    value = value * 10 + static_cast<std::size_t>(c - '0');
  }
  return value;
}

}  // namespace

ChunkSettings ChunkSettingsFrom(std::string_view text) {
  ChunkSettings settings;
  while (!text.empty()) {
    const std::size_t comma = std::min(text.find(','), text.size());
    const std::string_view item = text.substr(0, comma);
    text.remove_prefix(std::min(comma + 1, text.size()));
    if (item == "guess") settings.guess_every_row = true;
    if (std::size_t size = NumberAfter(item, "size=")) settings.chunk_size = size;
    if (std::size_t longest = NumberAfter(item, "longest=")) settings.longest_chunk = longest;
    if (std::size_t workers = NumberAfter(item, "workers=")) {
      settings.workers = static_cast<unsigned>(std::min<std::size_t>(workers, 64));
    }
  }
  return settings;
}

unsigned WorkersFor(const ChunkSettings& settings) {
  if (settings.workers != 0) return settings.workers;
  const unsigned cores = platform::AvailableCores();
  return cores <= 1 ? 0 : std::min(cores, ChunkSettings::kMostWorkers);
}

}  // namespace textstream
