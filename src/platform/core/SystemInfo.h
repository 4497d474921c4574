// Facts about the machine the game runs on, read once from the OS; tests may set them.
#pragma once

#include "platform/core/Runtime.h"

namespace engine {

// Physical memory in megabytes as the OS reports it (0 when it cannot tell).
int readSystemMemoryMegabytes();

class SystemInfo : public RuntimeService {
public:
    // The runtime's record, filled from the OS on first use.
    static SystemInfo& of(Runtime& runtime);

    int systemMemorySize = 0;  // megabytes
};

}  // namespace engine
