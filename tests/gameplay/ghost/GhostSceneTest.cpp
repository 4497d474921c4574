// A career level in the whole gameplay scene: the autopilot's winning run is kept, and the
// restarted level has it as a see-through car that nothing can touch, driving the recording
// step for step beside a car that drives it again.
#include <algorithm>
#include <memory>

#include "gameplay/AssetPaths.h"
#include "gameplay/DriveHud.h"
#include "gameplay/GameManagerFixture.h"
#include "gameplay/ghost/GhostCar.h"
#include "gameplay/ghost/GhostRun.h"
#include "platform/assets/DataTemplate.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/Autopilot.h"
#include "scenes/GamePlayScene.h"
#include "store/Keys.h"

namespace gameplay_test {
namespace {

using game::GhostRun;
using game::GhostTrack;

constexpr int kLevelIndex = 1;  // career level 2: no intro, a short course
constexpr const char* kGhostKey = "GhostMode2Level2";

engine::SceneRegistry gamePlayScenes() {
    engine::SceneRegistry scenes = sceneNames();
    scenes.add("GamePlay", game::buildGamePlayScene);
    return scenes;
}

void collectLooks(const engine::SceneObject& o, std::vector<const engine::MeshRenderer*>& out) {
    if (const auto* mesh = o.get<engine::MeshRenderer>()) out.push_back(mesh);
    for (const engine::SceneObject* child : o.transform().children())
        collectLooks(*child, out);
}

bool anyInTree(const engine::SceneObject& o, bool (*has)(const engine::SceneObject&)) {
    if (has(o)) return true;
    const auto& children = o.transform().children();
    return std::any_of(children.begin(), children.end(),
                       [has](const engine::SceneObject* c) { return anyInTree(*c, has); });
}

class GhostSceneTest : public GameManagerFixture {
protected:
    GhostSceneTest() : GameManagerFixture(gamePlayScenes()) {}

    GameManager& startLevel() {
        game::MenuManager::singleModeIntValue = game::mode::Career;
        prefs.setInt(game::keys::CurrentLvl, kLevelIndex);
        EXPECT_TRUE(runtime->loadSceneNow("GamePlay"));
        frames(1);
        return *GameManager::instance;
    }
    void autopilot(GameManager& gm) {
        const auto path = game::levelAssetPath(game::mode::Career, kLevelIndex + 1);
        const auto level =
            std::dynamic_pointer_cast<const engine::DataTemplate>(runtime->assets().load(*path));
        ASSERT_TRUE(level);
        gm.playerCarfff->add<engine::Autopilot>().setRoute(level->route());
    }
    static GhostRun& ghostRun(GameManager& gm) { return GhostRun::of(gm.object()); }
    // Frames until the run is over, at most `seconds` of them; `each` after every frame.
    template <class Each>
    bool untilRunEnds(GhostRun& run, double seconds, Each each) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            frames(1);
            if (!run.running()) return true;
            each();
        }
        return false;
    }
};

TEST_F(GhostSceneTest, TheBestRunDrivesAsAGhostInTheNextRun) {
    GameManager* gm = &startLevel();
    GhostRun* run = &ghostRun(*gm);
    ASSERT_TRUE(run->running());
    EXPECT_EQ(run->ghost(), nullptr) << "no best run yet";
    autopilot(*gm);
    ASSERT_TRUE(untilRunEnds(*run, 120, [] {}));
    ASSERT_TRUE(gm->driveHud);
    const float firstTime = gm->driveHud->elapsed();
    const GhostTrack first = run->lastRun();
    const auto best = game::storedGhost(prefs, kGhostKey);
    ASSERT_TRUE(best.has_value());
    EXPECT_FLOAT_EQ(best->runTime, firstTime);
    EXPECT_NEAR(best->duration(), firstTime, 0.1f) << "the recording lasts as long as the run";
    EXPECT_TRUE(captured->contains("ghost: kept a best run of"));

    // The win panel's restart, as a player taps it; the autopilot takes the new car on the same
    // step as before.
    runFor(6.0);
    tap("allGamePlayButtonsClicks(\"retartbtn\")");
    const auto newRunStarted = [] {
        const GameManager* now = GameManager::instance;
        const GhostRun* next = now ? now->object().get<GhostRun>() : nullptr;
        return next && next->running();
    };
    for (int i = 0; i < 10 && GameManager::instance; ++i)
        frames(1);
    for (int i = 0; i < 10 && !newRunStarted(); ++i)
        frames(1);
    gm = GameManager::instance;
    ASSERT_NE(gm, nullptr);
    run = &ghostRun(*gm);
    ASSERT_TRUE(run->running());
    autopilot(*gm);
    game::GhostCar* ghost = run->ghost();
    ASSERT_NE(ghost, nullptr);
    engine::SceneObject& body = ghost->object();
    EXPECT_TRUE(body.activeInHierarchy());
    const engine::SceneObject* carBody = gm->playerCarfff->transform().find("Body");
    ASSERT_TRUE(carBody && carBody->get<engine::MeshRenderer>());
    const std::string carModel = carBody->get<engine::MeshRenderer>()->model;
    EXPECT_EQ(body.tag(), "Untagged");

    float offTrack = 0.0f;  // the ghost against its recording
    float apart = 0.0f;     // the ghost against the car that drives the same run again
    int looked = 0;
    ASSERT_TRUE(untilRunEnds(*run, 120, [&] {
        if (!body.activeInHierarchy()) return;
        const game::GhostPose pose = best->at(ghost->time());
        offTrack = std::max(offTrack, glm::distance(body.transform().position(), pose.position));
        // Past its recording the ghost stands at its end while the car rolls on.
        if (ghost->time() <= best->duration())
            apart = std::max(apart, glm::distance(body.transform().position(),
                                                  gm->playerCarfff->transform().position()));
        ++looked;
    }));
    EXPECT_GT(looked, 600);
    EXPECT_LT(offTrack, 1e-3f);
    EXPECT_FALSE(body.activeInHierarchy()) << "hidden when the run ends";

    EXPECT_FALSE(anyInTree(body, [](const engine::SceneObject& o) {
        return o.get<engine::Collider>() || o.get<engine::RigidBody>() ||
               o.get<engine::CarController>() || o.tag() != "Untagged";
    })) << "nothing in the level may meet the ghost";
    std::vector<const engine::MeshRenderer*> looks;
    collectLooks(body, looks);
    EXPECT_TRUE(std::any_of(looks.begin(), looks.end(), [&](const engine::MeshRenderer* m) {
        return m->model == carModel && m->node == "Body";
    })) << "the player's own car model";
    EXPECT_TRUE(std::all_of(looks.begin(), looks.end(), [](const engine::MeshRenderer* m) {
        return m->opacity < 1.0f;
    })) << "see-through all over";

    // The physics repeats itself: the second run's recording lies on the first.
    const GhostTrack& second = run->lastRun();
    float worst = 0.0f;
    ASSERT_GT(second.size(), 100u);
    for (std::size_t i = 0; i < std::min(first.size(), second.size()); ++i)
        worst =
            std::max(worst, glm::distance(first.poses()[i].position, second.poses()[i].position));
    RecordProperty("worst_pose_gap_m", std::to_string(worst));
    RecordProperty("worst_ghost_to_car_m", std::to_string(apart));
    EXPECT_LT(worst, 0.001f) << "second run strays " << worst << " m from the first";
    // Between its ten poses a second the ghost goes straight: where the car tips over the crest
    // of a ramp at speed (level 2's five-metre rise) that cuts the corner by a few centimetres.
    EXPECT_LT(apart, 0.07f) << "the ghost strays " << apart << " m from the car";
    EXPECT_NEAR(second.runTime, first.runTime, 0.05f);
}

TEST_F(GhostSceneTest, AnUnreadableStoredGhostIsPassedOverAndReplacedByTheNextWin) {
    prefs.setString(kGhostKey, "R0hTVAEAAAAAAAAA");  // the head of a ghost, cut short
    GameManager& gm = startLevel();
    GhostRun& run = ghostRun(gm);
    ASSERT_TRUE(run.running());
    EXPECT_EQ(run.ghost(), nullptr);
    EXPECT_EQ(scene().find("Ghost", true), nullptr);
    EXPECT_TRUE(captured->contains("ghost: the stored run is unreadable"));
    autopilot(gm);
    ASSERT_TRUE(untilRunEnds(run, 120, [] {}));
    EXPECT_TRUE(game::storedGhost(prefs, kGhostKey).has_value());
}

}  // namespace
}  // namespace gameplay_test
