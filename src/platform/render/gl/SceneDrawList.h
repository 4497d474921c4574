// What the 3D pass draws this frame, gathered from the scenes without touching GL: one record
// per shown MeshRenderer, with car wheels placed where the car's suspension puts them. Model
// files are only named here; the GL pass loads them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl/Meshes.h"

namespace engine {
class CarController;
class LineRenderer;
class ParticleSystem;
class Runtime;
class Scene;
class SceneObject;
}  // namespace engine

namespace engine::gl {

struct MeshDraw {
    Shape shape = Shape::Box;
    const std::string* texture = nullptr;  // the renderer's name, empty for colour only
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};  // alpha below 1 blends
    float opacity = 1.0f;   // below 1 every material blends, a model's own ones too
    glm::vec2 textureOffset{0.0f};
    bool shiny = false;        // car paint and glass get a highlight
    bool detailed = false;     // a big plain surface: a faint grain keeps it from looking flat
    bool numberPlate = false;  // shows the player's name, or its own text
    const std::string* plateText = nullptr;  // a Text on the same object: shown on the plate
    const std::string* modelFile = nullptr;  // a model to draw instead of `shape`
    const std::string* modelNode = nullptr;  // the part of it, empty for all
};

// A soft patch of shade on the ground under a car.
struct CarShadow {
    glm::vec3 centre;
    glm::vec3 right;
    glm::vec3 forward;
    glm::vec2 halfSize;
    float darkness;
};

// Where a car's shadow lies: under it while at least two wheels touch the ground. Nothing for
// a car in the air, as the ground under it is not known then.
std::optional<CarShadow> shadowOf(const CarController& car);

class SceneDrawList {
public:
    // Clears and refills from the active scene and the survivors; keeps the memory.
    void gather(Runtime& runtime);

    std::vector<MeshDraw> opaque;
    std::vector<MeshDraw> transparent;
    std::vector<const LineRenderer*> lines;
    std::vector<const ParticleSystem*> particles;
    std::vector<CarShadow> shadows;

    // How far the car's wheels have turned about their axles, radians.
    float wheelRoll(const CarController& car) const;

private:
    struct Rolling {
        float angle = 0.0f;
        std::uint64_t frame = 0;
    };
    void gatherScene(const Scene& scene, float dt);

    std::unordered_map<const CarController*, Rolling> rolling_;
    std::uint64_t frame_ = 0;
};

// The world matrix a wheel visual is drawn with: where the template put it on its car, turned
// by the car's steering (front wheels) and rolled by `roll` radians about its axle. Returns
// false when `object` is not a wheel visual of a car. Reads the car without asking Bullet for
// wheel transforms, which would forget the wheels' ground contacts the game reads.
bool wheelMatrix(const SceneObject& object, float roll, glm::mat4& model);

// Culling: the six planes (xyz normal pointing in, w offset) of a view-projection's frustum,
// and whether a sphere reaches inside them all.
std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& viewProjection);
bool sphereInFrustum(const std::array<glm::vec4, 6>& planes, glm::vec3 centre, float radius);
// A sphere around the shape as the matrix places it.
float boundingRadius(const glm::mat4& model, Shape shape);

// What a perspective view can leave out: things wholly past the fog's end, which would be
// drawn in the sky's colour, and things whose radius covers fewer than `minPixels` pixels;
// and what it can draw with a lighter stand-in: things under `farPixels`.
struct DetailCull {
    glm::vec3 eye{0.0f};
    float pixelsAtOneMetre = 0.0f;  // pixels a metre-wide radius covers at a metre's distance
    float minPixels = 0.0f;         // 0 keeps small things
    float fogEnd = 1e30f;
    float farPixels = 0.0f;  // 0 draws every model in full
    // The cut for a view of `heightPixels` rows through a projection matrix.
    static DetailCull of(const glm::mat4& projection, float heightPixels, glm::vec3 eye,
                         float minPixels, float fogEnd, float farPixels = 0.0f);
    bool skips(glm::vec3 centre, float radius) const;
    bool isFar(glm::vec3 centre, float radius) const;
};

}  // namespace engine::gl
