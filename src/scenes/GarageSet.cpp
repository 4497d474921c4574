#include "scenes/GarageSet.h"

#include <array>
#include <string>
#include <vector>

#include "cameras/My_Cam_Hori_Movement1.h"
#include "cameras/My_Cam_Vert_Movement1.h"
#include "cameras/My_Drag1.h"
#include "gameplay/level/btns_check.h"
#include "garage/CarPaints.h"
#include "garage/Car_Manager.h"
#include "garage/store.h"
#include "platform/core/IndexedName.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "scenes/UiPalette.h"
#include "scenes/VehicleParts.h"
#include "store/Keys.h"

namespace game {
namespace {

using engine::indexedName;
using engine::SceneObject;

// The ten cars of the garage, cheapest first; car i wears the model "Car" + (i + 1).
struct CarEntry {
    const char* name;
    int price;
    const char* statsCard;
};
constexpr std::array<CarEntry, store::kCarCount> kCars{{
    {"Rookie", 0, "car1_stats"},
    {"Hatch", 1000, "car2_stats"},
    {"Roadster", 2500, "car3_stats"},
    {"Muscle", 4000, "car4_stats"},
    {"Rally", 6000, "car5_stats"},
    {"Coupe", 8500, "car6_stats"},
    {"Drifter", 11000, "car7_stats"},
    {"Interceptor", 14000, "car8_stats"},
    {"Hyper", 17500, "car9_stats"},
    {"Skyline X", 21000, "car10_stats"},
}};

// Number plate variants, in the order the dressing picks them: classic white, sport yellow.
constexpr std::array<glm::vec3, 2> kPlates{{{0.95f, 0.95f, 0.95f}, {0.95f, 0.8f, 0.1f}}};

engine::Material material(const char* name, glm::vec4 colour, const char* texture = "") {
    engine::Material m;
    m.name = name;
    m.color = colour;
    m.texture = texture;
    return m;
}

constexpr float kThumbStep = 260.0f;

class GarageBuilder {
public:
    GarageBuilder(engine::Scene& scene, UiBuilder& ui) : scene_(scene), ui_(ui) {}

    GarageSet build(SceneObject& canvas, GarageCalls calls) {
        GarageSet set;
        SceneObject& panel = ui_.panel("Store", canvas, {0, 0, 0, 0});
        // Hidden before the store is added: its set-up runs when the menu shows the panel.
        panel.setActive(false);
        store_ = &panel.add<store>();
        set.storePanel = &panel;
        models(set);
        carousel(panel, std::move(calls), set);
        strip(panel);
        // The drag area lies under the customisation controls, so their buttons stay tappable.
        SceneObject& drag = ui_.rect("drag", canvas, {0.5f, 0.5f}, {0, 0}, {1920, 1080});
        drag.add<engine::DragArea>();
        drag.add<My_Drag1>();
        orbitDrags(drag, *set.centerPoint);
        drag.setActive(false);
        set.dragArea = &drag;
        customization(canvas, set);
        set.cashTexts = {store_->TotalCash, store_->cash_new, store_->cash_new2, store_->cash_new3};
        return set;
    }

private:
    // The 3D set: every car stands on the same spot; the store shows one at a time.
    void models(GarageSet& set) {
        SceneObject& assets = scene_.create("store_assets");
        // Turned so the showroom camera sees a car's front three-quarters, not its tail.
        assets.transform().setLocalEulerAngles({0, 215, 0});
        set.storeAssets = &assets;
        // The orbit centre of the customisation view; the menu shows it only in that view, so
        // the cars do not hang under it (they must stay visible in the store).
        SceneObject& centre = scene_.create("Center_point", &assets);
        // At the body's middle, turned to face the store's camera, so the orbit starts from the
        // view the player just had.
        centre.transform().setLocalPosition({0, 0.6f, 0});
        centre.transform().setLocalEulerAngles({0, -215, 0});
        centre.setActive(false);
        set.centerPoint = &centre;

        const engine::PreferenceStore& prefs = scene_.runtime().prefs();
        const int shown = prefs.getInt(keys::SelectedCar);
        for (int i = 0; i < store::kCarCount; ++i) {
            // Dressing paints the body once it starts: give it the colour the store will show.
            Carss record = car(assets, i, carPaint(i, prefs.getInt(keys::selectedColorCar(i + 1))));
            record.CarColors = carPaints(i);
            record.Car->setActive(i == shown);
            store_->Cars.push_back(std::move(record));
        }
    }

    Carss car(SceneObject& parent, int index, glm::vec4 paint) {
        const CarEntry& entry = kCars[index];
        SceneObject& model = scene_.create(indexedName("Cars", index), &parent);
        auto& dressing = model.add<Car_Manager>();
        Carss record;
        record.Car = model;
        record.CarProperties = entry.statsCard;
        record.CarPrice = entry.price;
        const auto shape = vehicleModelOf(scene_, "Car" + std::to_string(index + 1));
        if (!shape) return record;

        VehicleLook look;
        look.paint = glm::vec3(paint);
        look.everyVariant = true;
        const VehicleParts parts = buildVehicleParts(scene_, model, *shape, look);
        parts.body->object().setName("bodyMesh");
        dressing.bodyMesh = parts.body;
        record.Carbody = parts.body;
        dressing.paint = material("paint", paint);
        parts.glass->object().setName("window");
        dressing.window = parts.glass;
        dressing.windows = {material("clear", {0.08f, 0.11f, 0.14f, 0.6f}),
                            material("smoked", {0.03f, 0.03f, 0.035f, 0.88f}),
                            material("mirror", {0.7f, 0.75f, 0.8f, 0.9f}, "mirror_glass")};
        dressing.venyles_seamless = {material("forest camo", {1, 1, 1, 1}, "camo_forest"),
                                     material("desert camo", {1, 1, 1, 1}, "camo_desert"),
                                     material("urban camo", {1, 1, 1, 1}, "camo_urban")};
        dressing.full_venyle = {material("flames", {1, 1, 1, 1}, "vinyl_flames"),
                                material("racing stripes", {1, 1, 1, 1}, "vinyl_stripes"),
                                material("tribal", {1, 1, 1, 1}, "vinyl_tribal")};
        dressing.spoilers = variantsNamed("spoilers", parts.spoilers);
        dressing.exhaust = variantsNamed("exhaust", parts.exhausts);
        const std::array<std::vector<Car_Manager::Object>*, kWheelPositions> positions{
            &dressing.wheels_1, &dressing.wheels_2, &dressing.wheels_3, &dressing.wheels_4};
        for (int w = 0; w < kWheelPositions; ++w)
            *positions[w] = variantsNamed("wheels_" + std::to_string(w + 1), parts.wheels[w]);

        // The model's plate is the first variant; the others are copies in their own colours.
        engine::SceneObject& first = parts.plateText->object();
        for (int v = 0; v < static_cast<int>(kPlates.size()); ++v) {
            engine::SceneObject& plate =
                v == 0 ? first : scene_.create(indexedName("nameplate_text", v), &model);
            if (v > 0) {
                plate.transform().setLocalPosition(first.transform().localPosition());
                plate.transform().setLocalScale(first.transform().localScale());
                plate.add<engine::MeshRenderer>();
                const auto* own = first.get<engine::Text>();
                auto& text = plate.add<engine::Text>();
                text.fontSize = own->fontSize;
                text.color = own->color;
                text.alignment = own->alignment;
            }
            plate.setName(indexedName("nameplate_text", v));
            plate.get<engine::MeshRenderer>()->color = kPlates[v];
            dressing.nameplate_text.emplace_back(plate.get<engine::Text>());
        }
        return record;
    }

    // Names a part's variants after the dressing field that lists them.
    static std::vector<Car_Manager::Object> variantsNamed(
        const std::string& field, const std::vector<engine::SceneObject*>& made) {
        std::vector<Car_Manager::Object> list;
        for (int i = 0; i < static_cast<int>(made.size()); ++i) {
            made[i]->setName(indexedName(field, i));
            list.emplace_back(*made[i]);
        }
        return list;
    }

    // One finger on the drag area turns the turntable's pivot and raises or lowers it; they run
    // only while the area is shown, in the customisation view.
    static void orbitDrags(SceneObject& area, SceneObject& pivot) {
        auto& turn = area.add<My_Cam_Hori_Movement1>();
        turn.target = pivot;
        turn.rotationSpeed = 1.5f;
        turn.lerpSpeed = 4.0f;
        auto& lift = area.add<My_Cam_Vert_Movement1>();
        lift.target = pivot;
        lift.cameraBottomLimit = 0.3f;
        lift.cameraTopLimit = 1.8f;
        lift.thresholdBottom = 0.4f;
        lift.thresholdTop = 1.6f;
        lift.moveSpeed = 0.02f;
        lift.rotationSpeed = 1.0f;
        lift.lerpSpeed = 4.0f;
    }

    void carousel(SceneObject& panel, GarageCalls calls, GarageSet& set) {
        store& s = *store_;
        ui_.plate("storetopbar", panel, {0, 475}, {1920, 130}, kPlate);
        ui_.button(panel, "back", std::move(calls.back), "BACK", {-800, 475}, kBlue, {240, 90});
        s.TotalCash = &ui_.text("TotalCash", panel, "0", {780, 475}, 48);
        s.TotalCash->object().get<engine::UiRect>()->size = {300, 84};
        ui_.backdrop(s.TotalCash->object(), kPill, 42.0f);
        ui_.text("cashcaption", panel, "CASH", {560, 475}, 36).color = kGold;

        // The stats card on the left; its picture changes with the car shown.
        ui_.plate("CarPropertyframe", panel, {-640, 60}, {444, 384}, kShade);
        SceneObject& card = ui_.rect("CarProperty", panel, {0.5f, 0.5f}, {-640, 60}, {420, 360});
        s.CarProperty = &card.add<engine::Image>();
        s.CarProperty->color = {1.0f, 1.0f, 1.0f, 1.0f};  // the card picture as drawn
        SceneObject& lock = ui_.rect("tala", panel, {0.5f, 0.5f}, {0, 260}, {120, 120});
        ui_.lockBadge(lock);
        s.tala = lock;

        // The price card on the right: the price on a gold tag, the player's cash below it.
        ui_.plate("pricecard", panel, {640, 80}, {440, 280}, kShade);
        ui_.text("pricecaption", panel, "PRICE", {640, 180}, 32).color = kCaption;
        SceneObject& tag = ui_.rect("price", panel, {0.5f, 0.5f}, {640, 105}, {340, 84});
        auto& tagImage = tag.add<engine::Image>();
        tagImage.color = {0.45f, 0.33f, 0.05f, 1.0f};
        tagImage.cornerRadius = 42.0f;
        s.price = tag;
        s.CarsPrice = &ui_.text("CarsPrice", panel, "0", {640, 105}, 52);
        s.CarsPrice->color = kGold;
        ui_.text("cash_newcaption", panel, "YOUR CASH", {640, 30}, 28).color = kCaption;
        s.cash_new = &ui_.text("cash_new", panel, "0", {640, -15}, 40);

        s.buy = &ui_.button(panel, "buy", call<"PurchaseCar">(s), "BUY", {640, -170}, kGreen);
        s.select =
            &ui_.button(panel, "select", std::move(calls.select), "SELECT", {640, -170}, kGreen);
        // The customise control the store shows for owned cars holds the menu's own button.
        SceneObject& customize =
            ui_.rect("customize", panel, {0.5f, 0.5f}, {640, -292}, {320, 110});
        s.customize = customize;
        set.customButton = &ui_.button(customize, "custom_btn", std::move(calls.customise),
                                       "CUSTOMIZE", {0, 0}, kBlue)
                                .object();

        const Placement arrows = UiBuilder::row({0, 0}, 1760, 2);
        s.leftbtn =
            &ui_.button(panel, "leftbtn", call<"leftButton">(s), "<", arrows[0], kGrey, {120, 160});
        s.rightbtn = &ui_.button(panel, "rightbtn", call<"RightButton">(s), ">", arrows[1], kGrey,
                                 {120, 160});

        SceneObject& noCash = ui_.rect("notEnoughCash", panel, {0.5f, 0.5f}, {0, 0}, {900, 160});
        noCash.add<engine::Image>().color = kRed;
        ui_.text("notEnoughCashtext", noCash, "Not enough cash!", {0, 0}, 56);
        noCash.setActive(false);
        s.notEnoughCash = noCash;
    }

    // The thumbnail strip: one button per car, highlighted while that car is shown.
    void strip(SceneObject& panel) {
        store& s = *store_;
        SceneObject& view = ui_.rect("scrollRect", panel, {0.5f, 0}, {-20, 110}, {1220, 180});
        ui_.backdrop(view, {0, 0, 0, 0.35f}, 16.0f);
        auto& scroll = view.add<engine::ScrollRect>();
        scroll.vertical = false;
        s.scrollRect = &scroll;
        const float width = kThumbStep * store::kCarCount + 20.0f;
        SceneObject& content = ui_.rect("content", view, {0.5f, 0.5f}, {0, 0}, {width, 180});
        scroll.content = content;
        // The strip tells owned cars from locked ones at a glance.
        auto& ownership = view.add<btns_check>();
        const Placement thumbs = UiBuilder::row({0, 0}, kThumbStep, store::kCarCount);
        for (int i = 0; i < store::kCarCount; ++i) {
            engine::Button& thumb =
                ui_.button(content, "thumbnail" + std::to_string(i), call<"SelectCar">(s, i),
                           kCars[i].name, thumbs[i], kGrey, {240, 160});
            s.selected_btns.emplace_back(
                look(indexedName("selected_btns", i), thumb.object(), "thumb_frame_on", kBlue));
            s.notselected_btns.emplace_back(look(indexedName("notselected_btns", i), thumb.object(),
                                                 "thumb_frame_off", {0.2f, 0.2f, 0.22f, 1}));
            ownership.selected_btns.push_back(s.selected_btns.back());
            ownership.not_selected_btns.push_back(s.notselected_btns.back());
            ownership.locked.emplace_back("thumb_frame_locked");
            ownership.unlocked.emplace_back("thumb_frame_off");
        }
    }

    SceneObject& look(const std::string& name, SceneObject& thumb, const char* sprite,
                      glm::vec4 frame) {
        SceneObject& o = ui_.rect(name, thumb, {0.5f, 0.5f}, {0, 0}, {240, 160});
        auto& image = o.add<engine::Image>();
        image.color = frame;
        image.sprite = sprite;
        o.transform().setSiblingIndex(0);  // under the car's name
        return o;
    }

    void customization(SceneObject& canvas, GarageSet& set) {
        store& s = *store_;
        SceneObject& custom = ui_.panel("costomization_panel", canvas, {0, 0, 0, 0});
        set.customizationPanel = &custom;
        ui_.text("cash_new2caption", custom, "CASH", {560, 475}, 36).color = kGold;
        s.cash_new2 = &ui_.text("cash_new2", custom, "0", {780, 475}, 48);
        s.cash_new2->object().get<engine::UiRect>()->size = {300, 84};
        ui_.backdrop(s.cash_new2->object(), kPill, 42.0f);
        s.buybtn = ui_.button(custom, "buybtn", call<"color_purchase_check">(s), "PAINT",
                              {-800, -300}, kBlue, {260, 100})
                       .object();

        const std::array<std::vector<store::Object>*, store::kCarCount> swatches{
            &s.colors1locks, &s.colors2locks, &s.colors3locks, &s.colors4locks, &s.colors5locks,
            &s.colors6locks, &s.colors7locks, &s.colors8locks, &s.colors9locks, &s.colors10locks};
        for (int i = 0; i < store::kCarCount; ++i) {
            SceneObject& paintPanel = ui_.rect(indexedName("customscolor_panels", i), custom,
                                               {0.5f, 0.5f}, {660, 40}, {460, 760});
            paintPanel.add<engine::Image>().color = kShade;
            const std::string field = "colors" + std::to_string(i + 1) + "locks";
            const std::vector<glm::vec4>& paints = s.Cars[i].CarColors;
            for (int j = 0; j < store::kColourCount; ++j)
                swatches[i]->emplace_back(swatch(paintPanel, indexedName(field, j), j, paints[j]));
            ui_.button(paintPanel, "back_color",
                       call<"back_color">(s).then([at = engine::Ref<SceneObject>(paintPanel)] {
                           engine::show(at, false);
                       }),
                       "BACK", {0, -320}, kBlue, {240, 90});
            paintPanel.setActive(false);
            s.customscolor_panels.emplace_back(paintPanel);
        }

        s.buy_colorbtn = ui_.button(custom, "buy_colorbtn", call<"purchase_color">(s), "BUY 100",
                                    {660, -398}, kGreen, {300, 96})
                             .object();
        s.buy_colorbtn->setActive(false);
        // The balance under the buy button, captioned so it does not read as a second price.
        ui_.text("cash_new3caption", custom, "CASH", {560, -492}, 30).color = kGold;
        s.cash_new3 = &ui_.text("cash_new3", custom, "0", {720, -492}, 36);
        s.cash_new3->object().get<engine::UiRect>()->size = {220, 56};
        ui_.backdrop(s.cash_new3->object(), kPill, 28.0f);
        SceneObject& noCash =
            ui_.rect("notenughcashcolor", custom, {0.5f, 0.5f}, {0, 0}, {900, 160});
        noCash.add<engine::Image>().color = kRed;
        ui_.text("notenughcashcolortext", noCash, "Not enough cash for this paint!", {0, 0}, 48);
        noCash.setActive(false);
        s.notenughcashcolor = noCash;
        custom.setActive(false);
    }

    // A paint swatch; its first child is the lock the paint shop hides once the paint is owned.
    SceneObject& swatch(SceneObject& paintPanel, const std::string& name, int colour,
                        glm::vec4 paint) {
        // Three to a row from the panel's top.
        const Placement swatches = UiBuilder::grid({0, 60}, {130, 120}, 3, store::kColourCount);
        SceneObject& o = ui_.button(paintPanel, name, call<"select_color_car1">(*store_, colour),
                                    "", swatches[colour], paint, {110, 100})
                             .object();
        SceneObject& lock = ui_.rect(name + "lock", o, {1, 1}, {-4, -4}, {40, 40});
        lock.get<engine::UiRect>()->pivot = {1, 1};
        lock.transform().setSiblingIndex(0);
        ui_.lockBadge(lock);
        return o;
    }

    engine::Scene& scene_;
    UiBuilder& ui_;
    store* store_ = nullptr;
};

}  // namespace

GarageSet buildGarageSet(engine::Scene& scene, UiBuilder& ui, engine::SceneObject& canvas,
                         GarageCalls calls) {
    return GarageBuilder(scene, ui).build(canvas, std::move(calls));
}

}  // namespace game
