// The garage flow's menu scene cut down to what `MainMenu` refers to: its panels, switch and
// choice highlights, sliders, the click, background sound and music sources, and the six hints.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "garageflow/MainMenu.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/IndexedName.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/links/ExternalLinks.h"
#include "platform/ui/Slider.h"
#include "store/Keys.h"
#include "support/RuntimeFixture.h"

namespace garageflow_menu_test {

using game::garageflow::MainMenu;
using Object = engine::Ref<engine::SceneObject>;
namespace keys = game::keys;

// Builds an in-memory scene with something behind each reference `MainMenu` uses, so that tests
// can call its handlers directly and look at the panels, highlights and sources. The constructor
// loads an empty scene, adds the menu and wires it, but runs no frame: a test first writes the
// preferences it needs and then calls startMenu(). After that, clicked() reports and clears the
// click, and pattern() turns a highlight list into text. Link buttons leave their commands in
// `launched` once addLinks() has put a recording opener into the runtime.
inline engine::SceneRegistry menuScenes() {
    engine::SceneRegistry scenes;
    scenes.add("MainMenu", [](engine::Scene&) {});
    scenes.add("Garage", [](engine::Scene&) {});
    return scenes;
}

class MainMenuFixture : public testing_support::RuntimeFixture {
protected:
    static constexpr float kSceneVolume = 0.4f;  // both sliders' scene value

    MainMenuFixture() : RuntimeFixture(menuScenes()) {
        // The static pointer outlives a test's runtime. Clearing it keeps a check on `instance`
        // from meeting a pointer left by an earlier test.
        MainMenu::instance = nullptr;
        EXPECT_TRUE(runtime->loadSceneNow("MainMenu"));
        engine::SceneObject& owner = make("MainMenu");
        menu = &owner.add<MainMenu>();
        wire();
    }

    // Runs the menu's start.
    void startMenu() { frames(1); }

    static bool shown(const Object& o) { return o && o->activeSelf(); }
    static bool shown(const engine::Ref<engine::AudioSource>& s) {
        return s && s->object().activeSelf();
    }
    // Which entries of a highlight list are shown, as a string of 0s and 1s ("010").
    static std::string pattern(const MainMenu::Objects& images) {
        std::string out;
        // A null entry reads as 0, the same as a hidden one, so the string always has one digit
        // for each list entry.
        for (const auto& image : images)
            out += shown(image) ? '1' : '0';
        return out;
    }

    // The click is heard when its source has started playing since the last look.
    bool clicked() {
        // Read before the stop, which makes the next call report only a later click. Tests also
        // call this just to discard a click they don't care about.
        const bool heard = menu->btnClick->isPlaying();
        menu->btnClick->stop();
        return heard;
    }

    std::string activeScene() { return runtime->activeScene().name(); }
    float globalVolume() { return engine::AudioMixer::of(*runtime).volume(); }

    void addLinks(std::vector<std::string> allowed) {
        // The callback records the command and reports success instead of starting a program, so a
        // test sees exactly what would have been launched.
        runtime->addService(std::make_unique<engine::ExternalLinks>(
            std::move(allowed), log, false, [this](const std::vector<std::string>& argv) {
                launched.push_back(argv);
                return true;
            }));
    }

    // Points into the loaded scene, which owns the component. Don't use it after another scene has
    // been loaded.
    MainMenu* menu = nullptr;
    std::vector<std::vector<std::string>> launched;

private:
    Object panel(std::string name, bool shown = false) {
        return make(std::move(name), shown).ref();
    }
    MainMenu::Objects list(const std::string& name, int count, bool shown) {
        MainMenu::Objects out;
        for (int i = 0; i < count; ++i)
            out.push_back(panel(engine::indexedName(name, i), shown));
        return out;
    }
    engine::Ref<engine::Slider> slider(std::string name) {
        auto& s = make(std::move(name)).add<engine::Slider>();
        s.setValueWithoutNotify(kSceneVolume);
        return s;
    }
    engine::AudioSource& source(engine::SceneObject& o, const std::string& clip) {
        auto& s = o.add<engine::AudioSource>();
        s.clip = engine::AudioClip::make(clip, 1.0);
        // Nothing plays by itself, so a playing source has been started by the menu.
        s.playOnAwake = false;
        return s;
    }

    void wire() {
        MainMenu& m = *menu;
        // As in the scene: the click sits on the background sound's object.
        engine::SceneObject& background = make("soundAudioSource");
        m.soundAudioSource = &source(background, "engine");
        // As a child of the background object the click goes silent when that object is hidden,
        // which the sound-off tests rely on.
        m.btnClick = &source(make("btnClick", true, &background), "click");
        m.musicAudioSource = &source(make("musicAudioSource"), "music 0");
        for (int i = 0; i < 3; ++i)
            m.musicAudioSourcelist.push_back(
                engine::AudioClip::make("music " + std::to_string(i), 20.0));
        // Highlights start shown, so a 0 in a pattern proves that the menu hid that entry.
        m.soundsGlow = list("soundsGlow", 2, true);
        m.musicglow = list("musicglow", 2, true);
        // Both opening panels start shown, so the menu's start has to hide one of them.
        m.mainmenupanel = panel("mainmenupanel", true);
        m.veryplaypanel = panel("veryplaypanel", true);
        m.settingsPanel = panel("settingsPanel");
        m.exitPanel = panel("exitPanel");
        m.adsPanel = panel("adsPanel");
        m.watchVideoPanel = panel("watchVideoPanel");
        m.soundslider = slider("soundslider");
        m.musicslider = slider("musicslider");
        m.controlselectedimages = list("controlselectedimages", 3, true);
        m.sidecontrolselectedimages = list("sidecontrolselectedimages", 2, true);
        m.demosettingsimages = list("demosettingsimages", 6, true);
    }
};

}  // namespace garageflow_menu_test
