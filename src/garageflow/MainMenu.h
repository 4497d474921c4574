// The garage flow's first screen: the way into the garage, the settings panel (sound, music,
// volumes, music track, steering input and control side) with its first-run walkthrough, the
// exit confirmation and the link buttons.
#pragma once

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
#include "platform/ui/Slider.h"

namespace game::garageflow {

class MainMenu : public engine::Behaviour<MainMenu> {
public:
    using Object = engine::Ref<engine::SceneObject>;
    using Objects = std::vector<Object>;

    static constexpr std::string_view kGarageScene = "Garage";
    static constexpr double kSoundOffDelay = 0.2;  // lets the click finish before the hide
    static constexpr int kLastTrack = 2;
    static constexpr int kLastDemoStep = 5;

    static inline MainMenu* instance = nullptr;

    engine::Ref<engine::AudioSource> btnClick;
    Objects soundsGlow;  // 0 marks "on", 1 marks "off"
    Objects musicglow;
    engine::Ref<engine::AudioSource> soundAudioSource;
    engine::Ref<engine::AudioSource> musicAudioSource;
    Object mainmenupanel;
    Object veryplaypanel;
    Object settingsPanel;
    Object exitPanel;
    Object adsPanel;
    Object watchVideoPanel;
    engine::Ref<engine::Slider> soundslider;
    engine::Ref<engine::Slider> musicslider;
    std::vector<std::shared_ptr<const engine::AudioClip>> musicAudioSourcelist;
    int musicindex = 0;
    Objects controlselectedimages;      // 0 buttons, 1 steering wheel, 2 tilt
    Objects sidecontrolselectedimages;  // 0 left, 1 right
    Objects demosettingsimages;         // one hint per walkthrough step

    // Where the link buttons lead; the link service opens only addresses it was configured with.
    std::string rateUsLink;
    std::string moreAppsLink;
    std::string privacyPolicyLink;
    std::map<std::string, std::string, std::less<>> otherGameLinks;  // adsbtnClicked keys

    void start() override;
    void onDestroy() override;

    void PlayMM();
    void Play();
    void VeryStartPlay();
    void loadscene();
    void SettingPanelShow();
    void closeSettingPanel();
    void exit();
    void Yes();
    void No();

    void SoundOn();
    void SoundOff();
    void SetSound(int index);
    void MusicOn();
    void MusicOff();
    void CheckSettings();
    void soundSaved();
    void musicSaved();
    void musiclistleft();
    void musiclistright();
    void controlsChangeInMM(std::string_view key);
    void controlsSideChangeInMM(std::string_view key);

    void rateUs();
    void moreApps();
    void privacy_policy();
    void adsbtnClicked(std::string_view key);
    void showWatchVideoPanel();
    void watchRewardVideo();
    void rewardedVideoButtonAds();
    void noButtonads();
    void BtnClickSound();

    engine::Sequence wait();

    static constexpr auto operations = engine::operations(
        engine::operation("wait", &MainMenu::wait),
        engine::operation("VeryStartPlay", &MainMenu::VeryStartPlay),
        engine::operation("PlayMM", &MainMenu::PlayMM),
        engine::operation("SettingPanelShow", &MainMenu::SettingPanelShow),
        engine::operation("showWatchVideoPanel", &MainMenu::showWatchVideoPanel),
        engine::operation("exit", &MainMenu::exit), engine::operation("rateUs", &MainMenu::rateUs),
        engine::operation("moreApps", &MainMenu::moreApps),
        engine::operation("privacy_policy", &MainMenu::privacy_policy),
        engine::operation("closeSettingPanel", &MainMenu::closeSettingPanel),
        engine::operation("Play", &MainMenu::Play),
        engine::operation("SoundOn", &MainMenu::SoundOn),
        engine::operation("SoundOff", &MainMenu::SoundOff),
        engine::operation("MusicOn", &MainMenu::MusicOn),
        engine::operation("MusicOff", &MainMenu::MusicOff),
        engine::operation("musiclistleft", &MainMenu::musiclistleft),
        engine::operation("musiclistright", &MainMenu::musiclistright),
        engine::operation("soundSaved", &MainMenu::soundSaved),
        engine::operation("musicSaved", &MainMenu::musicSaved),
        engine::operation("controlsChangeInMM", &MainMenu::controlsChangeInMM),
        engine::operation("controlsSideChangeInMM", &MainMenu::controlsSideChangeInMM),
        engine::operation("Yes", &MainMenu::Yes), engine::operation("No", &MainMenu::No),
        engine::operation("adsbtnClicked", &MainMenu::adsbtnClicked),
        engine::operation("noButtonads", &MainMenu::noButtonads));

private:
    void click();
    bool inWalkthrough() const;
    // Moves the walkthrough from `step` to the next one; any other step is left alone.
    void advanceDemo(int step);
    void showHint(int step);
    void playTrack(int index);
    void openLink(std::string_view link);
};

}  // namespace game::garageflow
