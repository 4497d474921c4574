/*
 * Builds the garage menu: a backdrop, the sounds, one MainMenu component and a canvas of panels,
 * of which the play panel starts shown. Builder methods create the panels, store them in
 * MainMenu's fields and bind each button to a handler of MainMenu, ProfileScriptNew or
 * QualityPicker, or to a small lambda. Later steps read members that earlier ones set, so the
 * order in build() matters. Once built, small components keep the volumes, the track label, the
 * input prompt and the profile card up to date by reading their sources in every update.
 */
#include "scenes/garageflow/MenuScene.h"

#include <array>
#include <string>
#include <vector>

#include "garageflow/BackKey.h"
#include "garageflow/MainMenu.h"
#include "garageflow/ProfileScriptNew.h"
#include "menu/QualityPicker.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/IndexedName.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Utf8.h"
#include "scenes/DrivingPanel.h"
#include "scenes/MenuScenery.h"
#include "scenes/SceneBuilder.h"
#include "scenes/SoundClips.h"
#include "scenes/UiPalette.h"
#include "store/Keys.h"

namespace game::garageflow {
namespace {

using engine::SceneObject;

constexpr float kVolumeStep = 0.1f;   // one tap of a volume button
constexpr float kStartVolume = 0.7f;  // the sliders before anything was saved
// The picture names are made from these counts: avatar0 to avatar5 and flag0 to flag7. A higher
// count needs a sprite for each new name.
constexpr int kAvatars = 6;
constexpr int kFlags = 8;
constexpr float kRowLabelX = -895;  // the left edge of the settings rows' captions
// The main panel's row of PROFILE, SETTINGS, REWARDS and EXIT.
const Placement kMainRow = UiBuilder::row({0, -190}, 360, 4);

// The scene's own wiring between a slider and the sources it turns up or down.
class VolumeFromSlider : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;
    std::vector<std::pair<engine::Ref<engine::AudioSource>, float>> sources;  // and their gain

    // The slider is read on each update, not through its change callback, because the step buttons
    // move it with setValueWithoutNotify. A listed source's volume is therefore overwritten every
    // time, and a value set on it elsewhere does not last. With the slider at 0.7 and a gain of
    // 0.25 the source plays at 0.175.
    void update() override {
        if (!slider) return;
        for (const auto& [source, gain] : sources) {
            if (source) source->volume = slider->value() * gain;
        }
    }
};

// Names the track on the music player, so the arrows show where they stand.
class TrackLabel : public engine::Component {
public:
    engine::Ref<MainMenu> menu;
    engine::Ref<engine::Text> label;

    // Finds the track by comparing the player's clip with each list entry, so it follows a change
    // of clip whoever makes it. Entry 0 reads "TRACK 1". A clip that is not in the list leaves the
    // previous text standing, and if a clip were listed twice the later number would show.
    void update() override {
        if (!menu || !label || !menu->musicAudioSource) return;
        const auto& tracks = menu->musicAudioSourcelist;
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            if (tracks[i] == menu->musicAudioSource->clip) {
                label->text = "TRACK " + std::to_string(i + 1);
            }
        }
    }
};

// The grey prompt in an empty text input.
class Placeholder : public engine::Component {
public:
    engine::Ref<engine::InputField> field;

    // The prompt is hidden through its alpha, not by switching its object off. The component sits
    // on that same object and has to keep running to bring the prompt back when the input is
    // emptied.
    void lateUpdate() override {
        if (!field) return;
        if (auto* text = object().get<engine::Text>()) {
            text->color.a = field->text().empty() ? 0.55f : 0.0f;
        }
    }
};

// The player's card on the main panel: the stored avatar, flag and name.
class ProfileCard : public engine::Component {
public:
    engine::Ref<ProfileScriptNew> profile;  // its picture lists
    engine::Ref<engine::Image> avatar;
    engine::Ref<engine::Image> flag;
    engine::Ref<engine::Text> name;

    // The stored values are read again on each update, so a change made in the profile panel
    // reaches the card without any message between the two.
    void update() override {
        if (!profile) return;
        // An index outside the list, negative or too large, leaves the image as it was, so a
        // stored number can never read past the pictures.
        const auto pick = [](const std::vector<std::string>& pictures, int index,
                             const engine::Ref<engine::Image>& image) {
            if (image && index >= 0 && static_cast<std::size_t>(index) < pictures.size())
                image->sprite = pictures[static_cast<std::size_t>(index)];
        };
        pick(profile->Avatars, prefs().getInt(keys::Avatar), avatar);
        pick(profile->Flags, prefs().getInt(keys::Flag), flag);
        const std::string stored = prefs().getString(keys::Name);
        // The pictures are set before this check, so a card without a name text still shows its
        // avatar and flag.
        if (!name) return;
        // A long name is cut for the card only, so it never runs past its edge.
        constexpr std::size_t kShown = 14;
        // Lengths are counted with the UTF-8 helpers, not in bytes, so a cut does not split a
        // character. A name of 14 is shown whole; one of 15 becomes its first 13 and an ellipsis,
        // which again makes 14. The stored name itself is not touched.
        if (stored.empty()) {
            name->text = "SET UP PROFILE";
        } else if (engine::utf8::length(stored) > kShown) {
            name->text = std::string(engine::utf8::prefix(stored, kShown - 1)) + "\u2026";
        } else {
            name->text = stored;
        }
    }
};

// The builder is a temporary that is gone once build() returns, while the handlers it makes live
// on with the scene. No lambda may capture this: they hold scene objects by reference or pointer,
// or copies of the builder's Refs.
class MenuBuilder {
public:
    explicit MenuBuilder(engine::Scene& scene) : scene_(scene), ui_(scene) {}

    // The order is part of the wiring. audio() fills audio_ and menu.btnClick, which the settings
    // panel reads. mainPanel() sets mainPanel_, which the video and profile panels copy into their
    // close handlers, so a later assignment would not reach them. profileButton() needs both the
    // main and the profile panel. The steering choice takes the wiring left by driving(), and
    // backKey() dereferences the panels of all the steps before it.
    void build() {
        SceneObject& owner = scene_.create("MainMenu");
        MainMenu& menu = owner.add<MainMenu>();
        world();
        audio(menu);
        links(menu);
        SceneObject& canvas = ui_.canvas("Canvas");
        playPanel(menu, canvas);
        mainPanel(menu, canvas);
        settingsPanel(menu, canvas);
        exitPanels(menu, canvas);
        videoPanel(menu, canvas);
        ProfileScriptNew& profile = profilePanel(menu, canvas);
        profileButton(menu, profile);
        steeringChoice_ =
            buildSteeringChoice(ui_, canvas, steeringWiring_, keys::gameDemoCheck).panel;
        backKey(menu, canvas);
    }

private:
    // A button whose handler makes its own click (the menu's), so a tap that does nothing, such
    // as an arrow at its end, stays silent.
    engine::Button& button(SceneObject& parent, const std::string& name, ButtonCall call,
                           const std::string& label, glm::vec2 position, glm::vec4 colour,
                           glm::vec2 size = {320, 110}) {
        return ui_.button(parent, name, std::move(call).ownClick(), label, position, colour, size);
    }
    // The menu's click first, for a handler that does not play it itself.
    static ButtonCall clicked(MainMenu& menu, ButtonCall call) {
        return std::move(call).first([&menu] { menu.BtnClickSound(); });
    }

    // Stores the new panel in the MainMenu field passed in, which is how the menu's handlers reach
    // it. The starting state is set here too: of the panels made this way, just veryplaypanel is
    // passed as shown.
    SceneObject& panel(MainMenu::Object& field, const std::string& name, SceneObject& parent,
                       bool shown, glm::vec4 shade) {
        SceneObject& p = ui_.panel(name, parent, shade);
        p.setActive(shown);
        field = p;
        return p;
    }

    // A highlight behind a button: a gold rim showing round its edge.
    SceneObject& glow(const std::string& name, SceneObject& parent, glm::vec2 position,
                      glm::vec2 size) {
        // The 18 extra units leave a rim of 9 on each side: a 200 by 90 button gets a plate of 218
        // by 108. The callers create the glow first and then the button at the same position.
        SceneObject& o = ui_.plate(name, parent, position, size + glm::vec2(18, 18), kGold);
        o.get<engine::Image>()->cornerRadius = 28.0f;
        return o;
    }

    engine::Text& label(const std::string& name, SceneObject& parent, const std::string& text,
                        glm::vec2 position, int size, glm::vec4 colour = {1, 1, 1, 1}) {
        engine::Text& t = ui_.text(name, parent, text, position, size);
        t.color = colour;
        return t;
    }

    // A row caption that starts at the left edge of its column.
    void rowLabel(const std::string& name, SceneObject& parent, const std::string& text, float y) {
        // The label is made at the origin and then placed again by its rect. With the pivot on the
        // left edge, kRowLabelX is where the text starts, not its middle, so captions of different
        // lengths line up. A caption box runs from -895 to -615.
        engine::Text& t = label(name, parent, text, {0, 0}, 28);
        auto* rect = t.object().get<engine::UiRect>();
        rect->pivot = {0, 0.5f};
        rect->position = {kRowLabelX, y};
        rect->size = {280, 50};
        t.alignment = engine::TextAlignment::MiddleLeft;
    }

    void world() {
        buildMenuScenery(scene_);
        SceneObject& sun = scene_.create("Directional Light");
        sun.transform().setEulerAngles({45, -40, 0});
        sun.add<engine::Light>().intensity = 1.1f;
        SceneObject& camera = scene_.create("Camera");
        camera.setTag("MainCamera");
        camera.transform().setPosition({-4.5f, 2.6f, -8});
        // lookAt works from the camera's current position, so it has to come after setPosition.
        camera.transform().lookAt({0, 1.2f, 0});
        camera.add<engine::Camera>().fieldOfView = 55.0f;
    }

    void audio(MainMenu& menu) {
        // The background sound; the button click sits on it, so sound off silences both.
        SceneObject& ambience = scene_.create("soundAudioSource");
        auto& hum = ambience.add<engine::AudioSource>();
        hum.clip = soundClip("engine");
        hum.loop = true;
        hum.pitch = 0.6f;
        menu.soundAudioSource = &hum;
        SceneObject& clickObject = scene_.create("btnClick", &ambience);
        auto& click = clickObject.add<engine::AudioSource>();
        click.clip = soundClip("click");
        // The click is started by the menu's handlers; without this it would also sound once as
        // the scene starts.
        click.playOnAwake = false;
        menu.btnClick = &click;

        SceneObject& player = scene_.create("musicAudioSource");
        auto& music = player.add<engine::AudioSource>();
        for (int i = 0; i < kSongCount; ++i) {
            menu.musicAudioSourcelist.push_back(song(i));
        }
        // Reads the first song, so the loop above must have added at least one. The list's order
        // is also the order of the numbers that TrackLabel shows.
        music.clip = menu.musicAudioSourcelist[0];
        music.loop = true;
        menu.musicAudioSource = &music;
        // audioSettings() picks these by position: 0 and 1 follow the sound slider and 2 follows
        // the music slider. A change of order here would tie the sliders to the wrong sources.
        audio_ = {&hum, &click, &music};
    }

    void links(MainMenu& menu) {
        const std::string site = "https://skywaystunts.example/";
        menu.rateUsLink = site + "rate";
        menu.moreAppsLink = site + "games";
        menu.privacyPolicyLink = site + "privacy";
        // The links use the same keys that the tiles in exitPanels() pass to adsbtnClicked. Both
        // come from kOtherGames, so a tile and its link cannot drift apart.
        for (const OtherGame& game : kOtherGames)
            menu.otherGameLinks.emplace(game.key, site + "games/" + game.page);
    }

    void playPanel(MainMenu& menu, SceneObject& canvas) {
        SceneObject& p = panel(menu.veryplaypanel, "veryplaypanel", canvas, true, kLightShade);
        label("veryplaytitle", p, "SKYWAY STUNTS", {0, 300}, 110);
        label("veryplaysubtitle", p, "GARAGE", {0, 185}, 56, kGold);
        button(p, "VeryStartPlay", call<"VeryStartPlay">(menu), "PLAY", {0, -40}, kGreen,
               {460, 150});
        ui_.plate("veryplayhintplate", p, {0, -230}, {900, 80}, kPlate);
        label("veryplayhint", p, "Set up your game, then pick your ride", {0, -230}, 38);
    }

    void mainPanel(MainMenu& menu, SceneObject& canvas) {
        SceneObject& p = panel(menu.mainmenupanel, "mainmenupanel", canvas, false, kLightShade);
        label("title", p, "SKYWAY STUNTS", {0, 300}, 110);
        label("subtitle", p, "GARAGE", {0, 185}, 56, kGold);
        button(p, "PlayMM", call<"PlayMM">(menu), "PLAY", {0, 10}, kGreen, {460, 150});
        // PROFILE takes the first place of the row once the profile panel is built.
        button(p, "SettingPanelShow", call<"SettingPanelShow">(menu), "SETTINGS", kMainRow[1],
               kBlue);
        button(p, "showWatchVideoPanel", clicked(menu, call<"showWatchVideoPanel">(menu)),
               "REWARDS", kMainRow[2], kBlue);
        button(p, "exit", call<"exit">(menu), "EXIT", kMainRow[3], kRed);
        const Placement links = UiBuilder::row({0, -360}, 400, 3);
        button(p, "rateUs", call<"rateUs">(menu), "RATE US", links[0], kGrey);
        button(p, "moreApps", call<"moreApps">(menu), "MORE GAMES", links[1], kGrey);
        button(p, "privacy_policy", call<"privacy_policy">(menu), "PRIVACY", links[2], kGrey);
        // The video and profile panels and the PROFILE button all take their copy of this Ref
        // after this point.
        mainPanel_ = p;
    }

    // Added once the profile panel exists, so the buttons can hold it: the PROFILE button and
    // the player's card in the corner both open it.
    void profileButton(MainMenu& menu, ProfileScriptNew& profile) {
        // Shared by the PROFILE button and the card. The two panel Refs are copied into the lambda
        // because the builder's members are gone by the time a tap arrives.
        const auto open = [&menu, main = mainPanel_, panel = profilePanel_] {
            menu.BtnClickSound();
            engine::show(main, false);
            engine::show(panel, true);
        };
        button(*mainPanel_, "openprofile", ButtonCall::sceneStep("openProfile", open), "PROFILE",
               kMainRow[0], kBlue);

        engine::Button& card =
            button(*mainPanel_, "profilecard", ButtonCall::sceneStep("openProfile", open), "",
                   {-590, 440}, kPill, {660, 130});
        card.object().get<engine::Image>()->cornerRadius = 65.0f;
        auto& shown = card.object().add<ProfileCard>();
        shown.profile = &profile;
        SceneObject& face =
            ui_.rect("profilecardavatar", card.object(), {0, 0.5f}, {75, 0}, {100, 100});
        shown.avatar = &face.add<engine::Image>();
        // The picture lies on top of the card's button. With raycasts off, a tap on the face goes
        // through to the button; the flag below is treated the same way.
        shown.avatar->raycastTarget = false;
        SceneObject& sheet =
            ui_.rect("profilecardflag", card.object(), {0, 0.5f}, {172, 22}, {66, 44});
        shown.flag = &sheet.add<engine::Image>();
        shown.flag->raycastTarget = false;
        engine::Text& name = label("profilecardname", card.object(), "", {0, 0}, 30);
        auto* rect = name.object().get<engine::UiRect>();
        rect->anchor = {0, 0.5f};
        rect->pivot = {0, 0.5f};
        rect->position = {140, -26};
        rect->size = {500, 50};  // room for the longest name the input takes
        name.alignment = engine::TextAlignment::MiddleLeft;
        shown.name = &name;
    }

    // audioSettings() and controlSettings() fill the slider and highlight fields of the menu.
    // hints() then lays its frames over those rows, and driving() comes last because its panel
    // opens over the hints.
    void settingsPanel(MainMenu& menu, SceneObject& canvas) {
        SceneObject& p = panel(menu.settingsPanel, "settingsPanel", canvas, false, kShade);
        label("settingstitle", p, "SETTINGS", {0, 455}, 72);
        button(p, "closeSettingPanel", call<"closeSettingPanel">(menu), "X", {860, 455}, kRed,
               {110, 110});
        audioSettings(menu, p);
        controlSettings(menu, p);
        button(p, "Play", call<"Play">(menu), "PLAY", {0, -410}, kGreen, {420, 120});
        hints(menu, p);
        driving(menu, p);
    }

    // The driving settings open from the settings panel, over its walkthrough; a player back
    // from the guided level picks how to steer once.
    void driving(MainMenu& menu, SceneObject& settings) {
        // The array is static because the lambda below uses it long after this method has
        // returned. Its order matches the tiles in controlSettings(): 0 is buttons, 1 is wheel and
        // 2 is tilt. The index is not checked, so setSteering must be given 0, 1 or 2.
        static constexpr std::array<const char*, 3> kControlKeys{"btnsctr", "steeringctr",
                                                                 "tiltctr"};
        DrivingWiring wiring;
        wiring.setSteering = [&menu](int control) {
            menu.controlsChangeInMM(kControlKeys[static_cast<std::size_t>(control)]);
        };
        wiring.click = [&menu] { menu.BtnClickSound(); };
        wiring.leftHandedKey = keys::sidecontrol;
        // The settings panel's own highlights of the steering and the pedal side follow.
        wiring.changed = [&menu] {
            // Shows the highlight whose index equals the stored number and hides the others. A
            // stored number outside the list hides them all. The lists are read when the callback
            // runs, so they hold every tile by then.
            const auto mark = [](MainMenu::Objects& marks, int chosen) {
                for (std::size_t i = 0; i < marks.size(); ++i)
                    engine::show(marks[i], static_cast<int>(i) == chosen);
            };
            mark(menu.controlselectedimages, menu.prefs().getInt(keys::carcontrols));
            mark(menu.sidecontrolselectedimages, menu.prefs().getInt(keys::sidecontrol));
        };
        DriveSettingsPanel& panel = buildDrivingPanel(ui_, settings, wiring);
        buildDrivingButton(ui_, settings, panel, wiring, {-500, -410}, {360, 110});
        drivingPanel_ = panel.object();
        closeDriving_ = [&panel] { panel.close(); };
        // Kept for build(), which passes the same wiring to the steering choice. A pick made there
        // thus goes through the same menu handler and moves the same highlights as one made in the
        // driving panel.
        steeringWiring_ = wiring;
    }

    // Left column: switches, volumes and the music track.
    void audioSettings(MainMenu& menu, SceneObject& p) {
        ui_.plate("audioplate", p, {-480, -10}, {900, 650}, kPlate);
        // Each switch: its ON and OFF buttons, each over its own highlight.
        struct Switch {
            const char* caption;
            const char* field;
            float y;
            MainMenu::Objects* glows;
            std::array<const char*, 2> handlers;
        };
        // Index 0 of each handler pair is ON and index 1 is OFF, matching captions and the order
        // in which the highlights are added to the menu's list. The ON highlight is lit to begin
        // with.
        const Switch switches[] = {
            {"SOUND", "soundsGlow", 250, &menu.soundsGlow, {"SoundOn", "SoundOff"}},
            {"MUSIC", "musicglow", 130, &menu.musicglow, {"MusicOn", "MusicOff"}}};
        const char* captions[] = {"ON", "OFF"};
        for (const Switch& s : switches) {
            rowLabel(std::string(s.caption) + "label", p, s.caption, s.y);
            const Placement onOff = UiBuilder::row({-340, s.y}, 240, 2);
            for (int i = 0; i < 2; ++i) {
                const auto k = static_cast<std::size_t>(i);
                SceneObject& g = glow(engine::indexedName(s.field, i), p, onOff[i], {200, 90});
                g.setActive(i == 0);
                s.glows->emplace_back(g);
                button(p, s.handlers[k], callNamed(menu, s.handlers[k]), captions[k], onOff[i],
                       kBlue, {200, 90});
            }
        }
        menu.soundslider = &volumeRow(menu, p, "soundslider", "SOUND VOLUME", 10,
                                      &MainMenu::soundSaved, "soundSaved");
        menu.musicslider = &volumeRow(menu, p, "musicslider", "MUSIC VOLUME", -110,
                                      &MainMenu::musicSaved, "musicSaved");
        // The background hum gets a quarter of the slider's value and the click all of it: at 0.7
        // they play at 0.175 and 0.7. The pointers come from audio(), which has to run first.
        volumeFollows(*menu.soundslider, {{audio_[0], 0.25f}, {audio_[1], 1.0f}});
        volumeFollows(*menu.musicslider, {{audio_[2], 1.0f}});

        rowLabel("tracklabel", p, "MUSIC TRACK", -230);
        // The track's name between its arrows, as a volume sits between its steps.
        const Placement trackRow = UiBuilder::row({-330, -230}, 230, 3);
        button(p, "musiclistleft", call<"musiclistleft">(menu), "<", trackRow[0], kBlue, {100, 90});
        engine::Text& name = label("trackname", p, "TRACK 1", trackRow[1], 40, kGold);
        auto& track = name.object().add<TrackLabel>();
        track.menu = &menu;
        track.label = &name;
        button(p, "musiclistright", call<"musiclistright">(menu), ">", trackRow[2], kBlue,
               {100, 90});
    }

    // A volume slider with a step button at each end, for players without a finger to drag
    // (keyboard, gamepad). Each step, and each drag when it ends, stores the setting.
    engine::Slider& volumeRow(MainMenu& menu, SceneObject& p, const std::string& name,
                              const std::string& caption, float y, void (MainMenu::*save)(),
                              std::string_view saveName) {
        rowLabel(name + "label", p, caption, y);
        // The slider between its two steps.
        const Placement steps = UiBuilder::row({-330, y}, 230, 3);
        SceneObject& track = ui_.rect(name, p, {0.5f, 0.5f}, steps[1], {320, 56});
        auto& slider = track.add<engine::Slider>();
        slider.setValueWithoutNotify(kStartVolume);
        engine::Slider* s = &slider;
        // A drag stores the setting when the finger lets go, not at every frame of it.
        slider.onValueChanged = [&menu, save, s](float) {
            // During a drag held is set and nothing is stored; onReleased below does that once at
            // the end. A change that arrives while the slider is not held has no release to
            // follow, so it is stored at once.
            if (!s->held) (menu.*save)();
        };
        slider.onReleased = [&menu, save](float) { (menu.*save)(); };
        // A step moves the slider, then stores the setting as a drag's end does.
        const auto step = [s](float by) {
            // Moves the slider without its callback. Otherwise onValueChanged would store the
            // setting and the button's own save call would store it a second time.
            return [s, by] { s->setValueWithoutNotify(s->value() + by); };
        };
        // first() puts the move ahead of the save. In the other order the save would run while the
        // slider still stood at its old value: a tap at 0.7 would move it to 0.8 but store 0.7.
        button(p, name + ".down", callNamed(menu, saveName).first(step(-kVolumeStep)), "-",
               steps[0], kBlue, {100, 90});
        button(p, name + ".up", callNamed(menu, saveName).first(step(kVolumeStep)), "+", steps[2],
               kBlue, {100, 90});
        return slider;
    }

    void volumeFollows(engine::Slider& slider,
                       std::vector<std::pair<engine::AudioSource*, float>> sources) {
        // The follower sits on the slider's own object, one for each slider. The raw pointers
        // become Refs here, which VolumeFromSlider tests before it writes to them.
        auto& follow = slider.object().add<VolumeFromSlider>();
        follow.slider = &slider;
        for (const auto& [source, gain] : sources)
            follow.sources.emplace_back(source, gain);
    }

    // Right column: steering input and control side.
    void controlSettings(MainMenu& menu, SceneObject& p) {
        ui_.plate("controlsplate", p, {480, -10}, {900, 650}, kPlate);
        label("steeringlabel", p, "STEERING", {480, 262}, 36, kGold);
        // A tile's place in this list is the number choice() compares with the stored setting, and
        // it must agree with kControlKeys in driving(). Reordering the tiles alone would light the
        // wrong one.
        const std::array<std::pair<const char*, const char*>, 3> inputs{
            {{"btnsctr", "BUTTONS"}, {"steeringctr", "WHEEL"}, {"tiltctr", "TILT"}}};
        const Placement inputRow = UiBuilder::row({480, 130}, 260, 3);
        for (int i = 0; i < 3; ++i) {
            choice(menu, menu.controlselectedimages, "controlselectedimages", i, p, inputRow[i],
                   "controlsChangeInMM", inputs[static_cast<std::size_t>(i)].first,
                   inputs[static_cast<std::size_t>(i)].second, "carcontrols");
        }
        label("sidelabel", p, "CONTROL SIDE", {480, -20}, 36, kGold);
        const std::array<std::pair<const char*, const char*>, 2> sides{
            {{"leftcontrl", "LEFT"}, {"rightcontrl", "RIGHT"}}};
        const Placement sideRow = UiBuilder::row({480, -150}, 260, 2);
        for (int i = 0; i < 2; ++i) {
            choice(menu, menu.sidecontrolselectedimages, "sidecontrolselectedimages", i, p,
                   sideRow[i], "controlsSideChangeInMM", sides[static_cast<std::size_t>(i)].first,
                   sides[static_cast<std::size_t>(i)].second, "sidecontrol");
        }
        qualityRow(menu, p);
    }

    // Low, medium or high graphics along the bottom of the controls.
    void qualityRow(MainMenu& menu, SceneObject& p) {
        label("graphicslabel", p, "GRAPHICS", {160, -285}, 32, kGold);
        auto& picker = p.add<QualityPicker>();
        picker.click = menu.btnClick;
        const char* captions[] = {"LOW", "MEDIUM", "HIGH"};
        const Placement row = UiBuilder::row({590, -285}, 210, 3);
        for (int i = 0; i < 3; ++i) {
            // The loop index is cast straight to the enum, so the captions and the highlight slots
            // depend on RenderQuality counting low, medium, high from 0.
            const auto quality = static_cast<engine::RenderQuality>(i);
            const std::string name(engine::nameOf(quality));
            const glm::vec2 size{190, 70};
            SceneObject& g = glow("quality_select." + name, p, row[i], size);
            picker.highlights[static_cast<std::size_t>(i)] = g;
            // The picker plays the menu's click itself.
            button(p, "quality." + name, call<"setGraphicsQuality">(picker, quality), captions[i],
                   row[i], kBlue, size);
        }
    }

    // One tile of a choice with its highlight. The menu stores the choice; the tile's own
    // wiring moves the highlight at once, so the player sees what was picked.
    void choice(MainMenu& menu, MainMenu::Objects& highlights, const std::string& field, int index,
                SceneObject& p, glm::vec2 at, const std::string& handler, const std::string& key,
                const std::string& caption, std::string_view storedKey) {
        const glm::vec2 size{240, 150};
        SceneObject& g = glow(engine::indexedName(field, index), p, at, size);
        g.setActive(index == 0);
        highlights.emplace_back(g);
        // The tile keeps a pointer to the menu's list, not a copy. When the first tile is built
        // the list holds just one highlight; by the time of a tap it holds them all, and the loop
        // can switch off the others.
        MainMenu::Objects* all = &highlights;
        // storedKey is captured as a string_view and read at every tap, so callers must pass text
        // that outlives the scene. The present ones pass string literals.
        button(p, handler + "." + key,
               callNamed(menu, handler, key).then([&menu, all, index, storedKey] {
                   // Runs after the menu's handler and checks what was really stored. If the
                   // handler did not take this choice, the highlight stays where it was.
                   if (menu.prefs().getInt(storedKey) != index) return;
                   for (std::size_t i = 0; i < all->size(); ++i)
                       engine::show((*all)[i], static_cast<int>(i) == index);
               }),
               caption, at, kBlue, size);
    }

    void hints(MainMenu& menu, SceneObject& p) {
        struct Hint {
            glm::vec2 at;
            glm::vec2 size;
            const char* text;
        };
        // The positions repeat those of the rows they point at: -110 is the music volume, 10 the
        // sound volume and -230 the track. Moving a row in the settings means moving its hint as
        // well. The table's order is the order of the steps in menu.demosettingsimages.
        const Hint steps[] = {
            {{-480, -110}, {880, 112}, "Slide the music to a volume you like"},
            {{-480, 10}, {880, 112}, "Now set the volume of the sound effects"},
            {{480, 130}, {800, 186}, "Pick how you steer: buttons, wheel or tilt"},
            {{480, -150}, {540, 186}, "Choose the side for the driving buttons"},
            {{-480, -230}, {880, 112}, "Pick a music track with the arrows"},
            {{0, -410}, {460, 156}, "All set! Press PLAY to go to the garage"}};
        // The count of 6 appears here and in the "OF 6" text, so a new step needs both changed
        // along with the table.
        for (int i = 0; i < 6; ++i) {
            const Hint& h = steps[i];
            // The holder is centred on the panel and has no offset, so the hint positions can be
            // written in the same coordinates as the settings rows.
            SceneObject& hint = ui_.rect(engine::indexedName("demosettingsimages", i), p,
                                         {0.5f, 0.5f}, {0, 0}, {1920, 1080});
            // A frame round the setting, in four bars so taps pass through to it.
            const float t = 8;
            // Each bar is centred on an edge of the hint's box, and the extra t in its length
            // closes the corners. For the last step, 460 by 156, the top bar lies 78 above the
            // centre and is 468 long, and the side bars stand 230 to the left and right and are
            // 164 tall. The PLAY button of 420 by 120 fits inside with room to spare.
            const glm::vec2 bars[][2] = {{{0, h.size.y * 0.5f}, {h.size.x + t, t}},
                                         {{0, -h.size.y * 0.5f}, {h.size.x + t, t}},
                                         {{-h.size.x * 0.5f, 0}, {t, h.size.y + t}},
                                         {{h.size.x * 0.5f, 0}, {t, h.size.y + t}}};
            for (int b = 0; b < 4; ++b) {
                ui_.plate("hintframe" + std::to_string(b), hint, h.at + bars[b][0], bars[b][1],
                          kGold);
            }
            SceneObject& banner = ui_.plate("hintbanner", hint, {0, 372}, {1240, 78}, kGold);
            banner.get<engine::Image>()->cornerRadius = 39.0f;
            label("hinttext", banner,
                  "STEP " + std::to_string(i + 1) + " OF 6:  " + std::string(h.text), {0, 0}, 36,
                  kInk);
            hint.setActive(false);
            menu.demosettingsimages.emplace_back(hint);
        }
    }

    void exitPanels(MainMenu& menu, SceneObject& canvas) {
        SceneObject& exit = panel(menu.exitPanel, "exitPanel", canvas, false, kShade);
        ui_.plate("exitplate", exit, {0, 0}, {1000, 600}, kPlate);
        label("exitquestion", exit, "Leave the game?", {0, 190}, 64);
        button(exit, "Yes", call<"Yes">(menu), "YES", {-200, 20}, kRed);
        button(exit, "No", call<"No">(menu), "NO", {200, 20}, kGreen);
        // Made before the MORE GAMES button, whose lambda holds this panel by reference. That
        // button hides the exit panel as it opens this one.
        SceneObject& ads = panel(menu.adsPanel, "adsPanel", canvas, false, kShade);
        button(exit, "openadspanel",
               ButtonCall::sceneStep("openAdsPanel",
                                     [&menu, &exit, &ads] {
                                         menu.BtnClickSound();
                                         exit.setActive(false);
                                         ads.setActive(true);
                                     }),
               "MORE GAMES", {0, -170}, kGrey, {440, 110});
        label("adstitle", ads, "MORE GAMES", {0, 430}, 72);
        button(ads, "closeadspanel", clicked(menu, call<"adsbtnClicked">(menu, "closeadspanel")),
               "X", {860, 455}, kRed, {110, 110});
        const int games = static_cast<int>(std::size(kOtherGames));
        // Three to a row from the top row at 210.
        const int rows = (games + 2) / 3;
        const Placement tiles = UiBuilder::grid({0, 210.0f - 115.0f * static_cast<float>(rows - 1)},
                                                {520, 230}, 3, games);
        for (int i = 0; i < games; ++i) {
            const OtherGame& game = kOtherGames[i];
            button(ads, "adsbtnClicked." + std::string(game.key),
                   clicked(menu, call<"adsbtnClicked">(menu, game.key)), game.title, tiles[i],
                   game.colour, {480, 200});
        }
    }

    void videoPanel(MainMenu& menu, SceneObject& canvas) {
        SceneObject& video = panel(menu.watchVideoPanel, "watchVideoPanel", canvas, false, kShade);
        ui_.plate("videoplate", video, {0, 0}, {1100, 560}, kPlate);
        label("videotitle", video, "FREE REWARDS", {0, 170}, 64, kGold);
        label("videotext", video, "No videos are available right now.", {0, 50}, 42);
        label("videotext2", video, "Come back later!", {0, -10}, 42);
        SceneObject* self = &video;
        // The offer has nothing to grant, so its one button only takes the player back.
        closeVideo_ = [&menu, self, main = mainPanel_] {
            menu.BtnClickSound();
            menu.noButtonads();
            self->setActive(false);
            engine::show(main, true);
        };
        button(video, "noButtonads",
               clicked(menu, call<"noButtonads">(menu)).then([self, main = mainPanel_] {
                   self->setActive(false);
                   engine::show(main, true);
               }),
               "OK", {0, -170}, kGreen);
    }

    ProfileScriptNew& profilePanel(MainMenu& menu, SceneObject& canvas) {
        SceneObject& p = ui_.panel("ProfilePanel", canvas, kShade);
        p.setActive(false);
        // This panel has no field in MainMenu, so the builder keeps it here for profileButton()
        // and backKey().
        profilePanel_ = p;
        // On its own object, so closing the panel never cuts a message's hide short.
        auto& profile = scene_.create("ProfileScriptNew").add<ProfileScriptNew>();
        profile.ProfilePanel = p;
        profile.MainMenuPanel = mainPanel_;
        label("profiletitle", p, "YOUR PROFILE", {0, 455}, 72);
        SceneObject* self = &p;
        // Used by both the X button and the back key. It just swaps the panels and does not go
        // through Ok, so it also works while the profile is incomplete.
        closeProfile_ = [&menu, self, main = mainPanel_] {
            menu.BtnClickSound();
            self->setActive(false);
            engine::show(main, true);
        };
        button(p, "closeprofile", ButtonCall::sceneStep("closeProfile", closeProfile_), "X",
               {860, 455}, kRed, {110, 110});

        // The card: what was chosen, and the name input under it.
        ui_.plate("profilecard", p, {-560, 0}, {620, 700}, kPlate);
        SceneObject& avatar = ui_.rect("ProfileAvatar", p, {0.5f, 0.5f}, {-640, 200}, {220, 220});
        profile.ProfileAvatar = &avatar.add<engine::Image>();
        profile.ProfileAvatar->sprite = "avatar0";
        SceneObject& flag = ui_.rect("ProfileFlag", p, {0.5f, 0.5f}, {-390, 200}, {210, 140});
        profile.ProfileFlag = &flag.add<engine::Image>();
        profile.ProfileFlag->sprite = "flag0";
        profile.Name = &label("Name", p, "", {-560, 30}, 36, kGold);
        profile.Name->object().get<engine::UiRect>()->size = {580, 76};
        label("namelabel", p, "YOUR NAME", {-560, -110}, 32);
        SceneObject& input = ui_.rect("field", p, {0.5f, 0.5f}, {-560, -200}, {540, 100});
        auto& field = input.add<engine::InputField>();
        field.setCharacterLimit(static_cast<int>(ProfileScriptNew::kNameLimit));
        // The name is handed over whenever an edit ends, without waiting for the OK button. The
        // input limits the length to kNameLimit beforehand.
        field.onEndEdit = [&profile](const std::string& text) { profile.SaveName(text); };
        profile.field = &field;
        engine::Text& prompt = label("fieldprompt", input, "Tap to type", {0, 0}, 40);
        prompt.object().add<Placeholder>().field = &field;

        pictureChoices(menu, profile, p, "AVATAR", 340, kAvatars, "avatar", {150, 150});
        pictureChoices(menu, profile, p, "FLAG", 70, kFlags, "flag", {200, 134});

        profile.Fail = &label("Fail", p, "Choose an avatar, a flag and a name first", {365, -345},
                              38, {1.0f, 0.45f, 0.4f, 1.0f});
        // Hidden from the start; ProfileScriptNew holds the text and can show it when something is
        // still to be chosen.
        profile.Fail->object().setActive(false);
        profile.OkBtn = &button(p, "OkBtn", clicked(menu, call<"Ok">(profile)), "OK", {365, -450},
                                kGreen, {360, 110});
        return profile;
    }

    // A row (or two) of picture buttons: the chosen one on a gold ring, the others plain.
    void pictureChoices(MainMenu& menu, ProfileScriptNew& profile, SceneObject& p,
                        const std::string& caption, float top, int count,
                        const std::string& picture, glm::vec2 size) {
        // The picture name selects everything that differs: the handlers, the object names, the
        // number per row and the lists of the profile to fill. Anything other than "avatar" is
        // treated as a flag.
        const bool avatars = picture == "avatar";
        label(caption + "label", p, caption, {365, top}, 36, kGold);
        // Under the caption, the first row's top 60 below it.
        const int perRow = avatars ? 6 : 4;
        const glm::vec2 spacing = size + glm::vec2{30, 26};
        const float rows = static_cast<float>((count + perRow - 1) / perRow);
        // Works back from the top edge of the first row to the centre of the grid. The flags start
        // at 70, are 134 tall and fill two rows spaced 160 apart: 70 - 60 - 67 - 80 = -137. Their
        // rows then stand at -57 and -217, and the first one's top edge is at 10, which is 60
        // under the caption. The single row of avatars lands at 340 - 60 - 75 = 205.
        const Placement cells =
            UiBuilder::grid({365, top - 60.0f - size.y * 0.5f - (rows - 1) * 0.5f * spacing.y},
                            spacing, perRow, count);
        for (int i = 0; i < count; ++i) {
            const std::string name = picture + std::to_string(i);
            const std::string handler = avatars ? "AvatarSelect" : "FlagSelect";
            // The button itself is fully transparent and only takes the taps. What the player sees
            // are the pictures below, which all have raycasts off so that they do not catch a tap
            // first.
            engine::Button& b = button(p, handler + "(" + std::to_string(i) + ")",
                                       clicked(menu, callNamed(profile, handler, i)), "", cells[i],
                                       {0, 0, 0, 0}, size);
            SceneObject& light =
                ui_.rect(engine::indexedName(avatars ? "AvatarLight" : "FlagLight", i), b.object(),
                         {0.5f, 0.5f}, {0, 0}, size + 20.0f);
            auto& ring = light.add<engine::Image>();
            ring.color = kGold;
            ring.cornerRadius = 24.0f;
            ring.raycastTarget = false;
            // The lit picture is a child of the ring, so one switch shows or hides both. For an
            // avatar of 150 the ring is 170 and the picture 144, which leaves 13 of gold on each
            // side.
            auto& lit = ui_.rect(name + "lit", light, {0.5f, 0.5f}, {0, 0}, size - 6.0f)
                            .add<engine::Image>();
            lit.sprite = name;
            lit.raycastTarget = false;
            light.setActive(false);
            auto& face =
                ui_.rect(engine::indexedName(avatars ? "AvatarUnSelect" : "FlagUnSelect", i),
                         b.object(), {0.5f, 0.5f}, {0, 0}, size - 6.0f)
                    .add<engine::Image>();
            face.sprite = name;
            face.color = {1, 1, 1, 0.75f};
            face.raycastTarget = false;
            // The three lists run in parallel: entry i of each belongs to picture i, the number
            // passed to the handler. ProfileCard uses the stored number as an index into the first
            // list, so reordering the pictures would change what a saved profile shows.
            if (avatars) {
                profile.Avatars.push_back(name);
                profile.AvatarLight.emplace_back(&ring);
                profile.AvatarUnSelect.emplace_back(&face);
            } else {
                profile.Flags.push_back(name);
                profile.FlagLight.emplace_back(&ring);
                profile.FlagUnSelect.emplace_back(&face);
            }
        }
    }

    struct OtherGame {
        const char* key;
        const char* page;
        const char* title;
        glm::vec4 colour;
    };
    // The tiles follow this order, and key ties a tile to its link, so each key has to be unique.
    // Three rows are full with these nine; a tenth entry would open a fourth row centred at -480.
    static constexpr OtherGame kOtherGames[] = {
        {"bikestunts", "bike-stunts", "BIKE STUNTS", {0.85f, 0.35f, 0.15f, 1}},
        {"monstertruck", "monster-truck", "MONSTER TRUCK", {0.55f, 0.25f, 0.75f, 1}},
        {"citytaxi", "city-taxi", "CITY TAXI", {0.9f, 0.7f, 0.1f, 1}},
        {"offroad", "offroad-hills", "OFFROAD HILLS", {0.35f, 0.55f, 0.2f, 1}},
        {"drift", "drift-king", "DRIFT KING", {0.8f, 0.15f, 0.35f, 1}},
        {"police", "police-chase", "POLICE CHASE", {0.15f, 0.3f, 0.7f, 1}},
        {"pilot", "sky-pilot", "SKY PILOT", {0.2f, 0.6f, 0.85f, 1}},
        {"parking", "parking-pro", "PARKING PRO", {0.3f, 0.35f, 0.45f, 1}},
        {"cargo", "cargo-truck", "CARGO TRUCK", {0.6f, 0.45f, 0.25f, 1}}};

    // Back closes the open panel, one at a time; on the main panel it asks to leave the game,
    // and on the first-run play panel it does nothing.
    void backKey(MainMenu& menu, SceneObject& canvas) {
        // Panels that open over another are listed ahead of it: the driving panel comes before the
        // settings panel, and the main panel follows everything opened from it. An empty function
        // marks a panel that back does not close. All the Refs and close functions used here must
        // be set by now.
        auto& back = canvas.add<BackKey>();
        back.add(*steeringChoice_, {});  // a pick is the way on
        back.add(*drivingPanel_, closeDriving_);
        back.add(*profilePanel_, closeProfile_);
        back.add(*menu.adsPanel, [&menu] {
            // adsbtnClicked does not play the click itself, so it is played here, as clicked()
            // does for the X button. The handlers called alone below, such as No and exit, are
            // also bound to their buttons without clicked().
            menu.BtnClickSound();
            menu.adsbtnClicked("closeadspanel");
        });
        back.add(*menu.exitPanel, [&menu] { menu.No(); });
        back.add(*menu.watchVideoPanel, closeVideo_);
        back.add(*menu.settingsPanel, [&menu] { menu.closeSettingPanel(); });
        back.add(*menu.mainmenupanel, [&menu] { menu.exit(); });
        back.add(*menu.veryplaypanel, {});
    }

    engine::Scene& scene_;
    UiBuilder ui_;
    // These are set while their panels are built and handed to backKey() at the end, so the back
    // key and the panels share one way of closing.
    std::function<void()> closeVideo_;
    std::function<void()> closeProfile_;
    std::function<void()> closeDriving_;
    DrivingWiring steeringWiring_;
    engine::Ref<SceneObject> drivingPanel_;
    engine::Ref<SceneObject> steeringChoice_;
    std::array<engine::AudioSource*, 3> audio_{};  // background, click, music
    engine::Ref<SceneObject> mainPanel_;
    engine::Ref<SceneObject> profilePanel_;
};

}  // namespace

// The objects and components belong to the scene, so they stay after the temporary builder is
// destroyed at the end of the statement.
void buildMenuScene(engine::Scene& scene) {
    MenuBuilder(scene).build();
}

}  // namespace game::garageflow
