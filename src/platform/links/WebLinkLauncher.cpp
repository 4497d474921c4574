// How the browser opens a link: a new tab, cut off from the game's page.
#include <emscripten.h>

#include "platform/links/ExternalLinks.h"

namespace engine {
namespace {

EM_JS(void, openInNewTab, (const char* url),
      { window.open(UTF8ToString(url), "_blank", "noopener,noreferrer"); });

}  // namespace

// argv is the desktop's opener and the address; the browser needs only the address.
bool ExternalLinks::spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    // With "noopener" window.open returns null even when the tab opened: nothing to check.
    openInNewTab(argv.back().c_str());
    return true;
}

void ExternalLinks::reapChildren() {}

}  // namespace engine
