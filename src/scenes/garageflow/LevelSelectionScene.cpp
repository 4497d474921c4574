/*
 * Builds the level selection scene: a 3D backdrop with sound, and over it a stack of UI panels
 * that a LevelSelection component shows and hides. A local builder creates the panels, wires their
 * buttons to the component's handlers, and stores panels, locks, dots and arrows in the
 * component's fields and lists. The player's path runs from the mode cards to a page of levels,
 * through an offer and a video when a level is locked, and on to the loading panel. Build order
 * matters: later panels lie over earlier ones, list positions stand for page and level numbers,
 * and the back key is wired last because it needs the finished panels.
 */
#include "scenes/garageflow/LevelSelectionScene.h"

#include <functional>
#include <memory>
#include <string>

#include "garageflow/BackKey.h"
#include "garageflow/FillingBar.h"
#include "garageflow/LevelSelection.h"
#include "medals/TimedLevel.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/IndexedName.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "scenes/MedalViews.h"
#include "scenes/MenuScenery.h"
#include "scenes/SceneBuilder.h"
#include "scenes/SoundClips.h"
#include "scenes/UiPalette.h"

namespace game::garageflow {
namespace {

using engine::SceneObject;

// Handed to the loading panel's FillingBar as the time its bar runs before FinalScene loads.
constexpr double kLoadingSeconds = 1.6;
// The same for the video panel: the time its bar runs before PLAY LEVEL comes up.
constexpr double kVideoSeconds = 3.0;

// Shared by the level buttons, their lock shades and the medal marks, so a shade covers its button
// exactly.
constexpr glm::vec2 kLevelButton{230, 180};

// The face of one mode card. The title is also the heading of the mode's own panel, except for the
// first mode, whose heading is written out in firstModeLevels.
struct ModeCard {
    const char* title;
    const char* note;
    glm::vec4 colour;
};

// The six modes as the player sees them; only the first two have levels yet.
constexpr int kModes = 6;
// The bottom row of the mode panel from the left: BACK, UPCOMING and MORE GAMES; NEXT stands
// apart in the right corner.
const Placement kBottomRow = UiBuilder::row({-380, -450}, 380, 3);
// Indexed from 0, while the handlers count modes from 1. Keep kModes entries here: a shorter list
// still compiles, but leaves null titles that are later turned into std::string.
const ModeCard kModeCards[kModes] = {
    {"SKY STUNTS", "100 LEVELS", {0.16f, 0.45f, 0.95f, 1}},
    {"EXTREME RUN", "10 LEVELS", {0.85f, 0.42f, 0.12f, 1}},
    {"TIME ATTACK", "COMING SOON", kLocked},
    {"NIGHT RIDE", "COMING SOON", kLocked},
    {"MONSTER JUMPS", "COMING SOON", kLocked},
    {"CITY PARKING", "COMING SOON", kLocked},
};

// Lives only while the scene is being built. The callbacks therefore never capture the builder
// itself, only the screen, scene objects or shared pointers, which they can still use when a tap
// comes later.
class LevelSelectionBuilder {
public:
    explicit LevelSelectionBuilder(engine::Scene& scene) : scene_(scene), ui_(scene) {}

    // Creates the screen component first, since every step writes into its fields. backKey must
    // follow modeSelection, videoOffer and loading: it dereferences panels that the last two store
    // and copies closeVideo_, which is empty until videoOffer has run.
    void build() {
        SceneObject& owner = scene_.create("LevelSelection");
        LevelSelection& screen = owner.add<LevelSelection>();
        world(screen);
        SceneObject& canvas = ui_.canvas("Canvas");
        modeSelection(screen, canvas);
        upcomingHub(screen, canvas);
        firstModeLevels(screen, canvas);
        newModePanels(screen, canvas);
        videoOffer(screen, canvas);
        loading(screen, canvas);
        backKey(screen, canvas);
        // The keys are what adsbtnClicked receives, so "moregames" has to match the argument of
        // the MORE GAMES button.
        screen.adsLinks = {{"moregames", "https://skywaystunts.example/games"},
                           {"bikestunts", "https://skywaystunts.example/games/bike-stunts"}};
    }

private:
    // The screen plays its own click (it knows whether sound is on), so the builder's is dropped.
    engine::Button& button(SceneObject& parent, const std::string& name, ButtonCall call,
                           const std::string& label, glm::vec2 position, glm::vec4 colour,
                           glm::vec2 size = {320, 110}) {
        return ui_.button(parent, name, std::move(call).ownClick(), label, position, colour, size);
    }

    // Sets the panel's first state as well as its shade. Only the mode panel is created shown; the
    // others wait hidden until a handler or a scene step brings them up.
    SceneObject& panel(const std::string& name, SceneObject& parent, bool shown,
                       glm::vec4 shade = kShade) {
        SceneObject& p = ui_.panel(name, parent, shade);
        p.setActive(shown);
        return p;
    }

    // Derives both object names from the panel's name, so panels with different names never share
    // a heading name.
    void title(SceneObject& panel, const std::string& text) {
        ui_.plate(panel.name() + "topbar", panel, {0, 475}, {1920, 130}, kPlate);
        ui_.text(panel.name() + "title", panel, text, {0, 475}, 64);
    }

    // Each panel's BACK runs the same levelbackButton with no argument, so the screen itself has
    // to know which panel is open. It takes the left place of kBottomRow on each of them.
    engine::Button& backButton(LevelSelection& screen, SceneObject& panel,
                               const std::string& label = "BACK") {
        return button(panel, panel.name() + "back", call<"levelbackButton">(screen), label,
                      kBottomRow[0], kBlue);
    }

    // Fills the scene behind the panels and gives the screen its click source, its music source
    // and the list of songs.
    void world(LevelSelection& screen) {
        buildMenuScenery(scene_);
        SceneObject& sun = scene_.create("Directional Light");
        sun.transform().setEulerAngles({45, -40, 0});
        sun.add<engine::Light>().intensity = 1.1f;
        // A look along the skyway from the showroom, behind the panels.
        SceneObject& camera = scene_.create("Camera");
        camera.setTag("MainCamera");
        camera.transform().setPosition({6, 3.2f, -9});
        camera.transform().lookAt({-2, 1.0f, 6});
        camera.add<engine::Camera>().fieldOfView = 60.0f;

        SceneObject& click = scene_.create("soundAudioSource");
        auto& clickSource = click.add<engine::AudioSource>();
        clickSource.clip = soundClip("click");
        // The click has to wait for a tap; played on awake, it would sound as soon as the scene
        // opens.
        clickSource.playOnAwake = false;
        clickSource.volume = 0.7f;
        screen.soundAudioSource = &clickSource;

        for (int i = 0; i < kSongCount; ++i) {
            screen.musicAudioSourcelist.push_back(song(i));
        }
        SceneObject& music = scene_.create("musicAudioSource");
        // From here on "song" names this source and hides the song(i) function, so the clips are
        // gathered in the loop above. That loop must also come first because the clip below reads
        // entry 0.
        auto& song = music.add<engine::AudioSource>();
        song.clip = screen.musicAudioSourcelist[0];
        song.loop = true;
        song.volume = 0.6f;
        screen.musicAudioSource = &song;
    }

    // Six mode cards; the first two show what they hold and lead on with NEXT, the others open
    // their "coming soon" panels straight away.
    void modeSelection(LevelSelection& screen, SceneObject& canvas) {
        SceneObject& modes = panel("modeselecitonpanel", canvas, true);
        screen.modeselecitonpanel = modes;
        title(modes, "CHOOSE A MODE");

        // Filled by the two loops below and then copied into the pick function, so that function
        // can only be made after both loops have run.
        SceneObject* rings[2] = {};
        SceneObject* nexts[2] = {};
        // The picked card wears a gold ring and its own NEXT, set once both exist.
        const auto pickCard = std::make_shared<std::function<void(int)>>();
        const Placement cells = UiBuilder::grid({0, 50}, {520, 300}, 3, kModes);
        for (int m = 0; m < kModes; ++m) {
            const ModeCard& card = kModeCards[m];
            const glm::vec2 at = cells[m];
            // Cards 1 and 2 pick a mode; cards 3 to 6 pass 4 to 7, which open panels 1 to 4.
            const int value = m < 2 ? m + 1 : m + 2;
            // Made before its button and at the same centre, so the button covers its middle. At
            // 484 by 274 against 460 by 250, a gold rim of 12 shows on each side.
            SceneObject& ring =
                ui_.plate("modering" + std::to_string(m + 1), modes, at, {484, 274}, kGold);
            ring.setActive(false);
            // The first two wear the ring when picked; a later mode's panel covers the modes,
            // and its BACK brings them again.
            SceneObject* self = &modes;
            // The tap looks inside pickCard when it happens, because the function is still empty
            // while the cards are being made. Capturing a plain copy here would keep that empty
            // function for good.
            ButtonCall pick = m < 2 ? call<"modeSelectionPanel">(screen, value).then([pickCard, m] {
                if (*pickCard) (*pickCard)(m);
            })
                                    : call<"modeSelectionPanel">(screen, value).then([self] {
                                          self->setActive(false);
                                      });
            engine::Button& b = button(modes, "mode" + std::to_string(m + 1), std::move(pick),
                                       card.title, at, card.colour, {460, 250});
            // Child 0 of a button is its label; it moves up to leave room for the note below it.
            SceneObject& label = *b.object().transform().child(0);
            label.get<engine::UiRect>()->position = {0, 30};
            ui_.text("mode" + std::to_string(m + 1) + "note", b.object(), card.note, {0, -60}, 34)
                .color = m < 2 ? glm::vec4{1, 1, 1, 0.9f} : kGold;
            if (m >= 2) {
                ui_.lockBadge(ui_.rect("mode" + std::to_string(m + 1) + "badge", b.object(), {1, 1},
                                       {-14, -14}, {56, 56}));
                // Child 2 is the badge: the label is 0 and the note 1, so adding a child before it
                // would shift this index. The pivot puts the badge's top right corner 14 units
                // inside the card's.
                b.object().transform().child(2)->get<engine::UiRect>()->pivot = {1, 1};
            }
            if (m < 2) rings[m] = &ring;
        }
        // Both NEXT buttons stand on the same spot with a different parameter each, so only one of
        // them may be active at a time.
        for (int m = 0; m < 2; ++m) {
            const std::string param = m == 0 ? "mode1f" : "mode2f";
            // A visit to a later mode's panel changed the mode; NEXT goes on with the card that
            // wears the ring.
            engine::Button& next =
                button(modes, "next" + param,
                       call<"modeselectiondescnext">(screen, param).first([&screen, m] {
                           // Runs ahead of the handler and sets the mode again from the card's
                           // index: the second card has m = 1 and passes 2.
                           screen.modeSelectionPanel(m + 1);
                       }),
                       "NEXT", {760, -450}, kGreen);
            nexts[m] = &next.object();
        }
        // The picked card wears a gold ring and its own NEXT; mode 1 is picked on arrival.
        const auto pick = [rings, nexts](int chosen) {
            // Switches both cards on every pick, so choosing one also clears the other. With
            // chosen = 1, ring and NEXT 0 go off and 1 come on.
            for (int m = 0; m < 2; ++m) {
                rings[m]->setActive(m == chosen);
                nexts[m]->setActive(m == chosen);
            }
        };
        // Called directly, not through a tap, so it only sets the ring and NEXT and does not call
        // modeSelectionPanel. The mode is still set in time, because NEXT does that itself.
        pick(0);
        *pickCard = pick;

        backButton(screen, modes, "GARAGE");
        // UPCOMING opens the hub of the modes to come, built next, in place of the modes.
        button(modes, "upcoming", call<"Locked">(screen).then([self = &modes, hub = upcomingHub_] {
            // The shared Ref is empty until upcomingHub has filled it. Leaving before the modes
            // are hidden keeps a panel on screen if there is no hub to show.
            if (!*hub) return;
            self->setActive(false);
            (*hub)->setActive(true);
        }),
               "UPCOMING", kBottomRow[1], kGrey);
        button(modes, "moregames", call<"adsbtnClicked">(screen, "moregames"), "MORE GAMES",
               kBottomRow[2], kGrey);
    }

    // The hub of the modes still to come, reached from UPCOMING.
    void upcomingHub(LevelSelection& screen, SceneObject& canvas) {
        SceneObject& hub = panel("levelselectionpanel2", canvas, false);
        screen.levelselectionpanel2 = hub;
        title(hub, "UPCOMING MODES");
        // One card for each mode without levels: 6 - 2 = 4.
        const Placement cards = UiBuilder::row({0, 60}, 420, kModes - 2);
        for (int m = 2; m < kModes; ++m) {
            // The number is the index in kModeCards, not the card number the player sees: the
            // third card sends "newmode2", the last one "newmode5". The place in the row is m - 2,
            // from 0 to 3.
            const std::string param = "newmode" + std::to_string(m);
            button(hub, param, call<"newModesButtons">(screen, param), kModeCards[m].title,
                   cards[m - 2], kLocked, {380, 250});
        }
        backButton(screen, hub);
        *upcomingHub_ = hub;
    }

    // A level button with its lock image over it, which lets taps through so a locked level
    // still offers itself.
    SceneObject& levelButton(LevelSelection& screen, SceneObject& parent, const std::string& name,
                             int level, glm::vec2 at, glm::vec4 colour) {
        // Levels count from 1 here: the same number goes into the object's name, its label and the
        // value passed to level_selected.
        engine::Button& b =
            button(parent, name + std::to_string(level), call<"level_selected">(screen, level),
                   std::to_string(level), at, colour, kLevelButton);
        b.object().transform().child(0)->get<engine::Text>()->fontSize = 72;
        return b.object();
    }

    // The medal and best time of a played level, under its lock image.
    void medalMark(LevelMedalMarks& medals, SceneObject& button, int mode, int level) {
        // Not every mode and level need have a timed entry; without one the button simply gets no
        // mark.
        const auto timed = garageFlowTimedLevel(mode, level);
        if (!timed) return;
        auto& number = *button.transform().child(0)->get<engine::UiRect>();
        addLevelMedalMark(ui_, medals, button, number, kLevelButton, *timed);
    }

    // Returns the lock so the caller can hand it to the screen. The badge is a child of the lock,
    // so hiding the lock hides both.
    SceneObject& lockOver(SceneObject& button, const std::string& name) {
        SceneObject& lock = ui_.rect(name, button, {0.5f, 0.5f}, {0, 0}, kLevelButton);
        // Dark enough to read as closed, light enough to keep the level's number in view.
        ui_.backdrop(lock, {0.1f, 0.11f, 0.14f, 0.72f}, 22.0f);
        SceneObject& badge = ui_.rect(name + "badge", lock, {1, 1}, {-10, -10}, {60, 60});
        // With the pivot in its top right corner, the badge keeps 10 units inside the button's
        // edges and does not hang over them.
        badge.get<engine::UiRect>()->pivot = {1, 1};
        ui_.lockBadge(badge);
        return lock;
    }

    // Ten levels to a page, five to a row.
    static glm::vec2 slot(int index) { return UiBuilder::grid({0, 10}, {290, 240}, 5, 10)[index]; }

    void firstModeLevels(LevelSelection& screen, SceneObject& canvas) {
        SceneObject& levels = panel("levelselectionpanel1", canvas, false);
        screen.levelselectionpanel1 = levels;
        title(levels, "SKY STUNTS");
        // Pages are built in order, and the locks go into Mode1LockLevels in level order: entry i
        // belongs to level i + 1. Changing the loops' order would tie locks to the wrong levels.
        for (int p = 0; p < LevelSelection::kPages; ++p) {
            SceneObject& page =
                ui_.rect(engine::indexedName("btns", p), levels, {0.5f, 0.5f}, {0, 0}, {1500, 520});
            // Page 3, the fourth, reads "LEVELS 31 - 40".
            ui_.text(page.name() + "label", page,
                     "LEVELS " + std::to_string(p * 10 + 1) + " - " + std::to_string(p * 10 + 10),
                     {0, 330}, 44)
                .color = kGold;
            LevelMedalMarks& medals = addLevelMedalMarks(page);
            for (int k = 0; k < 10; ++k) {
                // Counts through all pages from 0, while k restarts on each page. For p = 3 and k
                // = 4 the index is 34, which makes level 35 in slot 4, the end of the first row.
                const int index = p * 10 + k;
                SceneObject& b = levelButton(screen, page, "level", index + 1, slot(k), kBlue);
                // Goes before lockOver so that the lock's shade lies over the medal.
                medalMark(medals, b, 1, index + 1);
                screen.Mode1LockLevels.emplace_back(
                    lockOver(b, engine::indexedName("Mode1LockLevels", index)));
            }
            screen.btns.emplace_back(page);
        }
        const Placement dots = UiBuilder::row({0, -300}, 60, LevelSelection::kPages);
        for (int p = 0; p < LevelSelection::kPages; ++p) {
            // The faint base marks the page's place and stays visible; only the larger gold dot on
            // top goes into the screen's list. Entry p of dots and entry p of btns belong to the
            // same page.
            SceneObject& base =
                ui_.plate("dot" + std::to_string(p), levels, dots[p], {24, 24}, {1, 1, 1, 0.3f});
            // Half the side, which turns the square into a circle; the lit dot does the same with
            // 18 for 36.
            base.get<engine::Image>()->cornerRadius = 12.0f;
            SceneObject& lit =
                ui_.plate(engine::indexedName("dots", p), base, {0, 0}, {36, 36}, kGold);
            lit.get<engine::Image>()->cornerRadius = 18.0f;
            screen.dots.emplace_back(lit);
        }
        const Placement arrows = UiBuilder::row({0, 10}, 1640, 2);
        screen.leftbtn = &button(levels, "leftbtn", call<"leftButton">(screen), "<", arrows[0],
                                 kBlue, {150, 220});
        screen.rightbtn = &button(levels, "rightbtn", call<"RightButton">(screen), ">", arrows[1],
                                  kBlue, {150, 220});
        for (const auto& arrow : {screen.leftbtn, screen.rightbtn})
            arrow->object().transform().child(0)->get<engine::Text>()->fontSize = 96;
        // Runs Locked like the tiles of the modes to come, so a tap here starts no level.
        screen.unlockbtnfirstmode = &button(levels, "unlockbtnfirstmode", call<"Locked">(screen),
                                            "BEAT ALL 100 LEVELS", {640, -450}, kGrey, {560, 110});
        backButton(screen, levels);
    }

    // Fills allnewmodePanels in a fixed order: entry 0 is the second mode with its playable
    // levels, entries 1 to 4 are the modes still to come. The mode cards rely on these positions.
    void newModePanels(LevelSelection& screen, SceneObject& canvas) {
        SceneObject& second = panel("allnewmodePanels[0]", canvas, false);
        title(second, kModeCards[1].title);
        ui_.text("mode2label", second, "10 LEVELS", {0, 330}, 44).color = kGold;
        LevelMedalMarks& medals = addLevelMedalMarks(second);
        // slot() lays out ten places, so this count has to stay within ten. Entry k of
        // Mode2LockLevels is level k + 1.
        for (int k = 0; k < LevelSelection::kMode2Levels; ++k) {
            SceneObject& b =
                levelButton(screen, second, "mode2level", k + 1, slot(k), kModeCards[1].colour);
            medalMark(medals, b, 2, k + 1);
            screen.Mode2LockLevels.emplace_back(
                lockOver(b, engine::indexedName("Mode2LockLevels", k)));
        }
        backButton(screen, second);
        screen.allnewmodePanels.emplace_back(second);

        // The panel index is one less than the card index: m = 2 becomes panel 1 and m = 5 becomes
        // panel 4.
        for (int m = 2; m < kModes; ++m) {
            SceneObject& soon =
                panel(engine::indexedName("allnewmodePanels", m - 1), canvas, false);
            title(soon, kModeCards[m].title);
            SceneObject& ribbon =
                ui_.plate(soon.name() + "ribbon", soon, {0, 330}, {620, 90}, kGold);
            ui_.text(soon.name() + "ribbontext", ribbon, "COMING SOON", {0, 0}, 48).color = {
                0.1f, 0.1f, 0.12f, 1};
            for (int k = 0; k < 10; ++k) {
                // Its size must equal kLevelButton, because lockOver cuts the shade to that size.
                engine::Button& tile =
                    button(soon, soon.name() + "tile" + std::to_string(k), call<"Locked">(screen),
                           std::to_string(k + 1), slot(k) + glm::vec2{0, -40}, kLocked, {230, 180});
                tile.object().transform().child(0)->get<engine::Text>()->fontSize = 72;
                // The returned lock is not kept, so the screen has no list through which to open
                // these tiles; they stay covered.
                lockOver(tile.object(), soon.name() + "lock" + std::to_string(k));
            }
            ui_.text(soon.name() + "note", soon, "New levels are on their way", {0, -330}, 44)
                .color = {1, 1, 1, 0.85f};
            backButton(screen, soon);
            screen.allnewmodePanels.emplace_back(soon);
        }
    }

    // The offer of a locked level, then the video that pays for it.
    void videoOffer(LevelSelection& screen, SceneObject& canvas) {
        SceneObject& offer = panel("watch_video_pannel", canvas, false, {0, 0, 0, 0.7f});
        screen.watch_video_pannel = offer;
        SceneObject& card = ui_.plate("offercard", offer, {0, 0}, {1600, 620}, kCard);
        ui_.text("offertitle", card, "LOCKED LEVEL", {0, 210}, 64).color = kGold;
        ui_.lockBadge(ui_.rect("offerbadge", card, {0.5f, 0.5f}, {0, 90}, {110, 110}));
        // Starts empty and is kept by the screen, which has the level to name. The wider box below
        // leaves 40 units on each side of the 1600 card for a long line.
        screen.level_txt = &ui_.text("level_txt", card, "", {0, -30}, 40);
        screen.level_txt->object().get<engine::UiRect>()->size = {1520, 70};
        ui_.text("offerhint", card, "Watch a short video to play it once", {0, -100}, 34).color = {
            1, 1, 1, 0.75f};
        button(card, "showWatchVideoPanel", call<"showWatchVideoPanel">(screen), "WATCH VIDEO",
               {0, -220}, kGreen, {440, 120});
        // The card reaches 800 to the right and 310 up from its centre, so this 100 unit button
        // ends 20 short of both edges.
        button(card, "cross_watch_video", call<"cross_watch_video">(screen), "X", {730, 240}, kRed,
               {100, 100});

        SceneObject& video = panel("watchVideoPanel", canvas, false, {0, 0, 0, 1});
        screen.watchVideoPanel = video;
        ui_.text("videotitle", video, "SPONSORED VIDEO", {0, 440}, 40).color = {1, 1, 1, 0.6f};
        // The house video: a poster for the studio's other game.
        SceneObject& poster =
            ui_.plate("videoposter", video, {0, 130}, {1100, 460}, {0.85f, 0.42f, 0.12f, 1});
        ui_.text("videogame", poster, "SKYWAY BIKE STUNTS", {0, 100}, 80);
        ui_.text("videopitch", poster, "Flip, jump and land on the highest tracks", {0, 0}, 40);
        ui_.text("videofree", poster, "FREE TO PLAY", {0, -120}, 52).color = {0.1f, 0.1f, 0.12f, 1};
        ui_.text("videonote", video, "Your level opens when the video ends", {0, -170}, 40)
            .color = {1, 1, 1, 0.75f};
        // Larger than the bar by 12 each way, which leaves a rim of 6 around it.
        ui_.plate("videotrack", video, {0, -250}, {1012, 42}, {1, 1, 1, 0.12f});
        SceneObject& bar = ui_.rect("videobar", video, {0.5f, 0.5f}, {0, -250}, {1000, 30});
        auto& fill = bar.add<engine::Image>();
        fill.color = kGold;
        SceneObject* videoPanel = &video;
        // A tap does three things in order: watchRewardVideo, hiding the video, then
        // after_watch_video. The button is switched off below and handed to the FillingBar as
        // whenFull, so the reward cannot be taken while the bar is still running.
        engine::Button& go = button(video, "after_watch_video",
                                    call<"after_watch_video">(screen).first([&screen, videoPanel] {
                                        screen.watchRewardVideo();
                                        videoPanel->setActive(false);
                                    }),
                                    "PLAY LEVEL", {0, -400}, kGreen, {440, 120});
        // Leaving the video early goes back to the offer, and opens nothing.
        closeVideo_ = [&screen, videoPanel] {
            // The button's own click is dropped, and this step calls no handler that could play
            // one, so it asks the screen for the sound itself.
            screen.BtnClickSound();
            videoPanel->setActive(false);
        };
        button(video, "closeWatchVideoPanel",
               ButtonCall::sceneStep("closeWatchVideoPanel", closeVideo_), "X", {860, 455}, kRed,
               {110, 110});
        // Sits on the panel and not on the bar, so it belongs to what is shown and hidden as a
        // whole.
        auto& filler = video.add<FillingBar>();
        filler.bar = &fill;
        filler.seconds = kVideoSeconds;
        filler.whenFull = go.object();
        go.object().setActive(false);
    }

    void loading(LevelSelection& screen, SceneObject& canvas) {
        // Fully opaque and built after the other panels, so nothing behind it shows while the
        // level is on its way.
        SceneObject& p = panel("LoadingPanel", canvas, false, {0.02f, 0.03f, 0.06f, 1.0f});
        screen.LoadingPanel = p;
        ui_.text("loadingtext", p, "LOADING...", {0, 120}, 72);
        ui_.plate("loadingtrack", p, {0, -80}, {1212, 62}, {1, 1, 1, 0.12f});
        SceneObject& bar = ui_.rect("loadingbar", p, {0.5f, 0.5f}, {0, -80}, {1200, 50});
        auto& fill = bar.add<engine::Image>();
        fill.color = kGreen;
        // Carries the scene change as well as the bar, so showing LoadingPanel is what sends the
        // player to FinalScene; no button here does it.
        auto& loader = p.add<FillingBar>();
        loader.bar = &fill;
        loader.percent = &ui_.text("loadingpercent", p, "0%", {0, -170}, 44);
        loader.seconds = kLoadingSeconds;
        loader.sceneToLoad = "FinalScene";
    }

    // Back closes the video, then the offer, then walks the panels back as BACK does; the
    // loading screen, already on its way, ignores it.
    void backKey(LevelSelection& screen, SceneObject& canvas) {
        // The entries go from the topmost panel down, and the order decides which one answers. The
        // empty action for the loading panel takes the key and does nothing, where leaving the
        // entry out would let Back reach the panels below.
        auto& back = canvas.add<BackKey>();
        back.add(*screen.LoadingPanel, {});
        back.add(*screen.watchVideoPanel, closeVideo_);
        back.add(*screen.watch_video_pannel, [&screen] { screen.cross_watch_video(); });
        // The canvas is never hidden here, so it serves as the fallback once none of the panels
        // above is open.
        back.add(canvas, [&screen] { screen.levelbackButton(); });
    }

    engine::Scene& scene_;
    UiBuilder ui_;
    // The hub UPCOMING opens, built after the button.
    std::shared_ptr<engine::Ref<SceneObject>> upcomingHub_ =
        std::make_shared<engine::Ref<SceneObject>>();
    // Shared by the video's X button and the back key, so both leave the video in the same way.
    std::function<void()> closeVideo_;
};

}  // namespace

// The builder is a temporary and is gone when this returns; what it made belongs to the scene.
void buildLevelSelectionScene(engine::Scene& scene) {
    LevelSelectionBuilder(scene).build();
}

}  // namespace game::garageflow
