// The command line of the skyway executable.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/render/RenderQuality.h"

namespace app {

enum class Flow { Main, Garage };

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool verbose = false;
    std::optional<int> frames;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assetDir;
    Flow flow = Flow::Main;
    // Starts the front-end on this scene instead of its first, to work on one scene alone.
    std::optional<std::string> scene;
    // Play one level headless, as the menu would have started it.
    std::optional<int> mode;
    std::optional<int> level;  // as the player sees it: 1 is the first level
    bool autopilot = false;
    // Seeds the game's random numbers so a run repeats; by default every run differs.
    std::optional<unsigned> seed;
    // A play script to run headless instead of a fixed number of frames.
    std::optional<std::filesystem::path> script;

    // The window. A screenshot run draws its frames as fast as it can and writes the last one.
    std::optional<std::filesystem::path> screenshot;
    int fps = 60;
    // Draws at this quality for the run instead of the stored (or first-launch measured) one.
    std::optional<engine::RenderQuality> quality;
    std::optional<float> renderScale;  // nothing: the quality level's own
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    // Prints the frame time, start-up time and memory of a windowed run at its end.
    bool stats = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line was good
    bool ok() const { return error.empty(); }
};

ParsedOptions parseOptions(std::span<const std::string_view> args);
std::string usage();
// "skyway" and the version of this build, as --version prints it.
std::string versionLine();
std::string_view flowName(Flow flow);

}  // namespace app
