/*
 * Turns a glTF file, text or binary, into one mesh with its materials and textures. ReadGltfModel
 * lets tinygltf parse the bytes, with callbacks that limit which folders are read and leave
 * pictures undecoded. MeshGatherer then walks the scene's nodes, reads each primitive through
 * Accessor and appends it to a shared MeshData, while LookGatherer notes the primitive's material,
 * so submeshes and their materials grow in step. The gatherers and accessors refer into the parsed
 * model, which must outlive them. Faults in the content are thrown as std::runtime_error.
 */
#include "engine/render/assets/gltf_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numeric>
#include <ranges>
#include <stdexcept>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <glm/gtc/color_space.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <tiny_gltf.h>

#include "engine/system/files.h"

namespace engine {
namespace {

// 12 bytes of file header and the 8 bytes that open the first chunk.
constexpr size_t kBinaryHeaderSize = 20;
/// An accessor without a buffer view is all zeros, apart from its sparse values. No real model needs more of them.
constexpr size_t kMostUnstoredElements = size_t{1} << 20;
/// The longest stride that glTF allows is 252 bytes.
constexpr size_t kLongestStride = 256;
/// Extensions that a file may require. Quantised attributes are read like any others.
constexpr std::string_view kReadExtensions[] = {"KHR_mesh_quantization"};

/// glTF is right-handed with +X to the left.
const glm::mat4 kMirrorX = glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1));

void Require(bool condition, const char* fault) {
    if (!condition) throw std::runtime_error(fault);
}

// Indices come straight from the file and -1 is tinygltf's mark for an absent one, so both ends
// are checked. The result refers into `list`.
template <class T>
const T& Element(const std::vector<T>& list, int index, const char* kind) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        throw std::runtime_error(fmt::format("there is no {} {}", kind, index));
    }
    return list[index];
}

/// `length` bytes from `offset` on, which must lie inside `bytes`.
std::span<const uint8_t> Within(std::span<const uint8_t> bytes, long long offset, size_t length, const char* fault) {
    // The offset is tested first, so that the subtraction cannot wrap. Of 100 bytes, offset 90
    // allows a length of 10 but not 11, and offset 100 allows only 0.
    Require(offset >= 0 && static_cast<size_t>(offset) <= bytes.size() && length <= bytes.size() - offset, fault);
    return bytes.subspan(offset, length);
}

// The span points into the model's own buffer; nothing is copied.
std::span<const uint8_t> ViewBytes(const tinygltf::Model& model, int index) {
    const auto& view = Element(model.bufferViews, index, "buffer view");
    const auto& buffer = Element(model.buffers, view.buffer, "buffer").data;
    return Within(buffer, static_cast<long long>(view.byteOffset), view.byteLength,
                  "a buffer view runs past its buffer");
}

/// A bounds-checked view of an accessor's numbers, sparse or not.
class Accessor {
public:
    // Checks all bounds once, so that reading an element later is only arithmetic. Callers must
    // keep `element` below Count().
    Accessor(const tinygltf::Model& model, int index) : m_accessor(Element(model.accessors, index, "accessor")) {
        m_width = tinygltf::GetNumComponentsInType(m_accessor.type);
        m_componentSize = tinygltf::GetComponentSizeInBytes(m_accessor.componentType);
        // tinygltf answers -1 for a type it does not know, which must be caught before the numbers
        // become size_t.
        Require(m_width > 0 && m_componentSize > 0, "an accessor has an unknown type");
        // ReadStored computes Count() - 1, which would wrap for an empty accessor.
        Require(Count() > 0, "an accessor is empty");
        m_elementSize = static_cast<size_t>(m_width) * m_componentSize;
        if (m_accessor.bufferView >= 0) {
            ReadStored(model);
        } else {
            // With no stored bytes to bound it, the count alone would decide how much memory the
            // readers reserve.
            Require(Count() <= kMostUnstoredElements, "an accessor without a buffer view is too long");
        }
        if (m_accessor.sparse.isSparse) ReadSparse(model);
    }

    size_t Count() const { return m_accessor.count; }

    /// Components that the accessor lacks read as 1.
    double Number(size_t element, int component) const {
        // Tested before the null check below, so an absent component is 1 even where the stored
        // ones are zeros. An RGB colour thus gets an alpha of 1.
        if (component >= m_width) return 1;
        const uint8_t* first = ElementAt(element);
        if (!first) return 0;
        const uint8_t* at = first + static_cast<size_t>(component) * m_componentSize;
        switch (m_accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_BYTE: return Load<int8_t>(at);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Load<uint8_t>(at);
            case TINYGLTF_COMPONENT_TYPE_SHORT: return Load<int16_t>(at);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Load<uint16_t>(at);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return Load<uint32_t>(at);
            case TINYGLTF_COMPONENT_TYPE_FLOAT: return Load<float>(at);
            // Signed 32-bit integers and doubles have a size in tinygltf, so they pass the
            // constructor and end here.
            default: throw std::runtime_error("an accessor has an unknown type");
        }
    }

    // Four components from `first` on; for a 4x4 matrix, `first` 4 gives the second column.
    glm::vec4 Vector(size_t element, int first = 0) const {
        return {Number(element, first), Number(element, first + 1), Number(element, first + 2),
                Number(element, first + 3)};
    }

private:
    void ReadStored(const tinygltf::Model& model) {
        const std::span<const uint8_t> view = ViewBytes(model, m_accessor.bufferView);
        const size_t stride = model.bufferViews[m_accessor.bufferView].byteStride;
        // A stride of 0 means that the elements lie back to back.
        m_stride = stride ? stride : m_elementSize;
        Require(m_stride <= kLongestStride, "a buffer view has too long a stride");
        // The first two tests bound the terms of the third, so that its sum cannot overflow. The
        // last element needs only its own size, not a full stride: 3 elements of 12 bytes at
        // stride 16 take 2 * 16 + 12 = 44 bytes.
        Require(Count() <= view.size() && m_accessor.byteOffset <= view.size() &&
                    m_accessor.byteOffset + (Count() - 1) * m_stride + m_elementSize <= view.size(),
                "an accessor runs past its buffer view");
        m_bytes = view.data() + m_accessor.byteOffset;
    }

    /// The values that replace the stored ones, or the zeros, at a few elements.
    void ReadSparse(const tinygltf::Model& model) {
        const auto& sparse = m_accessor.sparse;
        // No more elements can be replaced than there are, which also bounds the products below.
        Require(sparse.count > 0 && static_cast<size_t>(sparse.count) <= Count(), "a sparse accessor has a bad count");
        const auto count = static_cast<size_t>(sparse.count);
        const int type = sparse.indices.componentType;
        Require(type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE || type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ||
                    type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                "a sparse accessor's indices are not unsigned integers");
        const size_t indexSize = tinygltf::GetComponentSizeInBytes(type);
        const auto indices = Within(ViewBytes(model, sparse.indices.bufferView), sparse.indices.byteOffset,
                                    count * indexSize, "a sparse accessor's indices run past their buffer view");
        // The replacing values are packed without a stride, whatever the stored ones use.
        m_sparseValues = Within(ViewBytes(model, sparse.values.bufferView), sparse.values.byteOffset,
                                count * m_elementSize, "a sparse accessor's values run past their buffer view")
                             .data();
        m_sparseIndices.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            // Starts at zero because an index of one or two bytes fills only the low part.
            uint32_t index = 0;
            std::memcpy(&index, &indices[i * indexSize], indexSize);  // Little-endian, as glTF is.
            // The order must rise strictly, since ElementAt finds an index by bisection.
            Require(index < Count() && (m_sparseIndices.empty() || index > m_sparseIndices.back()),
                    "a sparse accessor's indices are out of range or order");
            m_sparseIndices.push_back(index);
        }
    }

    /// Null for a zero.
    const uint8_t* ElementAt(size_t element) const {
        if (!m_sparseIndices.empty()) {
            // With indices {2, 5}, element 5 is found at position 1 and read from the second
            // replacing value, while element 3 falls through to the stored bytes.
            const auto found = std::ranges::lower_bound(m_sparseIndices, element);
            if (found != m_sparseIndices.end() && *found == element)
                return m_sparseValues + static_cast<size_t>(found - m_sparseIndices.begin()) * m_elementSize;
        }
        return m_bytes ? m_bytes + element * m_stride : nullptr;
    }

    template <class T>
    double Load(const uint8_t* at) const {
        T value;
        // Copied, as the address need not be aligned for T.
        std::memcpy(&value, at, sizeof value);
        // Only a float can fail this; an integer is always finite.
        Require(std::isfinite(static_cast<double>(value)), "a number is not finite");
        // A normalised unsigned byte is divided by 255, so 51 reads as 0.2. Floats stay as they
        // are even when flagged as normalised.
        if (!m_accessor.normalized || std::is_floating_point_v<T>) return value;
        return static_cast<double>(value) / std::numeric_limits<T>::max();
    }

    const tinygltf::Accessor& m_accessor;
    // Null when the accessor has no buffer view.
    const uint8_t* m_bytes = nullptr;
    size_t m_stride = 0;
    size_t m_elementSize = 0;
    int m_width = 0;
    int m_componentSize = 0;
    // In rising order; the value for entry i is the i-th packed element at m_sparseValues.
    std::vector<uint32_t> m_sparseIndices;
    const uint8_t* m_sparseValues = nullptr;
};

glm::u8vec4 EncodeColor(glm::vec4 linear) {
    // The clamp comes first so that the result fits a byte. The conversion leaves the fourth
    // component alone, so an alpha of 0.5 becomes 128 whatever the colour.
    return glm::round(glm::convertLinearToSRGB(glm::clamp(linear, 0.f, 1.f)) * 255.f);
}

glm::mat4 LocalMatrix(const tinygltf::Node& node) {
    // A full matrix wins over separate parts. glTF and glm both store columns first, so the
    // numbers are taken in order.
    if (node.matrix.size() == 16) return glm::make_mat4(node.matrix.data());
    glm::dmat4 matrix(1);
    if (node.translation.size() == 3) matrix = glm::translate(matrix, glm::make_vec3(node.translation.data()));
    // glTF writes a quaternion as x, y, z, w, while glm's constructor takes w first. The products
    // run translation, rotation, scale, so a point is scaled first and moved last.
    if (const auto& q = node.rotation; q.size() == 4) matrix *= glm::mat4_cast(glm::dquat(q[3], q[0], q[1], q[2]));
    if (node.scale.size() == 3) matrix = glm::scale(matrix, glm::make_vec3(node.scale.data()));
    return matrix;
}

/// Strips and fans become lists, without the triangles that have no area.
std::vector<uint32_t> AsTriangleList(std::vector<uint32_t> corners, int mode) {
    if (mode != TINYGLTF_MODE_TRIANGLE_STRIP && mode != TINYGLTF_MODE_TRIANGLE_FAN) return corners;
    std::vector<uint32_t> triangles;
    // Adding to i instead of subtracting from the size keeps lists of fewer than three corners
    // from wrapping; they give no triangle.
    for (size_t i = 0; i + 2 < corners.size(); ++i) {
        const bool strip = mode == TINYGLTF_MODE_TRIANGLE_STRIP;
        const bool odd = i % 2 == 1;
        // A fan turns about its first corner: 0 1 2 3 gives (1, 2, 0) and (2, 3, 0).
        const uint32_t a = strip ? corners[i] : corners[i + 1];
        // Every second triangle of a strip swaps its last two corners, or it would face the other
        // way: 0 1 2 3 gives (0, 1, 2) and (1, 3, 2).
        const uint32_t b = strip ? corners[odd ? i + 2 : i + 1] : corners[i + 2];
        const uint32_t c = strip ? corners[odd ? i + 1 : i + 2] : corners[0];
        // Compares indices, not positions, so this drops the triangles that repeat a corner, as
        // strips do where they are stitched together.
        if (a == b || b == c || c == a) continue;
        triangles.insert(triangles.end(), {a, b, c});
    }
    return triangles;
}

TextureWrap WrapOf(int wrap) {
    switch (wrap) {
        case TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE: return TextureWrap::Clamp;
        case TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT: return TextureWrap::Mirror;
        default: return TextureWrap::Repeat;
    }
}

/// Without a sampler, or where it leaves a filter open, a texture repeats and is mipmapped.
TextureOptions SamplingOf(const tinygltf::Sampler* sampler) {
    TextureOptions options{.mipmaps = true, .wrapU = TextureWrap::Repeat, .wrapV = TextureWrap::Repeat};
    if (!sampler) return options;
    options.wrapU = WrapOf(sampler->wrapS);
    options.wrapV = WrapOf(sampler->wrapT);
    // A filter that is not set is -1 in tinygltf and so counts as smooth.
    options.smooth = sampler->magFilter != TINYGLTF_TEXTURE_FILTER_NEAREST;
    // In the names with MIPMAP, the first word says how texels are read within a level and the
    // last whether two levels are blended: NEAREST_MIPMAP_LINEAR takes single texels but blends
    // the levels.
    switch (sampler->minFilter) {
        case TINYGLTF_TEXTURE_FILTER_NEAREST: options.mipmaps = options.smoothReduced = false; break;
        case TINYGLTF_TEXTURE_FILTER_LINEAR: options.mipmaps = false; break;
        case TINYGLTF_TEXTURE_FILTER_NEAREST_MIPMAP_NEAREST: options.smoothReduced = false; break;
        case TINYGLTF_TEXTURE_FILTER_NEAREST_MIPMAP_LINEAR:
            options.smoothReduced = false;
            options.blendMipmaps = true;
            break;
        case TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR: options.blendMipmaps = true; break;
        default: break;
    }
    return options;
}

bool IsDataUri(const std::string& uri) { return uri.starts_with("data:"); }

/// Reads the textures and materials that the primitives name, each once.
class LookGatherer {
public:
    /// `warnings` are the library's, which say why a picture in another file could not be read.
    LookGatherer(const tinygltf::Model& model, std::string_view warnings) : m_model(model), m_warnings(warnings) {}

    // Must be called once for each submesh, in the mesh's order, as entry i belongs to submesh i.
    void AddSubMesh(const tinygltf::Primitive& primitive) { m_look.subMeshMaterials.push_back(MaterialOf(primitive)); }

    /// The texture coordinates that a primitive's base colour texture reads.
    int CoordinateSetOf(const tinygltf::Primitive& primitive) const {
        // Without a material or a base colour texture, set 0 is read.
        if (primitive.material < 0) return 0;
        const auto& texture =
            Element(m_model.materials, primitive.material, "material").pbrMetallicRoughness.baseColorTexture;
        return texture.index >= 0 ? std::max(texture.texCoord, 0) : 0;
    }

    // Moves the result out, so it is the last call on the gatherer.
    ModelLook Take() { return std::move(m_look); }

private:
    /// -1 for none: the renderer's usual material stands in for glTF's default one.
    int MaterialOf(const tinygltf::Primitive& primitive) {
        if (primitive.material < 0) return -1;
        // The size before the insertion is the index that push_back is about to fill. A material
        // shared by several primitives is found here the second time and not read again.
        const auto [found, isNew] = m_materials.try_emplace(primitive.material, m_look.materials.size());
        if (isNew) m_look.materials.push_back(ReadMaterial(Element(m_model.materials, primitive.material, "material")));
        return found->second;
    }

    ModelMaterial ReadMaterial(const tinygltf::Material& material) {
        const auto& pbr = material.pbrMetallicRoughness;
        glm::vec4 factor(1);
        if (pbr.baseColorFactor.size() == 4) factor = glm::make_vec4(pbr.baseColorFactor.data());
        // Comparisons with NaN are false, so the clamp below could not be relied on to bring one
        // into range.
        Require(!glm::any(glm::isnan(factor)), "a material's colour is not a number");
        factor = glm::clamp(factor, 0.f, 1.f);
        // glTF gives the factor in linear light and the look holds it sRGB-encoded. Alpha is no
        // colour and passes through unchanged.
        const glm::vec3 encoded = glm::convertLinearToSRGB(glm::vec3(factor));
        ModelMaterial result{.name = material.name, .baseColor = {encoded.r, encoded.g, encoded.b, factor.a}};
        if (pbr.baseColorTexture.index >= 0) result.texture = TextureOf(pbr.baseColorTexture.index);
        // Any other mode, such as OPAQUE, leaves blending and cutoff at their defaults.
        if (material.alphaMode == "BLEND") result.blend = BlendMode::Alpha;
        if (material.alphaMode == "MASK") {
            Require(std::isfinite(material.alphaCutoff), "a material's alpha cutoff is not a number");
            result.alphaCutoff = static_cast<float>(material.alphaCutoff);
        }
        result.doubleSided = material.doubleSided;
        return result;
    }

    /// -1 where the texture's picture lies in an extension.
    int TextureOf(int index) {
        // -1 goes in first, so a texture without a picture is remembered as such; the real index
        // replaces it once the picture is decoded.
        const auto [found, isNew] = m_textures.try_emplace(index, -1);
        if (!isNew) return found->second;
        const tinygltf::Texture& texture = Element(m_model.textures, index, "texture");
        if (texture.source < 0) return -1;
        const tinygltf::Sampler* sampler =
            texture.sampler >= 0 ? &Element(m_model.samplers, texture.sampler, "sampler") : nullptr;
        m_look.textures.push_back({PictureOf(texture.source), SamplingOf(sampler)});
        return found->second = static_cast<int>(m_look.textures.size()) - 1;
    }

    Picture PictureOf(int index) const {
        const tinygltf::Image& image = Element(m_model.images, index, "image");
        std::span<const uint8_t> bytes = image.image;
        // KeepImage leaves such an image's own bytes empty, so they are fetched here through the
        // checked view.
        if (image.bufferView >= 0) bytes = ViewBytes(m_model, image.bufferView);
        // tinygltf only warns about an image file that it could not read and leaves the image
        // without bytes. The fault is thrown here, so it counts only for pictures that a material
        // uses.
        if (bytes.empty() && !image.uri.empty() && !IsDataUri(image.uri)) throw std::runtime_error(Unread(image.uri));
        try {
            return DecodePicture(bytes);
        } catch (const std::runtime_error& fault) {
            // The decoder does not know which image it was given, so the index is put before its
            // reason.
            throw std::runtime_error(fmt::format("image {} is {}", index, fault.what()));
        }
    }

    std::string Unread(const std::string& uri) const {
        constexpr std::string_view kUnread = "File read error : ";
        for (const auto line : std::views::split(m_warnings, '\n')) {
            const std::string_view text(line.begin(), line.end());
            if (!text.starts_with(kUnread) || text.find(uri) == text.npos) continue;
            // From "File read error : art/wood.png : denied" this takes "denied". The prefix has a
            // separator of its own, so rfind always finds one.
            return fmt::format("the file {} cannot be read: {}", uri, text.substr(text.rfind(" : ") + 3));
        }
        return fmt::format("the file {} is missing", uri);
    }

    const tinygltf::Model& m_model;
    std::string_view m_warnings;
    ModelLook m_look;
    // Both maps are keyed by the file's index; a texture's entry is -1 where it has no picture to
    // read.
    std::map<int, int> m_materials;  ///< From the file's index to the look's.
    std::map<int, int> m_textures;
};

/// Gathers a model's primitives into one mesh.
class MeshGatherer {
public:
    MeshGatherer(const tinygltf::Model& model, std::string_view warnings)
        : m_model(model), m_visited(model.nodes.size()), m_look(model, warnings) {}

    GltfModel Gather() {
        // Without a scene the nodes are ignored: each mesh is taken once, where it stands and
        // without a skin.
        if (m_model.scenes.empty()) {
            for (const auto& mesh : m_model.meshes) AddMesh(mesh, glm::mat4(1), false);
        } else {
            // A default scene that is not set is negative and falls back to the first.
            AddScene(Element(m_model.scenes, std::max(m_model.defaultScene, 0), "scene"));
        }
        Require(!m_mesh.indices.empty(), "there are no triangles");
        // Rigid parts that came after the last skinned one have no bone entries yet, and those
        // arrays must match the positions in length.
        if (m_skin >= 0) PadSkin();
        m_mesh.Validate();
        return {std::move(m_mesh), m_look.Take()};
    }

private:
    void AddScene(const tinygltf::Scene& scene) {
        std::vector<std::pair<int, glm::mat4>> queue;
        for (const int root : scene.nodes) queue.emplace_back(root, glm::mat4(1));
        // A queue instead of recursion, so a deep tree does not use up the stack. The loop goes by
        // index because emplace_back may move the entries.
        for (size_t next = 0; next < queue.size(); ++next) {
            // Copied out of the queue, as adding the children below could leave a reference
            // dangling.
            const auto [index, parent] = queue[next];
            const auto& node = Element(m_model.nodes, index, "node");
            // This also ends cycles: a node below itself would be reached a second time, and the
            // queue would otherwise never run out.
            Require(!m_visited[index], "a node has two parents");
            m_visited[index] = true;
            const glm::mat4 world = parent * LocalMatrix(node);
            for (const int child : node.children) queue.emplace_back(child, world);
            if (node.mesh < 0) continue;
            const bool skinned = node.skin >= 0;
            // Must come before AddMesh, since ReadPrimitive copies the bones into each skinned
            // part.
            if (skinned) UseSkin(node.skin);
            // glTF places a skinned mesh by its joints alone, so the transform of its own node is
            // left out.
            AddMesh(Element(m_model.meshes, node.mesh, "mesh"), skinned ? glm::mat4(1) : world, skinned);
        }
    }

    void UseSkin(int index) {
        // Several nodes may share the one skin; its bones are read only the first time.
        if (index == m_skin) return;
        Require(m_skin < 0, "there is more than one skin");
        m_skin = index;
        const auto& skin = Element(m_model.skins, index, "skin");
        for (const int joint : skin.joints) m_mesh.bones.push_back({Element(m_model.nodes, joint, "node").name});
        // Without matrices, the bind poses keep their default.
        if (skin.inverseBindMatrices < 0) return;
        const Accessor matrices(m_model, skin.inverseBindMatrices);
        // More matrices than bones are allowed; the rest are not read.
        Require(matrices.Count() >= m_mesh.bones.size(), "a bone has no bind pose");
        for (size_t i = 0; i < m_mesh.bones.size(); ++i) {
            // Each vector is one column of the matrix: components 0 to 3, 4 to 7, 8 to 11 and 12
            // to 15.
            const glm::mat4 matrix(matrices.Vector(i), matrices.Vector(i, 4), matrices.Vector(i, 8),
                                   matrices.Vector(i, 12));
            // The mirror is its own inverse, so mirroring on both sides expresses the same pose in
            // mirrored space: a shift of 2 along X becomes -2.
            m_mesh.bones[i].inverseBindPose = kMirrorX * matrix * kMirrorX;
        }
    }

    void AddMesh(const tinygltf::Mesh& mesh, const glm::mat4& world, bool skinned) {
        for (const auto& primitive : mesh.primitives) {
            // glTF's default mode is a list of triangles.
            const int mode = primitive.mode < 0 ? TINYGLTF_MODE_TRIANGLES : primitive.mode;
            Require(mode == TINYGLTF_MODE_TRIANGLES || mode == TINYGLTF_MODE_TRIANGLE_STRIP ||
                        mode == TINYGLTF_MODE_TRIANGLE_FAN,
                    "a primitive draws points or lines, and only triangles are read");
            const MeshData part = ReadPrimitive(primitive, mode, skinned);
            const auto count = static_cast<uint32_t>(part.indices.size());
            // Must run before Append: the bone entries have to start at the index that the part's
            // first vertex is about to get, which is the present number of positions.
            if (skinned) AppendSkin(part);
            // The start is the number of indices so far, so it too is taken before Append adds the
            // part's own.
            m_mesh.subMeshes.push_back({static_cast<uint32_t>(m_mesh.indices.size()), count});
            m_look.AddSubMesh(primitive);
            // Mirroring turns the file's anticlockwise triangles into the game's clockwise ones.
            m_mesh.Append(part, {0, count}, kMirrorX * world);
        }
    }

    MeshData ReadPrimitive(const tinygltf::Primitive& primitive, int mode, bool skinned) const {
        MeshData part;
        const auto same = [](glm::vec4 value) { return value; };
        Read(primitive, "POSITION", part.positions, same);
        Read(primitive, "NORMAL", part.normals, same);
        // Turns the vertical axis over, since glTF counts it from the top: 0.25 becomes 0.75. The
        // set read is the one that the base colour texture names, not always the first.
        Read(primitive, fmt::format("TEXCOORD_{}", m_look.CoordinateSetOf(primitive)), part.uvs,
             [](glm::vec4 uv) { return glm::vec2(uv.x, 1 - uv.y); });
        Read(primitive, "COLOR_0", part.colors, EncodeColor);
        Require(!part.positions.empty(), "a primitive has no positions");
        if (skinned) {
            // Bone numbers are held in bytes. The clamp keeps a larger joint number from wrapping
            // round to another bone, as 256 would to 0.
            Read(primitive, "JOINTS_0", part.boneIndices,
                 [](glm::vec4 bones) { return glm::clamp(bones, 0.f, 255.f); });
            Read(primitive, "WEIGHTS_0", part.boneWeights, same);
            Require(!part.boneIndices.empty(), "a skinned primitive has no joints");
            // The bones travel with the part, so that Validate sees them together with the indices
            // that refer to them.
            part.bones = m_mesh.bones;
        }
        // Needs the positions already read, since each index is checked against their number.
        part.indices = AsTriangleList(ReadIndices(primitive, part.positions.size()), mode);
        part.Validate();
        // Normals are worked out only where the file gives none; they need the finished triangle
        // list.
        if (part.normals.empty()) part.RecalculateNormals();
        return part;
    }

    template <class T, class Convert>
    void Read(const tinygltf::Primitive& primitive, const std::string& name, std::vector<T>& values,
              Convert convert) const {
        const auto attribute = primitive.attributes.find(name);
        // An absent attribute leaves `values` empty, and the caller decides whether it may be.
        if (attribute == primitive.attributes.end()) return;
        const Accessor accessor(m_model, attribute->second);
        values.reserve(accessor.Count());
        // Vector yields four numbers whatever the accessor's width, and `convert` and the
        // element's constructor take what they need.
        for (size_t i = 0; i < accessor.Count(); ++i) values.emplace_back(convert(accessor.Vector(i)));
    }

    std::vector<uint32_t> ReadIndices(const tinygltf::Primitive& primitive, size_t vertexCount) const {
        std::vector<uint32_t> indices;
        // Without an index list the vertices are the corners in their own order: 0, 1, 2 and so
        // on.
        if (primitive.indices < 0) {
            indices.resize(vertexCount);
            std::iota(indices.begin(), indices.end(), 0u);
            return indices;
        }
        const Accessor accessor(m_model, primitive.indices);
        for (size_t i = 0; i < accessor.Count(); ++i) {
            // A double holds each 32-bit index exactly, so the comparison and the cast lose
            // nothing.
            const double index = accessor.Number(i, 0);
            Require(index >= 0 && index < static_cast<double>(vertexCount), "a triangle names a missing vertex");
            indices.push_back(static_cast<uint32_t>(index));
        }
        return indices;
    }

    /// Takes the same run of vertices as `MeshData::Append` does.
    void AppendSkin(const MeshData& part) {
        // Fills in for rigid parts appended since the last skinned one, so that this part's
        // entries begin at its first vertex.
        PadSkin();
        // minmax must not be given an empty range.
        if (part.indices.empty()) return;
        const auto [lowest, highest] = std::ranges::minmax(part.indices);
        // Takes the whole run, including vertices that no triangle uses: corners 4, 7 and 6 bring
        // the entries 4, 5, 6 and 7.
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
    // One flag for each node of the model, set when AddScene reaches it.
    std::vector<bool> m_visited;
    MeshData m_mesh;
    LookGatherer m_look;
    // -1 until a skinned node is met; from then on the model's only skin.
    int m_skin = -1;
};

/// Pictures in other files, or written into the description, are kept to be decoded if a material uses them. Those
/// in buffer views are read afterwards, once the views' bounds are checked.
bool KeepImage(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes, int size,
               void*) {
    if (image->bufferView < 0 && bytes && size > 0) image->image.assign(bytes, bytes + size);
    // True even when nothing was kept, because false would make tinygltf fail the whole file over
    // a picture that may never be used.
    return true;
}

/// The folders from which a file's buffers and images may be read, as every other content path is confined.
struct UriRoots {
    // Each in the form that Normal gives, since Contain compares paths part by part.
    std::vector<std::filesystem::path> folders;

    /// Absolute, without a separator at the end. An empty path is the working folder.
    static std::filesystem::path Normal(const std::filesystem::path& path) {
        std::error_code ignored;
        const std::filesystem::path absolute = std::filesystem::absolute(path.empty() ? "." : path, ignored);
        // Adding an empty part ends the path in a separator, which parent_path then takes off, so
        // "art" and "art/" come out alike. The ".." parts are resolved by text alone, without
        // looking at the disk.
        return (absolute / "").lexically_normal().parent_path();
    }

    bool Contain(const std::filesystem::path& file) const {
        const std::filesystem::path normal = Normal(file);
        return std::ranges::any_of(folders, [&](const std::filesystem::path& folder) {
            // A file inside gives a path such as "art/wood.png", and one outside starts with "..".
            // As whole parts are compared, "/data2" does not count as inside "/data". The result
            // is empty where no relative path exists, as between two drives.
            const std::filesystem::path inside = normal.lexically_relative(folder);
            return !inside.empty() && *inside.begin() != "..";
        });
    }
};

bool UriFileExists(const std::string& path, void*) { return FileExists(path); }

/// Never expanded, so that a URI cannot reach the shell's variables or home folders.
std::string UriAsWritten(const std::string& path, void*) { return path; }

bool ReadUriFile(std::vector<unsigned char>* bytes, std::string* error, const std::string& path, void* context) {
    // `context` is the UriRoots whose address ReadGltfModel hands to the loader.
    if (!static_cast<const UriRoots*>(context)->Contain(path)) {
        *error = "it lies outside the content folders";
        return false;
    }
    std::error_code failure;
    const std::optional<std::string> text = ReadFile(path, &failure);
    // On failure the system's message goes to tinygltf, which puts it in the error or warning text
    // that Explain and Unread take apart.
    if (!text) *error = failure.message();
    if (text) bytes->assign(text->begin(), text->end());
    return text.has_value();
}

// Fills the writing slot of tinygltf's callbacks and always reports failure.
bool RefuseToWrite(std::string* error, const std::string&, const std::vector<unsigned char>&, void*) {
    *error = "files are only read";
    return false;
}

/// The library trusts the lengths of a binary file's chunks.
void CheckChunks(std::span<const uint8_t> file) {
    Require(file.size() >= kBinaryHeaderSize, "the file is cut short");
    // After the 12-byte header, each chunk has 4 bytes of length, 4 of type and then its data. A
    // single chunk of 100 bytes must end at 12 + 8 + 100 = 120, within the file.
    for (size_t offset = 12; offset < file.size();) {
        uint32_t length = 0;
        // The loop's condition keeps `offset` below the size, so the subtraction cannot wrap.
        Require(file.size() - offset >= 8, "the file is cut short");
        std::memcpy(&length, &file[offset], sizeof length);
        offset += 8 + size_t{length};
        Require(offset <= file.size(), "the file is cut short");
    }
}

/// Said before anything else, since the parts that such an extension replaces are what the reader misses.
void RequireKnownExtensions(const tinygltf::Model& model) {
    // All of them are gathered, so that one message names every extension that is lacking.
    std::vector<std::string_view> unknown;
    for (const std::string& extension : model.extensionsRequired)
        if (std::ranges::find(kReadExtensions, extension) == std::end(kReadExtensions)) unknown.push_back(extension);
    if (unknown.empty()) return;
    throw std::runtime_error(fmt::format("it needs the glTF extension{} {}, which the game does not read",
                                         unknown.size() == 1 ? "" : "s", fmt::join(unknown, ", ")));
}

/// The first line of the library's reason, in the game's words where it names a file that it could not read.
std::string Explain(const std::string& error) {
    constexpr std::string_view kNotFound = "File not found : ";
    constexpr std::string_view kUnread = "File read error : ";
    const std::string reason = error.substr(0, error.find('\n'));
    if (reason.starts_with(kNotFound)) return fmt::format("the file {} is missing", reason.substr(kNotFound.size()));
    const size_t cause = reason.rfind(" : ");
    // The last separator must lie behind the prefix's own, or there is no cause to split off.
    // "File read error : a.bin : denied" gives the file a.bin and the cause "denied".
    if (reason.starts_with(kUnread) && cause >= kUnread.size()) {
        const std::string file = reason.substr(kUnread.size(), cause - kUnread.size());
        return fmt::format("the file {} cannot be read: {}", file, reason.substr(cause + 3));
    }
    return fmt::format("not a glTF file ({})", reason);
}

}  // namespace

GltfModel ReadGltfModel(std::span<const uint8_t> file, const std::filesystem::path& folder,
                        std::span<const std::filesystem::path> roots) {
    // The signature test reads four bytes, and tinygltf takes the length as an unsigned int.
    Require(file.size() >= 4 && file.size() <= UINT32_MAX, "not a glTF file");
    const bool binary = std::memcmp(file.data(), "glTF", 4) == 0;
    if (binary) CheckChunks(file);

    UriRoots uriRoots;
    // Without roots, only the model's own folder may be read from.
    for (const std::filesystem::path& root : roots.empty() ? std::span(&folder, 1) : roots)
        uriRoots.folders.push_back(UriRoots::Normal(root));
    tinygltf::TinyGLTF loader;
    // The loader keeps a pointer to uriRoots, which therefore has to live until loading is done.
    loader.SetFsCallbacks({UriFileExists, UriAsWritten, ReadUriFile, RefuseToWrite, &uriRoots});
    // Replaces tinygltf's own decoding, so pictures stay as they are in the file until PictureOf
    // needs them.
    loader.SetImageLoader(KeepImage, nullptr);
    tinygltf::Model model;
    std::string error, warning;
    const auto size = static_cast<unsigned>(file.size());
    const bool loaded = binary ? loader.LoadBinaryFromMemory(&model, &error, &warning, file.data(), size, folder)
                               : loader.LoadASCIIFromString(&model, &error, &warning,
                                                            reinterpret_cast<const char*>(file.data()), size, folder);
    RequireKnownExtensions(model);
    if (!loaded) throw std::runtime_error(Explain(error));
    // The gatherer holds `model` by reference and `warning` as a view; both last until Gather
    // returns.
    return MeshGatherer(model, warning).Gather();
}

// Reads the whole model and drops the look, so a fault in a material or picture fails this call
// too.
MeshData ReadGltf(std::span<const uint8_t> file, const std::filesystem::path& folder,
                  std::span<const std::filesystem::path> roots) {
    return ReadGltfModel(file, folder, roots).mesh;
}

}  // namespace engine
