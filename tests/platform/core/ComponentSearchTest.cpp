// Scene searches for components are remembered between changes: each change that adds,
// removes, shows or hides a component must show in the next search, or a caller would be
// handed a hidden, destroyed or freed component.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "support/RuntimeFixture.h"

namespace {

class Marker : public engine::Behaviour<Marker> {};
class Other : public engine::Behaviour<Other> {};

class ComponentSearchTest : public testing_support::RuntimeFixture {
protected:
    // Names of the objects whose markers a search finds, in object order.
    std::vector<std::string> found(engine::Scene& in, bool includeInactive = false) {
        std::vector<std::string> names;
        for (const Marker* m : in.findComponents<Marker>(includeInactive))
            names.push_back(m->object().name());
        const Marker* first = in.findComponent<Marker>(includeInactive);
        EXPECT_EQ(first ? first->object().name() : "", names.empty() ? "" : names.front());
        return names;
    }
    using Names = std::vector<std::string>;
};

TEST_F(ComponentSearchTest, EachChangeShowsInTheNextSearch) {
    engine::Scene& s = scene();
    engine::SceneObject& a = s.create("a");
    a.add<Marker>();
    engine::SceneObject& parent = s.create("parent");
    engine::SceneObject& b = s.create("b", &parent);
    b.add<Marker>();
    EXPECT_EQ(found(s), (Names{"a", "b"}));

    // Another kind of component does not count; a second marker does.
    a.add<Other>();
    engine::SceneObject& c = s.create("c");
    EXPECT_EQ(found(s), (Names{"a", "b"}));
    c.add<Marker>();
    EXPECT_EQ(found(s), (Names{"a", "b", "c"}));

    // Hidden directly, or through a parent; found again when shown, and when asked for.
    a.setActive(false);
    EXPECT_EQ(found(s), (Names{"b", "c"}));
    parent.setActive(false);
    EXPECT_EQ(found(s), (Names{"c"}));
    EXPECT_EQ(found(s, true), (Names{"a", "b", "c"}));
    parent.setActive(true);
    a.setActive(true);
    EXPECT_EQ(found(s), (Names{"a", "b", "c"}));

    // A destroyed object is gone from the search at once, before the frame ends.
    b.destroy();
    EXPECT_EQ(found(s), (Names{"a", "c"}));
    frames(1);
    EXPECT_EQ(found(s), (Names{"a", "c"}));

    // A component destroyed on its own goes at the end of the frame, with its object kept.
    a.destroy(*a.get<Marker>());
    frames(1);
    EXPECT_EQ(found(s), (Names{"c"}));
    EXPECT_NE(a.get<Other>(), nullptr);

    // Moved to another scene: found there, no longer here.
    s.moveTo(c, runtime->persistentScene());
    EXPECT_EQ(found(s), Names{});
    EXPECT_EQ(found(runtime->persistentScene()), (Names{"c"}));
}

}  // namespace
