// The garage flow's vehicle screen: steps through the fifteen vehicles, buys them with the
// flow's cash ("TotalEarning") and sends the one on show to level selection, or straight to the
// guided first level on a first run.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "garageflow/VehicleInfo.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace engine {
class AudioSource;
class Button;
class Image;
class Text;
}  // namespace engine

namespace game::garageflow {

// The lists start empty while activeObjectIdx starts at 0, so the index names no vehicle until
// vehicleList is filled.
class VehicleSelection : public engine::Behaviour<VehicleSelection> {
public:
    template <class T>
    using Ref = engine::Ref<T>;
    using Object = Ref<engine::SceneObject>;

    static constexpr double kDemoLoadingDelay = 4.0;
    static constexpr double kInsufficientCashDelay = 2.0;

    // A raw pointer that owns nothing and is shared by the whole program, so it must not outlive
    // the object it points at. Being inline, it stays one variable however many sources include
    // this header.
    static inline VehicleSelection* instance = nullptr;
    static inline bool showrewardedvideobool = false;

    Ref<engine::AudioSource> soundAudioSource;
    Ref<engine::AudioSource> musicAudioSource;
    // Shared ownership keeps a clip alive for as long as an entry here holds it, and const bars
    // changing it through this list.
    std::vector<std::shared_ptr<const engine::AudioClip>> musicAudioSourcelist;
    std::vector<Object> vehicleList;
    // Nothing in the type ties the length of this list or of vehicleInfo_List to vehicleList.
    // vehicleCount() measures vehicleList alone, so an index checked against it is valid here only
    // if these lists are at least as long.
    std::vector<int> prices;
    std::vector<VehicleInfo> vehicleInfo_List;
    int activeObjectIdx = 0;
    Ref<engine::Text> totalEarningTxt;
    Ref<engine::Text> priceText;
    Ref<engine::Image> speed;
    Ref<engine::Image> acceleration;
    Ref<engine::Image> handling;
    Ref<engine::Image> grip;
    Ref<engine::Button> leftButton;
    Ref<engine::Button> rightButton;
    Object playButton;
    Object buybutton;
    Object lockSprite;
    Object insuficientCash;
    Object loadingPanel;
    Object watchVideoPanel;
    std::vector<Object> alluielements;
    Object backdemoimg;
    // What each of the link buttons opens: key -> address from the shipped link list.
    std::map<std::string, std::string, std::less<>> adsLinks;

    void onEnable() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void LeftFun();
    void RightFun();
    void Buy();
    void Play();
    void demoloading();
    void showNextScene();
    void Back();
    void backPressed();
    bool IsEnoughCash(int amount);
    void inSufficientCashCancel();
    void statsHolderDataAssigning();
    void setLeftRightButtons(int number, int min, int max);
    void setLocks();
    void LockFree();
    void hideUIDemo();
    void hideUIDemoTrue();
    void showSoundAndMusicSliderValues();
    void BtnClickSound();
    void adsbtnClicked(const std::string& key);
    void showWatchVideoPanel();
    void closeWatchVideoPanel();
    void watchRewardVideo();
    void rewardedVideoButtonAds();
    void noButtonads();

    // Pairs a string with a member pointer. The compiler checks only the pointer, so renaming a
    // method leaves its string as it was, and callers that go by string depend on that spelling.
    // adsbtnClicked is the one entry that takes an argument.
    static constexpr auto operations = engine::operations(
        engine::operation("demoloading", &VehicleSelection::demoloading),
        engine::operation("inSufficientCashCancel", &VehicleSelection::inSufficientCashCancel),
        engine::operation("LeftFun", &VehicleSelection::LeftFun),
        engine::operation("RightFun", &VehicleSelection::RightFun),
        engine::operation("Buy", &VehicleSelection::Buy),
        engine::operation("Play", &VehicleSelection::Play),
        engine::operation("Back", &VehicleSelection::Back),
        engine::operation("adsbtnClicked", &VehicleSelection::adsbtnClicked));

private:
    // Cast to int so that comparing it with the signed index cannot turn a negative index into a
    // huge unsigned one. An empty list gives 0.
    int vehicleCount() const { return static_cast<int>(vehicleList.size()); }
    bool owned(int index) const;
    void step(int by);
    void showAll(bool shown);
};

}  // namespace game::garageflow
