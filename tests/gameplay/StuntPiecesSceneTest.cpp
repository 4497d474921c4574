// The stunt pieces of a shipped career level in the whole gameplay scene: the autopilot times
// the lift in its gap and drives down the half-pipe to the finish, and a car standing on the
// lift goes up and down with it.
#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/AssetPaths.h"
#include "gameplay/GameManagerFixture.h"
#include "platform/assets/DataTemplate.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/Autopilot.h"
#include "scenes/GamePlayScene.h"
#include "store/Keys.h"
#include "track/MovingPlatform.h"

namespace gameplay_test {
namespace {

constexpr int kLevel = 6;  // no intro; a half-pipe early on and a lift last

engine::SceneRegistry gamePlayScenes() {
    engine::SceneRegistry scenes = sceneNames();
    scenes.add("GamePlay", game::buildGamePlayScene);
    return scenes;
}

class StuntPiecesSceneTest : public GameManagerFixture {
protected:
    StuntPiecesSceneTest() : GameManagerFixture(gamePlayScenes()) {}

    GameManager& startLevel() {
        game::MenuManager::singleModeIntValue = game::mode::Career;
        prefs.setInt(game::keys::CurrentLvl, kLevel - 1);
        EXPECT_TRUE(runtime->loadSceneNow("GamePlay"));
        frames(1);
        return *GameManager::instance;
    }
    std::vector<engine::SceneObject*> named(const std::string& prefix) {
        std::vector<engine::SceneObject*> out;
        for (const auto& o : scene().objects())
            if (o->name().starts_with(prefix)) out.push_back(o.get());
        return out;
    }
    engine::SceneObject& lift() {
        std::vector<engine::SceneObject*> lifts;
        for (engine::SceneObject* o : named("Lift"))
            if (o->get<game::MovingPlatform>()) lifts.push_back(o);
        EXPECT_EQ(lifts.size(), 1u);
        return *lifts.front();
    }
    // What the car stands on, from a ray straight down from under its body.
    const engine::SceneObject* under(const engine::SceneObject& car) {
        const auto hit = scene().system<engine::PhysicsWorld>().raycast(
            car.transform().position() + glm::vec3(0, 0.3f, 0), {0, -1, 0}, 2.0f);
        return hit && hit->collider ? &hit->collider->object() : nullptr;
    }
};

TEST_F(StuntPiecesSceneTest, TheAutopilotTimesTheLiftAndDrivesThePipeToTheFinish) {
    GameManager& gm = startLevel();
    engine::SceneObject& car = *gm.playerCarfff;
    const auto path = game::levelAssetPath(game::mode::Career, kLevel);
    const auto level =
        std::dynamic_pointer_cast<const engine::DataTemplate>(runtime->assets().load(*path));
    ASSERT_TRUE(level);
    car.add<engine::Autopilot>().setRoute(level->route());

    // The half-pipe's walls, end to end along +z on this level.
    const std::vector<engine::SceneObject*> walls = named("Pipe");
    ASSERT_GE(walls.size(), 10u);
    float pipeStart = 1e9f, pipeEnd = -1e9f, pipeHalfWidth = 0.0f;
    for (const engine::SceneObject* w : walls) {
        const glm::vec3 p = w->transform().position();
        pipeStart = std::min(pipeStart, p.z);
        pipeEnd = std::max(pipeEnd, p.z);
        pipeHalfWidth = std::max(pipeHalfWidth, std::abs(p.x));
    }
    engine::SceneObject& deck = lift();
    const float home = deck.transform().position().y;
    float lowest = home, highest = home;
    bool crossedLift = false;
    bool inPipe = false, throughPipe = false;
    float lowestInPipe = 1e9f;
    for (int i = 0; i < 120 * 60 && GameManager::instance && !GameManager::winbool; ++i) {
        frames(1);
        const glm::vec3 p = car.transform().position();
        const float y = deck.transform().position().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        crossedLift = crossedLift || under(car) == &deck;
        if (p.z > pipeStart && p.z < pipeEnd) {
            inPipe = true;
            lowestInPipe = std::min(lowestInPipe, p.y);
            EXPECT_LT(std::abs(p.x), pipeHalfWidth) << "out of the pipe at z " << p.z;
        }
        throughPipe = throughPipe || (inPipe && p.z > pipeEnd);
    }
    EXPECT_TRUE(GameManager::winbool) << "ended at " << car.transform().position().z;
    EXPECT_TRUE(throughPipe);
    EXPECT_GT(lowestInPipe, 19.0f) << "the car stays on the pipe's floor or walls";
    EXPECT_TRUE(crossedLift) << "the car's wheels were on the lift in the gap";
    EXPECT_NEAR(lowest, home, 1e-3f);
    EXPECT_GT(highest - home, 3.0f) << "the lift rose and fell while the car came";
}

TEST_F(StuntPiecesSceneTest, ACarStandingOnTheLiftGoesUpAndDownWithIt) {
    GameManager& gm = startLevel();
    engine::SceneObject& car = *gm.playerCarfff;
    engine::SceneObject& deck = lift();
    const auto& platform = *deck.get<game::MovingPlatform>();
    const float home = deck.transform().position().y;
    runFor(3.0);  // the car handed over
    // Onto the lift while it rests level with the road, as a respawn would put it.
    for (int i = 0; i < 20 * 60 && deck.transform().position().y != home; ++i)
        frames(1);
    auto* body = car.get<engine::RigidBody>();
    body->setKinematic(true);
    car.transform().setPositionAndRotation(deck.transform().position() + glm::vec3(0, 1.3f, 0),
                                           deck.transform().rotation());
    body->setKinematic(false);
    body->setVelocity(glm::vec3(0.0f));
    runFor(0.5);
    ASSERT_EQ(under(car), &deck);
    const float standing = car.transform().position().y - deck.transform().position().y;

    float carHighest = car.transform().position().y;
    // How far the car's height over the deck strays: down as the springs give on the way up,
    // up were it thrown when the deck stops at the top.
    float sank = 0.0f;
    float rose = 0.0f;
    const double round = platform.restHome + platform.restAway + 2.0 * platform.moveTime;
    for (int i = 0; i < static_cast<int>(round * 60.0); ++i) {
        frames(1);
        const float gap = car.transform().position().y - deck.transform().position().y;
        sank = std::max(sank, standing - gap);
        rose = std::max(rose, gap - standing);
        carHighest = std::max(carHighest, car.transform().position().y);
    }
    EXPECT_GT(carHighest - (home + standing), platform.travel.y - 0.2f) << "carried to the top";
    EXPECT_LT(sank, 0.6f) << "on its springs, not through them";
    EXPECT_LT(rose, 0.2f) << "not thrown off the top";
    EXPECT_NEAR(car.transform().position().y - deck.transform().position().y, standing, 0.05f);
    EXPECT_EQ(under(car), &deck);
    EXPECT_FALSE(GameManager::failbool);
}

}  // namespace
}  // namespace gameplay_test
