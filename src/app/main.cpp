#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const app::ParsedOptions parsed = app::parseOptions(args);
    if (!parsed.ok()) {
        std::cerr << "skyway: " << parsed.error << '\n';
        return 2;
    }
    if (parsed.options.help) {
        std::cout << app::usage();
        return 0;
    }
    if (parsed.options.version) {
        std::cout << app::versionLine();
        return 0;
    }
    // Exits rather than returns: in a browser, where the game's loops await animation frames,
    // main's return value reaches nobody, while exit() hands the code to the page.
    std::exit(app::run(parsed.options, std::cout));
}
