#include "scenes/GamePlayScene.h"

#include <memory>
#include <span>
#include <string>

#include "ads/AnalyticTrackers.h"
#include "ads/RewardedVideo.h"
#include "ads/largebannercontrol.h"
#include "gameplay/ControlsLayout.h"
#include "gameplay/GameManager.h"
#include "gameplay/SlowMotionCue.h"
#include "gameplay/TimerScript.h"
#include "gameplay/level/HammerCracksDestroy.h"
#include "gameplay/level/RespawnCarGamePlay.h"
#include "gameplay/race/RaceHud.h"
#include "garage/DrivenCar.h"
#include "menu/MenuManager.h"
#include "menu/Splash.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/IndexedName.h"
#include "platform/core/Runtime.h"
#include "platform/input/TouchControls.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/vehicle/FollowCamera.h"
#include "scenes/DriveReadouts.h"
#include "scenes/DrivingPanel.h"
#include "scenes/GamePlayScenery.h"
#include "scenes/LevelIntros.h"
#include "scenes/MedalViews.h"
#include "scenes/SceneBuilder.h"
#include "scenes/SlowMotionCueView.h"
#include "scenes/SoundClips.h"
#include "scenes/UiPalette.h"
#include "store/Keys.h"
#include "store/Progress.h"
#include "track/effects/CAREFFECT.h"

namespace game {
namespace {

using engine::SceneObject;

constexpr float kFreeRoamSeconds = 180.0f;

// Sound list of the gameplay manager: which clip each entry plays and whether it loops.
struct SoundEntry {
    const char* clip;
    bool loop;
};
constexpr SoundEntry kSounds[] = {
    {"checkpoint", false}, {"click", false},  {"whoosh", false},      {"finish", false},
    {"finish loop", true}, {"nitro", true},   {"slow motion", false}, {"coin", false},
    {"crash", false},      {"parked", false}, {"race loop", true},    {"prop", false},
};
// The radio's eight slots take the songs in turn.

// The sky of each environment: mountain, snow, desert, city.
engine::Material sky(const char* name, glm::vec4 colour) {
    engine::Material m;
    m.name = name;
    m.color = colour;
    return m;
}

// An effect the player car creates; the hammer's cracks and smoke clear themselves away.
std::shared_ptr<const engine::Template> effect(const char* name, const char* shape,
                                               glm::vec3 colour, glm::vec3 scale,
                                               bool clearsItself) {
    return std::make_shared<engine::Template>(name, [=](SceneObject& root) {
        root.transform().setLocalScale(scale);
        auto& mesh = root.add<engine::MeshRenderer>();
        mesh.shape = shape;
        mesh.color = colour;
        if (clearsItself) root.add<HammerCracksDestroy>();
    });
}

// The same effect with particles thrown out from where it appears.
std::shared_ptr<const engine::Template> withParticles(std::shared_ptr<const engine::Template> base,
                                                      engine::ParticlePreset preset) {
    return std::make_shared<engine::Template>(base->name(), [=](SceneObject& root) {
        base->build(root);
        root.add<engine::ParticleSystem>(preset);
    });
}

// Shells of a firework display around `root`: each bursts a moment after the one before, in
// two colours of its own. A shell's place is right, up and ahead of the root, level whatever
// the root's pitch, so a tilted camera pose still sends them straight up.
struct Shell {
    glm::vec3 at;  // right, up, ahead, metres
    float delay;
    glm::vec4 colours[2];
};

void fireworkShells(SceneObject& root, std::span<const Shell> shells) {
    const engine::Transform& spot = root.transform();
    glm::vec3 ahead = spot.forward();
    ahead.y = 0.0f;
    ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const glm::vec3 right = glm::cross(up, ahead);
    for (std::size_t i = 0; i < shells.size(); ++i) {
        const Shell& s = shells[i];
        SceneObject& shell = root.scene().create("shell", &root);
        shell.transform().setPosition(spot.position() + right * s.at.x + up * s.at.y +
                                      ahead * s.at.z);
        auto& burst = shell.add<engine::ParticleSystem>(engine::ParticlePreset::Fireworks,
                                                        static_cast<std::uint32_t>(i + 1));
        burst.settings.palette = {s.colours[0], s.colours[1]};
        burst.settings.delay = s.delay;
        burst.destroyWhenDone = true;
    }
}

// Three shells over the closing shot, spread out, each scattering its own way.
std::shared_ptr<const engine::Template> winFireworks() {
    return std::make_shared<engine::Template>("winfireworks", [](SceneObject& root) {
        const Shell shells[] = {{{-8, 4, 0}, 0.0f, {kShellRed, kShellGold}},
                                {{0, 8, 4}, 0.25f, {kShellGreen, kShellViolet}},
                                {{8, 5, -2}, 0.5f, {kShellBlue, kShellPink}}};
        fireworkShells(root, shells);
    });
}

// The finish display. The car's firework spot is 10 m ahead of it, facing back at it; the
// finish view looks back past the car from its front right, so the shells go up over and behind
// the car on the far side of that view, 3 to 5 m over the spot, where it sees them bloom and fall.
std::shared_ptr<const engine::Template> finishFireworks() {
    return std::make_shared<engine::Template>("fireworkfinish", [](SceneObject& root) {
        const Shell shells[] = {{{6, 3, 10}, 0.0f, {kShellGold, kShellRed}},
                                {{10, 4, 14}, 0.3f, {kShellGreen, kShellViolet}},
                                {{3, 3, 7}, 0.6f, {kShellBlue, kShellPink}},
                                {{8, 5, 17}, 0.9f, {kShellRed, kShellGold}},
                                {{12, 4, 9}, 1.2f, {kShellPink, kShellViolet}}};
        fireworkShells(root, shells);
    });
}

class GamePlayBuilder {
public:
    explicit GamePlayBuilder(engine::Scene& scene) : ui_(scene), scene_(scene) {}

    void build() {
        SceneObject& managerObject = scene_.create("GameManager");
        GameManager& gm = managerObject.add<GameManager>();
        music(gm, managerObject.add<engine::AudioSource>());
        world(gm);
        canvas(gm);
        // After the panels: the intro's cue and its skip button reach them.
        buildLevelIntro(scene_, gm);
        scene_.create("AnalyticTrackers").add<AnalyticTrackers>();
    }

private:
    void music(GameManager& gm, engine::AudioSource& source) {
        source.loop = true;  // a song repeats until the radio changes it
        source.playOnAwake = false;
        for (int i = 0; i < 8; ++i) {
            gm.musicTracks.push_back(song(i));
        }
        gm.audioSource = &source;
        for (int i = 0; i < static_cast<int>(std::size(kSounds)); ++i) {
            SceneObject& o = scene_.create(engine::indexedName("allsounds", i));
            auto& s = o.add<engine::AudioSource>();
            s.clip = soundClip(kSounds[i].clip);
            s.loop = kSounds[i].loop;
            s.playOnAwake = false;
            gm.allsounds.emplace_back(o);
        }
    }

    void world(GameManager& gm) {
        gm.skyboxes = {sky("mountain", {0.45f, 0.65f, 0.95f, 1}),
                       sky("snow", {0.8f, 0.86f, 0.95f, 1}), sky("desert", {0.95f, 0.75f, 0.5f, 1}),
                       sky("city", {0.55f, 0.6f, 0.7f, 1})};
        SceneObject& sun = scene_.create("Directional Light");
        sun.transform().setEulerAngles({50, -30, 0});
        sun.add<engine::Light>().intensity = 1.1f;

        SceneObject& camera = scene_.create("mainCamera");
        camera.setTag("MainCamera");
        camera.transform().setPosition({0, 24, -4});
        camera.add<engine::Camera>().fieldOfView = 60.0f;
        auto& follow = camera.add<engine::FollowCamera>();
        follow.distance = 6.5f;
        follow.height = 2.4f;
        follow.pitchAngle = 12.0f;
        gm.mainCamera = camera;

        // The spawn points of every level, one group per mode, from the levels' own starts.
        if (auto starts = scene_.runtime().assets().load("All Levels/Start Points")) {
            SceneObject& points = scene_.instantiate(*starts, {0, 0, 0}, {1, 0, 0, 0});
            bindGroup(points, "checkpointsaves", gm.checkpointsaves);
            bindGroup(points, "challengepos", gm.challengepos);
            bindGroup(points, "buspo", gm.buspo);
            bindGroup(points, "parkingpos", gm.parkingpos);
            bindGroup(points, "racepos", gm.racepos);
        }
        // The career start object is the start of the career level being played.
        SceneObject& careerStart = scene_.create("checkpointsave");
        const int careerLevel = scene_.runtime().prefs().getInt(currentLevelKey(mode::Career));
        GameManager::Object levelStart = engine::element(gm.checkpointsaves, careerLevel);
        if (!levelStart) levelStart = engine::element(gm.checkpointsaves, 0);
        if (levelStart) {
            const auto& start = levelStart->transform();
            careerStart.transform().setPositionAndRotation(start.position(), start.rotation());
        }
        gm.checkpointsave = careerStart;
        SceneObject& environment = scene_.create("gameplayenvobjshide2");
        buildGamePlayScenery(environment);
        gm.gameplayenvobjshide2 = environment;

        for (int i = 0; i < 3; ++i) {
            SceneObject& cut = scene_.create(engine::indexedName("endcutcnes", i));
            cut.add<engine::Camera>().depth = 1.0f;
            cut.setActive(false);
            SceneObject& sky = scene_.create("fireworks", &cut);
            sky.transform().setLocalPosition({0, 6, 30});
            auto& fireworks = cut.add<CAREFFECT>();
            fireworks.EFFECT = winFireworks();
            fireworks.POS = sky;
            gm.endcutcnes.emplace_back(cut);
        }
        gm.crackshammer = effect("crackshammer", "plane", {0.2f, 0.18f, 0.16f}, {3, 1, 3}, true);
        gm.smokehammer = effect("smokehammer", "sphere", {0.7f, 0.7f, 0.72f}, {2, 2, 2}, true);
        gm.crackshammer = withParticles(gm.crackshammer, engine::ParticlePreset::Cracks);
        gm.smokehammer = withParticles(gm.smokehammer, engine::ParticlePreset::Smoke);
        gm.fireworkfinish = finishFireworks();
        SceneObject& heli = scene_.create("freemodeheli");
        heli.setActive(false);
        gm.freemodeheli = heli;
        SceneObject& nos = scene_.create("nosParticle");
        nos.setActive(false);
        gm.nosParticle = nos;

        // Free mode drives the car the scene provides: the player's own, as the garage left it.
        if (MenuManager::singleModeIntValue == mode::Free) {
            // A garage car, as the career drives.
            if (SceneObject* freeCar =
                    spawnDrivenCar(scene_, mode::Career, {0, 20.8f, 4}, {1, 0, 0, 0})) {
                gm.playerCarfff = freeCar;
                follow.setTarget(freeCar);
            }
        }
    }

    static void bindGroup(SceneObject& points, const char* group,
                          std::vector<GameManager::Object>& into) {
        SceneObject* g = points.transform().find(group);
        if (!g) return;
        for (int i = 0; i < g->transform().childCount(); ++i) {
            SceneObject* point = g->transform().child(i);
            point->setName(engine::indexedName(group, i));
            into.emplace_back(point);
        }
    }

    void canvas(GameManager& gm) {
        SceneObject& canvas = ui_.canvas("Canvas");
        addSlowMotionCue(ui_, canvas, &SlowMotionCue::mainFlowShot);
        for (int i = 0; i < 6; ++i) {
            // The driving panel and the intro's panel leave the view clear.
            const bool clear = i == 1 || i == 2;
            SceneObject& p = ui_.panel(engine::indexedName("gamePlayPanels", i), canvas,
                                       clear ? glm::vec4{0, 0, 0, 0} : kShade);
            p.setActive(i == 0);
            gm.gamePlayPanels.emplace_back(p);
        }
        preparation(*gm.gamePlayPanels[0]);
        driving(gm, *gm.gamePlayPanels[1]);
        pause(gm, *gm.gamePlayPanels[3]);
        win(gm, *gm.gamePlayPanels[4]);
        fail(gm, *gm.gamePlayPanels[5]);
        // The rectangle banner keeps to the pause and result panels.
        for (std::size_t i : {3u, 4u, 5u})
            gm.gamePlayPanels[i]->add<largebannercontrol>();
        introOverlay(gm, *gm.gamePlayPanels[2]);
        banners(gm, canvas);
    }

    void preparation(SceneObject& panel) {
        ui_.text("preparing", panel, "Preparing your car...", {0, 80}, 56);
        // The preparation panel's loading bar fills while the car is made ready.
        ui_.plate("loadingbartrack", panel, {0, -20}, {1012, 52}, {1, 1, 1, 0.12f});
        SceneObject& bar = ui_.rect("loadingbar", panel, {0.5f, 0.5f}, {0, -20}, {1000, 40});
        auto& fill = bar.add<engine::Image>();
        fill.color = kGreen;
        fill.setFillAmount(0.0f);
        panel.add<Splash>().loadingbar = &fill;
    }

    // Over a level's intro: a caption and the skip button, in the bottom corners.
    void introOverlay(GameManager& gm, SceneObject& panel) {
        ui_.text("extra", panel, "Get ready!", {-700, -440}, 48);
        gm.skipbtn = ui_.button(panel, "skipbtn", gameButton(gm, "skipOnStartbtn"), "SKIP",
                                {760, -440}, kBlue, {260, 100})
                         .object();
    }

    void driving(GameManager& gm, SceneObject& panel) {
        SceneObject& hud = ui_.rect("hud", panel, {0.5f, 1}, {0, -60}, {1900, 110});
        SceneObject& lvl = ui_.rect("freemodelvlgui", hud, {0.5f, 0.5f}, {-700, 0}, {360, 90});
        // A race is called a race, as the menu's race cards call it.
        const bool race = MenuManager::singleModeIntValue == mode::AiRace;
        ui_.text("levelcaption", lvl, race ? "RACE" : "LEVEL", {-60, 0}, 40);
        gm.levelnumbertxt = &ui_.text("levelnumbertxt", lvl, "1", {90, 0}, 48);
        ui_.backdrop(lvl, kPill, 45.0f);
        gm.freemodelvlgui = lvl;
        // Right of the small banner, which takes the top centre while a level runs.
        SceneObject& lives = ui_.rect("freemodelifegui", hud, {0.5f, 0.5f}, {630, 0}, {300, 90});
        ui_.text("livescaption", lives, "LIVES", {-55, 0}, 36);
        gm.showLives = &ui_.text("showLives", lives, "100", {80, 0}, 44);
        ui_.backdrop(lives, kPill, 45.0f);
        gm.freemodelifegui = lives;
        ui_.button(hud, "pausebtn", gameButton(gm, "pausebtn"), "II", {860, 0}, kBlue, {100, 100});
        raceReadouts(gm, hud);
        driveReadouts(gm, hud, panel);

        SceneObject& controls =
            ui_.rect("controlbuttonspanel", panel, {0.5f, 0}, {0, 170}, {1920, 340});
        gm.controlbuttonspanel = controls;
        // Laid out for pedals on the right; a left-handed player gets the mirror image.
        auto& layout = controls.add<ControlsLayout>();
        layout.sideKey = keys::LeftHanded;
        engine::Button& nitro = ui_.holdButton(controls, "nitro", call<"NosDown">(gm),
                                               call<"NosUp">(gm), "NITRO", {800, 160});
        layout.add(*nitro.object().get<engine::UiRect>());
        touchControls(controls, layout);

        SceneObject& drag = ui_.rect("carDragPanel", panel, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
        drag.setActive(false);
        gm.carDragPanel = drag;
        ui_.button(panel, "respawnbtn", gameButton(gm, "respawnbtn"), "RESPAWN", {-760, 300}, kBlue,
                   {260, 90});
        SceneObject& respawn = ui_.panel("respawnpanel", panel, kShade);
        ui_.text("respawnquestion", respawn, "Back to the last checkpoint?", {0, 60}, 48);
        ui_.button(respawn, "respawnpanelclick", gameButton(gm, "respawnpanelclick"), "OK",
                   {0, -80}, kGreen);
        respawn.setActive(false);
        gm.respawnpanel = respawn;
    }

    // The running time under the level number, the route to the finish under the small banner
    // at the top centre, and the speed at the bottom centre, between the steering and the
    // pedals, where the eye falls between the car and the thumbs.
    void driveReadouts(GameManager& gm, SceneObject& hud, SceneObject& panel) {
        const DriveReadouts made =
            buildDriveReadouts(ui_, hud, {-700, -92}, {60, -92}, panel, {0, 95});
        gm.driveHud = &made.hud;
        gm.drivetimepill = made.clock;
        gm.driveprogressbar = made.route;
    }

    // Under the lives and pause, clear of the banners that drop in at the top centre.
    void raceReadouts(GameManager& gm, SceneObject& hud) {
        SceneObject& pill = ui_.rect("racehud", hud, {0.5f, 0.5f}, {750, -140}, {380, 130});
        auto& readouts = pill.add<RaceHud>();
        readouts.positionText = &ui_.text("racepositiontxt", pill, "1st / 1", {0, 25}, 48);
        readouts.gapText = &ui_.text("racegaptxt", pill, "", {0, -32}, 32);
        readouts.gapText->color = kCaption;
        ui_.backdrop(pill, kPill, 30.0f);
        pill.setActive(false);
        gm.racehud = pill;
    }

    // Gas, brake and handbrake in every steering mode; left and right buttons, the wheel or the
    // tilt read-out by mode (TouchControls shows the one "carcontrols" chose).
    void touchControls(SceneObject& controls, ControlsLayout& layout) {
        using Control = engine::TouchControls::Control;
        auto& touch = controls.add<engine::TouchControls>();
        const auto hold = [&](SceneObject& parent, const char* name, const char* label,
                              glm::vec2 at, Control control) -> engine::UiRect& {
            return *ui_.touchButton(parent, touch, name, label, at, control)
                        .object()
                        .get<engine::UiRect>();
        };
        layout.add(hold(controls, "gasbtn", "GAS", {820, -40}, Control::Gas));
        layout.add(hold(controls, "brakebtn", "BRAKE", {580, -40}, Control::Brake));
        // Beside the nitro: the thumb slides up from the brake for a handbrake turn.
        layout.add(hold(controls, "handbrakebtn", "DRIFT", {580, 160}, Control::Handbrake));

        SceneObject& buttons = ui_.rect("steerbuttons", controls, {0.5f, 0.5f}, {0, 0}, {1, 1});
        layout.addPair(hold(buttons, "leftbtn", "<", {-820, -40}, Control::Left),
                       hold(buttons, "rightbtn", ">", {-580, -40}, Control::Right));
        touch.buttonsGroup = buttons;

        SceneObject& wheelGroup = ui_.rect("steeringwheel", controls, {0.5f, 0.5f}, {0, 0}, {1, 1});
        SceneObject& wheel = ui_.rect("wheel", wheelGroup, {0.5f, 0.5f}, {-700, 0}, {300, 300});
        auto& wheelImage = wheel.add<engine::Image>();
        wheelImage.color = {0.15f, 0.15f, 0.18f, 0.85f};
        wheelImage.cornerRadius = 150.0f;  // round
        layout.add(*wheel.get<engine::UiRect>());
        touch.bindWheel(wheel.add<engine::DragArea>());
        SceneObject& knob = ui_.rect("wheelknob", wheel, {0.5f, 0.5f}, {0, 110}, {50, 50});
        auto& knobImage = knob.add<engine::Image>();
        knobImage.color = kRed;
        knobImage.cornerRadius = 25.0f;
        knobImage.raycastTarget = false;  // the whole wheel turns, wherever the finger lands
        touch.wheelImage = wheel;
        touch.wheelKnob = knob;
        touch.wheelKnobRadius = 110.0f;
        touch.wheelGroup = wheelGroup;

        SceneObject& tilt = ui_.rect("tiltsteer", controls, {0.5f, 0.5f}, {0, 0}, {1, 1});
        SceneObject& bar = ui_.rect("tiltbar", tilt, {0.5f, 0.5f}, {-700, -40}, {440, 24});
        auto& barImage = bar.add<engine::Image>();
        barImage.color = kShade;
        barImage.raycastTarget = false;  // a read-out, not a control
        SceneObject& marker = ui_.rect("tiltmarker", bar, {0.5f, 0.5f}, {0, 0}, {36, 64});
        auto& markerImage = marker.add<engine::Image>();
        markerImage.color = kBlue;
        markerImage.raycastTarget = false;
        layout.add(*bar.get<engine::UiRect>());
        layout.add(*ui_.text("tilthint", tilt, "TILT TO STEER", {-700, 40}, 36)
                        .object()
                        .get<engine::UiRect>());
        touch.tiltMarker = marker;
        touch.tiltTravel = 200.0f;
        touch.tiltGroup = tilt;
    }

    // The bottom-left corner stays clear: the rectangle banner shows there on this panel.
    void pause(GameManager& gm, SceneObject& panel) {
        ui_.text("paused", panel, "PAUSED", {0, 360}, 96);
        ui_.button(panel, "resumebtn", gameButton(gm, "resumebtn"), "RESUME", {0, 180}, kGreen);
        ui_.button(panel, "retartbtn", gameButton(gm, "retartbtn"), "RESTART", {0, 50}, kBlue);
        ui_.button(panel, "homebtn", gameButton(gm, "homebtn"), "HOME", {0, -80}, kBlue);
        // Giving up ends the level as failed, with its fail panel and offers.
        auto& giveUp = panel.add<RespawnCarGamePlay>();
        ui_.button(panel, "GamePlayRespawn", call<"GamePlayRespawn">(giveUp), "GIVE UP", {620, 360},
                   kRed, {260, 100});
        ui_.text("soundcaption", panel, "SOUND", {-255, -170}, 36).color = kCaption;
        const Placement sound = UiBuilder::row({-255, -250}, 250, 2);
        ui_.button(panel, "sound_on", call<"sound_on">(gm), "SOUND OFF", sound[0], kBlue,
                   {240, 100});
        ui_.button(panel, "sound_off", call<"sound_off">(gm), "SOUND ON", sound[1], kBlue,
                   {240, 100});
        ui_.text("controlscaption", panel, "CONTROLS", {480, -170}, 36).color = kCaption;
        const char* names[] = {"BUTTONS", "WHEEL", "TILT"};
        GameManager::Object* ticks[] = {&gm.button_select, &gm.steering_select, &gm.tilt_select};
        const char* tickNames[] = {"button_select", "steering_select", "tilt_select"};
        const Placement controls = UiBuilder::row({480, -250}, 260, 3);
        for (int i = 0; i < 3; ++i) {
            SceneObject& b =
                ui_.button(panel, std::string("controls") + std::to_string(i),
                           call<"Set_controls">(gm, i), names[i], controls[i], kBlue, {240, 100})
                    .object();
            SceneObject& tick = ui_.rect(tickNames[i], b, {1, 1}, {-10, -10}, {40, 40});
            tick.add<engine::Image>().color = kGreen;
            *ticks[i] = tick;
        }
        const Placement radio = UiBuilder::row({0, -400}, 280, 2);
        ui_.button(panel, "PlayNextTrack", call<"PlayNextTrack">(gm), "NEXT SONG", radio[0], kBlue,
                   {260, 100});
        ui_.button(panel, "Stopradio", call<"Stopradio">(gm), "RADIO OFF", radio[1], kBlue,
                   {260, 100});
        // The driving settings hold from the moment the game resumes.
        DrivingWiring wiring;
        wiring.setSteering = [&gm](int control) { gm.Set_controls(control); };
        DriveSettingsPanel& driving = buildDrivingPanel(ui_, panel, wiring);
        buildDrivingButton(ui_, panel, driving, wiring, {620, 230}, {260, 100});
    }

    void win(GameManager& gm, SceneObject& panel) {
        ui_.text("wintitle", panel, "LEVEL COMPLETE", {0, 360}, 96);
        const int gameMode = MenuManager::singleModeIntValue;
        // A timed level's card of the run's time and medal stands beside the reward.
        const bool timed = mainFlowTimedLevel(gameMode, 1).has_value();
        const float x = timed ? -390.0f : 0.0f;
        ui_.plate("winstats", panel, {x, 140}, {720, 300}, kPlate);
        const bool race = gameMode == mode::AiRace;
        ui_.text("levelcaption", panel, race ? "RACE" : "LEVEL", {x - 150, 240}, 44).color =
            kCaption;
        gm.currentlvlnowin = &ui_.text("currentlvlnowin", panel, "1", {x + 150, 240}, 52);
        ui_.text("rewardcaption", panel, "REWARD", {x - 150, 140}, 44).color = kCaption;
        gm.levelscorewintext = &ui_.text("levelscorewintext", panel, "0", {x + 150, 140}, 52);
        gm.levelscorewintext->color = kGold;
        ui_.text("cashcaption", panel, "CASH", {x - 150, 40}, 44).color = kCaption;
        gm.totalscorewintext = &ui_.text("totalscorewintext", panel, "0", {x + 150, 40}, 52);
        gm.totalscorewintext->color = kGold;
        if (timed) recordRuns(gm, buildMedalCard(ui_, panel, {390, 120}), false);
        // Under the medal card, over the buttons.
        gm.showtxtunlockmode = &ui_.text("showtxtunlockmode", panel, "", {0, -100}, 40);
        gm.showtxtunlockmode->object().setActive(false);
        const Placement choices = UiBuilder::row({0, -250}, 320, 3);
        ui_.button(panel, "nextbtn", gameButton(gm, "nextbtn"), "NEXT", choices[2], kGreen,
                   {280, 110});
        ui_.button(panel, "retartbtn", gameButton(gm, "retartbtn"), "RESTART", choices[1], kBlue,
                   {280, 110});
        ui_.button(panel, "homebtn", gameButton(gm, "homebtn"), "HOME", choices[0], kBlue,
                   {280, 110});
        // The video's end pays the doubled reward, once: the button goes with the grant.
        const auto twice = std::make_shared<engine::Ref<SceneObject>>();
        *twice = ui_.button(panel, "cashDouble", call<"cashDouble">(gm).then([&gm, twice] {
                        playRewardedVideo(gm, [&gm, twice] {
                            if (!GameManager::cash_double) return;
                            GameManager::cash_double = false;
                            gm.doublerewardFun();
                            engine::show(*twice, false);
                        });
                    }),
                            "2X CASH (VIDEO)", {0, -400}, kGreen, {440, 100})
                     .object();
    }

    void fail(GameManager& gm, SceneObject& panel) {
        ui_.text("failtitle", panel, "LEVEL FAILED", {0, 360}, 96);
        gm.failReasonText = &ui_.text("failReasonText", panel, "", {0, 30}, 48);
        gm.currentlvlnofail = &ui_.text("currentlvlnofail", panel, "", {0, 250}, 48);
        ui_.plate("failstats", panel, {0, 190}, {720, 220}, kPlate);
        ui_.text("cashcaption", panel, "CASH", {-150, 130}, 44).color = kCaption;
        gm.totalscorefailtext = &ui_.text("totalscorefailtext", panel, "0", {150, 130}, 52);
        gm.totalscorefailtext->color = kGold;
        const Placement choices = UiBuilder::row({0, -250}, 340, 2);
        ui_.button(panel, "retartbtn", gameButton(gm, "retartbtn"), "RESTART", choices[1], kGreen,
                   {300, 110});
        ui_.button(panel, "homebtn", gameButton(gm, "homebtn"), "HOME", choices[0], kBlue,
                   {300, 110});
        // level_skip() refuses (and says so) when nothing is left to skip; only a chosen skip
        // is offered a video, whose end skips the level.
        gm.levelSkipButton = ui_.button(panel, "level_skip", call<"level_skip">(gm).then([&gm] {
                                    if (!GameManager::skiplevel) return;
                                    playRewardedVideo(gm, [&gm] {
                                        if (!GameManager::skiplevel) return;
                                        GameManager::skiplevel = false;
                                        gm.skipLevelFun();
                                    });
                                }),
                                        "SKIP LEVEL (VIDEO)", {0, -400}, kGreen, {440, 100})
                                 .object();
    }

    void banners(GameManager& gm, SceneObject& canvas) {
        const auto banner = [&](const char* name, const char* text,
                                glm::vec4 colour) -> SceneObject& {
            // High up, over the sky while driving and over a result panel's title, never
            // over its cash.
            SceneObject& b = ui_.rect(name, canvas, {0.5f, 0.5f}, {0, 370}, {1100, 130});
            b.add<engine::Image>().color = colour;
            ui_.text(std::string(name) + "text", b, text, {0, 0}, 64);
            b.setActive(false);
            return b;
        };
        gm.winbarpanel = banner("winbarpanel", "FINISHED!", kGreen);
        gm.losebarpanel = banner("losebarpanel", "CRASHED!", kRed);
        gm.losebarText = gm.losebarpanel->transform().find("losebarpaneltext")->get<engine::Text>();
        gm.objectivebarpanel = banner("objectivebarpanel", "Reach the finish line", kBlue);
        gm.objectiveText =
            gm.objectivebarpanel->transform().find("objectivebarpaneltext")->get<engine::Text>();
        gm.checkpointtextshow = banner("checkpointtextshow", "CHECKPOINT", kGreen);
        SceneObject& flash = ui_.panel("cameraflash", canvas, {1, 1, 1, 0.6f});
        flash.setActive(false);
        gm.cameraflash = flash;
        SceneObject& noVideo = banner("video_not_available", "No video available", kRed);
        gm.video_not_available = noVideo;
        gm.afterrewardtxt = &ui_.text("afterrewardtxt", canvas, "Reward added!", {0, -200}, 56);
        gm.afterrewardtxt->object().setActive(false);
        SceneObject& popup =
            ui_.rect("showclassicUnlockPopUpPanel", canvas, {0.5f, 0.5f}, {0, 0}, {1000, 400});
        popup.add<engine::Image>().color = kShade;
        gm.showclassicUnlockPopUp =
            &ui_.text("showclassicUnlockPopUp", popup, "Career mode is open!", {0, 60}, 48);
        ui_.button(popup, "showClassicModePopUp", call<"showClassicModePopUp">(gm), "OK", {0, -100},
                   kGreen);
        popup.setActive(false);
        // Free roam runs against the clock once the objective banner closes.
        SceneObject& timer =
            ui_.rect("timerObjForFreeRoam", canvas, {0.5f, 1}, {0, -180}, {400, 110});
        auto& countdown = timer.add<TimerScript>();
        countdown.timeRemaining = kFreeRoamSeconds;
        countdown.timeText = &ui_.text("timeText", timer, "03:00", {0, 0}, 64);
        timer.setActive(false);
        gm.timerObjForFreeRoam = timer;
    }

    // The manager's buttons that share one handler, told apart by the button's name.
    static ButtonCall gameButton(GameManager& gm, const std::string& name) {
        return call<"allGamePlayButtonsClicks">(gm, name);
    }

    UiBuilder ui_;
    engine::Scene& scene_;
};

}  // namespace

void buildGamePlayScene(engine::Scene& scene) {
    GamePlayBuilder(scene).build();
}

}  // namespace game
