// How many threads Mesa's software rasterizer gets, chosen before the first GL context exists.
#pragma once

#include <optional>

namespace engine::gl {

// On two or three cores the rasterizer keeps up better with four threads than with one per
// core: the game's own thread takes a core away from it for part of every frame, and spare
// threads let the system fill the gaps. Measured in bench/window_bench.sh; four cores and more
// gain nothing, so they keep the driver's own choice.
std::optional<int> rasterizerThreadsFor(int usableCores);

// Sets LP_NUM_THREADS from the cores this process may run on, unless it is set already (a
// player's or a test's own choice wins). Other drivers ignore the variable.
void preferRasterizerThreads();

}  // namespace engine::gl
