// A fresh directory under the system temp directory for one test, removed with its contents.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

namespace testing_support {

class TempDirectory {
public:
    explicit TempDirectory(const std::string& prefix = "skyway-") {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = prefix;
        if (info != nullptr) name += std::string(info->name()) + "-";
        name += std::to_string(std::random_device{}());
        for (char& c : name) {
            if (c == '/') c = '_';  // parameterised test names contain slashes
        }
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::create_directories(path_);
    }
    ~TempDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
