// How many cores this process may run on: those the system lets it use
// (fewer than the machine has where it is held to some, as by taskset), so
// that work shared out to threads is shared out to as many as can run.
#pragma once

namespace platform {

// At least 1.
unsigned AvailableCores();

}  // namespace platform
