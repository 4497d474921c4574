// Runs the real skyway executable for end-to-end tests and collects what it prints.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testing_support {

struct ProcessRun {
    int status = -1;  // the exit code, or -1 when the process did not exit normally
    std::string out;
};

// `args` go to skyway as they stand; its stderr is dropped unless `withStderr`. `prefix` is put
// before the command: variables ("NAME=value ") or another command (another user, for example).
inline ProcessRun skyway(const std::string& args, bool withStderr = false,
                         const std::string& prefix = "") {
    const std::string command =
        prefix + std::string(SKYWAY_BINARY) + " " + args + (withStderr ? " 2>&1" : " 2>/dev/null");
    ProcessRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
        run.out += buffer.data();
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace testing_support
