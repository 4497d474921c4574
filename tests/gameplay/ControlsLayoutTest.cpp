// The on-screen controls' sides: laid out for pedals on the right, mirrored while the layout
// key reads 1, with the arrow pair keeping its order, and back again at once.
#include <string>

#include <gtest/gtest.h>

#include "gameplay/ControlsLayout.h"
#include "platform/ui/UiRect.h"
#include "store/Keys.h"
#include "support/RuntimeFixture.h"

namespace {

class ControlsLayoutTest : public testing_support::RuntimeFixture {
protected:
    engine::UiRect& control(const std::string& name, glm::vec2 at) {
        auto& rect = make(name, true, group).add<engine::UiRect>();
        rect.position = at;
        return rect;
    }
    engine::SceneObject* group = &make("controls");
};

TEST_F(ControlsLayoutTest, TheLayoutKeyMirrorsTheControls) {
    auto& layout = group->add<game::ControlsLayout>();
    layout.sideKey = game::keys::LeftHanded;
    engine::UiRect& gas = control("gas", {820, -40});
    engine::UiRect& nitro = control("nitro", {800, 160});
    engine::UiRect& wheel = control("wheel", {-700, 0});
    engine::UiRect& left = control("left", {-820, -40});
    engine::UiRect& right = control("right", {-580, -40});
    layout.add(gas);
    layout.add(nitro);
    layout.add(wheel);
    layout.addPair(left, right);

    struct Case {
        int stored;  // -1: absent
        bool mirrored;
    };
    const Case cases[] = {{-1, false}, {1, true}, {0, false}, {2, false}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        if (c.stored >= 0) prefs.setInt(game::keys::LeftHanded, c.stored);
        frames(1);
        const float side = c.mirrored ? -1.0f : 1.0f;
        EXPECT_EQ(layout.mirrored(), c.mirrored);
        EXPECT_EQ(gas.position, glm::vec2(820 * side, -40));
        EXPECT_EQ(nitro.position, glm::vec2(800 * side, 160));
        EXPECT_EQ(wheel.position, glm::vec2(-700 * side, 0));
        // The arrows swap sides but "<" stays left of ">".
        EXPECT_LT(left.position.x, right.position.x);
        EXPECT_EQ(left.position, c.mirrored ? glm::vec2(580, -40) : glm::vec2(-820, -40));
        EXPECT_EQ(right.position, c.mirrored ? glm::vec2(820, -40) : glm::vec2(-580, -40));
    }
}

// Each front-end reads its own key: the main flow's left-handed switch leaves a layout that
// follows the garage flow's pedal side alone.
TEST_F(ControlsLayoutTest, EachLayoutFollowsOnlyItsOwnKey) {
    auto& layout = group->add<game::ControlsLayout>();
    layout.sideKey = game::keys::sidecontrol;
    engine::UiRect& gas = control("gas", {820, -30});
    layout.add(gas);
    prefs.setInt(game::keys::LeftHanded, 1);
    frames(1);
    EXPECT_EQ(gas.position.x, 820.0f);
    prefs.setInt(game::keys::sidecontrol, 1);
    frames(1);
    EXPECT_EQ(gas.position.x, -820.0f);
}

}  // namespace
