/*
 * Turns the command line into an `Options` value, or into the first error met. Arguments are read
 * from left to right, and an option's value is taken by one shared lambda and checked on the spot.
 * Rules between options wait until all arguments are read, so the order on the command line does
 * not matter to them. An error comes back as text beside the options read so far.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "gameplay/AssetPaths.h"
#include "garageflow/LevelSelection.h"

namespace app {
namespace {

// The whole text must be a number: "12x", "+5", " 5" and an empty text are refused, as is a number
// too large for an int. Zero passes, so callers that need a higher minimum test it themselves.
std::optional<int> parseCount(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

std::optional<float> parseFraction(std::string_view text) {
    // `strtof` needs a terminating zero, which a string view does not promise, hence the copy.
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    // An empty text has to be tested apart: nothing is read from it, yet `end` already equals the
    // end of the copy. Words such as "nan" and "inf" do parse, so the range is left to the caller.
    if (copy.empty() || end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

}  // namespace

// Gives the same words that --flow accepts.
std::string_view flowName(Flow flow) {
    return flow == Flow::Main ? "main" : "garage";
}

// The limits and defaults quoted here are plain text, not taken from `Options` or `parseOptions`,
// so a change there has to be repeated here.
std::string usage() {
    return "usage: skyway [options]\n"
           "  --help            show this help\n"
           "  --version         print the version\n"
           "  --headless        run without a window (the same game loop, fixed 1/60 s frames)\n"
           "  --frames N        stop after N frames\n"
           "  --data-dir DIR    keep progress, settings and logs in DIR\n"
           "                    (default $XDG_DATA_HOME/skyway or ~/.local/share/skyway)\n"
           "  --assets DIR      read levels and cars from DIR (default: the installed assets\n"
           "                    beside the binary, or the source tree's assets/)\n"
           "  --flow main|garage  which front-end to start (default main)\n"
           "  --scene NAME      start the front-end on scene NAME instead of its first\n"
           "  --verbose         write the debug log to stderr too\n"
           "  --mode N          start \"GamePlay\" in game mode N (1 free, 2 career, 3 challenge,\n"
           "                    4 bus, 5 parking, 6 race) and print what happens\n"
           "  --level L         the level to play in that mode (1 is the first)\n"
           "                    (with --flow garage: \"FinalScene\", mode 1 or 2)\n"
           "  --autopilot       let the autopilot drive the player's car in the --mode level\n"
           "  --seed N          repeat the random numbers of an earlier run (rewards, music)\n"
           "  --script FILE     run the play script FILE headless, one command a line; exits 0\n"
           "                    only if every command held (with --mode, in that level)\n"
           "Without --headless the game opens a window when there is a display:\n"
           "  --screenshot FILE write the last frame as a PNG and exit (after --frames N,\n"
           "                    default 90, the end of the script, or N frames of --mode)\n"
           "  --fps 30|60       frame cap (default 60)\n"
           "  --quality low|medium|high  graphics quality for this run (default: the one\n"
           "                    chosen in the settings, or measured on the first launch)\n"
           "  --render-scale S  draw the 3D view at S (0.25..1) of the window's pixels\n"
           "                    (default: 0.75 at low quality, 0.85 at medium, 1 at high,\n"
           "                    lowered step by step to 0.5 while frames run slow)\n"
           "  --stats           print frame time, start-up time and memory at the end\n"
           "                    (such a run measures and scales as a player's does, even\n"
           "                    with --screenshot)\n"
           "  --fullscreen      start full screen (F11 toggles)\n"
           "  --width W --height H  window size (default 1280x720)\n";
}

std::string versionLine() {
    // The pieces are joined at compile time, so `SKYWAY_VERSION` must be defined as a string
    // literal.
    return "skyway " SKYWAY_VERSION "\n";
}

// `args` must not include the program name, as the first element is already read as an option. If
// an option with a value is repeated, the last one wins.
ParsedOptions parseOptions(std::span<const std::string_view> args) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Moves `i` on to the value, so a branch must call this once only. The next argument is
        // taken whatever it looks like: "--data-dir --verbose" names a directory "--verbose". At
        // the end of the list it gives nothing and leaves `i` alone.
        const auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            // Reading goes on after this, so a bad option later in the line still ends in an
            // error.
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--frames") {
            const auto text = value();
            const auto count = text ? parseCount(*text) : std::nullopt;
            // This tests for presence, not for the value, so "--frames 0" is accepted.
            if (!count) return {o, "--frames needs a whole number of frames"};
            o.frames = count;
        } else if (arg == "--data-dir") {
            const auto text = value();
            if (!text || text->empty()) return {o, "--data-dir needs a directory"};
            o.dataDir = std::filesystem::path(*text);
        } else if (arg == "--seed") {
            const auto text = value();
            // Parsed as an int first, so a seed above the largest int is refused although the
            // field is unsigned.
            const auto number = text ? parseCount(*text) : std::nullopt;
            if (!number) return {o, "--seed needs a whole number"};
            o.seed = static_cast<unsigned>(*number);
        } else if (arg == "--autopilot") {
            o.autopilot = true;
        } else if (arg == "--mode" || arg == "--level") {
            const auto text = value();
            const auto number = text ? parseCount(*text) : std::nullopt;
            if (arg == "--mode") {
                // 0 passes here; whether a mode can be played depends on the flow, which may be
                // named later, and is settled after the loop.
                if (!number || *number > 6) return {o, "--mode needs a game mode from 0 to 6"};
                o.mode = number;
            } else {
                // The upper limit depends on mode and flow, so it too is checked after the loop.
                if (!number || *number < 1) return {o, "--level needs a level number from 1"};
                o.level = number;
            }
        } else if (arg == "--script") {
            const auto text = value();
            if (!text || text->empty()) return {o, "--script needs a file"};
            o.script = std::filesystem::path(*text);
        } else if (arg == "--screenshot") {
            const auto text = value();
            if (!text || text->empty()) return {o, "--screenshot needs a file"};
            o.screenshot = std::filesystem::path(*text);
        } else if (arg == "--fps") {
            const auto text = value();
            const auto number = text ? parseCount(*text) : std::nullopt;
            // An empty optional is unequal to both numbers, so a missing or malformed value ends
            // here as well and the dereference below has a value.
            if (number != 30 && number != 60) return {o, "--fps must be 30 or 60"};
            o.fps = *number;
        } else if (arg == "--quality") {
            const auto text = value();
            const auto quality = text ? engine::renderQualityOf(*text) : std::nullopt;
            if (!quality) return {o, "--quality must be low, medium or high"};
            o.quality = quality;
        } else if (arg == "--render-scale") {
            const auto text = value();
            const auto scale = text ? parseFraction(*text) : std::nullopt;
            // Written as a negated range so that "nan" is refused: its comparisons are both false,
            // and testing for below 0.25 or above 1 would let it through.
            if (!scale || !(*scale >= 0.25f && *scale <= 1.0f))
                return {o, "--render-scale needs a number from 0.25 to 1"};
            o.renderScale = *scale;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--stats") {
            o.stats = true;
        } else if (arg == "--width" || arg == "--height") {
            const auto text = value();
            const auto number = text ? parseCount(*text) : std::nullopt;
            // The same limits serve both options; the message names the one that was given.
            if (!number || *number < 64 || *number > 16384)
                return {o, std::string(arg) + " needs a size from 64 to 16384 pixels"};
            (arg == "--width" ? o.width : o.height) = *number;
        } else if (arg == "--assets") {
            const auto text = value();
            if (!text || text->empty()) return {o, "--assets needs a directory"};
            o.assetDir = std::filesystem::path(*text);
        } else if (arg == "--scene") {
            const auto text = value();
            if (!text || text->empty()) return {o, "--scene needs a scene name"};
            o.scene = std::string(*text);
        } else if (arg == "--flow") {
            const auto text = value();
            // A missing value equals neither word and falls through to the error.
            if (text == "main") {
                o.flow = Flow::Main;
            } else if (text == "garage") {
                o.flow = Flow::Garage;
            } else {
                return {o, "--flow must be main or garage"};
            }
        } else {
            // There are no positional arguments, so a stray word ends here too.
            return {o, "unknown option " + std::string(arg) + " (try --help)"};
        }
    }
    // From here on the first broken rule is the one reported.
    if (o.level && !o.mode) return {o, "--level needs --mode"};
    if (o.scene && o.mode) return {o, "--scene and --mode both choose the first scene"};
    // Without a level the autopilot would sit in the menu until the frames run out.
    if (o.autopilot && !o.mode) return {o, "--autopilot needs --mode (and --level) to drive"};
    // The garage flow has two modes of levels, each with its own count.
    if (o.flow == Flow::Garage && o.mode) {
        using game::garageflow::LevelSelection;
        // This must come before the level test, which takes any mode other than 1 for mode 2.
        if (*o.mode != 1 && *o.mode != 2) return {o, "--mode in the garage flow is 1 or 2"};
        if (o.level &&
            *o.level > (*o.mode == 1 ? LevelSelection::kMode1Levels : LevelSelection::kMode2Levels))
            return {o, "--level in garage mode 1 runs to " +
                           std::to_string(LevelSelection::kMode1Levels) + ", in mode 2 to " +
                           std::to_string(LevelSelection::kMode2Levels)};
    }
    // The main flow plays the levels the game ships; one past a mode's last would run to no
    // result.
    if (o.flow == Flow::Main && o.mode) {
        const int levels = game::shippedLevelCount(*o.mode);
        // Refused even without --level. Tested first, as the message below would otherwise say
        // that levels run to 0.
        if (levels == 0) return {o, "--mode " + std::to_string(*o.mode) + " has no levels"};
        if (o.level && *o.level > levels) {
            return {o, "--level in mode " + std::to_string(*o.mode) + " runs to " +
                           std::to_string(levels)};
        }
    }
    // The script decides who drives and how long the run lasts.
    if (o.script && o.autopilot)
        return {o, "--autopilot does not go with --script (use drive autopilot)"};
    // The test is for whether --frames was given, so even a count of 0 conflicts with a script.
    if (o.script && o.frames) return {o, "--frames does not go with --script (use wait)"};
    // Only an explicit --headless is caught; no display is looked for here.
    if (o.screenshot && o.headless) return {o, "--screenshot needs the window (drop --headless)"};
    // The error text is still empty here, which is what `ok` tests.
    return parsed;
}

}  // namespace app
