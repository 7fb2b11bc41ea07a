#include "engine/render/assets/gltf_reader.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <stdexcept>

#include <fmt/format.h>
#include <glm/gtc/color_space.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <tiny_gltf.h>

#include "engine/system/files.h"

namespace engine {
namespace {

constexpr size_t kBinaryHeaderSize = 20;

/// glTF is right-handed with +X to the left.
const glm::mat4 kMirrorX = glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1));

void Require(bool condition, const char* fault) {
    if (!condition) throw std::runtime_error(fault);
}

template <class T>
const T& Element(const std::vector<T>& list, int index, const char* kind) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        throw std::runtime_error(fmt::format("there is no {} {}", kind, index));
    }
    return list[index];
}

/// A bounds-checked view of an accessor's numbers.
class Accessor {
public:
    Accessor(const tinygltf::Model& model, int index) : m_accessor(Element(model.accessors, index, "accessor")) {
        Require(!m_accessor.sparse.isSparse, "sparse accessors are not read");
        const auto& view = Element(model.bufferViews, m_accessor.bufferView, "buffer view");
        const auto& buffer = Element(model.buffers, view.buffer, "buffer").data;
        m_width = tinygltf::GetNumComponentsInType(m_accessor.type);
        m_componentSize = tinygltf::GetComponentSizeInBytes(m_accessor.componentType);
        Require(m_width > 0 && m_componentSize > 0, "an accessor has an unknown type");
        const size_t elementSize = static_cast<size_t>(m_width) * m_componentSize;
        m_stride = view.byteStride ? view.byteStride : elementSize;
        Require(view.byteOffset <= buffer.size() && view.byteLength <= buffer.size() - view.byteOffset,
                "a buffer view runs past its buffer");
        Require(Count() > 0 && Count() <= view.byteLength && m_accessor.byteOffset <= view.byteLength &&
                    m_accessor.byteOffset + (Count() - 1) * m_stride + elementSize <= view.byteLength,
                "an accessor runs past its buffer view");
        m_bytes = buffer.data() + view.byteOffset + m_accessor.byteOffset;
    }

    size_t Count() const { return m_accessor.count; }

    /// Components that the accessor lacks read as 1.
    double Number(size_t element, int component) const {
        if (component >= m_width) return 1;
        const uint8_t* at = m_bytes + element * m_stride + static_cast<size_t>(component) * m_componentSize;
        switch (m_accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_BYTE: return Load<int8_t>(at);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Load<uint8_t>(at);
            case TINYGLTF_COMPONENT_TYPE_SHORT: return Load<int16_t>(at);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Load<uint16_t>(at);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return Load<uint32_t>(at);
            case TINYGLTF_COMPONENT_TYPE_FLOAT: return Load<float>(at);
            default: throw std::runtime_error("an accessor has an unknown type");
        }
    }

    glm::vec4 Vector(size_t element, int first = 0) const {
        return {Number(element, first), Number(element, first + 1), Number(element, first + 2),
                Number(element, first + 3)};
    }

private:
    template <class T>
    double Load(const uint8_t* at) const {
        T value;
        std::memcpy(&value, at, sizeof value);
        Require(std::isfinite(static_cast<double>(value)), "a number is not finite");
        if (!m_accessor.normalized || std::is_floating_point_v<T>) return value;
        return static_cast<double>(value) / std::numeric_limits<T>::max();
    }

    const tinygltf::Accessor& m_accessor;
    const uint8_t* m_bytes = nullptr;
    size_t m_stride = 0;
    int m_width = 0;
    int m_componentSize = 0;
};

glm::u8vec4 EncodeColor(glm::vec4 linear) {
    return glm::round(glm::convertLinearToSRGB(glm::clamp(linear, 0.f, 1.f)) * 255.f);
}

glm::mat4 LocalMatrix(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) return glm::make_mat4(node.matrix.data());
    glm::dmat4 matrix(1);
    if (node.translation.size() == 3) matrix = glm::translate(matrix, glm::make_vec3(node.translation.data()));
    if (const auto& q = node.rotation; q.size() == 4) matrix *= glm::mat4_cast(glm::dquat(q[3], q[0], q[1], q[2]));
    if (node.scale.size() == 3) matrix = glm::scale(matrix, glm::make_vec3(node.scale.data()));
    return matrix;
}

/// Gathers a model's primitives into one mesh.
class MeshGatherer {
public:
    explicit MeshGatherer(const tinygltf::Model& model) : m_model(model), m_visited(model.nodes.size()) {}

    MeshData Gather() {
        if (m_model.scenes.empty()) {
            for (const auto& mesh : m_model.meshes) AddMesh(mesh, glm::mat4(1), false);
        } else {
            AddScene(Element(m_model.scenes, std::max(m_model.defaultScene, 0), "scene"));
        }
        Require(!m_mesh.indices.empty(), "there are no triangles");
        if (m_skin >= 0) PadSkin();
        m_mesh.Validate();
        return std::move(m_mesh);
    }

private:
    void AddScene(const tinygltf::Scene& scene) {
        std::vector<std::pair<int, glm::mat4>> queue;
        for (const int root : scene.nodes) queue.emplace_back(root, glm::mat4(1));
        for (size_t next = 0; next < queue.size(); ++next) {
            const auto [index, parent] = queue[next];
            const auto& node = Element(m_model.nodes, index, "node");
            Require(!m_visited[index], "a node has two parents");
            m_visited[index] = true;
            const glm::mat4 world = parent * LocalMatrix(node);
            for (const int child : node.children) queue.emplace_back(child, world);
            if (node.mesh < 0) continue;
            const bool skinned = node.skin >= 0;
            if (skinned) UseSkin(node.skin);
            AddMesh(Element(m_model.meshes, node.mesh, "mesh"), skinned ? glm::mat4(1) : world, skinned);
        }
    }

    void UseSkin(int index) {
        if (index == m_skin) return;
        Require(m_skin < 0, "there is more than one skin");
        m_skin = index;
        const auto& skin = Element(m_model.skins, index, "skin");
        for (const int joint : skin.joints) m_mesh.bones.push_back({Element(m_model.nodes, joint, "node").name});
        if (skin.inverseBindMatrices < 0) return;
        const Accessor matrices(m_model, skin.inverseBindMatrices);
        Require(matrices.Count() >= m_mesh.bones.size(), "a bone has no bind pose");
        for (size_t i = 0; i < m_mesh.bones.size(); ++i) {
            const glm::mat4 matrix(matrices.Vector(i), matrices.Vector(i, 4), matrices.Vector(i, 8),
                                   matrices.Vector(i, 12));
            m_mesh.bones[i].inverseBindPose = kMirrorX * matrix * kMirrorX;
        }
    }

    void AddMesh(const tinygltf::Mesh& mesh, const glm::mat4& world, bool skinned) {
        for (const auto& primitive : mesh.primitives) {
            Require(primitive.mode == TINYGLTF_MODE_TRIANGLES || primitive.mode < 0, "only triangle lists are read");
            const MeshData part = ReadPrimitive(primitive, skinned);
            const auto count = static_cast<uint32_t>(part.indices.size());
            if (skinned) AppendSkin(part);
            m_mesh.subMeshes.push_back({static_cast<uint32_t>(m_mesh.indices.size()), count});
            // Mirroring turns the file's anticlockwise triangles into the game's clockwise ones.
            m_mesh.Append(part, {0, count}, kMirrorX * world);
        }
    }

    MeshData ReadPrimitive(const tinygltf::Primitive& primitive, bool skinned) const {
        MeshData part;
        const auto same = [](glm::vec4 value) { return value; };
        Read(primitive, "POSITION", part.positions, same);
        Read(primitive, "NORMAL", part.normals, same);
        Read(primitive, "TEXCOORD_0", part.uvs, [](glm::vec4 uv) { return glm::vec2(uv.x, 1 - uv.y); });
        Read(primitive, "COLOR_0", part.colors, EncodeColor);
        Require(!part.positions.empty(), "a primitive has no positions");
        if (skinned) {
            Read(primitive, "JOINTS_0", part.boneIndices,
                 [](glm::vec4 bones) { return glm::clamp(bones, 0.f, 255.f); });
            Read(primitive, "WEIGHTS_0", part.boneWeights, same);
            Require(!part.boneIndices.empty(), "a skinned primitive has no joints");
            part.bones = m_mesh.bones;
        }
        part.indices = ReadIndices(primitive, part.positions.size());
        part.Validate();
        if (part.normals.empty()) part.RecalculateNormals();
        return part;
    }

    template <class T, class Convert>
    void Read(const tinygltf::Primitive& primitive, const char* name, std::vector<T>& values, Convert convert) const {
        const auto attribute = primitive.attributes.find(name);
        if (attribute == primitive.attributes.end()) return;
        const Accessor accessor(m_model, attribute->second);
        values.reserve(accessor.Count());
        for (size_t i = 0; i < accessor.Count(); ++i) values.emplace_back(convert(accessor.Vector(i)));
    }

    std::vector<uint32_t> ReadIndices(const tinygltf::Primitive& primitive, size_t vertexCount) const {
        std::vector<uint32_t> indices;
        if (primitive.indices < 0) {
            indices.resize(vertexCount);
            std::iota(indices.begin(), indices.end(), 0u);
            return indices;
        }
        const Accessor accessor(m_model, primitive.indices);
        for (size_t i = 0; i < accessor.Count(); ++i) {
            const double index = accessor.Number(i, 0);
            Require(index >= 0 && index < static_cast<double>(vertexCount), "a triangle names a missing vertex");
            indices.push_back(static_cast<uint32_t>(index));
        }
        return indices;
    }

    /// Takes the same run of vertices as `MeshData::Append` does.
    void AppendSkin(const MeshData& part) {
        PadSkin();
        const auto [lowest, highest] = std::ranges::minmax(part.indices);
        for (uint32_t i = lowest; i <= highest; ++i) {
            m_mesh.boneIndices.push_back(part.boneIndices[i]);
            m_mesh.boneWeights.push_back(part.boneWeights[i]);
        }
    }

    /// Rigid parts of a skinned model follow its first bone.
    void PadSkin() {
        m_mesh.boneIndices.resize(m_mesh.positions.size(), glm::u8vec4(0));
        m_mesh.boneWeights.resize(m_mesh.positions.size(), glm::vec4(1, 0, 0, 0));
    }

    const tinygltf::Model& m_model;
    std::vector<bool> m_visited;
    MeshData m_mesh;
    int m_skin = -1;
};

bool SkipImage(tinygltf::Image*, int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

/// The folders from which a file's buffers and images may be read, as every other content path is confined.
struct UriRoots {
    std::vector<std::filesystem::path> folders;

    /// Absolute, without a separator at the end. An empty path is the working folder.
    static std::filesystem::path Normal(const std::filesystem::path& path) {
        std::error_code ignored;
        const std::filesystem::path absolute = std::filesystem::absolute(path.empty() ? "." : path, ignored);
        return (absolute / "").lexically_normal().parent_path();
    }

    bool Contain(const std::filesystem::path& file) const {
        const std::filesystem::path normal = Normal(file);
        return std::ranges::any_of(folders, [&](const std::filesystem::path& folder) {
            const std::filesystem::path inside = normal.lexically_relative(folder);
            return !inside.empty() && *inside.begin() != "..";
        });
    }
};

bool UriFileExists(const std::string& path, void*) { return FileExists(path); }

/// Never expanded, so that a URI cannot reach the shell's variables or home folders.
std::string UriAsWritten(const std::string& path, void*) { return path; }

bool ReadUriFile(std::vector<unsigned char>* bytes, std::string* error, const std::string& path, void* context) {
    if (!static_cast<const UriRoots*>(context)->Contain(path)) {
        *error = "it lies outside the content folders";
        return false;
    }
    std::error_code failure;
    const std::optional<std::string> text = ReadFile(path, &failure);
    if (!text) *error = failure.message();
    if (text) bytes->assign(text->begin(), text->end());
    return text.has_value();
}

bool RefuseToWrite(std::string* error, const std::string&, const std::vector<unsigned char>&, void*) {
    *error = "files are only read";
    return false;
}

/// The library trusts the lengths of a binary file's chunks.
void CheckChunks(std::span<const uint8_t> file) {
    Require(file.size() >= kBinaryHeaderSize, "the file is cut short");
    for (size_t offset = 12; offset < file.size();) {
        uint32_t length = 0;
        Require(file.size() - offset >= 8, "the file is cut short");
        std::memcpy(&length, &file[offset], sizeof length);
        offset += 8 + size_t{length};
        Require(offset <= file.size(), "the file is cut short");
    }
}

}  // namespace

MeshData ReadGltf(std::span<const uint8_t> file, const std::filesystem::path& folder,
                  std::span<const std::filesystem::path> roots) {
    Require(file.size() >= 4 && file.size() <= UINT32_MAX, "not a glTF file");
    const bool binary = std::memcmp(file.data(), "glTF", 4) == 0;
    if (binary) CheckChunks(file);

    UriRoots uriRoots;
    for (const std::filesystem::path& root : roots.empty() ? std::span(&folder, 1) : roots)
        uriRoots.folders.push_back(UriRoots::Normal(root));
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({UriFileExists, UriAsWritten, ReadUriFile, RefuseToWrite, &uriRoots});
    loader.SetImageLoader(SkipImage, nullptr);
    tinygltf::Model model;
    std::string error, warning;
    const auto size = static_cast<unsigned>(file.size());
    const bool loaded = binary ? loader.LoadBinaryFromMemory(&model, &error, &warning, file.data(), size, folder)
                               : loader.LoadASCIIFromString(&model, &error, &warning,
                                                            reinterpret_cast<const char*>(file.data()), size, folder);
    if (!loaded) throw std::runtime_error(fmt::format("not a glTF file ({})", error.substr(0, error.find('\n'))));
    return MeshGatherer(model).Gather();
}

}  // namespace engine
