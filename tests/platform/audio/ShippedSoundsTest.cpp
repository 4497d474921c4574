// Every clip the scenes play has its file in assets/sounds, and the length the scene gives the
// clip is the file's real length (the sources' clocks run on it).
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/ContentFixture.h"
#include "gameplay/GameManager.h"
#include "menu/MenuManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/WavFile.h"
#include "platform/vehicle/ControllerSettings.h"
#include "platform/vehicle/EngineSound.h"
#include "scenes/SceneCatalog.h"
#include "store/Progress.h"

namespace {

const std::filesystem::path kSounds = SKYWAY_SOURCE_DIR "/assets/sounds";

class ShippedSoundsTest : public testing_support::ContentFixture {
protected:
    ShippedSoundsTest() : ContentFixture(game::scenesOf(game::FrontEnd::Main)) {
        engine::ControllerSettings::Instance().reset();
        game::GameManager::winbool = game::GameManager::failbool = false;
    }
    ~ShippedSoundsTest() override { game::MenuManager::singleModeIntValue = 0; }

    // Loads a scene, lets it start, and notes the clip of every source in it.
    void visit(const char* sceneName, int mode = 0) {
        game::MenuManager::singleModeIntValue = mode;
        ASSERT_TRUE(runtime->loadSceneNow(sceneName)) << sceneName;
        frames(3);
        for (engine::Scene* s : {&scene(), &runtime->persistentScene()}) {
            for (auto* source : s->findComponents<engine::AudioSource>(true)) {
                if (source->clip) note(*source->clip, sceneName);
            }
        }
        if (game::GameManager::instance) {
            for (const auto& track : game::GameManager::instance->musicTracks)
                note(*track, sceneName);
        }
    }
    void note(const engine::AudioClip& clip, const char* where) {
        auto [it, fresh] = clips.try_emplace(clip.name, clip.length, where);
        if (!fresh) {
            EXPECT_DOUBLE_EQ(it->second.first, clip.length) << clip.name << " in " << where;
        }
    }

    std::map<std::string, std::pair<double, std::string>> clips;  // name -> length, scene
};

TEST_F(ShippedSoundsTest, EveryClipOfEverySceneHasItsFileAtItsRealLength) {
    visit("Splash");
    visit("MainMenu");
    visit("GamePlay", game::mode::Career);
    visit("GamePlay", game::mode::Free);  // drives a car the scene makes
    ASSERT_TRUE(clips.contains(engine::EngineSound::kClipName));
    ASSERT_TRUE(clips.contains("music 0"));

    std::set<std::string> files;
    for (const auto& [name, seen] : clips) {
        const auto& [length, where] = seen;
        const std::string file = engine::soundFileName(name);
        std::string why;
        const auto sound = engine::loadWav(kSounds / file, &why);
        ASSERT_TRUE(sound) << name << " (" << where << "): " << why;
        EXPECT_TRUE(sound->sampleRate == 22050 || sound->sampleRate == 44100) << file;
        EXPECT_NEAR(length, sound->length(), 0.005) << name << " (" << where << ")";
        EXPECT_GE(sound->length(), 0.05) << file;
        EXPECT_LE(sound->length(), 40.0) << file;
        if (name.starts_with("music")) {
            EXPECT_GE(sound->length(), 20.0) << file;
        }
        files.insert(file);
    }

    // No file ships that nothing plays, and together they stay small.
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSounds)) {
        EXPECT_TRUE(files.contains(entry.path().filename().string()))
            << entry.path().filename() << " is played by no scene";
        bytes += entry.file_size();
    }
    EXPECT_LT(bytes, 3'600'000u);
}

}  // namespace
