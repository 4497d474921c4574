// The race against rival cars on the shipped race levels, through the real gameplay scene and
// the real binary: the rivals' cars and drivers, falls and respawns, the finish rule, the
// read-outs and the headless report.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>
#include <glm/glm.hpp>

#include "content/ContentFixture.h"
#include "content/DriveSupport.h"
#include "gameplay/GameManager.h"
#include "gameplay/NosHolder.h"
#include "gameplay/PlayerCar.h"
#include "gameplay/race/MultiPlayerAICarsCode.h"
#include "gameplay/race/RaceOpponent.h"
#include "gameplay/race/RaceStandings.h"
#include "gameplay/race/RacingDriver.h"
#include "gameplay/race/RouteProgress.h"
#include "menu/MenuManager.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/input/InputState.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ControllerSettings.h"
#include "platform/vehicle/MobileCarInput.h"
#include "store/Progress.h"
#include "support/Skyway.h"

namespace {

using game::GameManager;
using game::RaceStandings;
using testing_support::placeCar;

class RaceSceneTest : public testing_support::ContentFixture {
protected:
    RaceSceneTest() : ContentFixture(testing_support::gamePlayScenes()) {
        engine::ControllerSettings::Instance().reset();
        GameManager::winbool = GameManager::failbool = false;
    }
    void startRace(int number) {
        game::MenuManager::singleModeIntValue = game::mode::AiRace;
        prefs.setInt(game::currentLevelKey(game::mode::AiRace), number - 1);
        ASSERT_TRUE(runtime->loadSceneNow("GamePlay"));
        frames(2);
        ASSERT_NE(GameManager::instance, nullptr);
        ASSERT_TRUE(gm().raceStandings);
        level = load("All Levels/Race/Level" + std::to_string(number));
        ASSERT_TRUE(level);
    }
    GameManager& gm() { return *GameManager::instance; }
    RaceStandings& standings() { return *gm().raceStandings; }
    std::vector<engine::SceneObject*> rivals() {
        std::vector<engine::SceneObject*> out;
        for (auto* code : scene().findComponents<game::MultiPlayerAICarsCode>())
            out.push_back(&code->object());
        return out;
    }
    float progressOf(const engine::SceneObject& car) { return standings().entryOf(car)->progress; }
    glm::vec3 finishLine() {
        const auto* line = gm().gameplaylevelobjshide3->transform().find("finishlinetrig");
        return line->transform().position() + glm::vec3(0.0f, 0.8f, 0.0f);
    }

    std::shared_ptr<const engine::DataTemplate> level;
};

// The rivals are real cars of the car files beside the player's, part of the level, each with
// its driver and its finish rule, and none of what makes a car the player's.
TEST_F(RaceSceneTest, RivalsDriveCarsOfTheirOwnFromTheGrid) {
    startRace(1);
    const auto cars = rivals();
    ASSERT_EQ(cars.size(), 2u);
    EXPECT_EQ(standings().entries().size(), 3u);
    ASSERT_NE(game::PlayerCar::instance, nullptr);
    EXPECT_EQ(&game::PlayerCar::instance->object(), gm().playerCarfff.get());
    EXPECT_NE(gm().playerCarfff->get<engine::MobileCarInput>(), nullptr);
    for (engine::SceneObject* rival : cars) {
        SCOPED_TRACE(rival->name());
        EXPECT_NE(rival->get<engine::CarController>(), nullptr);
        EXPECT_NE(rival->get<engine::Autopilot>(), nullptr);
        EXPECT_NE(rival->get<game::RacingDriver>(), nullptr);
        EXPECT_EQ(rival->get<game::PlayerCar>(), nullptr);
        EXPECT_EQ(rival->get<game::NosHolder>(), nullptr);
        EXPECT_EQ(rival->get<engine::MobileCarInput>(), nullptr);
        EXPECT_EQ(rival->transform().parent(), gm().gameplaylevelobjshide3.get());
    }
    // The rivals leave the grid on their own; the player's car waits for its driver.
    const float playerFrom = progressOf(*gm().playerCarfff);
    runFor(5.0);
    for (engine::SceneObject* rival : cars)
        EXPECT_GT(progressOf(*rival), 30.0f) << rival->name();
    EXPECT_LT(progressOf(*gm().playerCarfff) - playerFrom, 3.0f);
    EXPECT_GT(standings().playerPosition(), 1);
}

// Two rivals over the line together lose the race once: one failure sequence, one fail
// panel, at normal speed, and nothing more when the rivals' delayed calls would be due.
TEST_F(RaceSceneTest, ALostRaceFailsOnceWhoeverCrossesAfter) {
    startRace(1);
    for (engine::SceneObject* rival : rivals())
        placeCar(*rival, finishLine());
    runFor(8.0);
    EXPECT_EQ(captured->count("check ai for ai car"), 1);
    EXPECT_EQ(captured->count("when timer ooout in update failbool check"), 1);
    EXPECT_TRUE(gm().gamePlayPanels[5]->activeSelf());
    EXPECT_FALSE(gm().losebarpanel->activeSelf());
    EXPECT_FALSE(GameManager::failbool);
    EXPECT_FLOAT_EQ(runtime->clock().timeScale(), 1.0f);
    EXPECT_EQ(gm().failReasonText->text, game::PlayerCar::kBeaten);
    ASSERT_NE(standings().winner(), nullptr);
    EXPECT_FALSE(standings().winner()->player);
}

// The player over the line first wins; a rival that crosses after it changes nothing.
TEST_F(RaceSceneTest, ThePlayerFirstOverTheLineWins) {
    startRace(1);
    placeCar(*gm().playerCarfff, finishLine());
    frames(3);
    placeCar(*rivals().front(), finishLine());
    runFor(9.0);
    EXPECT_EQ(captured->count("check ai for ai car"), 0);
    EXPECT_TRUE(gm().gamePlayPanels[4]->activeSelf());
    EXPECT_FALSE(gm().gamePlayPanels[5]->activeSelf());
    ASSERT_NE(standings().winner(), nullptr);
    EXPECT_TRUE(standings().winner()->player);
    EXPECT_EQ(prefs.getInt("LevelCompleteMultiPlayer"), 1);
}

// Off the track, a rival is put back after a moment and races on; so is the player, at the
// race's start point, with a life less, as in the career.
TEST_F(RaceSceneTest, FallenCarsComeBackOnTheTrack) {
    startRace(1);
    runFor(1.0);
    engine::SceneObject& rival = *rivals().front();
    const glm::vec3 slot = rival.transform().position();
    placeCar(rival, slot + glm::vec3(30.0f, 0.0f, 0.0f));
    placeCar(*gm().playerCarfff, gm().playerCarfff->transform().position() + glm::vec3(-30, 0, 0));
    runFor(4.0);  // about two seconds' fall to the fall volume, then the rival's delay
    EXPECT_EQ(rival.get<game::RacingDriver>()->falls(), 1);
    EXPECT_GT(rival.transform().position().y, 20.0f) << "back on the deck";
    EXPECT_LT(std::abs(rival.transform().position().x), 7.0f);
    EXPECT_EQ(game::PlayerCar::counterCheck, game::PlayerCar::kStartLives - 1);
    const glm::vec3 start = gm().racepos[0]->transform().position();
    EXPECT_LT(glm::distance(gm().playerCarfff->transform().position(), start), 3.0f);
    EXPECT_FALSE(gm().gamePlayPanels[5]->activeSelf());
    const float before = progressOf(rival);
    runFor(3.0);
    EXPECT_GT(progressOf(rival), before + 10.0f) << "the rival races on";
}

// A rival left on its roof is put back on its wheels at its last checkpoint and races on.
TEST_F(RaceSceneTest, ARivalOnItsRoofIsPutBack) {
    startRace(1);
    runFor(1.5);
    engine::SceneObject& rival = *rivals().front();
    placeCar(rival, rival.transform().position() + glm::vec3(0.0f, 1.5f, 0.0f));
    rival.transform().setEulerAngles({0.0f, 0.0f, 180.0f});
    runFor(7.0);
    const auto& driver = *rival.get<game::RacingDriver>();
    EXPECT_EQ(driver.rescues(), 1);
    EXPECT_EQ(driver.falls(), 0);
    EXPECT_GT(rival.transform().up().y, 0.9f);
    const float before = progressOf(rival);
    runFor(3.0);
    EXPECT_GT(progressOf(rival), before + 10.0f) << "the rival races on";
}

// Cars collide as cars: the player driving into a rival standing in its way shoves it along
// instead of passing through it.
TEST_F(RaceSceneTest, ThePlayerAndTheRivalsCollide) {
    startRace(1);
    runFor(1.0);  // the rivals have moved off; stop them where they are
    for (engine::SceneObject* r : rivals()) {
        r->get<game::RacingDriver>()->setEnabled(false);
        r->get<engine::Autopilot>()->setEnabled(false);
    }
    engine::SceneObject& player = *gm().playerCarfff;
    engine::SceneObject& rival = *rivals().front();
    const glm::vec3 inTheWay = player.transform().position() + glm::vec3(0.0f, 0.0f, 9.0f);
    placeCar(rival, inTheWay);
    runFor(0.5);
    holdKey(engine::Key::Up, 3.0);
    EXPECT_GT(rival.transform().position().z, inTheWay.z + 1.0f) << "the rival was pushed";
    EXPECT_LT(player.transform().position().z, rival.transform().position().z);
}

// The read-outs show the player's place among the cars and the gap to the car ahead, or the
// lead once the player is in front; only in a race.
TEST_F(RaceSceneTest, TheReadoutsFollowThePlayersPlace) {
    startRace(1);
    ASSERT_TRUE(gm().racehud->activeInHierarchy());
    runFor(3.0);
    const auto* position = scene().find("racepositiontxt", true)->get<engine::Text>();
    const auto* gap = scene().find("racegaptxt", true)->get<engine::Text>();
    EXPECT_EQ(position->text, RaceStandings::ordinal(standings().playerPosition()) + " / 3");
    EXPECT_EQ(gap->text.rfind("BEHIND ", 0), 0u) << gap->text;
    EXPECT_EQ(scene().find("levelcaption", true)->get<engine::Text>()->text, "RACE");

    // Well ahead of the rivals on the route, short of the line.
    const auto& route = level->route();
    placeCar(*gm().playerCarfff, route[route.size() - 4] + glm::vec3(0.0f, 0.8f, 0.0f));
    runFor(0.5);
    EXPECT_EQ(position->text, "1st / 3");
    EXPECT_EQ(gap->text.rfind("AHEAD ", 0), 0u) << gap->text;

    game::MenuManager::singleModeIntValue = game::mode::Career;
    ASSERT_TRUE(runtime->loadSceneNow("GamePlay"));
    frames(2);
    EXPECT_FALSE(GameManager::instance->racehud->activeInHierarchy());
    EXPECT_EQ(runtime->activeScene().find("levelcaption", true)->get<engine::Text>()->text,
              "LEVEL");
}

// Distance along a route that bends back beside itself: a car on the way out is not taken
// for one on the way back.
TEST(RouteProgressTest, MeasuresAlongTheRouteFromWhereTheCarWas) {
    const game::RouteProgress route(
        {{0, 0, 0}, {0, 0, 100}, {20, 0, 100}, {20, 0, 0}});  // out, across, back
    EXPECT_FLOAT_EQ(route.length(), 220.0f);
    const struct {
        glm::vec3 at;
        std::size_t hint;
        float metres;
    } cases[] = {
        {{1, 5, 40}, 0, 40.0f},     // on the way out, off the line and above it
        {{10, 0, 101}, 0, 110.0f},  // across the top
        {{19, 0, 40}, 2, 180.0f},   // on the way back
        {{0, 0, -5}, 0, 0.0f},      // behind the start
    };
    for (const auto& c : cases) {
        std::size_t leg = c.hint;
        EXPECT_NEAR(route.distanceOf(c.at, leg), c.metres, 1e-3f) << c.at.x << " " << c.at.z;
    }
}

std::string raceRun(int number, const std::string& extra = "") {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("skyway-race-" + std::to_string(::getpid()) + "-" + std::to_string(number));
    const auto run =
        testing_support::skyway("--headless --data-dir " + dir.string() + " --mode 6 --level " +
                                std::to_string(number) + " --autopilot " + extra);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(run.status, 0) << run.out;
    return run.out;
}

int linesWith(const std::string& out, const std::string& text) {
    int n = 0;
    for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1))
        ++n;
    return n;
}

// The real game driving the player on the autopilot: the first race it wins against slow
// rivals, a late race it loses to a fast one; each prints the finishes, the winner and one
// result.
TEST(RaceHeadlessTest, TheFirstRaceIsWonAndALateOneLost) {
    const struct {
        int race;
        const char* finished;
        const char* winner;
        const char* result;
    } runs[] = {{1, "race: You finished 1st at ", "race: winner You\n", "result: win"},
                {9, "race: Rival1 finished 1st at ", "race: winner Rival1\n", "result: fail"}};
    for (const auto& r : runs) {
        SCOPED_TRACE(r.race);
        const std::string out = raceRun(r.race);
        EXPECT_EQ(linesWith(out, r.finished), 1) << out;
        EXPECT_EQ(linesWith(out, r.winner), 1) << out;
        EXPECT_EQ(linesWith(out, "result: "), 1) << out;
        EXPECT_NE(out.find(r.result), std::string::npos) << out;
        EXPECT_LT(out.find(r.finished), out.find(r.winner)) << out;
        EXPECT_LT(out.find(r.winner), out.find("result: ")) << out;
    }
}

// The same seed, the same race.
TEST(RaceHeadlessTest, ARaceRepeatsUnderItsSeed) {
    const auto raceLines = [](const std::string& out) {
        std::istringstream in(out);
        std::string line, kept;
        while (std::getline(in, line))
            if (line.rfind("race: ", 0) == 0) kept += line + '\n';
        return kept;
    };
    const std::string first = raceLines(raceRun(6, "--seed 11"));
    EXPECT_NE(first.find("finished 1st"), std::string::npos) << first;
    EXPECT_EQ(raceLines(raceRun(6, "--seed 11")), first);
}

}  // namespace
