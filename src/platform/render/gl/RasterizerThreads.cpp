#include "platform/render/gl/RasterizerThreads.h"

#include <sched.h>

#include <cstdlib>
#include <string>

namespace engine::gl {

std::optional<int> rasterizerThreadsFor(int usableCores) {
    if (usableCores == 2 || usableCores == 3) return 4;
    return std::nullopt;
}

void preferRasterizerThreads() {
    if (std::getenv("LP_NUM_THREADS")) return;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // taskset and containers narrow the cores below what the machine has.
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0) return;
    if (const auto threads = rasterizerThreadsFor(CPU_COUNT(&allowed)))
        setenv("LP_NUM_THREADS", std::to_string(*threads).c_str(), 0);
}

}  // namespace engine::gl
