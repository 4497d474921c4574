// How the desktop opens a link: xdg-open started from an argument vector, never a shell.
#include <spawn.h>
#include <sys/wait.h>
#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/links/ExternalLinks.h"

namespace engine {

bool ExternalLinks::spawn(const std::vector<std::string>& argv) {
    reapChildren();
    std::vector<std::string> copies = argv;
    std::vector<char*> args;
    for (auto& arg : copies)
        args.push_back(arg.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        log_.error(std::string("external links: cannot start ") + args[0] + ": " +
                   std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
}

// xdg-open hands the page to the browser and exits; collect it without ever blocking a frame.
void ExternalLinks::reapChildren() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        return done == pid || (done < 0 && errno == ECHILD);
    });
}

}  // namespace engine
