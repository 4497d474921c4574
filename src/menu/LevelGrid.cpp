/*
 * Turns a progress count and a grid size into the set of open buttons, then applies it to the
 * scene. Both loops and the isOpen test take their bound from openCount, so faces, badges and
 * marks follow one rule. Nothing is kept between calls.
 */
#include "menu/LevelGrid.h"

#include <algorithm>
#include <cstddef>

namespace game::levelgrid {
namespace {

// A missing button or child is a scene error; the grid skips it rather than crash.
engine::SceneObject* child(const Grid& grid, int index, int position) {
    if (index < 0 || static_cast<std::size_t>(index) >= grid.size()) return nullptr;
    engine::SceneObject* button = grid[static_cast<std::size_t>(index)].get();
    return button ? button->transform().child(position) : nullptr;
}

void show(engine::SceneObject* object, bool shown) {
    if (object) object->setActive(shown);
}

}  // namespace

int openCount(int progress, int handled) {
    if (progress < 0 || handled <= 0) return 0;
    // Capped before the one is added, so a huge progress cannot overflow: with 20 handled, 3 gives
    // 4 and 25 gives 19 + 1 = 20.
    return std::min(progress, handled - 1) + 1;
}

bool isOpen(int index, int progress, int handled) {
    return index >= 0 && index < openCount(progress, handled);
}

std::optional<bool> markShown(int index, int selected, int progress, int handled) {
    if (!isOpen(index, progress, handled)) return std::nullopt;
    return index == selected;
}

int preselectIndex(int progress, int handled) {
    // std::clamp needs its lower bound no higher than its upper; zero handled would pass 0 and -1.
    if (handled <= 0) return 0;
    return std::clamp(progress, 0, handled - 1);
}

void openLevels(const Grid& grid, int progress, int handled) {
    for (int i = 0; i < openCount(progress, handled); ++i) {
        show(child(grid, i, kUnlockedFace), true);
        show(child(grid, i, kLockBadge), false);
    }
}

void markSelected(const Grid& grid, int selected, int progress, int handled) {
    for (int i = 0; i < openCount(progress, handled); ++i) {
        // markShown holds a value here because i stays below openCount.
        show(child(grid, i, kSelectedMark), *markShown(i, selected, progress, handled));
    }
}

}  // namespace game::levelgrid
