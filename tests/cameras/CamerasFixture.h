// A headless runtime with the camera sets' shared flags cleared and the pointer at rest.
#pragma once

#include <string>
#include <vector>

#include "cameras/Camera_system.h"
#include "cameras/MyCamera.h"
#include "cameras/MyCamera1.h"
#include "cameras/My_Drag.h"
#include "cameras/My_Drag1.h"
#include "cameras/camera_transitions.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/PointerState.h"
#include "support/RuntimeFixture.h"

namespace cameras_test {

using Object = engine::Ref<engine::SceneObject>;

// Gives the camera tests a common start and short helpers for making objects and reading their
// active flags. The instance pointers and drag flags are static, so they outlive a test's runtime
// and would carry over into the next test. They are cleared in this constructor, which runs before
// a derived fixture's constructor adds components that set them again.
class CamerasFixture : public testing_support::RuntimeFixture {
protected:
    CamerasFixture() {
        game::MyCamera::instance = nullptr;
        game::MyCamera::isDrag = false;
        game::MyCamera::inverse = false;
        game::MyCamera1::instance = nullptr;
        game::MyCamera1::isDrag = false;
        game::My_Drag::instance = nullptr;
        game::My_Drag::isdrag = false;
        game::My_Drag1::instance = nullptr;
        game::My_Drag1::isdrag = false;
        game::Camera_system::instance = nullptr;
        game::camera_transitions::instance = nullptr;
    }

    engine::PointerState& pointer() { return engine::PointerState::of(*runtime); }

    engine::SceneObject& make(const std::string& name) { return scene().create(name); }

    // Numbers the names from 0 in list order, so makeAll("restPose", 2) gives restPose0 and
    // restPose1. A count of 0 gives an empty list.
    std::vector<Object> makeAll(const std::string& prefix, int count) {
        std::vector<Object> objects;
        for (int i = 0; i < count; ++i)
            objects.push_back(make(prefix + std::to_string(i)).ref());
        return objects;
    }

    // Reads each object's own flag in list order, so the result compares directly with a literal
    // such as {true, false, false}. Every reference must point to an object, as each is
    // dereferenced unchecked.
    static std::vector<bool> shown(const std::vector<Object>& objects) {
        std::vector<bool> flags;
        for (const Object& o : objects)
            flags.push_back(o->activeSelf());
        return flags;
    }
};

}  // namespace cameras_test
