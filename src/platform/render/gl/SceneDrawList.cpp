/*
 * Collects what a frame has to draw from the scenes into separate lists, and holds the geometry
 * tests for leaving things out. Gathering walks the active scene, then the persistent one, and
 * sorts each enabled component by its type. Wheel roll is the one thing carried from frame to
 * frame: a car's controller advances it, and its wheel meshes read it when their matrices are
 * built. The lists point into live components instead of copying them, so they are good only while
 * those components exist. The culling helpers work on plain matrices and spheres and touch none of
 * this state.
 */
#include "platform/render/gl/SceneDrawList.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"

namespace engine::gl {
namespace {

// Car templates name their wheel visuals Wheel0..Wheel3 in the controller's wheel order.
int wheelIndexOf(const std::string& name) {
    // The exact length check turns away names such as "Wheel10"; other characters in the last
    // place fall outside the index range.
    if (name.size() != 6 || name.compare(0, 5, "Wheel") != 0) return -1;
    const int index = name[5] - '0';
    return index >= 0 && index < CarController::kWheelCount ? index : -1;
}

// Track pieces and ground are this big; props and cars stay clean.
constexpr float kDetailRadius = 2.5f;

bool isPipe(const std::string& name) {
    return name == "Exhaust" || name == "nitro";
}

}  // namespace

// Leaves model untouched when it returns false, so the caller must then fill it in. That happens
// for other names, for objects without a parent and for parents without a controller.
bool wheelMatrix(const SceneObject& object, float roll, glm::mat4& model) {
    const int index = wheelIndexOf(object.name());
    const SceneObject* car = object.transform().parent();
    if (index < 0 || !car) return false;
    const CarController* controller = car->get<CarController>();
    if (!controller) return false;
    const Transform& t = object.transform();
    const bool front = index < 2;
    const float steer = front ? glm::radians(controller->steerAngle()) : 0.0f;
    // In the car's frame: steer about its up, then roll about its axle (X).
    const glm::quat turn = glm::angleAxis(steer, glm::vec3(0.0f, 1.0f, 0.0f)) *
                           glm::angleAxis(roll, glm::vec3(1.0f, 0.0f, 0.0f));
    // Read from right to left: scale, the wheel's own rotation, roll, steer, then the car's
    // rotation. Steering after the roll makes the axle turn with the wheel.
    model = glm::translate(glm::mat4(1.0f), t.position()) *
            glm::mat4_cast(car->transform().rotation() * turn * t.localRotation()) *
            glm::scale(glm::mat4(1.0f), t.lossyScale());
    return true;
}

// A point is inside when its clip x, y and z lie between -w and w, so each plane is the last row
// plus or minus another row, with its normal pointing inwards. glm indexes by column first, hence
// the swapped subscripts when reading rows.
std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& m) {
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    std::array<glm::vec4, 6> planes{row3 + row0, row3 - row0, row3 + row1,
                                    row3 - row1, row3 + row2, row3 - row2};
    for (glm::vec4& p : planes)
        p /= std::max(glm::length(glm::vec3(p)), 1e-12f);
    return planes;
}

bool sphereInFrustum(const std::array<glm::vec4, 6>& planes, glm::vec3 centre, float radius) {
    for (const glm::vec4& p : planes) {
        // Only a sphere wholly behind one plane is rejected. One just outside a corner may still
        // pass, which costs a draw but loses nothing visible.
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    }
    return true;
}

DetailCull DetailCull::of(const glm::mat4& projection, float heightPixels, glm::vec3 eye,
                          float minPixels, float fogEnd, float farPixels) {
    // projection[1][1] is 1 / tan(half the vertical field of view).
    return {eye, projection[1][1] * heightPixels * 0.5f, minPixels, fogEnd, farPixels};
}

bool DetailCull::isFar(glm::vec3 centre, float radius) const {
    // Multiplying by the distance avoids dividing by zero at the eye. With 540 pixels at one metre
    // and a limit of 20, a radius of 1 becomes far beyond 27 metres.
    return radius * pixelsAtOneMetre < farPixels * glm::distance(centre, eye);
}

bool DetailCull::skips(glm::vec3 centre, float radius) const {
    const float distance = glm::distance(centre, eye);
    // The sphere's nearest point must be past the end of the fog, so a large object reaching into
    // view is kept.
    if (distance - radius > fogEnd) return true;
    return radius * pixelsAtOneMetre < minPixels * distance;
}

// Takes the longest axis for all three, so the radius may be too large but does not cut the shape
// short. A box scaled 2, 1, 4 gets 3.48, though its corners reach only 2.29.
float boundingRadius(const glm::mat4& model, Shape shape) {
    const float scale =
        std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                  glm::length(glm::vec3(model[2]))});
    // The unit shapes reach sqrt(3)/2 at their corners; the plane is ten units across.
    const float reach = shape == Shape::Plane ? 7.08f : 0.87f;
    return scale * reach;
}

std::optional<CarShadow> shadowOf(const CarController& car) {
    int grounded = 0;
    for (int w = 0; w < CarController::kWheelCount; ++w)
        grounded += car.wheelGrounded(w) ? 1 : 0;
    // The shadow needs two wheels down, and its strength grows with their number up to 0.55.
    if (grounded < 2) return std::nullopt;
    const Transform& t = car.object().transform();
    glm::vec3 forward = t.forward();
    // Flattened so the shadow lies level however the car pitches; the side vector is then this
    // direction turned a quarter round the vertical.
    forward.y = 0.0f;
    if (glm::length(forward) < 1e-3f) return std::nullopt;  // nose straight up or down
    forward = glm::normalize(forward);
    // Car templates stand on their own origin.
    return CarShadow{t.position() + glm::vec3(0.0f, 0.04f, 0.0f),
                     {forward.z, 0.0f, -forward.x},
                     forward,
                     {car.trackWidth * 0.5f + 0.75f, car.wheelBase * 0.5f + 1.4f},
                     0.55f * static_cast<float>(grounded) / CarController::kWheelCount};
}

float SceneDrawList::wheelRoll(const CarController& car) const {
    const auto found = rolling_.find(&car);
    return found == rolling_.end() ? 0.0f : found->second.angle;
}

// The frame number must go up before the scenes are walked, since it marks which cars have been
// seen and rolled.
void SceneDrawList::gather(Runtime& runtime) {
    opaque.clear();
    transparent.clear();
    lines.clear();
    particles.clear();
    shadows.clear();
    ++frame_;
    const float dt = runtime.clock().deltaTime();
    gatherScene(runtime.activeScene(), dt);
    gatherScene(runtime.persistentScene(), dt);
    // Cars not met this time are forgotten, so no pointer to a removed car stays as a key. A car
    // that was inactive starts again from angle 0.
    std::erase_if(rolling_, [this](const auto& entry) { return entry.second.frame != frame_; });
}

void SceneDrawList::gatherScene(const Scene& scene, float dt) {
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy() || object->destroyPending()) continue;
        for (const auto& component : object->components()) {
            if (!component->enabled()) continue;
            const Component* c = component.get();
            if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c)) {
                if (mesh->alpha <= 0.0f || mesh->opacity <= 0.0f) continue;
                MeshDraw draw;
                draw.shape = shapeOf(mesh->shape);
                draw.texture = &mesh->texture;
                draw.color = glm::vec4(mesh->color, mesh->alpha);
                draw.opacity = std::min(mesh->opacity, 1.0f);
                draw.textureOffset = glm::vec2(mesh->textureOffset);
                const SceneObject* parent = object->transform().parent();
                const CarController* owner = parent ? parent->get<CarController>() : nullptr;
                // Only a direct child of the car can be a wheel; everything else uses its ordinary
                // world matrix.
                if (!owner || !wheelMatrix(*object, wheelRoll(*owner), draw.model))
                    draw.model = object->transform().localToWorld();
                const CarController* car = object->getInParent<CarController>();
                draw.shiny = car != nullptr;
                // Measured as a box whatever the shape, so the largest scale has to exceed about
                // 2.87.
                draw.detailed = !car && mesh->texture.empty() &&
                                boundingRadius(draw.model, Shape::Box) > kDetailRadius;
                // Car templates size their pipes along Z; the cylinder's own axis is Y.
                if (car && mesh->model.empty() && draw.shape == Shape::Cylinder &&
                    isPipe(object->name()))
                    draw.model = draw.model * glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(),
                                                          glm::vec3(1.0f, 0.0f, 0.0f));
                // The shape stays set beside the model, as it is what gets drawn when the file or
                // node cannot be found.
                if (!mesh->model.empty()) {
                    draw.modelFile = &mesh->model;
                    draw.modelNode = &mesh->node;
                    draw.detailed = false;
                }
                draw.numberPlate = car != nullptr && object->name() == "NumberPlate";
                // A text on a shape (the garage's name plates) is printed on it.
                if (const auto* label = object->get<Text>(); label && label->enabled()) {
                    draw.numberPlate = true;
                    draw.plateText = &label->text;
                }
                // Either value below 1 is enough to send the mesh to the transparent list.
                const bool seeThrough = mesh->alpha < 1.0f || draw.opacity < 1.0f;
                (seeThrough ? transparent : opaque).push_back(draw);
            } else if (const auto* line = dynamic_cast<const LineRenderer*>(c)) {
                lines.push_back(line);
            } else if (const auto* system = dynamic_cast<const ParticleSystem*>(c)) {
                particles.push_back(system);
            } else if (const auto* car = dynamic_cast<const CarController*>(c)) {
                if (auto shadow = shadowOf(*car)) shadows.push_back(*shadow);
                // Before its wheel visuals, which come later in creation order.
                Rolling& r = rolling_[car];
                // Guards against advancing the same car twice in one frame.
                if (r.frame != frame_) {
                    const float radius = std::max(car->wheelRadius, 0.05f);
                    // Distance over radius gives radians: 10 metres per second for 0.02 seconds on
                    // a 0.4 metre wheel adds 0.5. Wrapping at a full turn keeps the float precise,
                    // and reversing simply gives negative angles.
                    r.angle = std::fmod(r.angle + car->forwardSpeed() * dt / radius,
                                        glm::two_pi<float>());
                    r.frame = frame_;
                }
            }
        }
    }
}

}  // namespace engine::gl
