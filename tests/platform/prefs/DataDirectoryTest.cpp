// Where the preference file goes: --data-dir, then XDG_DATA_HOME, then HOME.
#include "PrefsTestSupport.h"

#include "platform/core/DataDirectory.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// Checks how the data directory is chosen and then how it is created. The choice is table driven:
// each case supplies an optional override and a made-up environment, so the real environment of
// the machine plays no part. Creation runs against a temporary directory, with a sink capturing
// the log so that failures can be matched to their messages.
struct DataDirectoryCase {
    std::string name;
    std::optional<fs::path> override;
    std::map<std::string, std::string> environment;
    fs::path expected;

    // GoogleTest finds this by argument-dependent lookup and prints the case by name in failure
    // messages.
    friend void PrintTo(const DataDirectoryCase& c, std::ostream* os) { *os << c.name; }
};

class DataDirectoryTest : public ::testing::TestWithParam<DataDirectoryCase> {};

TEST_P(DataDirectoryTest, PicksTheFirstUsableSource) {
    const auto& param = GetParam();
    // An absent variable gives nullopt, while one set to nothing gives an empty string. The two
    // stay distinct here, and the function under test has to treat both as unusable.
    const EnvLookup env = [&](const char* name) -> std::optional<std::string> {
        const auto it = param.environment.find(name);
        if (it == param.environment.end()) return std::nullopt;
        return it->second;
    };
    EXPECT_EQ(dataDirectory(param.override, env), param.expected);
}

// An override is taken as it stands, whereas the other sources get the application's own folder
// appended. An empty or relative XDG_DATA_HOME is passed over in favour of HOME, as if it were
// unset.
INSTANTIATE_TEST_SUITE_P(
    Sources, DataDirectoryTest,
    ::testing::Values(DataDirectoryCase{"OverrideWins",
                                        fs::path("/games/skyway-data"),
                                        {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ada"}},
                                        "/games/skyway-data"},
                      DataDirectoryCase{"XdgDataHome",
                                        std::nullopt,
                                        {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ada"}},
                                        "/xdg/skyway"},
                      DataDirectoryCase{"HomeWhenXdgUnset",
                                        std::nullopt,
                                        {{"HOME", "/home/ada"}},
                                        "/home/ada/.local/share/skyway"},
                      DataDirectoryCase{"HomeWhenXdgEmpty",
                                        std::nullopt,
                                        {{"XDG_DATA_HOME", ""}, {"HOME", "/home/ada"}},
                                        "/home/ada/.local/share/skyway"},
                      DataDirectoryCase{"HomeWhenXdgRelative",
                                        std::nullopt,
                                        {{"XDG_DATA_HOME", "relative/dir"}, {"HOME", "/home/ada"}},
                                        "/home/ada/.local/share/skyway"}));

class EnsureDirectoryTest : public ::testing::Test {
protected:
    // Member initialisers run before this body, so capture already exists although it is declared
    // last.
    EnsureDirectoryTest() { log.addSink(capture); }

    TempDirectory dir;
    Log log;
    std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
};

TEST_F(EnsureDirectoryTest, CreatesMissingParentsAndAcceptsAnExistingDirectory) {
    const fs::path nested = dir.path() / "a" / "b" / "skyway";
    EXPECT_TRUE(ensureDirectory(nested, log));
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(ensureDirectory(nested, log));
    // Covers both calls: neither creating the directory nor finding it there may log anything.
    EXPECT_TRUE(capture->lines().empty());
}

TEST_F(EnsureDirectoryTest, FailsAndLogsUnderARegularFile) {
    writeFile(dir.path() / "file", "x");
    // A parent of the target is a regular file, so no directory can be made below it. One error
    // naming the full path is expected.
    const fs::path target = dir.path() / "file" / "skyway";

    EXPECT_FALSE(ensureDirectory(target, log));
    ASSERT_EQ(capture->lines().size(), 1u);
    EXPECT_EQ(capture->lines().front().level, LogLevel::Error);
    EXPECT_TRUE(capture->contains(target.string()));
}

TEST_F(EnsureDirectoryTest, FailsWhenThePathIsARegularFile) {
    writeFile(dir.path() / "skyway", "x");
    // Something does exist at this path, but existing is not enough: it has to be a directory.
    EXPECT_FALSE(ensureDirectory(dir.path() / "skyway", log));
    EXPECT_TRUE(capture->contains((dir.path() / "skyway").string()));
}

}  // namespace
}  // namespace engine::testing
