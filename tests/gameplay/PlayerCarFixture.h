// A shipped car on a flat ground box, with a gameplay manager that holds only the references
// the car's rules, nitro and timer read. The manager is switched off so that only the car acts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ContentFixture.h"
#include "gameplay/GameManager.h"
#include "gameplay/NosHolder.h"
#include "gameplay/PlayerCar.h"
#include "menu/MenuManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/IndexedName.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ControllerSettings.h"
#include "platform/vehicle/FollowCamera.h"
#include "store/Keys.h"

namespace gameplay_test {

using game::GameManager;
using game::PlayerCar;

// Remembers when (in game time) the car entered each tagged trigger.
struct TriggerClock : engine::Component {
    // Entries are appended in the order the triggers are entered and never removed, so a growing
    // size is how enter() notices that a new one has happened.
    std::vector<std::pair<std::string, double>> entered;
    void onTriggerEnter(engine::Collider& other) override {
        entered.emplace_back(other.tag(), time().time());
    }
};

// A box of the ground: centre and size.
struct GroundBox {
    // World position of the middle of the box. With centre y = -0.5 and height 1 the top face lies
    // at y = 0, the level the cars are dropped onto.
    glm::vec3 center;
    glm::vec3 size;
};

// A test calls buildLevel() first, because the pointers below are null until then and the helpers
// use them unchecked. After that it places triggers around the standing car and steps the clock,
// then reads the outcome from the manager's panels, sounds and static flags.
class PlayerCarFixture : public testing_support::ContentFixture {
protected:
    using Object = GameManager::Object;
    // Levels index the spawn arrays directly from zero, so a test may use level numbers 0 to 4.
    static constexpr int kSpawnPoints = 5;
    // sound() does not check its index, so every sound constant used with it must be below this
    // count.
    static constexpr int kSounds = 12;

    // These statics outlive a single test when several run in one process, so each test starts by
    // clearing them. Lives go to zero rather than to a full set, which lets a test prove that the
    // car's own start fills them.
    PlayerCarFixture() {
        GameManager::instance = nullptr;
        GameManager::winbool = false;
        GameManager::failbool = false;
        PlayerCar::instance = nullptr;
        PlayerCar::counterCheck = 0;
        game::MenuManager::singleModeIntValue = 0;
        engine::ControllerSettings::Instance().reset();
    }

    // The manager's references, then the car at `carPosition`, left to settle on the ground.
    void buildLevel(int gameMode, glm::vec3 carPosition = {0.0f, 0.3f, 0.0f},
                    const std::vector<GroundBox>& groundBoxes = {
                        {{0.0f, -0.5f, 0.0f}, {80.0f, 1.0f, 80.0f}}}) {
        // Written before anything is built, so that whatever reads the mode while starting up
        // finds the one the test asked for.
        game::MenuManager::singleModeIntValue = gameMode;
        engine::Scene& s = scene();
        {
            engine::Scene::BuildScope build(s);
            for (const GroundBox& g : groundBoxes)
                box("ground", g.center, g.size);

            engine::SceneObject& host = s.create("GameManager");
            engine::AudioSource& music = host.add<engine::AudioSource>();
            // Nothing may play on its own, since tests take a playing source as proof that a rule
            // started it.
            music.playOnAwake = false;
            // A thousand seconds is far longer than a test runs, so a source found silent was
            // stopped and did not just reach its end.
            music.clip = engine::AudioClip::make("music", 1000.0);
            gm = &host.add<GameManager>();
            gm->setEnabled(false);
            gm->audioSource = music;

            gm->mainCamera = object("mainCamera");
            gm->mainCamera->transform().setPosition({0.0f, 3.0f, -8.0f});
            follow = &gm->mainCamera->add<engine::FollowCamera>();
            // Only panel 1 starts visible, so the intro test can watch panel 0 open and close
            // again.
            for (int i = 0; i < 6; ++i)
                gm->gamePlayPanels.push_back(
                    object(engine::indexedName("gamePlayPanels", i), i == 1));
            gm->carDragPanel = object("carDragPanel", false);
            // The order matters: the position in this list is the array number that
            // spawnPosition() and the test tables use, 0 for checkpointsaves, 1 for challengepos
            // and 2 for buspo.
            std::vector<Object>* arrays[] = {&gm->checkpointsaves, &gm->challengepos, &gm->buspo};
            for (int a = 0; a < 3; ++a) {
                for (int i = 0; i < kSpawnPoints; ++i) {
                    Object point = object("spawn" + std::to_string(a) + "_" + std::to_string(i));
                    point->transform().setPosition(spawnPosition(a, i));
                    arrays[a]->push_back(point);
                }
            }
            gm->checkpointsave = object("checkpointsave");
            gm->checkpointsave->transform().setPosition({-20.0f, 0.3f, 10.0f});
            // Away from the car's own start and turned a quarter, so a car placed here cannot be
            // mistaken for one that never moved.
            gm->checkpointsave->transform().setEulerAngles({0.0f, 90.0f, 0.0f});
            gm->controlbuttonspanel = object("controlbuttonspanel");
            for (int i = 0; i < kSounds; ++i) {
                engine::SceneObject& o = s.create(engine::indexedName("allsounds", i));
                auto& source = o.add<engine::AudioSource>();
                source.playOnAwake = false;
                source.clip = engine::AudioClip::make(o.name(), 1000.0);
                gm->allsounds.push_back(o);
            }
            // The result panels begin hidden and the control buttons shown, the opposite of what a
            // finished run leaves, so each change can be seen.
            gm->winbarpanel = object("winbarpanel", false);
            gm->losebarpanel = object("losebarpanel", false);
            gm->failReasonText = object("failReasonText")->add<engine::Text>();
            gm->objectivebarpanel = object("objectivebarpanel", false);
            gm->cameraflash = object("cameraflash", false);
            gm->checkpointtextshow = object("checkpointtextshow", false);
            gm->crackshammer = effect("crackshammer");
            gm->smokehammer = effect("smokehammer");
            gm->fireworkfinish = effect("fireworkfinish");
            gm->timerObjForFreeRoam = object("timerObjForFreeRoam", false);
            gm->skipbtn = object("skipbtn");
            gm->skipbtn->add<engine::Button>();
            gm->nosParticle = object("nosParticle", false);
            // Set before the car is created, so the manager and its references are already in
            // place when the car's components look for them.
            GameManager::instance = gm;

            carTemplate = load("All Player Cars/Car1final");
            if (!carTemplate) {
                ADD_FAILURE() << "no shipped car";
                return;
            }
            car = &s.instantiate(*carTemplate, carPosition, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            gm->playerCarfff = car;
            // The manager is switched off, so the links it holds to the car are filled in by hand.
            gm->carController = car->get<engine::CarController>();
        }
        rules = car->get<PlayerCar>();
        nos = car->get<game::NosHolder>();
        body = car->get<engine::RigidBody>();
        controller = car->get<engine::CarController>();
        // Added to the car itself, because the enter callback goes to the components of the object
        // that touches the trigger.
        contacts = &car->add<TriggerClock>();
        follow->setTarget(car);
        runFor(1.0);  // start, and settle on the suspension
    }

    // A trigger volume the car is inside of, so the next physics step reports it.
    engine::SceneObject& triggerAtCar(const std::string& tag, glm::vec3 size = {4.0f, 4.0f, 6.0f}) {
        // The centre sits 1 m above the car's position, so the default box, 4 m high, reaches from
        // 1 m below that position to 3 m above it.
        return trigger(tag, car->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f), size);
    }
    // Puts a trigger around the car and runs until the car has entered it; returns the game
    // time of entry (when the rule ran and scheduled its delayed calls).
    double enter(const std::string& tag) {
        // Earlier entries stay in the list, so only a size above this one counts as the new entry.
        // The wait is capped at ten frames, so a trigger that never reports fails the test instead
        // of hanging it.
        const std::size_t before = contacts->entered.size();
        lastTrigger = &triggerAtCar(tag);
        for (int i = 0; i < 10 && contacts->entered.size() == before; ++i)
            frames(1);
        if (contacts->entered.size() == before) {
            ADD_FAILURE() << "the car never entered " << tag;
            return gameTime();
        }
        return contacts->entered.back().second;
    }
    engine::SceneObject& trigger(const std::string& tag, glm::vec3 position, glm::vec3 size) {
        engine::SceneObject& o = scene().create("trigger " + tag);
        o.setTag(tag);
        o.transform().setPosition(position);
        auto& collider = o.add<engine::BoxCollider>();
        collider.size = size;
        // Makes it a volume the car passes through; box() leaves this unset and so gives a solid
        // obstacle.
        collider.isTrigger = true;
        return o;
    }
    engine::SceneObject& box(const std::string& name, glm::vec3 position, glm::vec3 size) {
        engine::SceneObject& o = scene().create(name);
        o.transform().setPosition(position);
        o.add<engine::BoxCollider>().size = size;
        return o;
    }

    // Each array and level pair gets its own spot, so a respawn from the wrong array or level
    // shows up. Array 1, level 2 gives x = 10 + 8 = 18 and z = -15 - 6 = -21.
    static glm::vec3 spawnPosition(int array, int level) {
        return {10.0f + 4.0f * static_cast<float>(level), 0.3f,
                -15.0f - 6.0f * static_cast<float>(array)};
    }

    engine::AudioSource& sound(int index) const {
        return *gm->allsounds[static_cast<std::size_t>(index)]->get<engine::AudioSource>();
    }
    // An empty handle counts as hidden, and only the object's own switch is read, not those of its
    // parents.
    static bool shown(const Object& o) { return o && o->activeSelf(); }
    float timeScale() const { return runtime->clock().timeScale(); }
    double gameTime() const { return runtime->clock().time(); }
    float volume() const { return engine::AudioMixer::of(*runtime).volume(); }
    // Runs frames until the game clock passes `seconds` from now.
    void runGameTime(double seconds) {
        // Whole frames are run, so the clock may end up to one frame past the mark; tests
        // therefore look a little before and a little after an expected moment. Passing `start +
        // delay - gameTime()` runs to a fixed moment, and a zero or negative span runs no frame.
        const double until = gameTime() + seconds;
        while (gameTime() < until)
            frames(1);
    }
    std::vector<engine::SceneObject*> named(const std::string& name) {
        std::vector<engine::SceneObject*> found;
        for (const auto& o : scene().objects()) {
            // Objects already marked for destruction are left out, so a count covers only those
            // that will still be there.
            if (o->name() == name && !o->destroyPending()) found.push_back(o.get());
        }
        return found;
    }

    GameManager* gm = nullptr;
    engine::FollowCamera* follow = nullptr;
    std::shared_ptr<const engine::DataTemplate> carTemplate;
    TriggerClock* contacts = nullptr;
    // Set by enter() only; a trigger made directly with triggerAtCar() does not change it.
    engine::SceneObject* lastTrigger = nullptr;
    // Stays on the first car for the whole test, even after the manager's playerCarfff has moved
    // on to another one.
    engine::SceneObject* car = nullptr;
    PlayerCar* rules = nullptr;
    game::NosHolder* nos = nullptr;
    engine::RigidBody* body = nullptr;
    engine::CarController* controller = nullptr;

private:
    Object object(const std::string& name, bool shown = true) {
        engine::SceneObject& o = scene().create(name);
        o.setActive(shown);
        return o;
    }
    static std::shared_ptr<const engine::Template> effect(const std::string& name) {
        // An empty template is enough, because the tests look for the copies by name and pose.
        return std::make_shared<const engine::Template>(name, nullptr);
    }
};

}  // namespace gameplay_test
