// A small menu scene for the play script suites: buttons, a text, a text input, a drag area,
// a panel that opens by itself, and a runner that reports into a string.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/script/ScriptRunner.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/core/Scene.h"
#include "platform/input/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "support/RuntimeFixture.h"

namespace script_test {

// Shows its target once `at` seconds of game time have passed.
class ShowAfter : public engine::Component {
public:
    double at = 0.0;
    engine::Ref<engine::SceneObject> target;
    void update() override {
        if (target && time().time() >= at) target->setActive(true);
    }
};

// Places a UI element with its centre at a canvas point.
inline engine::SceneObject& placed(engine::SceneObject& object, glm::vec2 centre,
                                   glm::vec2 size = {200.0f, 100.0f}) {
    auto& rect = object.add<engine::UiRect>();
    rect.anchor = {0.0f, 0.0f};
    rect.position = centre;
    rect.size = size;
    return object;
}

// Counts Escape presses and how long Up was held, as a game screen reading the keys would.
class KeyReader : public engine::Component {
public:
    int backs = 0;
    int upFrames = 0;
    void update() override {
        const auto& input = engine::InputState::of(runtime());
        if (input.backPressed()) ++backs;
        if (input.keyHeld(engine::Key::Up)) ++upFrames;
    }
};

struct MenuState {
    int plays = 0;
    std::vector<std::string> nitro;  // "on" / "off" as the hold button goes
    glm::vec2 dragged{0.0f};
    int dragEnds = 0;
};

inline engine::SceneRegistry menuScenes(MenuState& state) {
    engine::SceneRegistry scenes;
    scenes.add("Menu", [&state](engine::Scene& scene) {
        engine::SceneObject& canvas = scene.create("Canvas");
        canvas.add<engine::Canvas>();

        auto& play = placed(scene.create("playbtn", &canvas), {960, 540}).add<engine::Button>();
        play.binding = "playGame()";
        play.onClick = [&state, &scene] {
            ++state.plays;
            scene.runtime().log().debug("play pressed");
            scene.runtime().loadScene("Next");
        };

        auto& nitro = placed(scene.create("nitrobtn", &canvas), {1700, 200}).add<engine::Button>();
        nitro.binding = "NosDown()";
        nitro.releaseBinding = "NosUp()";
        nitro.onClick = [&state] { state.nitro.push_back("on"); };
        nitro.onRelease = [&state] { state.nitro.push_back("off"); };

        auto& slow = placed(scene.create("slowbtn", &canvas), {300, 200}).add<engine::Button>();
        slow.binding = "slowMotion(0.5)";
        slow.onClick = [&scene] { scene.runtime().clock().setTimeScale(0.5f); };

        auto& greyed = placed(scene.create("lockedbtn", &canvas), {300, 900}).add<engine::Button>();
        greyed.binding = "select_level(9)";
        greyed.interactable = false;

        // A button under a backdrop, and one pushed past the right edge.
        placed(scene.create("underbtn", &canvas), {1500, 900}).add<engine::Button>().binding =
            "hidden_offer()";
        placed(scene.create("backdrop", &canvas), {1500, 900}, {400, 300}).add<engine::Image>();
        placed(scene.create("offbtn", &canvas), {2100, 540}).add<engine::Button>().binding =
            "far_away()";
        scene.create("keys").add<KeyReader>();

        scene.create("titletxt", &canvas).add<engine::Text>().text = "Skyway";

        auto& name =
            placed(scene.create("nameinput", &canvas), {960, 350}).add<engine::InputField>();
        name.setCharacterLimit(8);
        name.onEndEdit = [&scene](const std::string& text) {
            scene.runtime().prefs().setString("PlayerName", text);
        };

        auto& turntable =
            placed(scene.create("turntable", &canvas), {960, 200}).add<engine::DragArea>();
        turntable.onDrag = [&state](glm::vec2 d) { state.dragged += d; };
        turntable.onEndDrag = [&state] { ++state.dragEnds; };

        // A closed panel with a switched-on child: the child's own flag is what counts.
        engine::SceneObject& pause = scene.create("pausepanel", &canvas);
        placed(scene.create("resumebtn", &pause), {960, 800}).add<engine::Button>().binding =
            "resume()";
        pause.setActive(false);

        engine::SceneObject& banner = scene.create("banner", &canvas);
        banner.setActive(false);
        auto& timer = scene.create("bannertimer").add<ShowAfter>();
        timer.at = 0.5;
        timer.target = banner;
    });
    scenes.add("Next", [](engine::Scene& scene) { scene.create("nexttxt").add<engine::Text>(); });
    return scenes;
}

class ScriptFixture : public testing_support::RuntimeFixture {
protected:
    ScriptFixture() : RuntimeFixture(menuScenes(state)) {
        runtime->addService(std::make_unique<engine::LocalAnalytics>(runtime->mainThread(), log));
        runtime->loadSceneNow("Menu");
    }

    engine::LocalAnalytics& analytics() { return *runtime->service<engine::LocalAnalytics>(); }

    std::unique_ptr<app::script::ScriptRunner> runner(
        const std::string& script, std::unique_ptr<app::drive::CarSource> cars = nullptr) {
        report.str("");
        return std::make_unique<app::script::ScriptRunner>(
            *runtime, report, app::script::parseScript(script), captured,
            cars ? std::move(cars) : app::drive::gameplayCars());
    }
    // Runs the whole script; true when every command held.
    bool play(const std::string& script) { return runner(script)->run(); }

    std::vector<std::string> reportLines() const {
        std::vector<std::string> lines;
        std::istringstream in(report.str());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    MenuState state;
    std::ostringstream report;
};

}  // namespace script_test
