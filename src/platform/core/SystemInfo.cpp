/*
 * Multiplies the page count and page size the OS reports, and keeps the result as a runtime
 * service, so later calls reuse the first reading.
 */
#include "platform/core/SystemInfo.h"

#include <unistd.h>

#include <cstdint>
#include <memory>

namespace engine {

int readSystemMemoryMegabytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying: 1048576 pages of 4096 bytes overflow 32 bits but give 4096
    // megabytes.
    const std::int64_t bytes = static_cast<std::int64_t>(pages) * pageSize;
    return static_cast<int>(bytes / (1024 * 1024));
}

SystemInfo& SystemInfo::of(Runtime& runtime) {
    if (SystemInfo* info = runtime.service<SystemInfo>()) return *info;
    auto made = std::make_unique<SystemInfo>();
    made->systemMemorySize = readSystemMemoryMegabytes();
    return runtime.addService(std::move(made));
}

}  // namespace engine
