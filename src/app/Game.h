// Start-up of the skyway executable: data directory, log, store, runtime, and the run itself.
#pragma once

#include <iosfwd>

#include "app/Options.h"

namespace app {

// Runs the game as the options say; returns the process exit code.
int run(const Options& options, std::ostream& out);

}  // namespace app
