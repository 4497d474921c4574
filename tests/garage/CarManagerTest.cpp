// Dressing a car model from the chosen car's stored parts, body finish, glass and name plates.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "garage/Car_Manager.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "store/Keys.h"
#include "support/RuntimeFixture.h"

namespace garage_test {
namespace {

namespace keys = game::keys;
using Object = engine::Ref<engine::SceneObject>;

// The texture takes the name, so two materials with the same shade still differ: camo0 and glass1
// both use shade 0.1. That shade gives colour (0.1, 0.9, 0.25) with alpha 0.55 and offset (0.1,
// 0.1).
engine::Material material(const std::string& name, float shade) {
    engine::Material m;
    m.name = name;
    m.color = {shade, 1.0f - shade, 0.25f, 0.5f + shade / 2.0f};
    m.texture = name + ".png";
    m.textureOffset = {shade, shade};
    return m;
}

// The constructor builds a complete but inactive model. A test writes its choices to prefs first
// and calls startModel() last, so that the dressing finds both the scene data and the stored keys
// in place.
class CarManagerTest : public testing_support::RuntimeFixture {
protected:
    static constexpr int kVariants = 4;

    CarManagerTest() {
        model = &scene().create("CarModel");
        // Kept inactive so that the component added next does not start while its lists are still
        // empty.
        model->setActive(false);
        cm = &model->add<game::Car_Manager>();
        for (int i = 0; i < kVariants; ++i) {
            const std::string n = std::to_string(i);
            // Index i means the same variant in every list, and the four wheel lists are filled in
            // step, so one stored wheel number picks a matching set.
            cm->spoilers.push_back(part("Spoiler" + n));
            cm->exhaust.push_back(part("Exhaust" + n));
            cm->wheels_1.push_back(part("WheelFL" + n));
            cm->wheels_2.push_back(part("WheelFR" + n));
            cm->wheels_3.push_back(part("WheelRL" + n));
            cm->wheels_4.push_back(part("WheelRR" + n));
            // Camouflage shades run from 0.1 to 0.4 and vinyl shades from 0.5 to 0.8, with the
            // paint at 0.9, so each body material also has its own colour.
            cm->venyles_seamless.push_back(material("camo" + n, 0.1f * (i + 1)));
            cm->full_venyle.push_back(material("vinyl" + n, 0.1f * (i + 5)));
            cm->windows.push_back(material("glass" + n, 0.05f * (i + 1)));
            // Each text gets an object of its own, because a plate is shown or hidden through the
            // object that holds it.
            engine::SceneObject& plate = scene().create("Plate" + n, model);
            cm->nameplate_text.push_back(engine::Ref<engine::Text>(&plate.add<engine::Text>()));
        }
        cm->paint = material("paint", 0.9f);
        cm->bodyMesh = &scene().create("Body", model).add<engine::MeshRenderer>();
        cm->window = &scene().create("Glass", model).add<engine::MeshRenderer>();
    }

    // Activation alone is not the end of it: the checks read the model after one frame has run.
    void startModel() {
        model->setActive(true);
        frames(1);
    }

    // The one variant shown, -1 for none, -2 for more than one.
    static int shownVariant(const std::vector<Object>& variants) {
        int found = -1;
        for (int i = 0; i < static_cast<int>(variants.size()); ++i) {
            if (!variants[i]->activeSelf()) continue;
            // A second active variant turns the result into -2, and further ones keep it there.
            // With variants 0 and 2 active it goes -1, 0, -2. An empty list returns -1.
            found = found == -1 ? i : -2;
        }
        return found;
    }
    int shownPlate() const {
        // The plates are stored as text components, so their objects are collected in the same
        // order for shownVariant(), and the result is still a plate index.
        std::vector<Object> plates;
        for (const auto& t : cm->nameplate_text)
            plates.push_back(t->object().ref());
        return shownVariant(plates);
    }
    static bool wears(const engine::MeshRenderer& r, const engine::Material& m) {
        // The renderer keeps colour and alpha apart, and only the first two components of its
        // texture offset have a counterpart in the material. The floats are compared exactly.
        return r.color == glm::vec3(m.color) && r.alpha == m.color.a && r.texture == m.texture &&
               glm::vec2(r.textureOffset) == m.textureOffset;
    }

    engine::SceneObject* model = nullptr;
    game::Car_Manager* cm = nullptr;

private:
    Object part(const std::string& name) { return scene().create(name, model).ref(); }
};

// The cases fill this by position, so a new field or a changed order must be carried through every
// row below.
struct DressCase {
    const char* name;
    int selectedCar;
    // A finish of 1 puts on the camouflage numbered by camo and 2 the full vinyl numbered by
    // vinyl; the rows with 0 and 7 expect plain paint.
    int spoiler, wheel, exhaust, plate, camo, window, vinyl, finish;  // stored for that car
    // Expected: the variant shown, and the body material ("paint", "camoN" or "vinylN").
    int shownSpoiler, shownWheel, shownExhaust, shownPlate, shownWindow;
    const char* bodyMaterial;
};
// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const DressCase& c, std::ostream* os) {
    *os << c.name;
}

class CarDressingTest : public CarManagerTest, public ::testing::WithParamInterface<DressCase> {};

TEST_P(CarDressingTest, DressesFromTheChosenCarsKeys) {
    const DressCase& c = GetParam();
    prefs.setInt(keys::SelectedCar, c.selectedCar);
    // SelectedCar counts from 0 while the part keys count from 1, so selected car 4 is dressed
    // from the keys of car 5.
    const int n = c.selectedCar + 1;
    prefs.setInt(keys::selectedSpoilerCar(n), c.spoiler);
    prefs.setInt(keys::selectedWheelCar(n), c.wheel);
    prefs.setInt(keys::selectedExhastCar(n), c.exhaust);
    prefs.setInt(keys::selectedNPlateCar(n), c.plate);
    prefs.setInt(keys::selectedCamoCar(n), c.camo);
    prefs.setInt(keys::selectedWindowCar(n), c.window);
    prefs.setInt(keys::selectedColorFulVenyleCar(n), c.vinyl);
    prefs.setInt(keys::WhatIsUse(n), c.finish);
    // The neighbouring car's choices must not leak in.
    for (const int other : {n - 1, n + 1}) {
        // No case expects spoiler or wheel 3, so reading a neighbour's key would show. For
        // selected car 12 the neighbours are 12 and 14, so falling back to car 12 would show 3
        // instead of 0.
        prefs.setInt(keys::selectedSpoilerCar(other), 3);
        prefs.setInt(keys::selectedWheelCar(other), 3);
        prefs.setInt(keys::WhatIsUse(other), 2);
    }
    startModel();

    EXPECT_EQ(shownVariant(cm->spoilers), c.shownSpoiler);
    EXPECT_EQ(shownVariant(cm->exhaust), c.shownExhaust);
    for (const auto* wheels : {&cm->wheels_1, &cm->wheels_2, &cm->wheels_3, &cm->wheels_4})
        EXPECT_EQ(shownVariant(*wheels), c.shownWheel);
    EXPECT_EQ(shownPlate(), c.shownPlate);
    // The expected window indexes the list directly, so unlike the other parts it cannot be -1 in
    // a case.
    EXPECT_TRUE(wears(*cm->window, cm->windows[c.shownWindow]));

    const std::string body = c.bodyMaterial;
    // The digits after the prefix are the list index: "camo2" drops four characters and "vinyl3"
    // drops five, leaving 2 and 3.
    const engine::Material& expected = body == "paint" ? cm->paint
                                       : body.starts_with("camo")
                                           ? cm->venyles_seamless[std::stoi(body.substr(4))]
                                           : cm->full_venyle[std::stoi(body.substr(5))];
    EXPECT_TRUE(wears(*cm->bodyMesh, expected)) << "expected " << body;
}

// With four variants per list, a stored 9 hides them all and gives -1 rather than being clamped to
// 3. Finish 7 ignores the stored camouflage 2 and vinyl 2.
INSTANTIATE_TEST_SUITE_P(
    StoredChoices, CarDressingTest,
    ::testing::Values(
        DressCase{"NothingStored", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "paint"},
        DressCase{"CarFiveCamouflage", 4, 2, 1, 3, 1, 2, 2, 1, 1, 2, 1, 3, 1, 2, "camo2"},
        DressCase{"CarFiveFullVinyl", 4, 1, 2, 0, 3, 1, 1, 3, 2, 1, 2, 0, 3, 1, "vinyl3"},
        DressCase{"OtherFinishIsPlainPaint", 9, 0, 0, 0, 0, 2, 0, 2, 7, 0, 0, 0, 0, 0, "paint"},
        DressCase{"ChoiceBeyondTheListShowsNoVariant", 2, 9, 9, 9, 9, 0, 0, 0, 0, -1, -1, -1, -1, 0,
                  "paint"},
        // Out of range: the keys of car 13 are not read, so every part shows variant 0.
        DressCase{"SelectedCarOutOfRange", 12, 2, 2, 2, 2, 2, 2, 2, 0, 0, 0, 0, 0, 0, "paint"}),
    [](const auto& info) { return std::string(info.param.name); });

// The name is written to the hidden plates as well, while only plate 2 shows. The plate key is for
// car 5 because the selected index is 4.
TEST_F(CarManagerTest, EveryPlateShowsThePlayersName) {
    prefs.setString(keys::Name, "Ravi");
    prefs.setInt(keys::SelectedCar, 4);
    prefs.setInt(keys::selectedNPlateCar(5), 2);
    startModel();
    for (const auto& plate : cm->nameplate_text)
        EXPECT_EQ(plate->text, "Ravi");
    EXPECT_EQ(shownPlate(), 2);
}

}  // namespace
}  // namespace garage_test
