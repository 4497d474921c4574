// The one-shot settings components: camera depth, pipeline by memory, muted video, nav baking.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/SystemInfo.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/VideoPlayer.h"
#include "support/RuntimeFixture.h"
#include "track/effects/EnableDepthInForwardCamera.h"
#include "track/effects/MuteVideoPlayer.h"
#include "track/effects/NavMeshBaker.h"
#include "track/effects/RenderPipelineSettings.h"

namespace {

using testing_support::RuntimeFixture;

// Checks components that do their work once, when shown, woken or started, by setting up the
// surroundings first and reading the changed setting afterwards. Graphics settings and system
// memory belong to the runtime and outlast a single object, so looping tests reset them each
// round. The baking tests go two ways: one lets a baker component do the work and watches the
// order, the others call BuildNavMesh directly and inspect the resulting triangles. One test
// stands outside the fixture and compares the reported memory size with the kernel's figure.
class SettingsComponentsTest : public RuntimeFixture {};

TEST_F(SettingsComponentsTest, DepthTextureIsAskedForOnlyByACameraThatAskedForNothing) {
    struct Case {
        unsigned before;
        unsigned after;
    };
    // Just zero changes. The rows 2 and 6 show that the flag is not merely added to what is there,
    // as that would give 3 and 7.
    const Case cases[] = {{0, 1}, {1, 1}, {2, 2}, {4, 4}, {6, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.before));
        engine::SceneObject& o = scene().create("forward camera");
        // Hidden before the component goes on, so the mode can be set first and the change can be
        // tied to the moment of showing.
        o.setActive(false);
        auto& camera = o.add<engine::Camera>();
        o.add<game::EnableDepthInForwardCamera>();
        camera.depthTextureMode = c.before;
        frames(1);
        EXPECT_EQ(camera.depthTextureMode, c.before) << "changed before it was shown";
        o.setActive(true);
        // Read without stepping a frame: the change has to happen inside setActive itself.
        EXPECT_EQ(camera.depthTextureMode, c.after);
        o.destroy();
        frames(1);
    }
}

TEST_F(SettingsComponentsTest, PipelineIsChosenByMemoryForBothSlots) {
    struct Case {
        int memoryMb;
        bool override_;
    };
    // The limit lies between 2500 and 2501, so exactly 2500 MB still gets the light pipeline.
    const Case cases[] = {{512, false}, {2500, false}, {2501, true}, {16000, true}};
    const auto light = std::make_shared<engine::RenderPipelineAsset>(
        engine::RenderPipelineAsset{"light", 0.75f, 1, false});
    const auto rich = std::make_shared<engine::RenderPipelineAsset>(
        engine::RenderPipelineAsset{"rich", 1.0f, 4, true});
    auto& graphics = engine::GraphicsSettings::of(*runtime);
    // Two levels with the second one current, so the test can see that the first level's slot is
    // left alone.
    graphics.qualityLevels = {{"Low", nullptr}, {"High", nullptr}};
    graphics.qualityLevel = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.memoryMb) + " MB");
        // Clears both slots, since the settings are shared by all rounds and an earlier choice
        // could otherwise pass for this one.
        graphics.defaultRenderPipeline = nullptr;
        graphics.qualityLevels[1].renderPipeline = nullptr;
        engine::SystemInfo::of(*runtime).systemMemorySize = c.memoryMb;
        auto& settings = scene().create("pipeline").add<game::RenderPipelineSettings>();
        settings.defaultRenderPipelineAsset = light;
        settings.overrideRenderPipelineAsset = rich;
        frames(1);
        const auto& expected = c.override_ ? rich : light;
        // Compares shared pointers, so it must be the very same asset and not an equal copy.
        EXPECT_EQ(graphics.defaultRenderPipeline, expected);
        EXPECT_EQ(graphics.qualityLevels[1].renderPipeline, expected);
        EXPECT_EQ(graphics.qualityLevels[0].renderPipeline, nullptr);
        EXPECT_EQ(graphics.activeRenderPipeline(), expected);
        settings.object().destroy();
    }
}

// The OS figure agrees with what the kernel's memory report says.
TEST(SystemMemoryTest, MatchesTheKernelsMemTotal) {
    std::ifstream meminfo("/proc/meminfo");
    if (!meminfo) GTEST_SKIP() << "no /proc/meminfo here";
    std::string key;
    long long kb = 0;
    std::string line;
    while (std::getline(meminfo, line)) {
        // Each line is split into a name and a number, and the loop stops with both still held. If
        // the name never turns up, key ends as something else and the assertion after the loop
        // fails.
        std::istringstream fields(line);
        fields >> key >> kb;
        if (key == "MemTotal:") break;
    }
    ASSERT_EQ(key, "MemTotal:");
    const double expectedMb = static_cast<double>(kb) / 1024.0;
    // The report counts in units of 1024 bytes, so 16384000 becomes 16000 MB. The allowance is 2
    // percent plus 1 MB, here 321 MB.
    EXPECT_NEAR(engine::readSystemMemoryMegabytes(), expectedMb, expectedMb * 0.02 + 1.0);
}

TEST_F(SettingsComponentsTest, VideoLosesTheSoundOfItsFirstTrackOnly) {
    engine::SceneObject& screen = scene().create("screen");
    auto& player = screen.add<engine::VideoPlayer>();
    player.setAudioTrackCount(2);
    screen.add<game::MuteVideoPlayer>();
    // Adding the component changes nothing yet; the mute comes with the first frame.
    EXPECT_FALSE(player.directAudioMute(0));
    frames(1);
    EXPECT_TRUE(player.directAudioMute(0));
    EXPECT_FALSE(player.directAudioMute(1));

    // No player on the object: nothing to do, nothing breaks.
    scene().create("bare").add<game::MuteVideoPlayer>();
    frames(1);
    for (const auto& line : captured->lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// Records whether the surfaces were already baked when it started.
class BakeProbe : public engine::Component {
public:
    std::vector<engine::NavMeshSurface*> surfaces;
    bool sawBaked = false;
    void start() override {
        // An empty list counts as not baked, so a probe that was given no surfaces cannot pass by
        // accident. After that, one surface without data is enough to turn the result false.
        sawBaked = !surfaces.empty();
        for (auto* s : surfaces)
            sawBaked = sawBaked && s->navMeshData().has_value();
    }
};

TEST_F(SettingsComponentsTest, SurfacesAreBakedBeforeAnythingStarts) {
    engine::SceneObject* ground = nullptr;
    engine::SceneObject* ramp = nullptr;
    BakeProbe* probe = nullptr;
    {
        // Keeps the objects under construction until the block ends, so the baker's list can be
        // filled after the baker itself was added. The check at the end of the block confirms that
        // nothing has been baked by then.
        engine::Scene::BuildScope building(scene());
        // The probe comes first, so only the baker's wake-time work can beat its start.
        probe = &scene().create("probe").add<BakeProbe>();
        ground = &scene().create("ground");
        ramp = &scene().create("ramp");
        auto& baker = scene().create("baker").add<game::NavMeshBaker>();
        for (engine::SceneObject* o : {ground, ramp}) {
            auto& surface = o->add<engine::NavMeshSurface>();
            baker.navMeshSurfaces.emplace_back(&surface);
            probe->surfaces.push_back(&surface);
        }
        EXPECT_FALSE(ground->get<engine::NavMeshSurface>()->navMeshData().has_value());
    }
    frames(1);
    EXPECT_TRUE(probe->sawBaked);
}

TEST_F(SettingsComponentsTest, BakedMeshKeepsOnlyFacesAnAgentCanStandOn) {
    struct Case {
        const char* label;
        const char* shape;
        glm::vec3 euler;
        std::size_t triangles;
    };
    // One flat face is two triangles, so a box counts 2 whichever side is up: its other faces are
    // too steep or point down. The rows at 30 and 60 degrees place the slope limit somewhere
    // between them.
    const Case cases[] = {
        {"flat box: its top", "box", {0, 0, 0}, 2},
        {"box on its side: the side now up", "box", {0, 0, 90}, 2},
        {"box tilted 30 degrees: top still walkable", "box", {30, 0, 0}, 2},
        {"plane tilted 60 degrees: too steep", "plane", {60, 0, 0}, 0},
        {"sphere: not a baked shape", "sphere", {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::SceneObject& root = scene().create("surface");
        auto& surface = root.add<engine::NavMeshSurface>();
        // The shape sits on a child, so baking has to collect renderers from below the surface's
        // own object.
        engine::SceneObject& piece = scene().create("piece", &root);
        piece.transform().setLocalPosition({0, 2, 0});
        piece.transform().setLocalScale({10, 1, 10});
        piece.transform().setLocalEulerAngles(c.euler);
        piece.add<engine::MeshRenderer>().shape = c.shape;
        surface.BuildNavMesh();
        // A bake that finds no walkable face still leaves a mesh, just one with zero triangles.
        // That differs from never having been baked.
        ASSERT_TRUE(surface.navMeshData().has_value());
        const engine::NavMeshData& mesh = *surface.navMeshData();
        EXPECT_EQ(mesh.triangleCount(), c.triangles);
        // Every index has to point at an existing vertex, or walking the triangles would read past
        // the end of the list.
        for (std::uint32_t index : mesh.indices)
            ASSERT_LT(index, mesh.vertices.size());
        root.destroy();
        frames(1);
    }
}

TEST_F(SettingsComponentsTest, BakingSkipsHiddenShapesAndPlacesFacesInTheWorld) {
    engine::SceneObject& root = scene().create("surface");
    root.transform().setPosition({100, 0, 0});
    auto& surface = root.add<engine::NavMeshSurface>();
    engine::SceneObject& deck = scene().create("deck", &root);
    deck.transform().setLocalScale({4, 1, 6});
    deck.add<engine::MeshRenderer>();
    engine::SceneObject& hidden = scene().create("hidden", &root);
    hidden.add<engine::MeshRenderer>();
    // Were this one baked as well, its top would add two more triangles and the count below would
    // be 4.
    hidden.setActive(false);
    surface.BuildNavMesh();
    const engine::NavMeshData& mesh = *surface.navMeshData();
    ASSERT_EQ(mesh.triangleCount(), 2u);
    for (const glm::vec3& v : mesh.vertices) {
        // The deck is a unit box scaled to 4 by 1 by 6 and centred at x = 100, so its top lies at
        // 0.5 and its corners at x 98 or 102 and z -3 or 3. Corners left in local space would fail
        // the x check.
        EXPECT_NEAR(v.y, 0.5f, 1e-5f);
        EXPECT_NEAR(std::abs(v.x - 100.0f), 2.0f, 1e-4f);
        EXPECT_NEAR(std::abs(v.z), 3.0f, 1e-4f);
    }
}

}  // namespace
