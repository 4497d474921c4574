#include "menu/Splash.h"

#include "platform/core/Runtime.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/Keys.h"

namespace game {
namespace {

// Seconds to the first step and between steps, per scene.
struct Pace {
    double first;
    double every;
};

constexpr Pace kMenuPace{0.03, 0.02};
constexpr Pace kSplashPace{0.07, 0.07};
constexpr Pace kGamePlayPace{0.015, 0.015};

}  // namespace

void Splash::onEnable() {
    // One bar at a time: a re-shown bar must not keep an earlier run going beside the new one.
    cancelInvoke<"loadingnum">();
    num = 0.0f;
    load = 1;
    const std::string& sceneName = runtime().activeSceneName();
    if (sceneName == "MainMenu") {
        invokeRepeating<"loadingnum">(kMenuPace.first, kMenuPace.every);
    } else if (sceneName == "Splash") {
        invokeRepeating<"loadingnum">(kSplashPace.first, kSplashPace.every);
        prefs().setInt(keys::openad, 0);
    } else if (sceneName == "GamePlay") {
        invokeRepeating<"loadingnum">(kGamePlayPace.first, kGamePlayPace.every);
    }
}

// A hidden bar must not change the scene behind the player's back.
void Splash::onDisable() {
    cancelInvoke<"loadingnum">();
}

void Splash::loadingnum() {
    // Single precision on purpose: 100 steps of 0.01f stay just below 1, so the bar is drawn
    // 100 times and the 101st step ends it.
    num = num + kStep;
    if (num < static_cast<float>(load)) {
        if (loadingbar) loadingbar->setFillAmount(num);
    } else {
        cancelInvoke<"loadingnum">();
        loadscene();
    }
}

void Splash::loadscene() {
    if (runtime().activeSceneName() == "MainMenu") runtime().loadScene("GamePlay");
}

}  // namespace game
