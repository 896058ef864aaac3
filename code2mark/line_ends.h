// Where each input line of a pass ends in what the pass wrote, told to an
// observer as the pass goes, so that a caller can tell which lines of the
// coded text each line of the markup text came from (the web page's
// side-by-side view). The programs pass no observer.
#pragma once

#include <cstdint>

namespace code2mark {

class LineEnds {
 public:
  virtual ~LineEnds() = default;
  // The pass has written everything it makes of one more input line:
  // `written` bytes of output so far.
  virtual void LineEnded(std::uint64_t written) = 0;
};

// The observers of one run, each optional: of the joining pass and of the
// translation pass. The collapsing pass writes one line for each line it
// reads, so it needs none.
struct PassLineEnds {
  LineEnds* joining = nullptr;
  LineEnds* translation = nullptr;
};

}  // namespace code2mark
