/*
 * Builds the widgets that show medals and best times, and hands their changeable parts to the
 * components that hold them. buildMedalCard lays out the win card and fills in a MedalCard's
 * fields. addLevelMedalMarks puts a LevelMedalMarks on the grid panel and has to run before
 * addLevelMedalMark, which appends one entry per button to it. The card, the grid's discs and the
 * grid's best times start inactive.
 */
#include "scenes/MedalViews.h"

#include <algorithm>

#include "platform/ui/UiRect.h"
#include "scenes/UiPalette.h"

namespace game {
namespace {

// Ordered from no medal at 0 to gold at 3; the win card and the grid marks both take this one
// table.
constexpr std::array<glm::vec4, 4> medalColours() {
    return {kNoMedal, kBronze, kSilver, kGold};
}

// A text whose rectangle is fixed, for one written later than the build.
engine::Text& slot(UiBuilder& ui, const std::string& name, engine::SceneObject& parent,
                   glm::vec2 at, glm::vec2 size, int fontSize) {
    engine::Text& t = ui.text(name, parent, "", at, fontSize);
    // text() sized the rectangle for an empty string, 96 by 56 at 40 px, so the room the later
    // words need replaces it.
    t.object().get<engine::UiRect>()->size = size;
    return t;
}

}  // namespace

MedalCard& buildMedalCard(UiBuilder& ui, engine::SceneObject& parent, glm::vec2 at) {
    engine::SceneObject& card = ui.plate("medalcard", parent, at, kMedalCardSize, kPlate);
    auto& medals = card.add<MedalCard>();
    medals.colours = medalColours();

    // The medal on the left, the times on the right, the runs before along the bottom.
    engine::SceneObject& disc = ui.rect("medaldisc", card, {0.5f, 0.5f}, {-240, 45}, {150, 150});
    medals.medalDisc = &ui.backdrop(disc, kNoMedal, 75.0f);
    engine::SceneObject& face = ui.rect("medalface", disc, {0.5f, 0.5f}, {0, 0}, {104, 104});
    // White at quarter opacity lets the disc's colour through, so a new medal needs only the disc
    // recoloured.
    ui.backdrop(face, {1, 1, 1, 0.25f}, 52.0f);
    medals.medalText = &slot(ui, "medaltext", card, {-240, -75}, {260, 60}, 40);

    ui.text("runtimecaption", card, "TIME", {-30, 120}, 40).color = kCaption;
    medals.runTime = &slot(ui, "runtimetxt", card, {180, 120}, {300, 80}, 60);
    ui.text("bestcaption", card, "BEST", {-30, 45}, 40).color = kCaption;
    medals.bestTime = &slot(ui, "besttimetxt", card, {180, 45}, {300, 70}, 48);
    medals.bestTime->color = kGold;
    engine::SceneObject& fresh = ui.plate("newbest", card, {75, -20}, {300, 56}, kGold);
    ui.text("newbesttxt", fresh, "NEW BEST!", {0, 0}, 36).color = kMedalInk;
    medals.newBest = fresh;
    medals.nextMedal = &slot(ui, "nextmedaltxt", card, {75, -80}, {420, 50}, 32);
    medals.nextMedal->color = kCaption;
    medals.earlierRuns = &slot(ui, "earlierrunstxt", card, {0, -138}, {680, 44}, 28);
    medals.earlierRuns->color = {1, 1, 1, 0.7f};

    card.setActive(false);
    return medals;
}

LevelMedalMarks& addLevelMedalMarks(engine::SceneObject& gridPanel) {
    auto& marks = gridPanel.add<LevelMedalMarks>();
    marks.colours = medalColours();
    return marks;
}

void addLevelMedalMark(UiBuilder& ui, LevelMedalMarks& marks, engine::SceneObject& button,
                       engine::UiRect& number, glm::vec2 size, TimedLevel level) {
    // A dark ring keeps the pale medals apart from any button's face.
    const float ring = std::round(size.y * 0.3f);
    engine::SceneObject& medal =
        ui.rect(button.name() + ".medal", button, {0, 1}, {8, -8}, {ring, ring});
    // With the pivot in its own top left corner, the ring sits 8 px inside the button instead of
    // straddling the corner.
    medal.get<engine::UiRect>()->pivot = {0, 1};
    ui.backdrop(medal, kMedalInk, ring / 2.0f);
    // Leaves a 4 px dark rim all round: a button 200 high gets a ring of 60 and a face of 52.
    const float inner = ring - 8.0f;
    engine::SceneObject& face =
        ui.rect(button.name() + ".medalface", medal, {0.5f, 0.5f}, {0, 0}, {inner, inner});
    engine::Image& disc = ui.backdrop(face, kNoMedal, inner / 2.0f);
    medal.setActive(false);

    const int font = static_cast<int>(size.y * 0.2f);
    engine::Text& best = slot(ui, button.name() + ".best", button, {0, -size.y * 0.32f},
                              {size.x - 16.0f, static_cast<float>(font) * 1.4f}, font);
    best.color = {1, 1, 1, 0.9f};
    best.object().setActive(false);
    marks.marks.push_back(
        {std::move(level), medal, &disc, &best, &number, {0.0f, std::round(size.y * 0.1f)}});
}

}  // namespace game
