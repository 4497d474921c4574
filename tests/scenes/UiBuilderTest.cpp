// The UI builder's rows and grids put items where the panels had them by hand, and a button
// bound to a call carries that call's text and runs that call: tapped, it clicks unless the
// handler plays its own click, and the steps that go with the operation run in their order.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/render/RenderQuality.h"
#include "platform/ui/Button.h"
#include "scenes/SceneBuilder.h"
#include "support/RuntimeFixture.h"

namespace {

using game::ButtonCall;
using game::Placement;
using game::UiBuilder;

// Items are spread evenly about the centre. Four in a row 360 apart start at -1.5 * 360 = -540 and
// end at 540. In a grid the first row is the highest: four rows 180 apart around -20 run from -20
// + 270 = 250 down to -20 - 270 = -290.
TEST(UiBuilderPlacement, RowsAndGridsPutItemsWhereThePanelsHadThem) {
    struct Case {
        const char* what;
        Placement placement;
        int index;
        glm::vec2 at;
    };
    // Seven items in four columns leave three for the second row. Centred, they stand at -300, 0
    // and 300 instead of starting under the first column at -450. The two rows lie at 35 + 95 =
    // 130 and 35 - 95 = -60.
    Placement centred = UiBuilder::grid({0, 35}, {300, 190}, 4, 7);
    centred.centreLastRow = true;
    const Case cases[] = {
        {"the main menu's first row button", UiBuilder::row({0, -160}, 360, 4), 0, {-540, -160}},
        {"its last", UiBuilder::row({0, -160}, 360, 4), 3, {540, -160}},
        {"the middle of an odd row", UiBuilder::row({480, -250}, 260, 3), 1, {480, -250}},
        {"a level grid's first", UiBuilder::grid({0, -20}, {300, 180}, 5, 20), 0, {-600, 250}},
        {"a level grid's last", UiBuilder::grid({0, -20}, {300, 180}, 5, 20), 19, {600, -290}},
        {"a short last row starts at the left",
         UiBuilder::grid({0, -20}, {300, 180}, 5, 19),
         15,
         {-600, -290}},
        {"a centred short row", centred, 4, {-300, -60}},
        {"a full first row above it", centred, 3, {450, 130}},
        {"one column", Placement{{0, -45}, {0, 130}, 1, 4}, 3, {0, -240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(c.placement[c.index].x, c.at.x);
        EXPECT_FLOAT_EQ(c.placement[c.index].y, c.at.y);
    }
}

// A stand-in for a scene's manager: what each operation was asked to do, in order.
struct Panel : engine::Behaviour<Panel> {
    // Every operation appends its name and argument here, so one list shows what ran, with what,
    // and in which order.
    std::vector<std::string> done;
    void playGame() { done.emplace_back("playGame"); }
    void select_level(int level) { done.push_back("select_level " + std::to_string(level)); }
    void all_links(const std::string& link) { done.push_back("all_links " + link); }
    void setGraphicsQuality(engine::RenderQuality quality) {
        done.push_back("quality " + std::string(engine::nameOf(quality)));
    }
    // Logs the name of the button that arrived, or "nothing" for an empty reference, so a field
    // read too early would show in the log.
    void respawn(engine::Ref<engine::Button> button) {
        done.push_back(button ? "respawn " + button->object().name() : "respawn nothing");
    }
    // Bound by name as a field. It is still null when the call is declared and must be read at the
    // tap.
    engine::Button* respawnButton = nullptr;
    // The names a button can be bound to. A name missing from this list makes callNamed throw,
    // even if the method exists.
    static constexpr auto operations =
        engine::operations(engine::operation("playGame", &Panel::playGame),
                           engine::operation("select_level", &Panel::select_level),
                           engine::operation("all_links", &Panel::all_links),
                           engine::operation("setGraphicsQuality", &Panel::setGraphicsQuality),
                           engine::operation("respawn", &Panel::respawn));
};

class UiBuilderButtons : public testing_support::RuntimeFixture {
protected:
    // The builder member is already initialised when this body runs, so the canvas can be made
    // here.
    UiBuilderButtons() {
        engine::Scene::BuildScope scope(scene());
        panel = &make("manager").add<Panel>();
        canvas = &ui.canvas("Canvas");
    }
    // The name is passed twice, the first time as the object's name, which the respawn case reads
    // back. The call is moved in, so a ButtonCall serves one button.
    engine::Button& button(const std::string& name, ButtonCall call) {
        engine::Scene::BuildScope scope(scene());
        return ui.button(*canvas, name, std::move(call), name, {0, 0}, {1, 1, 1, 1});
    }
    // Null as long as no click source has been made, which the last test uses to tell whether a
    // button asked for one.
    engine::AudioSource* click() {
        engine::SceneObject* o = scene().find("uiclick");
        return o ? o->get<engine::AudioSource>() : nullptr;
    }

    UiBuilder ui{scene()};
    Panel* panel = nullptr;
    engine::SceneObject* canvas = nullptr;
};

// The binding is the call as text: strings and quality levels in quotes, numbers bare, and a field
// by its name and not its value.
TEST_F(UiBuilderButtons, TheBindingNamesTheOperationTheTapRuns) {
    struct Case {
        ButtonCall call;
        const char* binding;
        const char* done;
    };
    Panel& p = *panel;
    // Not const, because each call is moved into its button. The respawn case is the sixth, so its
    // button is named b5.
    Case cases[] = {
        {game::call<"playGame">(p), "playGame()", "playGame"},
        {game::call<"select_level">(p, 4), "select_level(4)", "select_level 4"},
        {game::call<"all_links">(p, "https://a.example"), "all_links(\"https://a.example\")",
         "all_links https://a.example"},
        {game::call<"setGraphicsQuality">(p, engine::RenderQuality::High),
         "setGraphicsQuality(\"high\")", "quality high"},
        {game::callNamed(p, "select_level", 7), "select_level(7)", "select_level 7"},
        {game::call<"respawn">(p, game::field("respawnButton", p.respawnButton)),
         "respawn(respawnButton)", "respawn b5"},
    };
    int made = 0;
    for (Case& c : cases) {
        SCOPED_TRACE(c.binding);
        engine::Button& b = button("b" + std::to_string(made++), std::move(c.call));
        // The field is filled after the call was declared, as a scene fills it.
        p.respawnButton = &b;
        EXPECT_EQ(b.binding, c.binding);
        // Emptied so that each case is compared with its own entry alone.
        p.done.clear();
        ASSERT_TRUE(b.click());
        EXPECT_EQ(p.done, std::vector<std::string>{c.done});
    }
}

TEST_F(UiBuilderButtons, ANameTheComponentDoesNotListIsRefusedWhenTheSceneIsBuilt) {
    // The exception comes from making the call, before any button exists, so a wrong name fails
    // while the scene is being built and not at a tap.
    EXPECT_THROW(game::callNamed(*panel, "edit_profile"), std::logic_error);
    // Listed, but not with these arguments.
    EXPECT_THROW(game::callNamed(*panel, "select_level"), std::logic_error);
    // Too many arguments are refused just like too few: playGame takes none.
    EXPECT_THROW(game::callNamed(*panel, "playGame", 3), std::logic_error);
}

TEST_F(UiBuilderButtons, StepsThatGoWithTheOperationRunInTheirOrder) {
    Panel& p = *panel;
    // Captured by reference, so the condition is asked anew at every tap and the same button works
    // once this turns true.
    bool open = false;
    engine::Button& b = button("b", game::call<"select_level">(p, 2)
                                        .first([&p] { p.done.emplace_back("first"); })
                                        .then([&p] { p.done.emplace_back("then"); })
                                        .onlyIf([&open] { return open; }));
    // The tap itself still succeeds. The condition holds back the operation together with the
    // steps before and after it.
    ASSERT_TRUE(b.click());
    EXPECT_TRUE(p.done.empty()) << "a closed level runs nothing";
    open = true;
    ASSERT_TRUE(b.click());
    EXPECT_EQ(p.done, (std::vector<std::string>{"first", "select_level 2", "then"}));
}

TEST_F(UiBuilderButtons, ATapClicksUnlessTheHandlerPlaysItsOwn) {
    engine::Button& own = button("own", game::call<"playGame">(*panel).ownClick());
    // Has to be checked before the plain button is made, since that one brings the click source
    // into the scene.
    EXPECT_EQ(click(), nullptr) << "no click source for buttons that bring their own";
    ASSERT_TRUE(own.click());
    EXPECT_EQ(panel->done.size(), 1u);

    engine::Button& plain = button("plain", game::call<"playGame">(*panel));
    ASSERT_NE(click(), nullptr);
    // One frame runs first to show that the source does not start by itself; only the tap may play
    // it.
    frames(1);
    EXPECT_FALSE(click()->isPlaying());
    ASSERT_TRUE(plain.click());
    EXPECT_TRUE(click()->isPlaying());
    // Both buttons call the same panel, so this is the second entry beside the first button's.
    EXPECT_EQ(panel->done.size(), 2u);
}

}  // namespace
