/*
 * Turns a mesh into a binary glTF file held in memory, and can write it to disk. Triangles are
 * first mirrored into the file's space and welded into shared vertices with indices. The numbers
 * are then packed into one buffer, and a JSON text describes where each stream lies in it. Packing
 * and description work separately from the same welded mesh and the same bounds, so their order
 * and sizes must agree. An empty mesh is refused before any of this.
 */
#include "artgen/shapes/glb.h"

#include <bit>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "artgen/recipe/recipe.h"

namespace artgen {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct IndexedMesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Mirrors x, as the file's space has the opposite handedness. Colours are clamped to the range 0
// to 1, but firmness passes through as it is.
Vertex ToFileSpace(const Vertex& v) {
    const auto unit = [](float x) { return std::clamp(x, 0.0f, 1.0f); };
    return {Times(v.position, {-1, 1, 1}),
            Times(v.normal, {-1, 1, 1}),
            {unit(v.colour.x), unit(v.colour.y), unit(v.colour.z)},
            v.firmness};
}

IndexedMesh Weld(const Mesh& mesh) {
    IndexedMesh welded;
    std::map<Vertex, std::uint32_t> known;
    for (const Triangle& triangle : mesh.Triangles()) {
        // Mirroring turns triangles inside out, so the last two corners are swapped to make them
        // face outward again.
        for (const int corner : {0, 2, 1}) {
            // The vertex count is the index a new vertex will get. For a known corner emplace
            // changes nothing and returns the entry with its earlier index, so two triangles
            // sharing two equal corners give 4 vertices and 6 indices.
            const auto [entry, isNew] = known.emplace(ToFileSpace(triangle[corner]), welded.vertices.size());
            if (isNew) welded.vertices.push_back(entry->first);
            welded.indices.push_back(entry->second);
        }
    }
    return welded;
}

void AppendWord(Bytes& bytes, std::size_t word) {
    // Lowest byte first, as the format demands: 300 becomes 44, 1, 0, 0. Only the low 32 bits are
    // written.
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(word >> shift));
}

/// The accessors' types and floats a vertex: position, normal, colour, texture coordinates. The indices follow them.
constexpr std::array<std::pair<const char*, int>, 4> kStreams{{{"VEC3", 3}, {"VEC3", 3}, {"VEC4", 4}, {"VEC2", 2}}};

Bytes PackBuffer(const IndexedMesh& mesh, const Bounds& bounds) {
    Bytes buffer;
    const auto append = [&](std::initializer_list<float> values) {
        for (const float x : values) AppendWord(buffer, std::bit_cast<std::uint32_t>(x));
    };
    // A flat mesh has no extent along one axis; returning 0 there avoids dividing by zero.
    const auto share = [](float from, float to, float x) { return from == to ? 0 : (x - from) / (to - from); };
    for (const Vertex& v : mesh.vertices) append({v.position.x, v.position.y, v.position.z});
    for (const Vertex& v : mesh.vertices) append({v.normal.x, v.normal.y, v.normal.z});
    // Firmness travels as the colour's fourth component.
    for (const Vertex& v : mesh.vertices) append({v.colour.x, v.colour.y, v.colour.z, v.firmness});
    for (const Vertex& v : mesh.vertices) {
        // Positions are mirrored but the bounds are not, so x is negated back first. The second
        // coordinate runs downward: with y from 0 to 2, a vertex at 0.5 gets 0.75.
        append({share(bounds.low.x, bounds.high.x, -v.position.x), share(bounds.high.y, bounds.low.y, v.position.y)});
    }
    for (const std::uint32_t index : mesh.indices) AppendWord(buffer, index);
    return buffer;
}

std::string Describe(std::string_view name, const IndexedMesh& mesh, const Bounds& bounds) {
    std::ostringstream views, accessors;
    // Nine digits are enough for a float to be read back exactly, so the limits match the packed
    // positions.
    accessors.precision(9);
    std::size_t offset = 0;
    for (int index = 0; const auto& [type, floats] : kStreams) {
        // With 10 vertices the streams take 120, 120, 160 and 80 bytes, which puts the indices at
        // 480.
        const std::size_t length = mesh.vertices.size() * floats * 4;
        views << R"({"buffer":0,"target":34962,"byteOffset":)" << offset << R"(,"byteLength":)" << length << "},";
        accessors << R"({"componentType":5126,"bufferView":)" << index << R"(,"type":")" << type << R"(","count":)"
                  << mesh.vertices.size();
        if (index++ == 0) {
            // Only positions carry limits. Mirroring swaps the ends of x, so the lowest is
            // -high.x.
            accessors << R"(,"min":[)" << -bounds.high.x << ',' << bounds.low.y << ',' << bounds.low.z << R"(],"max":[)"
                      << -bounds.low.x << ',' << bounds.high.y << ',' << bounds.high.z << ']';
        }
        accessors << "},";
        offset += length;
    }
    const std::size_t indexBytes = mesh.indices.size() * 4;
    views << R"({"buffer":0,"target":34963,"byteOffset":)" << offset << R"(,"byteLength":)" << indexBytes << '}';
    accessors << R"({"componentType":5125,"bufferView":4,"type":"SCALAR","count":)" << mesh.indices.size() << '}';

    std::ostringstream json;
    json << R"({"asset":{"version":"2.0","generator":"Orvex artgen"},"scene":0,"scenes":[{"nodes":[0]}],)"
         << R"("nodes":[{"mesh":0,"name":")" << name << R"("}],"meshes":[{"primitives":[{"attributes":)"
         << R"({"POSITION":0,"NORMAL":1,"COLOR_0":2,"TEXCOORD_0":3},"indices":4}]}],"buffers":[{"byteLength":)"
         << offset + indexBytes << R"(}],"bufferViews":[)" << views.str() << R"(],"accessors":[)" << accessors.str()
         << "]}";
    return json.str();
}

void AppendChunk(Bytes& file, std::string_view type, const Bytes& data) {
    // The length counts the data alone, without these 8 bytes of length and type.
    AppendWord(file, data.size());
    file.insert(file.end(), type.begin(), type.end());
    file.insert(file.end(), data.begin(), data.end());
}

}  // namespace

Bytes EncodeGlb(std::string_view name, const Mesh& mesh) {
    if (mesh.Triangles().empty()) throw std::invalid_argument("the mesh " + std::string(name) + " is empty");
    const IndexedMesh welded = Weld(mesh);
    const Bytes buffer = PackBuffer(welded, mesh.Extent());
    std::string json = Describe(name, welded, mesh.Extent());
    // Chunks must end on a multiple of 4 bytes, and JSON may be padded with spaces: 701 bytes grow
    // to 704, while 700 stay. The buffer needs no padding, as it is made of whole words.
    json.resize((json.size() + 3) / 4 * 4, ' ');

    constexpr std::size_t kHeaderBytes = 12 + 8 + 8;
    Bytes file{'g', 'l', 'T', 'F', 2, 0, 0, 0};
    AppendWord(file, kHeaderBytes + json.size() + buffer.size());
    AppendChunk(file, "JSON", {json.begin(), json.end()});
    // The 4 takes in the string's closing zero, which is the type's fourth byte. A plain "BIN"
    // would give three and shift the data.
    AppendChunk(file, {"BIN", 4}, buffer);
    return file;
}

void SaveMesh(std::string_view name, const Mesh& mesh) {
    // The file is encoded before WriteOutput is called, so an empty mesh throws without anything
    // being written.
    WriteOutput("meshes/" + std::string(name) + ".glb", EncodeGlb(name, mesh));
}

}  // namespace artgen
