// Level and car files: what a good file builds, and how a bad one fails.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/assets/DataAssetLoader.h"
#include "platform/assets/EngineComponents.h"
#include "support/RuntimeFixture.h"

namespace {

namespace fs = std::filesystem;

// Writes level and car files into a temporary folder, loads them through the runtime's asset
// system and checks what comes out. A good file becomes a template that can be instantiated many
// times, with component fields filled by the names held in the registry. A bad file gives a null
// template and one log line that names the file and the fault, while a path with no file gives no
// template at all. The last test adds the engine's own components and checks the limits on
// nesting, objects and rigid bodies.
enum class Axis { X = 0, Y = 1, Z = 2 };

// Has one field of every plain kind the tests use: float, int, bool, text, vector and enum. The
// defaults differ from the values in the test file, so a field that was not read stands out.
struct Hurdle : engine::Component {
    float speed = 10.0f;
    int rotationValue = 0;
    bool up = true;
    std::string label;
    glm::vec3 offset{0.0f};
    Axis axis = Axis::X;
};

// A component that points at other objects of its own template.
struct Pointer : engine::Component {
    engine::Ref<engine::SceneObject> target;
    std::vector<engine::Ref<engine::SceneObject>> poses;
};

class DataAssetLoaderTest : public testing_support::RuntimeFixture {
protected:
    DataAssetLoaderTest() {
        // The text given here is what a file writes as "type", and it need not match the class
        // name. A field that is not listed is refused as unknown.
        registry.add<Hurdle>("fananim")
            .field("speed", &Hurdle::speed)
            .field("rotationValue", &Hurdle::rotationValue)
            .field("up", &Hurdle::up)
            .field("label", &Hurdle::label)
            .field("offset", &Hurdle::offset)
            .field("axis", &Hurdle::axis);
        registry.add<Pointer>("Pointer")
            .field("target", &Pointer::target)
            .field("poses", &Pointer::poses);
        // An empty optional means there is no such file, while a null template means the file was
        // there but was refused.
        runtime->assets().addLoader([this](std::string_view path) {
            return std::optional<std::shared_ptr<const engine::Template>>(loader.load(path));
        });
    }
    // Removes the whole folder after each test, so files written by one test are not found by the
    // next.
    ~DataAssetLoaderTest() override { fs::remove_all(root); }

    void write(const std::string& path, const std::string& text) {
        const fs::path file = root / (path + ".json");
        // Asset paths contain folders: "All Levels/New/Level5" becomes All Levels/New/Level5.json
        // below the root, and a stream does not create folders itself.
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // The process id keeps test processes that run side by side out of each other's files.
    fs::path root = fs::temp_directory_path() / ("skyway-assets-" + std::to_string(::getpid()));
    engine::ComponentRegistry registry;
    // Declared after the root and the registry because it is built from them. The constructor body
    // registers the components later, so the loader has to see additions made after it was built.
    engine::DataAssetLoader loader{root, registry, log};
};

TEST_F(DataAssetLoaderTest, AGoodLevelBuildsItsObjectsComponentsAndPoses) {
    write("All Levels/New/Level5", R"({
        "name": "Level5",
        "start": {"position": [0, 20, -5], "rotation": [0, 90, 0]},
        "camera": {"position": [0, 24, -12], "rotation": [15, 0, 0]},
        "route": [[0, 20, 0], [0, 20, 50]],
        "objects": [
          {"name": "fan", "tag": "vlc", "position": [1, 2, 3], "rotation": [0, 0, 90],
           "scale": [2, 2, 2],
           "components": [{"type": "fananim", "speed": 25, "rotationValue": -4, "up": false,
                           "label": "blue", "offset": [1, 0, 0], "axis": 2}],
           "children": [{"name": "blade", "position": [0, 1, 0],
                         "components": [{"type": "fananim", "enabled": false}]}]},
          {"name": "SavePoint", "tag": "SavePoint", "active": false}
        ]})");
    // The cast is needed because the poses and the route are read from DataTemplate, while the
    // asset system hands out the base type.
    const auto level = std::dynamic_pointer_cast<const engine::DataTemplate>(
        runtime->assets().load("All Levels/New/Level5"));
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->startPose());
    EXPECT_FLOAT_EQ(level->startPose()->position.y, 20.0f);
    ASSERT_TRUE(level->cameraPose());
    EXPECT_FLOAT_EQ(level->cameraPose()->position.z, -12.0f);
    // Pitched down 15 degrees: forward tips below the horizon.
    EXPECT_LT((level->cameraPose()->rotation * glm::vec3{0, 0, 1}).y, -0.2f);
    EXPECT_EQ(level->route().size(), 2u);

    // {1, 0, 0, 0} is the identity rotation, as glm puts w first. With the position at the origin,
    // the world positions below equal those in the file.
    engine::SceneObject& made = scene().instantiate(*level, {0, 0, 0}, {1, 0, 0, 0});
    engine::SceneObject* fan = made.transform().find("fan");
    ASSERT_NE(fan, nullptr);
    EXPECT_EQ(fan->tag(), "vlc");
    const Hurdle* h = fan->get<Hurdle>();
    ASSERT_NE(h, nullptr);
    EXPECT_FLOAT_EQ(h->speed, 25.0f);
    EXPECT_EQ(h->rotationValue, -4);
    EXPECT_FALSE(h->up);
    EXPECT_EQ(h->label, "blue");
    EXPECT_FLOAT_EQ(h->offset.x, 1.0f);
    // Enums are written as numbers in the file: 2 is Z.
    EXPECT_EQ(h->axis, Axis::Z);
    // The blade sits one unit along the fan's turned and doubled up axis: (-2, 0, 0) away.
    const glm::vec3 blade = made.transform().find("fan/blade")->transform().position();
    // The fan stands at (1, 2, 3), so the offset of -2 along x gives -1 and leaves y at 2. Without
    // the scale x would be 0, and without the rotation the blade would sit above the fan.
    EXPECT_NEAR(blade.x, -1.0f, 1e-4f);
    EXPECT_NEAR(blade.y, 2.0f, 1e-4f);
    const Hurdle* bladeHurdle = made.transform().find("fan/blade")->get<Hurdle>();
    EXPECT_FLOAT_EQ(bladeHurdle->speed, 10.0f);  // the class default
    EXPECT_FALSE(bladeHurdle->enabled());
    // An inactive object is still built and can still be found by its path.
    EXPECT_FALSE(made.transform().find("SavePoint")->activeSelf());
}

TEST_F(DataAssetLoaderTest, ObjectReferencesNameObjectsOfTheSameFileByPath) {
    write("All Player Cars/Car1final", R"({
        "name": "Car1final",
        "components": [{"type": "Pointer", "target": "Cameras/pose1",
                        "poses": ["Cameras/pose0", "Cameras/pose1", "", "Cameras/missing"]}],
        "objects": [{"name": "Cameras", "children": [{"name": "pose0"}, {"name": "pose1"}]}]})");
    const auto car = runtime->assets().load("All Player Cars/Car1final");
    ASSERT_NE(car, nullptr);
    // The first copy is there to be confused with: a reference resolved once per template, and not
    // once per copy, would point into it.
    engine::SceneObject& a = scene().instantiate(*car, {0, 0, 0}, {1, 0, 0, 0});
    engine::SceneObject& b = scene().instantiate(*car, {5, 0, 0}, {1, 0, 0, 0});
    const Pointer* p = b.get<Pointer>();
    ASSERT_NE(p, nullptr);
    // Each copy points into itself, not into the first copy.
    EXPECT_EQ(p->target.get(), b.transform().find("Cameras/pose1"));
    EXPECT_NE(p->target.get(), a.transform().find("Cameras/pose1"));
    ASSERT_EQ(p->poses.size(), 4u);
    EXPECT_EQ(p->poses[0].get(), b.transform().find("Cameras/pose0"));
    // An empty path names the object at the root of the template itself.
    EXPECT_EQ(p->poses[2].get(), &b);
    // A path that matches nothing leaves an empty reference and keeps its place in the list. The
    // file still loads, unlike the one below, where the value has the wrong type.
    EXPECT_FALSE(p->poses[3]);

    write("Bad/Reference", R"({"name": "x", "components": [{"type": "Pointer", "target": 3}]})");
    EXPECT_EQ(runtime->assets().load("Bad/Reference"), nullptr);
    EXPECT_TRUE(captured->contains("field \"target\" of \"Pointer\": expected the name path"));
}

TEST_F(DataAssetLoaderTest, ABadFileLogsOneLineNamingFileAndFieldAndLoadsNothing) {
    struct Case {
        const char* name;
        const char* text;
        const char* logged;
    };
    // The expected texts include the position inside the file, such as
    // objects[0].children[0].components[0], so the nested cases also prove that the path is
    // carried down through the levels.
    const Case cases[] = {
        {"Bad/NotJson", "{\"name\": \"x\", ", "not valid JSON"},
        {"Bad/NoName", R"({"objects": []})", "name: expected a text"},
        {"Bad/UnknownComponent",
         R"({"name": "x", "objects": [{"name": "a", "components": [{"type": "fanim"}]}]})",
         "objects[0].components[0]: unknown component \"fanim\""},
        {"Bad/WrongType",
         R"({"name": "x", "objects": [{"name": "a", "children": [{"name": "b",
             "components": [{"type": "fananim", "speed": "fast"}]}]}]})",
         "objects[0].children[0].components[0]: field \"speed\" of \"fananim\": expected a number"},
        {"Bad/Fraction",
         R"({"name": "x", "components": [{"type": "fananim", "rotationValue": 1.5}]})",
         "field \"rotationValue\" of \"fananim\": expected a whole number"},
        {"Bad/UnknownField", R"({"name": "x", "components": [{"type": "fananim", "sped": 3}]})",
         "unknown field \"sped\""},
        {"Bad/ShortVector", R"({"name": "x", "objects": [{"name": "a", "position": [1, 2]}]})",
         "objects[0].position: expected [x, y, z]"},
        {"Bad/Route", R"({"name": "x", "route": [[0, 0, 0], "here"]})", "route[1]: expected"},
        {"Bad/Camera", R"({"name": "x", "camera": {"position": [0, 1]}})",
         "camera.position: expected [x, y, z]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.name, c.text);
        // Drops the lines of the previous case, so the count below belongs to this load.
        captured->clear();
        EXPECT_EQ(runtime->assets().load(c.name), nullptr);
        const auto lines = captured->lines();
        // Exactly one line: a refused file must not also be reported as not found.
        ASSERT_EQ(lines.size(), 1u);
        const std::string& line = lines.front().text;
        EXPECT_NE(line.find(c.name), std::string::npos) << line;
        EXPECT_NE(line.find(c.logged), std::string::npos) << line;
    }
}

TEST_F(DataAssetLoaderTest, MissingFilesAndPathsOutsideTheRootAreNotFound) {
    write("Secret", R"({"name": "secret"})");
    // An absent file, a path that climbs out of the root, an empty path and an absolute path all
    // give an empty optional, not a null template.
    for (const char* path : {"All Levels/New/Level99", "../Secret", "", "/etc/passwd"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(loader.load(path).has_value());
    }
    // Through the asset system the same miss becomes a null pointer and a log line with the path.
    EXPECT_EQ(runtime->assets().load("All Levels/New/Level99"), nullptr);
    EXPECT_TRUE(captured->contains("Asset not found: \"All Levels/New/Level99\""));
}

// Level files a mod or a broken tool could produce: each is refused whole with one line that
// says which bound it broke, before the checker recurses or the physics sees a body.
std::string nested(int depth) {
    std::string text = R"({"name": "deep", "objects": [)";
    // Each round opens an object and its children array, two JSON levels. nested(30) therefore has
    // 60 levels plus the outer two, 62 in all, which stays below the limit of 64.
    for (int i = 0; i < depth; ++i)
        text += R"({"name": "n", "children": [)";
    for (int i = 0; i < depth; ++i)
        text += "]}";
    return text + "]}";
}

// Puts the given component text into every object unchanged. An empty text gives an empty
// components array, which is still valid JSON.
std::string flat(int count, const std::string& components) {
    std::ostringstream text;
    text << R"({"name": "flat", "objects": [)";
    for (int i = 0; i < count; ++i)
        text << (i ? "," : "") << R"({"name": "box", "components": [)" << components << "]}";
    text << "]}";
    return text.str();
}

// One rigid body per object, so the number of objects in flat() is also the number of bodies.
const std::string kRigidBox =
    R"({"type": "RigidBody", "mass": 1}, {"type": "BoxCollider", "size": [1, 1, 1]})";

TEST_F(DataAssetLoaderTest, HostileFilesAreRefusedWithTheBoundTheyBreak) {
    // The fixture registers just its two test components. Without this, RigidBody and BoxCollider
    // would be refused as unknown before the limit on bodies was reached.
    engine::registerEngineComponents(registry);
    using engine::DataAssetLoader;
    struct Case {
        const char* name;
        std::string text;
        const char* logged;  // nullptr: the file is within every bound and loads
    };
    // Indices start at 0, so objects[200] is the 201st body and objects[10000] the 10001st object:
    // the first one over the limit is the one named. The last three rows guard against a limit
    // that is too strict by one or more.
    const Case cases[] = {
        {"Hostile/Nested100000", nested(100000), "(file): nested more than 64 levels deep"},
        {"Hostile/Nested20000", nested(20000), "(file): nested more than 64 levels deep"},
        {"Hostile/RigidBoxes2000", flat(2000, kRigidBox),
         "objects[200].components[0]: more than 200 rigid bodies in one file"},
        {"Hostile/Objects10001", flat(DataAssetLoader::kMaxObjects + 1, ""),
         "objects[10000]: more than 10000 objects in one file"},
        // At the bounds a file still loads.
        {"Hostile/Nested30", nested(30), nullptr},
        {"Hostile/RigidBoxes200", flat(DataAssetLoader::kMaxRigidBodies, kRigidBox), nullptr},
        {"Hostile/Objects10000", flat(DataAssetLoader::kMaxObjects, ""), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.name, c.text);
        captured->clear();
        const auto loaded = runtime->assets().load(c.name);
        if (!c.logged) {
            EXPECT_NE(loaded, nullptr);
            // A file within the limits must load without any log line, not even a warning.
            EXPECT_TRUE(captured->lines().empty());
            continue;
        }
        EXPECT_EQ(loaded, nullptr);
        const auto lines = captured->lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines.front().text.find(c.logged), std::string::npos) << lines.front().text;
    }
}

}  // namespace
