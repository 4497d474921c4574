// Every panel of the garage flow as a player meets it at 1920x1080: the controls a finger can
// tap lie whole on the canvas, each takes the tap all over its face, no two overlap, and every
// shown text fits the box it is laid out in.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "garageflow/play/ShippedLevelFixture.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextRasterizer.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiRect.h"
#include "scenes/SceneCatalog.h"
#include "support/ButtonLayout.h"

namespace {

using engine::Key;

// Judges the layout of whole views in the real scenes of the garage front end, with the shipped
// assets. The constructor puts its own runtime in place, and each test then stores preferences,
// loads a scene, taps its way from panel to panel and calls expectLaidOut() on each one. The order
// of taps matters, because a panel has to be closed before the controls behind it can be tapped.
// Views that depend on stored progress are reached by storing it and loading the scene again.
class PanelsLayoutTest : public testing_support::ShippedLevelFixture {
protected:
    PanelsLayoutTest() {
        runtime =
            std::make_unique<engine::Runtime>(game::scenesOf(game::FrontEnd::Garage), prefs, log);
        runtime->assets().setDirectory(SKYWAY_SOURCE_DIR "/assets");
        // The callback captures this fixture and uses its loader, so it may run only while the
        // fixture is alive.
        runtime->assets().addLoader([this](std::string_view path) {
            return std::optional<std::shared_ptr<const engine::Template>>(loader.load(path));
        });
    }

    // The frames let the new scene start and settle before anything is measured. A failed load
    // ends this helper only, not the test that called it.
    void load(const char* scene) {
        ASSERT_TRUE(runtime->loadSceneNow(scene));
        frames(3);
    }

    // Checks the tappable buttons first, then every drawn text against its box. The view's name is
    // traced, so a failure deep in a chain of taps tells which panel it belongs to.
    void expectLaidOut(const std::string& view) {
        SCOPED_TRACE(view);
        const std::vector<engine::Button*> usable = testing_support::wholeTappableButtons(*runtime);
        for (const engine::Button* b : usable) {
            const engine::Rect r = engine::rectOnCanvas(b->object());
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= 1920 && r.y + r.height <= 1080)
                << b->object().name() << " runs off the canvas";
        }
        EXPECT_FALSE(usable.empty()) << "nothing to tap";
        testing_support::expectApart(usable);
        for (engine::SceneObject* o : engine::uiDrawOrder(*runtime)) {
            const auto* t = o->get<engine::Text>();
            if (!t || t->text.empty()) continue;
            // The size is measured from the text as it stands now, so long balances and messages
            // count with their current wording.
            const glm::ivec2 size = fonts.measure(t->text, t->fontSize);
            const engine::Rect r = engine::rectOnCanvas(*o);
            // Width has to fit the text's own box, whatever it sits on; the 2 pixels allow for
            // rounding in the measured size.
            EXPECT_LE(static_cast<float>(size.x), r.width + 2.0f)
                << o->name() << " \"" << t->text << "\" is wider than its box";
            // A label's line may be taller than its own strip, as long as the face it sits
            // on holds it.
            const engine::SceneObject* parent = o->transform().parent();
            // Takes the larger of the label's own height and its parent's, if the parent has a
            // rectangle. A 30 high label on a 90 high button may thus hold a line of up to 92 with
            // the slack.
            const float room = std::max(r.height, parent && parent->get<engine::UiRect>()
                                                      ? engine::rectOnCanvas(*parent).height
                                                      : 0.0f);
            EXPECT_LE(static_cast<float>(size.y), room + 2.0f)
                << o->name() << " \"" << t->text << "\" is taller than its box";
        }
    }
    // A frame follows each tap, so a control that one tap reveals is there for the next. The extra
    // frame at the end lets the last change settle before the view is judged.
    void tapAll(std::initializer_list<const char*> targets) {
        for (const char* t : targets) {
            tap(t);
            frames(1);
        }
        frames(1);
    }

    engine::TextRasterizer fonts;
};

TEST_F(PanelsLayoutTest, TheMenusPanels) {
    load("MainMenu");
    expectLaidOut("first-run play panel");
    tapAll({"VeryStartPlay()"});
    expectLaidOut("settings with the walkthrough");
    // Both keys are stored before the reload so that the menu opens on its main panel and not on
    // the first-run one.
    prefs.setInt(game::keys::gameDemoCheck, 1);
    prefs.setInt(game::keys::SteeringChosen, 1);
    load("MainMenu");
    expectLaidOut("main panel");
    tapAll({"SettingPanelShow()"});
    expectLaidOut("settings");
    tapAll({"closeSettingPanel()", "openprofile", "OkBtn"});
    expectLaidOut("profile with its message");
    tapAll({"closeprofile", "exit()"});
    expectLaidOut("exit");
    tapAll({"openadspanel"});
    expectLaidOut("more games");
    tapAll({"adsbtnClicked(\"closeadspanel\")", "No()", "showWatchVideoPanel()"});
    expectLaidOut("rewards");
}

TEST_F(PanelsLayoutTest, TheGarageAndTheLevelScreens) {
    prefs.setInt(game::keys::TotalEarning, 99999);  // the widest balance a player reaches
    load("Garage");
    expectLaidOut("first-run garage");
    prefs.setInt(game::keys::gameDemoCheck, 1);
    prefs.setInt(game::keys::SteeringChosen, 1);
    load("Garage");
    expectLaidOut("garage");
    // Lowered only after the wide balance was judged. The second vehicle costs 1500, so with 100
    // the Buy tap raises the message, which the next step needs in order to tap it away.
    prefs.setInt(game::keys::TotalEarning, 100);
    tapAll({"RightFun()", "Buy()"});
    expectLaidOut("garage, not enough cash");
    tapAll({"inSufficientCashCancel()", "showMoreGames()"});
    expectLaidOut("garage, more games");

    load("LevelSelection");
    expectLaidOut("modes");
    tapAll({"upcoming"});
    expectLaidOut("upcoming");
    tapAll({"levelbackButton()", "modeSelectionPanel(4)"});
    expectLaidOut("a mode to come");
    tapAll({"levelbackButton()", "modeSelectionPanel(2)", "modeselectiondescnext(\"mode2f\")"});
    expectLaidOut("mode 2 levels");
    tapAll({"levelbackButton()", "modeSelectionPanel(1)", "modeselectiondescnext(\"mode1f\")"});
    expectLaidOut("mode 1 levels");
    tapAll({"level_selected(7)"});
    expectLaidOut("locked level offer");
    tapAll({"showWatchVideoPanel()"});
    expectLaidOut("video");
}

// Runs the same panels for a normal and a guided level; the pause and settings part belongs to the
// normal run alone.
TEST_F(PanelsLayoutTest, TheLevelsPanels) {
    const struct {
        const char* view;
        bool demo;
    } runs[] = {{"level", false}, {"guided level", true}};
    prefs.setInt(game::keys::TotalEarning, 99999);
    for (const auto& run : runs) {
        SCOPED_TRACE(run.view);
        open(1, 1, run.demo);
        runFor(kUntilHandover);
        expectLaidOut("in play");
        if (!run.demo) {
            tapAll({"Pause()"});
            expectLaidOut("pause");
            tapAll({"settingsfrompause"});
            expectLaidOut("settings");
            // Settings and pause are both closed again, so the level is running when it is made to
            // fail.
            tapAll({"settingONoff(\"settingsoff\")", "Resume()"});
        }
        // The end is called directly, so the panel appears without playing the level through.
        gm().levelFailed();
        frames(2);
        expectLaidOut("fail");
        // Opens the level afresh, because the run before it has already ended in failure and
        // completion is to be judged from a clean start.
        open(1, 1, run.demo);
        gm().LevelComplete();
        frames(2);
        expectLaidOut("complete");
    }
}

}  // namespace
