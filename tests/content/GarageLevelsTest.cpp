// The garage flow's levels: each one loads, holds the pieces its gameplay scene and trigger
// rules look for, and is driven by the autopilot from its start to its finish volume.
#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ContentFixture.h"
#include "content/DriveSupport.h"
#include "gameplay/level/Checkpoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/ControllerSettings.h"

namespace {

using testing_support::TagLog;

struct GarageLevel {
    std::string set;  // "Mode1", "Mode2" or "Demo"
    int number;       // 1-based; 0 for the demo

    std::string path() const {
        return number == 0 ? "Garage Levels/" + set
                           : "Garage Levels/" + set + "/Level" + std::to_string(number);
    }
};

void PrintTo(const GarageLevel& l, std::ostream* os) {
    *os << l.path();
}

std::vector<GarageLevel> garageLevels() {
    std::vector<GarageLevel> all{{"Demo", 0}};
    for (int n = 1; n <= 100; ++n)
        all.push_back({"Mode1", n});
    for (int n = 1; n <= 10; ++n)
        all.push_back({"Mode2", n});
    return all;
}

std::string nameOf(const ::testing::TestParamInfo<GarageLevel>& info) {
    return info.param.set + (info.param.number ? std::to_string(info.param.number) : "");
}

void visit(engine::SceneObject& o, const std::function<void(engine::SceneObject&)>& f) {
    f(o);
    for (engine::SceneObject* c : o.transform().children())
        visit(*c, f);
}

std::vector<engine::SceneObject*> tagged(engine::SceneObject& root, const std::string& tag) {
    std::vector<engine::SceneObject*> found;
    visit(root, [&](engine::SceneObject& o) {
        if (o.compareTag(tag)) found.push_back(&o);
    });
    return found;
}

bool isTriggerVolume(const engine::SceneObject& o) {
    const auto* c = o.get<engine::Collider>();
    return c && c->isTrigger;
}

// True when some "Crash" volume lies under `p`: a car falling off there fails the level.
bool voidBelow(engine::SceneObject& level, const glm::vec3& p) {
    for (engine::SceneObject* v : tagged(level, "Crash")) {
        const auto* box = v->get<engine::BoxCollider>();
        if (!box || !box->isTrigger) continue;
        const glm::vec3 c = v->transform().position();
        if (std::abs(p.x - c.x) <= box->size.x / 2 && std::abs(p.z - c.z) <= box->size.z / 2 &&
            c.y + box->size.y / 2 < p.y - 5.0f) {
            return true;
        }
    }
    return false;
}

// The way the route heads at its point nearest to `p`, level with the ground.
glm::vec3 routeHeading(const std::vector<glm::vec3>& route, const glm::vec3& p) {
    std::size_t best = 0;
    for (std::size_t i = 1; i + 1 < route.size(); ++i) {
        if (glm::distance(route[i], p) < glm::distance(route[best], p)) best = i;
    }
    glm::vec3 d = route[best + 1] - route[best];
    d.y = 0;
    return glm::normalize(d);
}

class GarageLevelsTest : public testing_support::ContentFixture {
protected:
    // True when a deck lies just under `p`, so a car put there lands on the track.
    bool onDeck(const glm::vec3& p) {
        const auto hit = scene().system<engine::PhysicsWorld>().raycast(p, {0, -1, 0}, 2.5f);
        return hit && hit->collider->object().name().rfind("Road", 0) == 0;
    }
};

TEST_F(GarageLevelsTest, EveryLevelHoldsWhatTheGameplaySceneAndTheTriggerRulesLookFor) {
    int withSlowMotion = 0;
    int withSlowMotionFinish = 0;
    for (const GarageLevel& l : garageLevels()) {
        SCOPED_TRACE(l.path());
        const auto level = load(l.path());
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(level->startPose());
        ASSERT_TRUE(level->cameraPose());
        ASSERT_GE(level->route().size(), 2u);
        // The camera starts behind the car, looking along the way it faces.
        const glm::vec3 ahead = level->startPose()->rotation * glm::vec3{0, 0, 1};
        const glm::vec3 toCar = level->startPose()->position - level->cameraPose()->position;
        EXPECT_GT(glm::dot(toCar, ahead), 2.0f);
        EXPECT_GT(glm::dot(level->cameraPose()->rotation * glm::vec3{0, 0, 1}, ahead), 0.8f);

        engine::SceneObject& made = scene().instantiate(*level, {0, 0, 0}, {1, 0, 0, 0});
        // Child 0 is the scenery the weather roll switches: every mountain, and only mountains.
        ASSERT_GE(made.transform().childCount(), 1);
        engine::SceneObject& scenery = *made.transform().child(0);
        const auto mountains = tagged(made, "mTexturesChange");
        EXPECT_GE(mountains.size(), 3u);
        EXPECT_EQ(mountains.size(), static_cast<std::size_t>(scenery.transform().childCount()));
        for (engine::SceneObject* m : mountains) {
            EXPECT_EQ(m->transform().parent(), &scenery);
            EXPECT_EQ(m->get<engine::Collider>(), nullptr);  // looks only: nothing to hit
        }

        const auto finish = tagged(made, "Finish");
        ASSERT_EQ(finish.size(), 1u);
        EXPECT_TRUE(isTriggerVolume(*finish[0]));
        ASSERT_GE(finish[0]->transform().childCount(), 1);
        EXPECT_FALSE(finish[0]->transform().child(0)->activeSelf());  // the effect waits

        // The trigger rules see only trigger volumes: a solid hazard could never fail a level.
        for (const char* tag :
             {"Crash", "Savepoint", "lerpcamtrue", "lerpcamtrueFinish", "disablecarbtn"}) {
            for (engine::SceneObject* v : tagged(made, tag))
                EXPECT_TRUE(isTriggerVolume(*v)) << tag << " " << v->name();
        }
        EXPECT_TRUE(onDeck(level->startPose()->position));
        for (engine::SceneObject* save : tagged(made, "Savepoint")) {
            EXPECT_NE(save->get<game::Checkpoint>(), nullptr) << save->name();
            // Child 0 is where a respawn puts the car: on the deck, facing on along the route.
            ASSERT_GE(save->transform().childCount(), 1);
            const engine::Transform& respawn = save->transform().child(0)->transform();
            EXPECT_TRUE(onDeck(respawn.position())) << save->name();
            const glm::vec3 facing = respawn.rotation() * glm::vec3{0, 0, 1};
            EXPECT_GT(glm::dot(facing, routeHeading(level->route(), respawn.position())), 0.9f)
                << save->name();
        }
        EXPECT_EQ(tagged(made, "disablecarbtn").size(), l.set == "Demo" ? 1u : 0u);
        // The main flow's tags mean nothing to the garage flow's rules.
        for (const char* tag : {"vlc", "EndPoint", "SavePoint", "GameOver", "ActionCam"})
            EXPECT_TRUE(tagged(made, tag).empty()) << tag;
        for (const glm::vec3& p : level->route())
            EXPECT_TRUE(voidBelow(made, p)) << p.x << ", " << p.y << ", " << p.z;

        withSlowMotion += !tagged(made, "lerpcamtrue").empty();
        withSlowMotionFinish += !tagged(made, "lerpcamtrueFinish").empty();
        made.destroy();
        frames(1);
    }
    EXPECT_GE(withSlowMotion, 5);
    EXPECT_GE(withSlowMotionFinish, 5);
    EXPECT_FALSE(captured->contains("Asset"));
}

// What makes a mode-1 level hard, measured on its built objects.
struct Hardness {
    float length = 0;        // of the route, metres
    float hazards = 0;       // "Crash" volumes on the track (not the void beneath it)
    float narrowest = 1e9f;  // deck width, metres
    float widestJump = 0;    // the longest stretch of route with no deck under it, metres
};

TEST_F(GarageLevelsTest, ModeOneGrowsHarderFromTheFirstTenLevelsToTheLastTen) {
    const auto measure = [&](engine::SceneObject& level, const std::vector<glm::vec3>& route) {
        Hardness h;
        for (std::size_t i = 1; i < route.size(); ++i) {
            h.length += glm::distance(route[i - 1], route[i]);
            const glm::vec3 middle = (route[i - 1] + route[i]) * 0.5f + glm::vec3{0, 0.5f, 0};
            if (!onDeck(middle)) {
                h.widestJump = std::max(h.widestJump, glm::distance(route[i - 1], route[i]));
            }
        }
        visit(level, [&](engine::SceneObject& o) {
            if (o.compareTag("Crash") && o.transform().position().y > 10.0f) ++h.hazards;
            if (o.name().rfind("Road", 0) == 0)
                h.narrowest = std::min(h.narrowest, o.transform().localScale().x);
        });
        return h;
    };
    const auto average = [&](int first) {
        Hardness sum{0, 0, 0, 0};
        for (int n = first; n < first + 10; ++n) {
            const auto level = load("Garage Levels/Mode1/Level" + std::to_string(n));
            EXPECT_NE(level, nullptr) << n;
            if (!level) continue;
            engine::SceneObject& made = scene().instantiate(*level, {0, 0, 0}, {1, 0, 0, 0});
            const Hardness h = measure(made, level->route());
            sum.length += h.length / 10;
            sum.hazards += h.hazards / 10;
            sum.narrowest += h.narrowest / 10;
            sum.widestJump += h.widestJump / 10;
            made.destroy();
            frames(1);
        }
        return sum;
    };
    const Hardness easy = average(1);
    const Hardness hard = average(91);
    EXPECT_GT(hard.length, 1.5f * easy.length);
    EXPECT_GT(hard.hazards, 2.0f * easy.hazards);
    EXPECT_LT(hard.narrowest, easy.narrowest - 1.0f);
    EXPECT_GT(hard.widestJump, easy.widestJump + 2.0f);
}

TEST_F(GarageLevelsTest, TheSpawnPointsOfTheGameplaySceneMatchEachLevelsOwnPoses) {
    const auto points = load("Garage Levels/Start Points");
    ASSERT_NE(points, nullptr);
    engine::SceneObject& made = scene().instantiate(*points, {0, 0, 0}, {1, 0, 0, 0});
    const engine::SceneObject* starts = made.transform().find("_positionInEachLevelMode1");
    const engine::SceneObject* cameras = made.transform().find("_cameraPositionMode1");
    ASSERT_TRUE(starts && cameras);
    ASSERT_EQ(starts->transform().childCount(), 100);
    ASSERT_EQ(cameras->transform().childCount(), 100);
    for (int n : {1, 37, 100}) {
        SCOPED_TRACE(n);
        const auto level = load("Garage Levels/Mode1/Level" + std::to_string(n));
        ASSERT_NE(level, nullptr);
        const engine::Transform& s = starts->transform().child(n - 1)->transform();
        const engine::Transform& c = cameras->transform().child(n - 1)->transform();
        EXPECT_LT(glm::distance(s.position(), level->startPose()->position), 1e-3f);
        EXPECT_LT(glm::distance(c.position(), level->cameraPose()->position), 1e-3f);
        EXPECT_GT(std::abs(glm::dot(c.rotation(), level->cameraPose()->rotation)), 0.9999f);
    }
}

class GarageDriveThroughTest : public testing_support::ContentFixture,
                               public ::testing::WithParamInterface<GarageLevel> {};

// The autopilot drives the level with its hurdles moving, in a car of the main flow's line-up
// (a different one level by level), and never touches a "Crash" volume.
TEST_P(GarageDriveThroughTest, AutopilotReachesTheFinishThroughEveryCheckpoint) {
    const GarageLevel l = GetParam();
    const auto level = load(l.path());
    const auto car = load("All Player Cars/Car" + std::to_string(l.number % 10 + 1) + "final");
    ASSERT_TRUE(level && car && level->startPose());
    engine::ControllerSettings::Instance().setBehaviorPreset(engine::HandlingPreset::Fun);

    engine::SceneObject& track = scene().instantiate(*level, {0, 0, 0}, {1, 0, 0, 0});
    const std::size_t checkpoints = tagged(track, "Savepoint").size();
    const bool slowFinish = !tagged(track, "lerpcamtrueFinish").empty();
    engine::SceneObject& player =
        scene().instantiate(*car, level->startPose()->position, level->startPose()->rotation);
    const TagLog& tags = player.add<TagLog>();
    player.add<engine::Autopilot>().setRoute(level->route());

    double seconds = 0;
    for (; seconds < 300 && !tags.saw("Finish") && !tags.saw("Crash"); seconds += 0.5)
        runFor(0.5);
    RecordProperty("seconds", std::to_string(seconds));

    const glm::vec3 at = player.transform().position();
    ASSERT_TRUE(tags.saw("Finish")) << "ended at " << at.x << ", " << at.y << ", " << at.z;
    EXPECT_FALSE(tags.saw("Crash"));
    EXPECT_EQ(std::count(tags.entered.begin(), tags.entered.end(), "Savepoint"),
              static_cast<long>(checkpoints));
    if (slowFinish) {
        const auto zone = std::find(tags.entered.begin(), tags.entered.end(), "lerpcamtrueFinish");
        EXPECT_LT(zone, std::find(tags.entered.begin(), tags.entered.end(), "Finish"));
    }
    if (l.set == "Demo") {
        EXPECT_TRUE(tags.saw("disablecarbtn"));
    }
}

INSTANTIATE_TEST_SUITE_P(GarageLevels, GarageDriveThroughTest, ::testing::ValuesIn(garageLevels()),
                         nameOf);

}  // namespace
