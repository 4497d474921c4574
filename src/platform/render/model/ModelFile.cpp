/*
 * Reads a binary glTF file through tinygltf into flat lists of nodes, primitives, materials and
 * images that refer to each other by index. load fills the lists in an order its checks depend on:
 * images, then materials, then primitives, then nodes. Mesh, child and root references that point
 * outside the file are dropped, so part and mergePrimitivesByMaterial index without checks.
 * Merging rewrites the nodes' primitive lists and can empty primitives, so a ModelPart taken
 * before it may name ones with no triangles left.
 */
#include "platform/render/model/ModelFile.h"

// The one place the glTF reader is compiled; stb's image reader is compiled elsewhere.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <limits>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {

// Reads `width` floats per element of an accessor; integer types are taken as normalized, as
// glTF allows for colours and texture coordinates. Empty when the accessor does not fit.
std::vector<float> readFloats(const tinygltf::Model& model, int index, int width) {
    if (index < 0 || index >= static_cast<int>(model.accessors.size())) return {};
    const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(index)];
    if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type)) != width) return {};
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(model.bufferViews.size())) return {};
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) return {};
    const std::vector<unsigned char>& data =
        model.buffers[static_cast<std::size_t>(view.buffer)].data;
    const int componentSize =
        tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    // A view without a byteStride is tightly packed, and ByteStride then gives the element's own
    // size.
    const int stride = a.ByteStride(view);
    if (componentSize <= 0 || stride <= 0) return {};
    const std::size_t start = view.byteOffset + a.byteOffset;
    // The last element needs only its own bytes, not a full stride. Three elements of three floats
    // at stride 32 need 2 * 32 + 12 = 76 bytes past start.
    const std::size_t need = a.count == 0
                                 ? 0
                                 : start + (a.count - 1) * static_cast<std::size_t>(stride) +
                                       static_cast<std::size_t>(componentSize * width);
    if (need > data.size() || need > view.byteOffset + view.byteLength) return {};
    std::vector<float> out(a.count * static_cast<std::size_t>(width));
    for (std::size_t i = 0; i < a.count; ++i) {
        const unsigned char* element = data.data() + start + i * static_cast<std::size_t>(stride);
        for (int c = 0; c < width; ++c) {
            const unsigned char* at = element + c * componentSize;
            float v = 0.0f;
            switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    std::memcpy(&v, at, sizeof(float));
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    // Full scale maps to 1, so a byte of 51 becomes 0.2.
                    v = static_cast<float>(*at) / 255.0f;
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t s = 0;
                    std::memcpy(&s, at, sizeof(s));
                    v = static_cast<float>(s) / 65535.0f;
                    break;
                }
                default:
                    return {};
            }
            out[i * static_cast<std::size_t>(width) + static_cast<std::size_t>(c)] = v;
        }
    }
    return out;
}

// A negative index means the primitive has no index list, so its vertices are used in order: six
// give 0 to 5, two triangles. An accessor that does not fit gives an empty list, which makes
// readPrimitive refuse the primitive.
std::vector<std::uint32_t> readIndices(const tinygltf::Model& model, int index,
                                       std::size_t vertexCount) {
    std::vector<std::uint32_t> out;
    if (index < 0) {
        out.resize(vertexCount);
        for (std::size_t i = 0; i < vertexCount; ++i)
            out[i] = static_cast<std::uint32_t>(i);
        return out;
    }
    if (index >= static_cast<int>(model.accessors.size())) return {};
    const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(index)];
    if (a.type != TINYGLTF_TYPE_SCALAR || a.bufferView < 0 ||
        a.bufferView >= static_cast<int>(model.bufferViews.size()))
        return {};
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) return {};
    const std::vector<unsigned char>& data =
        model.buffers[static_cast<std::size_t>(view.buffer)].data;
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    const int stride = a.ByteStride(view);
    if (size <= 0 || stride <= 0) return {};
    const std::size_t start = view.byteOffset + a.byteOffset;
    if (a.count > 0 &&
        start + (a.count - 1) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(size) >
            data.size())
        return {};
    out.resize(a.count);
    for (std::size_t i = 0; i < a.count; ++i) {
        const unsigned char* at = data.data() + start + i * static_cast<std::size_t>(stride);
        std::uint32_t v = 0;
        if (size == 1) v = *at;
        if (size == 2) {
            std::uint16_t s = 0;
            std::memcpy(&s, at, sizeof(s));
            v = s;
        }
        if (size == 4) std::memcpy(&v, at, sizeof(v));
        // One bad value refuses the whole list, since leaving out a single index would shift the
        // corners of later triangles.
        if (v >= vertexCount) return {};  // would read past the vertices
        out[i] = v;
    }
    return out;
}

glm::mat4 localOf(const tinygltf::Node& node) {
    // A node has either a full matrix or separate parts. glTF and glm both store matrices column
    // by column, so the values copy across in order.
    if (node.matrix.size() == 16) {
        glm::mat4 m(1.0f);
        for (int i = 0; i < 16; ++i)
            glm::value_ptr(m)[i] = static_cast<float>(node.matrix[static_cast<std::size_t>(i)]);
        return m;
    }
    glm::vec3 t(0.0f);
    glm::quat r(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 s(1.0f);
    if (node.translation.size() == 3)
        t = glm::vec3(node.translation[0], node.translation[1], node.translation[2]);
    // glm's constructor takes w first, hence element 3 before the others.
    if (node.rotation.size() == 4)  // x, y, z, w
        r = glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                      static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]));
    if (node.scale.size() == 3) s = glm::vec3(node.scale[0], node.scale[1], node.scale[2]);
    glm::mat4 m = glm::mat4_cast(r);
    // Scaling the rotation's columns equals multiplying by the scale on the right: a point is
    // scaled, then rotated, then moved. A scale of (2, 1, 1) doubles the first column only.
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = glm::vec4(t, 1.0f);
    return m;
}

// Factors of an unexpected length leave ModelMaterial's defaults. metallic and roughness are
// copied as tinygltf holds them, and that is 1 when the file leaves them out, not ModelMaterial's
// own metallic of 0.
ModelMaterial materialOf(const tinygltf::Model& model, const tinygltf::Material& m) {
    ModelMaterial out;
    out.name = m.name;
    const auto& pbr = m.pbrMetallicRoughness;
    if (pbr.baseColorFactor.size() == 4)
        out.baseColor = glm::vec4(pbr.baseColorFactor[0], pbr.baseColorFactor[1],
                                  pbr.baseColorFactor[2], pbr.baseColorFactor[3]);
    out.metallic = static_cast<float>(pbr.metallicFactor);
    out.roughness = static_cast<float>(pbr.roughnessFactor);
    if (m.emissiveFactor.size() == 3)
        out.emissive = glm::vec3(m.emissiveFactor[0], m.emissiveFactor[1], m.emissiveFactor[2]);
    out.blend = m.alphaMode == "BLEND";
    out.doubleSided = m.doubleSided;
    // Clearcoat is an optional extension; without it or its factor the value stays 0.
    // GetNumberAsDouble also takes a factor written as a whole number.
    if (const auto coat = m.extensions.find("KHR_materials_clearcoat");
        coat != m.extensions.end() && coat->second.Has("clearcoatFactor"))
        out.clearcoat = static_cast<float>(coat->second.Get("clearcoatFactor").GetNumberAsDouble());
    // A material names a texture and the texture names the image: with texture 2 whose source is
    // 0, image becomes 0. load checks that result against the images.
    const int texture = pbr.baseColorTexture.index;
    if (texture >= 0 && texture < static_cast<int>(model.textures.size()))
        out.image = model.textures[static_cast<std::size_t>(texture)].source;
    return out;
}

// An unusable picture comes back with empty rgba instead of being skipped, so the file's image
// indices still fit the list.
ModelImage imageOf(const tinygltf::Image& image) {
    ModelImage out;
    // The reader is asked for four 8-bit channels; anything else is left out.
    if (image.bits != 8 || image.component != 4 || image.width <= 0 || image.height <= 0 ||
        image.image.size() != static_cast<std::size_t>(image.width * image.height * 4))
        return out;
    out.width = image.width;
    out.height = image.height;
    out.rgba = image.image;
    return out;
}

bool readPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& p,
                   ModelPrimitive& out) {
    // An unset mode is -1, which glTF takes as triangles. Strips, fans, lines and points are
    // refused because indices are taken three at a time from here on.
    if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) return false;
    const auto attribute = [&p](const char* name) {
        const auto found = p.attributes.find(name);
        return found == p.attributes.end() ? -1 : found->second;
    };
    const std::vector<float> positions = readFloats(model, attribute("POSITION"), 3);
    if (positions.empty()) return false;
    const std::size_t count = positions.size() / 3;
    const std::vector<float> normals = readFloats(model, attribute("NORMAL"), 3);
    const std::vector<float> uvs = readFloats(model, attribute("TEXCOORD_0"), 2);
    std::vector<float> colors = readFloats(model, attribute("COLOR_0"), 4);
    int colorWidth = 4;
    // readFloats refuses a width that does not match, so three channels are tried once four have
    // failed.
    if (colors.empty()) {
        colors = readFloats(model, attribute("COLOR_0"), 3);
        colorWidth = 3;
    }
    out.vertices.resize(count);
    out.min = glm::vec3(std::numeric_limits<float>::max());
    out.max = glm::vec3(std::numeric_limits<float>::lowest());
    for (std::size_t i = 0; i < count; ++i) {
        ModelVertex& v = out.vertices[i];
        v.position = glm::make_vec3(&positions[i * 3]);
        // Normals, texture coordinates and colours count only when there is one per vertex;
        // otherwise ModelVertex's defaults stay. Three-channel colours get alpha 1.
        if (normals.size() == count * 3) v.normal = glm::make_vec3(&normals[i * 3]);
        if (uvs.size() == count * 2) v.uv = glm::make_vec2(&uvs[i * 2]);
        if (colors.size() == count * static_cast<std::size_t>(colorWidth))
            v.color = colorWidth == 4 ? glm::make_vec4(&colors[i * 4])
                                      : glm::vec4(glm::make_vec3(&colors[i * 3]), 1.0f);
        out.min = glm::min(out.min, v.position);
        out.max = glm::max(out.max, v.position);
    }
    out.indices = readIndices(model, p.indices, count);
    // Drops an incomplete last triangle: 8 indices become 6. Two indices become none, and the
    // primitive is refused.
    out.indices.resize(out.indices.size() / 3 * 3);
    out.material = p.material;
    return !out.indices.empty();
}

}  // namespace

std::optional<ModelFile> ModelFile::load(const std::filesystem::path& file, std::string& error) {
    tinygltf::TinyGLTF reader;
    tinygltf::Model model;
    std::string warning;
    error.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no such file";
        return std::nullopt;
    }
    if (!reader.LoadBinaryFromFile(&model, &error, &warning, file.string())) {
        if (error.empty()) error = "not a binary glTF file";
        return std::nullopt;
    }
    ModelFile out;
    for (const tinygltf::Image& image : model.images)
        out.images.push_back(imageOf(image));
    for (const tinygltf::Material& m : model.materials) {
        out.materials.push_back(materialOf(model, m));
        ModelMaterial& added = out.materials.back();
        // An image out of range or left empty by imageOf becomes -1, so the material counts as
        // having no picture.
        if (added.image >= static_cast<int>(out.images.size()) ||
            (added.image >= 0 && out.images[static_cast<std::size_t>(added.image)].rgba.empty()))
            added.image = -1;
    }
    // Each mesh becomes its primitives; the nodes name them by index.
    std::vector<std::vector<int>> meshPrimitives;
    for (const tinygltf::Mesh& mesh : model.meshes) {
        // Every mesh gets an entry, even with all its primitives refused, so the nodes' mesh
        // indices still fit.
        std::vector<int>& ids = meshPrimitives.emplace_back();
        for (const tinygltf::Primitive& p : mesh.primitives) {
            ModelPrimitive primitive;
            if (!readPrimitive(model, p, primitive)) continue;
            if (primitive.material >= static_cast<int>(out.materials.size()))
                primitive.material = -1;
            ids.push_back(static_cast<int>(out.primitives.size()));
            out.primitives.push_back(std::move(primitive));
        }
    }
    for (const tinygltf::Node& n : model.nodes) {
        ModelNode& node = out.nodes.emplace_back();
        node.name = n.name;
        node.local = localOf(n);
        // Nodes that name the same mesh share its primitive ids.
        if (n.mesh >= 0 && n.mesh < static_cast<int>(meshPrimitives.size()))
            node.primitives = meshPrimitives[static_cast<std::size_t>(n.mesh)];
        for (const int child : n.children) {
            // Compared with the file's count because out.nodes is still growing and a child may
            // come after its parent.
            if (child >= 0 && child < static_cast<int>(model.nodes.size()))
                node.children.push_back(child);
        }
    }
    // Without a default scene the first is used. A file with no scenes gets no roots, so part
    // finds nodes by name but gives no pieces for an empty name.
    const int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (sceneIndex < static_cast<int>(model.scenes.size())) {
        for (const int root : model.scenes[static_cast<std::size_t>(sceneIndex)].nodes) {
            if (root >= 0 && root < static_cast<int>(out.nodes.size())) out.roots.push_back(root);
        }
    }
    return out;
}

// Groups each node's primitives by material, in order of first appearance. If three primitives 0,
// 1, 2 have materials A, B, A, 0 is copied to 3, 2 is appended to 3, and the node ends with 3 and
// 1.
void ModelFile::mergePrimitivesByMaterial() {
    std::vector<bool> used(primitives.size(), false);
    for (ModelNode& node : nodes) {
        struct Group {
            int primitive;
            bool own;  // a merged copy of this node's, not a primitive other nodes may share
        };
        std::vector<Group> groups;
        for (const int index : node.primitives) {
            const int material = primitives[static_cast<std::size_t>(index)].material;
            const auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
                return primitives[static_cast<std::size_t>(g.primitive)].material == material;
            });
            if (group == groups.end()) {
                groups.push_back({index, false});
                continue;
            }
            // The first join copies the primitive, as other nodes may list the original. The copy
            // also keeps into and from apart when a node lists one primitive twice.
            if (!group->own) {
                primitives.push_back(primitives[static_cast<std::size_t>(group->primitive)]);
                *group = {static_cast<int>(primitives.size() - 1), true};
            }
            // Taken after the push_back, which can move the whole vector.
            ModelPrimitive& into = primitives[static_cast<std::size_t>(group->primitive)];
            const ModelPrimitive& from = primitives[static_cast<std::size_t>(index)];
            // Appended indices shift past the vertices already there: onto 100 vertices, index 2
            // becomes 102.
            const auto base = static_cast<std::uint32_t>(into.vertices.size());
            into.vertices.insert(into.vertices.end(), from.vertices.begin(), from.vertices.end());
            for (const std::uint32_t i : from.indices)
                into.indices.push_back(base + i);
            into.min = glm::min(into.min, from.min);
            into.max = glm::max(into.max, from.max);
        }
        node.primitives.clear();
        used.resize(primitives.size(), false);
        for (const Group& g : groups) {
            node.primitives.push_back(g.primitive);
            used[static_cast<std::size_t>(g.primitive)] = true;
        }
    }
    // Runs after the last node, since any node may still use an original. Entries are emptied, not
    // erased, to keep the ids.
    for (std::size_t i = 0; i < primitives.size(); ++i) {
        if (!used[i]) {
            primitives[i].vertices = {};
            primitives[i].indices = {};
        }
    }
}

std::optional<ModelPart> ModelFile::part(std::string_view node) const {
    ModelPart out;
    std::vector<bool> seen(nodes.size(), false);
    // Depth first; `seen` stops a file whose nodes loop from looping here.
    const std::function<void(int, const glm::mat4&)> add = [&](int index, const glm::mat4& at) {
        // A node reached twice is placed once, at the first path found.
        if (seen[static_cast<std::size_t>(index)]) return;
        seen[static_cast<std::size_t>(index)] = true;
        const ModelNode& n = nodes[static_cast<std::size_t>(index)];
        for (const int p : n.primitives)
            out.pieces.push_back({p, at});
        for (const int child : n.children)
            add(child, at * nodes[static_cast<std::size_t>(child)].local);
    };
    if (node.empty()) {
        for (const int root : roots)
            add(root, nodes[static_cast<std::size_t>(root)].local);
    } else {
        // Top-level nodes first, as the scene objects name those.
        auto found = std::find_if(roots.begin(), roots.end(), [&](int r) {
            return nodes[static_cast<std::size_t>(r)].name == node;
        });
        int index = found != roots.end() ? *found : -1;
        // Stops at the first match, so among equal names a root wins, then the lowest index.
        for (std::size_t i = 0; index < 0 && i < nodes.size(); ++i) {
            if (nodes[i].name == node) index = static_cast<int>(i);
        }
        if (index < 0) return std::nullopt;
        // The identity leaves out the node's own local, unlike the whole model, where each root's
        // applies.
        add(index, glm::mat4(1.0f));
    }
    glm::vec3 lo(std::numeric_limits<float>::max());
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    for (const ModelPart::Piece& piece : out.pieces) {
        const ModelPrimitive& p = primitives[static_cast<std::size_t>(piece.primitive)];
        for (int corner = 0; corner < 8; ++corner) {
            // Each bit of corner picks min or max on one axis: 5 is 101 in binary, so max x, min
            // y, max z.
            const glm::vec3 c((corner & 1) ? p.max.x : p.min.x, (corner & 2) ? p.max.y : p.min.y,
                              (corner & 4) ? p.max.z : p.min.z);
            const glm::vec3 placed(piece.transform * glm::vec4(c, 1.0f));
            lo = glm::min(lo, placed);
            hi = glm::max(hi, placed);
        }
    }
    // Without pieces lo and hi are still inverted, so centre and radius stay 0. Otherwise the
    // radius is half the box's diagonal: 1.5 for 2 by 2 by 1.
    if (!out.pieces.empty()) {
        out.centre = (lo + hi) * 0.5f;
        out.radius = glm::length(hi - lo) * 0.5f;
    }
    return out;
}

}  // namespace engine
