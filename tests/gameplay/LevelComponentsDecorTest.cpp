// Decor chosen by level and mode, and the career environment object.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelComponentsFixture.h"
#include "gameplay/level/EnvironmentLevelSettings.h"
#include "gameplay/level/new_env_selection.h"
#include "store/Keys.h"
#include "store/Progress.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using level_testing::destroyed;
using level_testing::shownAndKept;

// Everything starts hidden, so "shown" can only come from the component.
struct Decor {
    // Element i refers to the same object as the component's Mountain[i], and stays available for
    // asking whether that object was destroyed.
    std::array<Ref<SceneObject>, 4> sets;
    Ref<SceneObject> others;
};

class DecorTest : public level_testing::LevelFixture {
protected:
    // Fills the component before the single frame in which it makes its choice, so mode and level
    // keys must be set before this call. Objects from earlier calls are not removed here, which is
    // why callers check the returned references and do not look objects up by name.
    Decor startDecor(bool shown = false) {
        Decor decor;
        SceneObject& holder = make("Env");
        auto& selection = holder.add<game::new_env_selection>();
        for (int i = 0; i < 4; ++i) {
            decor.sets[static_cast<std::size_t>(i)] =
                make("Mountain" + std::to_string(i), shown).ref();
            selection.Mountain.push_back(decor.sets[static_cast<std::size_t>(i)]);
        }
        decor.others = make("allOtherLvls", shown).ref();
        selection.allOtherLvls = decor.others;
        frames(1);
        return decor;
    }

    // With a value, that set must be shown and the other three destroyed. Without one, all four
    // must survive hidden, which holds only for decor started with shown = false.
    static void expectRetained(const Decor& decor, std::optional<int> kept) {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE("set " + std::to_string(i));
            const auto& set = decor.sets[static_cast<std::size_t>(i)];
            if (!kept) {
                EXPECT_FALSE(destroyed(set));
                EXPECT_FALSE(set->activeSelf()) << "left as the scene had it";
            } else if (i == *kept) {
                EXPECT_TRUE(shownAndKept(set));
            } else {
                EXPECT_TRUE(destroyed(set));
            }
        }
    }

    // A member, since the kept set goes only when the scene does, after the test body.
    std::vector<std::string> destroyOrder;
};

struct LevelRow {
    int level;
    // Index of the set that survives; nullopt means that the component touches none of them.
    std::optional<int> kept;
};

// Neighbouring rows pin the edges of the ranges: 9 keeps set 0 and 10 keeps set 1. The set does
// not simply rise with the level, as 20 and 60 return to set 0. Negative levels count like level
// 0, and from 100 on nothing is chosen.
const LevelRow kLevels[] = {
    {-3, 0},
    {0, 0},
    {9, 0},
    {10, 1},
    {19, 1},
    {20, 0},
    {29, 0},
    {30, 2},
    {35, 2},
    {45, 1},
    {50, 2},
    {59, 2},
    {60, 0},
    {62, 0},
    {63, 1},
    {65, 1},
    {66, 2},
    {68, 2},
    {69, 3},
    {98, 3},
    {99, 0},
    {100, std::nullopt},
    {120, std::nullopt},
};

TEST_F(DecorTest, CareerAndChallengeKeepTheSetOfTheirOwnLevelKey) {
    for (const int gameMode : {game::mode::Career, game::mode::Challenge}) {
        const auto own = game::currentLevelKey(gameMode);
        const auto other =
            gameMode == game::mode::Career ? game::keys::CurrentLvlTimer : game::keys::CurrentLvl;
        for (const LevelRow& row : kLevels) {
            SCOPED_TRACE("mode " + std::to_string(gameMode) + ", level " +
                         std::to_string(row.level));
            game::MenuManager::singleModeIntValue = gameMode;
            prefs.setInt(own, row.level);
            // The other mode's key points elsewhere, so reading the wrong key shows.
            prefs.setInt(other, row.kept == 3 ? 0 : 75);
            const Decor decor = startDecor();
            EXPECT_TRUE(shownAndKept(decor.others));
            expectRetained(decor, row.kept);
        }
    }
}

TEST_F(DecorTest, BusStuntKeepsSetOneAtAnyLevel) {
    game::MenuManager::singleModeIntValue = game::mode::BusStunt;
    // By the career table these levels would keep set 0, set 2, set 3 and none, so set 1 can only
    // come from the mode.
    for (const int level : {0, 35, 75, 120}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // All three keys hold the same level, so the result cannot depend on which of them is
        // read.
        prefs.setInt(game::keys::CurrentLvl, level);
        prefs.setInt(game::keys::CurrentLvlTimer, level);
        prefs.setInt(game::keys::CurrentLvlBusStunt, level);
        const Decor decor = startDecor();
        EXPECT_TRUE(shownAndKept(decor.others));
        expectRetained(decor, 1);
    }
}

TEST_F(DecorTest, OtherModesLeaveTheSceneAsItIs) {
    // Level 35 would keep set 2 in career or challenge, so untouched decor must be due to the
    // mode.
    prefs.setInt(game::keys::CurrentLvl, 35);
    prefs.setInt(game::keys::CurrentLvlTimer, 35);
    for (const int gameMode :
         {game::mode::None, game::mode::Free, game::mode::Parking, game::mode::AiRace}) {
        SCOPED_TRACE("mode " + std::to_string(gameMode));
        game::MenuManager::singleModeIntValue = gameMode;
        // Starting hidden catches a component that shows something, starting shown one that hides
        // something.
        for (const bool shown : {false, true}) {
            const Decor decor = startDecor(shown);
            EXPECT_EQ(decor.others->activeSelf(), shown);
            for (const auto& set : decor.sets) {
                EXPECT_FALSE(destroyed(set));
                EXPECT_EQ(set->activeSelf(), shown);
            }
        }
    }
}

// Notes the order in which the decor sets go.
struct DestroyRecorder : engine::Component {
    // Must be set before the object goes, since onDestroy uses it unchecked, and the vector has to
    // outlive the object.
    std::vector<std::string>* order = nullptr;
    void onDestroy() override { order->push_back(object().name()); }
};

TEST_F(DecorTest, DestroysTheOthersInAscendingOrder) {
    game::MenuManager::singleModeIntValue = game::mode::Career;
    prefs.setInt(game::keys::CurrentLvl, 35);
    auto& selection = make("Env").add<game::new_env_selection>();
    // Sized first, so that the sets can be put in by index while they are made backwards.
    selection.Mountain.resize(4);
    // Made last to first, so scene order cannot pass for element order.
    for (int i = 3; i >= 0; --i) {
        SceneObject& set = make("Mountain" + std::to_string(i));
        set.add<DestroyRecorder>().order = &destroyOrder;
        selection.Mountain[static_cast<std::size_t>(i)] = set.ref();
    }
    // destroyed() already counts a pending object as gone, but the recorder needs onDestroy to
    // have run, hence the second frame.
    frames(2);
    // Level 35 keeps set 2, so Mountain2 is absent at this point.
    EXPECT_EQ(destroyOrder, (std::vector<std::string>{"Mountain0", "Mountain1", "Mountain3"}));
}

TEST_F(DecorTest, MissingSetsAndSharedDecorAreSkipped) {
    game::MenuManager::singleModeIntValue = game::mode::Career;
    prefs.setInt(game::keys::CurrentLvl, 75);  // set 3, which the list lacks
    auto& selection = make("Env").add<game::new_env_selection>();
    const Ref<SceneObject> first = make("Mountain0").ref();
    // allOtherLvls stays unset as well. The wanted index 3 lies past the end and slot 1 is null,
    // yet Mountain0 is still not the chosen set and has to go.
    selection.Mountain = {first, nullptr};
    frames(2);
    EXPECT_TRUE(destroyed(first));
}

class CareerEnvironmentTest : public level_testing::LevelFixture {};

TEST_F(CareerEnvironmentTest, ShowsOnlyTheCurrentCareerLevelWhateverTheMode) {
    struct Row {
        int gameMode;
        int level;
        int shown;  // -1: none
    };
    // With four elements, levels 4 and -1 fall just outside either end of the list and must hide
    // everything.
    const Row rows[] = {
        {game::mode::Career, 2, 2},  {game::mode::Challenge, 0, 0}, {game::mode::BusStunt, 3, 3},
        {game::mode::Career, 4, -1}, {game::mode::Career, -1, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("mode " + std::to_string(row.gameMode) + ", level " +
                     std::to_string(row.level));
        game::MenuManager::singleModeIntValue = row.gameMode;
        prefs.setInt(game::keys::CurrentLvl, row.level);
        // No row expects element 1, so a component reading either of these keys would show Env1
        // and fail.
        prefs.setInt(game::keys::CurrentLvlTimer, 1);
        prefs.setInt(game::keys::CurrentLvlBusStunt, 1);
        auto& settings = make("Environment").add<game::EnvironmentLevelSettings>();
        for (int i = 0; i < 4; ++i) {
            // Even elements start shown and odd ones hidden, so both directions are needed: for
            // level 3, Env0 and Env2 must go dark and Env3 must light up.
            settings.environmentlvl.push_back(make("Env" + std::to_string(i), i % 2 == 0).ref());
        }
        frames(1);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(settings.environmentlvl[static_cast<std::size_t>(i)]->activeSelf(),
                      i == row.shown)
                << "element " << i;
        }
    }
}

}  // namespace
