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
#include "store/Keys.h"

namespace game {
namespace {

using engine::SceneObject;

// The ten cars of the garage, cheapest first. Size is the body box (width, height, length).
struct CarEntry {
    const char* name;
    int price;
    const char* statsCard;
    glm::vec3 size;
};
constexpr std::array<CarEntry, store::kCarCount> kCars{{
    {"Rookie", 0, "car1_stats", {1.8f, 0.7f, 4.0f}},
    {"Hatch", 1000, "car2_stats", {1.7f, 0.8f, 3.6f}},
    {"Roadster", 2500, "car3_stats", {1.8f, 0.6f, 4.1f}},
    {"Muscle", 4000, "car4_stats", {2.0f, 0.8f, 4.6f}},
    {"Rally", 6000, "car5_stats", {1.9f, 0.8f, 4.2f}},
    {"Coupe", 8500, "car6_stats", {1.9f, 0.65f, 4.4f}},
    {"Drifter", 11000, "car7_stats", {1.9f, 0.65f, 4.3f}},
    {"Interceptor", 14000, "car8_stats", {2.0f, 0.7f, 4.7f}},
    {"Hyper", 17500, "car9_stats", {2.0f, 0.55f, 4.6f}},
    {"Skyline X", 21000, "car10_stats", {2.1f, 0.55f, 4.8f}},
}};

// The dressing variants every model carries, in the order the dressing numbers pick them.
struct Variant {
    const char* name;
    glm::vec3 colour;
    float scale;
};
constexpr std::array<Variant, 3> kSpoilers{{
    {"lip", {0.1f, 0.1f, 0.1f}, 0.4f},
    {"wing", {0.1f, 0.1f, 0.1f}, 1.0f},
    {"tall wing", {0.8f, 0.8f, 0.85f}, 1.6f},
}};
constexpr std::array<Variant, 2> kExhausts{{
    {"single", {0.6f, 0.6f, 0.62f}, 1.0f},
    {"big bore", {0.3f, 0.3f, 0.32f}, 1.5f},
}};
constexpr std::array<Variant, 3> kWheels{{
    {"street", {0.15f, 0.15f, 0.15f}, 1.0f},
    {"sport", {0.75f, 0.75f, 0.78f}, 1.05f},
    {"offroad", {0.05f, 0.05f, 0.05f}, 1.2f},
}};
constexpr std::array<Variant, 2> kPlates{{
    {"classic", {0.95f, 0.95f, 0.95f}, 1.0f},
    {"sport", {0.95f, 0.8f, 0.1f}, 1.0f},
}};

engine::Material material(const char* name, glm::vec4 colour, const char* texture = "") {
    engine::Material m;
    m.name = name;
    m.color = colour;
    m.texture = texture;
    return m;
}

const glm::vec4 kShade{0.05f, 0.07f, 0.12f, 0.85f};
const glm::vec4 kRed{0.85f, 0.2f, 0.15f, 1.0f};
const glm::vec4 kGrey{0.3f, 0.32f, 0.36f, 1.0f};
constexpr float kThumbStep = 260.0f;

std::string indexed(const std::string& field, int i) {
    return field + "[" + std::to_string(i) + "]";
}

class GarageBuilder {
public:
    GarageBuilder(engine::Scene& scene, UiBuilder& ui) : scene_(scene), ui_(ui) {}

    GarageSet build(SceneObject& canvas, UiBuilder::Binding back, UiBuilder::Binding select) {
        GarageSet set;
        SceneObject& panel = ui_.panel("Store", canvas, {0, 0, 0, 0});
        // Hidden before the store is added: its set-up runs when the menu shows the panel.
        panel.setActive(false);
        store_ = &panel.add<store>();
        set.storePanel = &panel;
        models(set);
        carousel(panel, std::move(back), std::move(select), set);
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
        const glm::vec3 s = entry.size;
        SceneObject& model = scene_.create(indexed("Cars", index), &parent);
        auto& dressing = model.add<Car_Manager>();

        engine::MeshRenderer& body = part("bodyMesh", model, "box", glm::vec3(carPaint(index, 0)),
                                          {0, 0.35f + s.y / 2, 0}, s);
        dressing.bodyMesh = &body;
        dressing.paint = material("paint", paint);
        dressing.window =
            &part("window", model, "box", {0.2f, 0.25f, 0.3f},
                  {0, 0.35f + s.y + 0.25f, -0.1f * s.z}, {s.x * 0.85f, 0.5f, s.z * 0.45f});
        dressing.window->alpha = 0.6f;
        dressing.windows = {material("clear", {0.2f, 0.25f, 0.3f, 0.6f}),
                            material("smoked", {0.05f, 0.05f, 0.05f, 0.85f}),
                            material("mirror", {0.7f, 0.75f, 0.8f, 0.9f}, "mirror_glass")};
        dressing.venyles_seamless = {material("forest camo", {1, 1, 1, 1}, "camo_forest"),
                                     material("desert camo", {1, 1, 1, 1}, "camo_desert"),
                                     material("urban camo", {1, 1, 1, 1}, "camo_urban")};
        dressing.full_venyle = {material("flames", {1, 1, 1, 1}, "vinyl_flames"),
                                material("racing stripes", {1, 1, 1, 1}, "vinyl_stripes"),
                                material("tribal", {1, 1, 1, 1}, "vinyl_tribal")};

        const float rear = -s.z / 2;
        const float deck = 0.35f + s.y;
        for (int v = 0; v < static_cast<int>(kSpoilers.size()); ++v) {
            const Variant& k = kSpoilers[v];
            dressing.spoilers.emplace_back(part(indexed("spoilers", v), model, "box", k.colour,
                                                {0, deck + 0.15f * k.scale, rear + 0.25f},
                                                {s.x * 0.9f, 0.08f, 0.4f})
                                               .object());
        }
        for (int v = 0; v < static_cast<int>(kExhausts.size()); ++v) {
            const Variant& k = kExhausts[v];
            engine::MeshRenderer& pipe = part(indexed("exhaust", v), model, "cylinder", k.colour,
                                              {s.x * 0.3f, 0.4f, rear - 0.05f},
                                              glm::vec3(0.12f * k.scale, 0.3f, 0.12f * k.scale));
            pipe.object().transform().setLocalEulerAngles({90, 0, 0});
            dressing.exhaust.emplace_back(pipe.object());
        }
        const std::array<glm::vec3, 4> hubs{{{-s.x / 2, 0.35f, s.z * 0.32f},
                                             {s.x / 2, 0.35f, s.z * 0.32f},
                                             {-s.x / 2, 0.35f, -s.z * 0.32f},
                                             {s.x / 2, 0.35f, -s.z * 0.32f}}};
        const std::array<std::vector<Car_Manager::Object>*, 4> positions{
            &dressing.wheels_1, &dressing.wheels_2, &dressing.wheels_3, &dressing.wheels_4};
        for (int w = 0; w < 4; ++w) {
            for (int v = 0; v < static_cast<int>(kWheels.size()); ++v) {
                const Variant& k = kWheels[v];
                engine::MeshRenderer& wheel =
                    part(indexed("wheels_" + std::to_string(w + 1), v), model, "cylinder", k.colour,
                         hubs[w], glm::vec3(0.7f, 0.25f, 0.7f) * k.scale);
                wheel.object().transform().setLocalEulerAngles({0, 0, 90});
                positions[w]->emplace_back(wheel.object());
            }
        }
        for (int v = 0; v < static_cast<int>(kPlates.size()); ++v) {
            engine::MeshRenderer& plate =
                part(indexed("nameplate_text", v), model, "box", kPlates[v].colour,
                     {0, 0.55f, rear - 0.02f}, {0.6f, 0.15f, 0.02f});
            auto& text = plate.object().add<engine::Text>();
            text.fontSize = 24;
            text.color = {0.05f, 0.05f, 0.05f, 1};
            text.alignment = engine::TextAlignment::MiddleCenter;
            dressing.nameplate_text.emplace_back(&text);
        }

        Carss record;
        record.Car = model;
        record.CarProperties = entry.statsCard;
        record.CarPrice = entry.price;
        record.Carbody = &body;
        return record;
    }

    engine::MeshRenderer& part(const std::string& name, SceneObject& parent, const char* shape,
                               glm::vec3 colour, glm::vec3 position, glm::vec3 scale) {
        SceneObject& o = scene_.create(name, &parent);
        o.transform().setLocalPosition(position);
        o.transform().setLocalScale(scale);
        auto& mesh = o.add<engine::MeshRenderer>();
        mesh.shape = shape;
        mesh.color = colour;
        return mesh;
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

    void carousel(SceneObject& panel, UiBuilder::Binding back, UiBuilder::Binding select,
                  GarageSet& set) {
        store& s = *store_;
        ui_.plate("storetopbar", panel, {0, 475}, {1920, 130}, {0, 0, 0, 0.45f});
        ui_.button(panel, "back", std::move(back), "BACK", {-800, 475}, kBlue, {240, 90});
        s.TotalCash = &ui_.text("TotalCash", panel, "0", {780, 475}, 48);
        s.TotalCash->object().get<engine::UiRect>()->size = {300, 84};
        ui_.backdrop(s.TotalCash->object(), {0, 0, 0, 0.55f}, 42.0f);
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

        s.buy = &ui_.button(panel, "buy", call("PurchaseCar()", &store::PurchaseCar), "BUY",
                            {640, -170}, kGreen);
        s.select = &ui_.button(panel, "select", std::move(select), "SELECT", {640, -170}, kGreen);
        // The customise control the store shows for owned cars holds the menu's own button.
        SceneObject& customize =
            ui_.rect("customize", panel, {0.5f, 0.5f}, {640, -292}, {320, 110});
        s.customize = customize;
        set.customButton = &ui_.button(customize, "custom_btn", {"Car_Customization()", nullptr},
                                       "CUSTOMIZE", {0, 0}, kBlue)
                                .object();

        s.leftbtn = &ui_.button(panel, "leftbtn", call("leftButton()", &store::leftButton), "<",
                                {-880, 0}, kGrey, {120, 160});
        s.rightbtn = &ui_.button(panel, "rightbtn", call("RightButton()", &store::RightButton), ">",
                                 {880, 0}, kGrey, {120, 160});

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
        for (int i = 0; i < store::kCarCount; ++i) {
            const glm::vec2 at{-width / 2 + 10.0f + kThumbStep * (static_cast<float>(i) + 0.5f), 0};
            engine::Button& thumb = ui_.button(content, "thumbnail" + std::to_string(i),
                                               {"SelectCar(" + std::to_string(i) + ")",
                                                [self = engine::Ref<store>(s), i] {
                                                    if (self) self->SelectCar(i);
                                                }},
                                               kCars[i].name, at, kGrey, {240, 160});
            s.selected_btns.emplace_back(
                look(indexed("selected_btns", i), thumb.object(), "thumb_frame_on", kBlue));
            s.notselected_btns.emplace_back(look(indexed("notselected_btns", i), thumb.object(),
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
        ui_.backdrop(s.cash_new2->object(), {0, 0, 0, 0.55f}, 42.0f);
        s.buybtn = ui_.button(custom, "buybtn",
                              call("color_purchase_check()", &store::color_purchase_check), "PAINT",
                              {-800, -300}, kBlue, {260, 100})
                       .object();

        const std::array<std::vector<store::Object>*, store::kCarCount> swatches{
            &s.colors1locks, &s.colors2locks, &s.colors3locks, &s.colors4locks, &s.colors5locks,
            &s.colors6locks, &s.colors7locks, &s.colors8locks, &s.colors9locks, &s.colors10locks};
        for (int i = 0; i < store::kCarCount; ++i) {
            SceneObject& paintPanel = ui_.rect(indexed("customscolor_panels", i), custom,
                                               {0.5f, 0.5f}, {660, 40}, {460, 760});
            paintPanel.add<engine::Image>().color = kShade;
            const std::string field = "colors" + std::to_string(i + 1) + "locks";
            const std::vector<glm::vec4>& paints = s.Cars[i].CarColors;
            for (int j = 0; j < store::kColourCount; ++j)
                swatches[i]->emplace_back(swatch(paintPanel, indexed(field, j), j, paints[j]));
            ui_.button(paintPanel, "back_color",
                       {"back_color()",
                        [self = engine::Ref<store>(s), at = engine::Ref<SceneObject>(paintPanel)] {
                            if (self) self->back_color();
                            engine::show(at, false);
                        }},
                       "BACK", {0, -320}, kBlue, {240, 90});
            paintPanel.setActive(false);
            s.customscolor_panels.emplace_back(paintPanel);
        }

        s.buy_colorbtn =
            ui_.button(custom, "buy_colorbtn", call("purchase_color()", &store::purchase_color),
                       "BUY 100", {660, -398}, kGreen, {300, 96})
                .object();
        s.buy_colorbtn->setActive(false);
        // The balance under the buy button, captioned so it does not read as a second price.
        ui_.text("cash_new3caption", custom, "CASH", {560, -492}, 30).color = kGold;
        s.cash_new3 = &ui_.text("cash_new3", custom, "0", {720, -492}, 36);
        s.cash_new3->object().get<engine::UiRect>()->size = {220, 56};
        ui_.backdrop(s.cash_new3->object(), {0, 0, 0, 0.55f}, 28.0f);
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
        const int column = colour % 3;
        const int row = colour / 3;
        SceneObject& o = ui_.rect(name, paintPanel, {0.5f, 0.5f},
                                  {-130.0f + 130.0f * static_cast<float>(column),
                                   300.0f - 120.0f * static_cast<float>(row)},
                                  {110, 100});
        o.add<engine::Image>().color = paint;
        auto& button = o.add<engine::Button>();
        button.binding = "select_color_car1(" + std::to_string(colour) + ")";
        button.onClick = [self = engine::Ref<store>(*store_), colour] {
            if (self) self->select_color_car1(colour);
        };
        SceneObject& lock = ui_.rect(name + "lock", o, {1, 1}, {-4, -4}, {40, 40});
        lock.get<engine::UiRect>()->pivot = {1, 1};
        ui_.lockBadge(lock);
        return o;
    }

    UiBuilder::Binding call(std::string text, void (store::*handler)()) {
        return {std::move(text), [self = engine::Ref<store>(*store_), handler] {
                    if (self) (self.get()->*handler)();
                }};
    }

    engine::Scene& scene_;
    UiBuilder& ui_;
    store* store_ = nullptr;
};

}  // namespace

GarageSet buildGarageSet(engine::Scene& scene, UiBuilder& ui, engine::SceneObject& canvas,
                         UiBuilder::Binding back, UiBuilder::Binding select) {
    return GarageBuilder(scene, ui).build(canvas, std::move(back), std::move(select));
}

}  // namespace game
