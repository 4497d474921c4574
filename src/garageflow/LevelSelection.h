// The garage flow's level selection screen: mode panels, level pages, locks and the video offer
// for a locked level. Its statics carry the chosen mode and level into the gameplay scene.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game::garageflow {

class LevelSelection : public engine::Behaviour<LevelSelection> {
public:
    template <class T>
    using Ref = engine::Ref<T>;
    using Object = Ref<engine::SceneObject>;

    static inline LevelSelection* instance = nullptr;
    static inline int modeValue = 1;
    static inline int mode1lvlno = 0;
    static inline int newmode1lvlvalues = 0;
    static inline int newmode2lvlvalues = 0;
    static inline int newmode3lvlvalues = 0;
    static inline int newmode4lvlvalues = 0;
    static inline int newmode5lvlvalues = 0;
    static inline int level_number = 0;
    static inline bool level_unlock = false;

    static constexpr int kPages = 10;
    static constexpr int kMode1Levels = 100;
    static constexpr int kMode2Levels = 10;
    static constexpr int kNewModePanels = 5;
    static constexpr double kArrowPause = 0.15;

    // Shown to tempt the player into a locked level; typographic quotes as the texts stand.
    static constexpr std::array<std::string_view, 24> kTeasers = {
        "This level is impossible but maybe not for you",
        "This level contains the impossible hurdles",
        "This level has infinite fun",
        "This level will sharpen your mind",
        "You called yourself a player? Try this level",
        "Limited internet? Don\u2019t you can have unlimited fun",
        "Try to be careful otherwise you won\u2019t survive this level",
        "This level defines the meaning of \u201cImpossible\u201d",
        "Trying to be pro in games? Try this level",
        "Everyone can be a player, only few can be PRO",
        "This level is not designed for NOOBS. Are you the one as well?",
        "Impossible stunts are possible but not easily",
        "Play this level and it will freshen your mood",
        "You can truly give your best in this level",
        "Skill is never a waste. Show some here too",
        "Quarantined and bored? Have true fun in this level",
        "Low specs phone? You can still play this lag free",
        "This level is meant to be played be pro",
        "Noobs are everywhere. Will you be the noob in this level?",
        "Playing stunt games is not everyone\u2019s cup of tea",
        "You can enjoy the best graphics in such a small sized game",
        "Beat the boredom. Have the real stunt experience",
        "Cars are dangerous. Are you a good Driver?",
        "Cars are supposed to be speedy. Try to handle it nicely",
    };

    Object LoadingPanel;
    Object watchVideoPanel;
    Ref<engine::AudioSource> soundAudioSource;
    Ref<engine::AudioSource> musicAudioSource;
    std::vector<std::shared_ptr<const engine::AudioClip>> musicAudioSourcelist;
    Object modeselecitonpanel;
    Object levelselectionpanel1;
    Object levelselectionpanel2;
    std::vector<Object> allnewmodePanels;  // entry 0 is mode 2's level panel
    std::vector<Object> Mode1LockLevels;   // entry i covers level i + 1
    std::vector<Object> Mode2LockLevels;
    std::vector<Object> btns;  // mode 1's level pages
    std::vector<Object> dots;
    Ref<engine::Button> leftbtn;
    Ref<engine::Button> rightbtn;
    Ref<engine::Button> unlockbtnfirstmode;
    Object watch_video_pannel;
    Ref<engine::Text> level_txt;
    // The other games adsbtnClicked opens, by key; the link opener still checks each address.
    std::map<std::string, std::string, std::less<>> adsLinks;

    int SeclectedbtnsIndex = 0;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Button handlers.
    void modeSelectionPanel(int modeVal);
    void modeselectiondescnext(const std::string& paramf);
    void newModesButtons(const std::string& paramf);
    void leftButton();
    void RightButton();
    void Selectbtns(int levels);
    void level_selected(int a);
    void after_watch_video();
    void cross_watch_video();
    void watchRewardVideo();
    void showWatchVideoPanel();
    void moveToGamePlay();
    void Locked();
    void levelbackButton();
    void BacktoGarageScene();
    void adsbtnClicked(const std::string& abc);

    void lockingUnlockingLevels();
    void checkSettings();
    void showSoundAndMusicSliderValues();
    void BtnClickSound();
    // The page-arrow check, also run as a delayed call after an arrow press.
    void leftrightcheck();

    // Kept for the scene's older bindings; they do nothing.
    void rewardedVideoButtonAds() {}
    void noButtonads() {}
    void levelSelected(int) {}
    void ShowInter() {}
    void unlockLevel() {}

    static constexpr auto operations = engine::operations(
        engine::operation("leftrightcheck", &LevelSelection::leftrightcheck),
        engine::operation("modeSelectionPanel", &LevelSelection::modeSelectionPanel),
        engine::operation("modeselectiondescnext", &LevelSelection::modeselectiondescnext),
        engine::operation("newModesButtons", &LevelSelection::newModesButtons),
        engine::operation("leftButton", &LevelSelection::leftButton),
        engine::operation("RightButton", &LevelSelection::RightButton),
        engine::operation("level_selected", &LevelSelection::level_selected),
        engine::operation("after_watch_video", &LevelSelection::after_watch_video),
        engine::operation("cross_watch_video", &LevelSelection::cross_watch_video),
        engine::operation("showWatchVideoPanel", &LevelSelection::showWatchVideoPanel),
        engine::operation("Locked", &LevelSelection::Locked),
        engine::operation("levelbackButton", &LevelSelection::levelbackButton),
        engine::operation("adsbtnClicked", &LevelSelection::adsbtnClicked));

private:
    void turnPage(int step);
    // Where the chosen level of `mode` is kept, or nothing for a mode without a level number.
    static int* levelNumberOf(int mode);
    static int levelCountOf(int mode);
    void showNewModePanel(int index);
    void hideNewModePanels();
};

}  // namespace game::garageflow
