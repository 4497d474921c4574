#include "platform/core/DataDirectory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

constexpr const char* kAppDirectoryName = "skyway";

std::optional<std::filesystem::path> nonEmpty(const EnvLookup& env, const char* name) {
    auto value = env(name);
    if (!value || value->empty()) return std::nullopt;
    return std::filesystem::path(*value);
}

}  // namespace

std::optional<std::string> environmentVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

std::filesystem::path dataDirectory(std::optional<std::filesystem::path> override,
                                    const EnvLookup& env) {
    if (override && !override->empty()) return *override;
    // The base directory convention says a relative XDG_DATA_HOME is invalid and is ignored.
    if (auto xdg = nonEmpty(env, "XDG_DATA_HOME"); xdg && xdg->is_absolute()) {
        return *xdg / kAppDirectoryName;
    }
    if (auto home = nonEmpty(env, "HOME")) return *home / ".local" / "share" / kAppDirectoryName;
    // No home at all (a bare service environment): fall back to the working directory.
    return std::filesystem::path(".local") / "share" / kAppDirectoryName;
}

bool ensureDirectory(const std::filesystem::path& path, Log& log) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (!error && !std::filesystem::is_directory(path, error)) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
    if (error) {
        log.error("could not create the data directory " + path.string() + ": " + error.message());
        return false;
    }
    return true;
}

DataDirectoryLock::DataDirectoryLock(const std::filesystem::path& directory) {
    const std::filesystem::path file = directory / kDataLockFileName;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A folder we may only read can still hold the lock file of the copy that may write.
    if (fd_ < 0) fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
    } else if (errno == EWOULDBLOCK) {
        state_ = State::HeldByAnother;
    }
}

DataDirectoryLock::~DataDirectoryLock() {
    if (fd_ >= 0) ::close(fd_);  // releases the lock
}

}  // namespace engine
