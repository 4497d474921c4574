// A scratch store file per test, opened on a log whose lines the test can read back.
#pragma once

#include "PrefsTestSupport.h"

#include "platform/core/Log.h"
#include "platform/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

class SqliteStoreFixture : public ::testing::Test {
protected:
    SqliteStoreFixture() { log.addSink(capture); }

    std::unique_ptr<SqlitePreferenceStore> open() {
        return std::make_unique<SqlitePreferenceStore>(file, log);
    }

    std::vector<std::string> errors() const {
        std::vector<std::string> result;
        for (const auto& line : capture->lines()) {
            if (line.level == LogLevel::Error) result.push_back(line.text);
        }
        return result;
    }

    TempDirectory dir;
    std::filesystem::path file = dir.path() / kPreferenceFileName;
    Log log;
    std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
};

}  // namespace engine::testing
