// Draws meshes and images side by side in one picture, and prints each mesh's size.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include <stb_image.h>
#include <stb_image_write.h>
#include <tiny_gltf.h>

#include "artgen/shapes/solids.h"

namespace artgen {
namespace {

constexpr int kTile = 256;  ///< Pixels.
// Samples per pixel along each axis, so CopyTile averages four for a pixel.
constexpr int kSamples = 2;
constexpr int kSide = kTile * kSamples;
constexpr int kMostColumns = 7;

// One picture at sample resolution, with the top row first. Depths start at the largest float so
// that the first surface drawn on a sample wins; a smaller depth is nearer.
struct Tile {
    std::vector<Colour> colours = std::vector<Colour>(kSide * kSide, Rgb(0x8496a6));
    std::vector<float> depths = std::vector<float>(kSide * kSide, std::numeric_limits<float>::max());
};

template <class T>
T ReadElement(const tinygltf::Model& model, int accessor, std::size_t index) {
    const auto& view = model.bufferViews[model.accessors[accessor].bufferView];
    const std::size_t stride = model.accessors[accessor].ByteStride(view);
    T value;
    // Copies raw bytes without conversion, so T has to match the way the accessor stores its
    // elements. memcpy also avoids any need for the buffer to be aligned for T.
    std::memcpy(&value, &model.buffers[view.buffer].data.at(view.byteOffset + index * stride), sizeof(T));
    return value;
}

/// Reads a file that `SaveMesh` wrote back into the game's axes.
std::vector<Triangle> LoadTriangles(const std::string& path) {
    tinygltf::Model model;
    std::string error, warning;
    if (!tinygltf::TinyGLTF().LoadBinaryFromFile(&model, &error, &warning, path)) throw std::runtime_error(error);
    // Only the first primitive of the first mesh is drawn. If there is none, `at` throws and main
    // reports it.
    const auto& primitive = model.meshes.at(0).primitives.at(0);
    const auto vertex = [&](std::size_t i) {
        const auto index = ReadElement<std::uint32_t>(model, primitive.indices, i);
        const auto read = [&](const char* name) {
            return ReadElement<Vec3>(model, primitive.attributes.at(name), index);
        };
        // Negating X changes the handedness of the axes; normals need the same flip or the light
        // would fall from the wrong side.
        return Vertex{Times(read("POSITION"), {-1, 1, 1}), Times(read("NORMAL"), {-1, 1, 1}), read("COLOR_0")};
    };
    std::vector<Triangle> triangles;
    for (std::size_t i = 0; i < model.accessors[primitive.indices].count; i += 3) {
        // Mirroring reverses the winding, so two corners are swapped to keep front faces in front
        // for Rasterise.
        triangles.push_back({vertex(i), vertex(i + 2), vertex(i + 1)});
    }
    return triangles;
}

Bounds BoundsOf(const std::vector<Triangle>& triangles) {
    Mesh mesh;
    for (const Triangle& t : triangles) mesh.AddTriangle(t[0].position, t[1].position, t[2].position);
    return mesh.Extent();
}

// Expects a unit normal in view space, so the light stays fixed to the viewer whatever the yaw.
// The ambient part blends from a warm tone below to a cool one above. The sum can pass 1, which
// CopyTile clamps.
Colour Light(Vec3 normal) {
    const Colour ambient = Mix(Colour{0.3f, 0.27f, 0.25f}, Colour{0.45f, 0.5f, 0.6f}, normal.y / 2 + 0.5f);
    return ambient + Colour{0.85f, 0.72f, 0.55f} * std::max(0.0f, Dot(normal, Normalised({-0.5f, 0.65f, -0.6f})));
}

/// The triangle is in samples, with +Y up. Back faces are skipped, as the game skips them.
void Rasterise(const Triangle& t, Tile& tile) {
    const auto flat = [&](int i) { return Vec2{t[i].position.x, t[i].position.y}; };
    const Vec2 a = flat(0), b = flat(1), c = flat(2);
    const float area = Cross(b - a, c - a);
    // With +Y up, front faces run clockwise and have a negative area. Dropping zero as well keeps
    // the division by `area` below finite.
    if (area >= 0) return;
    // Nothing is clipped here: the triangle has to lie within the tile, which the scale and offset
    // in DrawMesh see to.
    for (int y = std::min({a.y, b.y, c.y}); y <= std::max({a.y, b.y, c.y}); ++y) {
        for (int x = std::min({a.x, b.x, c.x}); x <= std::max({a.x, b.x, c.x}); ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            // Each weight is the share of the area opposite one corner, and the three add up to 1.
            // Dividing by the negative area makes them positive inside, so one negative weight
            // means the sample is outside.
            const Vec3 w = Vec3{Cross(b - p, c - p), Cross(c - p, a - p), Cross(a - p, b - p)} * (1 / area);
            if (std::min({w.x, w.y, w.z}) < 0) continue;
            const auto blend = [&](Vec3 Vertex::* of) { return t[0].*of * w.x + t[1].*of * w.y + t[2].*of * w.z; };
            // Rows are stored from the top while Y points up.
            const int index = (kSide - 1 - y) * kSide + x;
            if (blend(&Vertex::position).z >= tile.depths[index]) continue;
            tile.depths[index] = blend(&Vertex::position).z;
            tile.colours[index] = Times(blend(&Vertex::colour), Light(Normalised(blend(&Vertex::normal))));
        }
    }
}

Tile DrawMesh(const std::filesystem::path& path, float yaw) {
    std::vector<Triangle> triangles = LoadTriangles(path);
    const auto [low, high] = BoundsOf(triangles);
    std::printf("%-22s %5zu triangles  x %.3g..%.3g  y %.3g..%.3g  z %.3g..%.3g\n", path.stem().c_str(),
                triangles.size(), low.x, high.x, low.y, high.y, low.z, high.z);

    // Yaw comes first, then the tilt, so the mesh spins about its own upright axis and is seen at
    // the same slant for every yaw.
    const auto toView = [&](Vec3 p) { return Turned(Turned(p, {0, yaw, 0}), {-20, 0, 0}); };
    for (Triangle& triangle : triangles) {
        for (Vertex& v : triangle) v = {toView(v.position), toView(v.normal), v.colour};
    }
    // The fit needs the bounds after turning, as the printed ones describe the mesh in its own
    // axes.
    const Bounds seen = BoundsOf(triangles);
    // The larger side fills 92% of the tile, about 471 of 512 samples. For a mesh seen from 0 to 2
    // in Y, the scale is 235.5 and the offset 20.5, so it covers 20.5 to 491.5. Depth takes the
    // same scale.
    const float scale = 0.92f * kSide / std::max(seen.high.x - seen.low.x, seen.high.y - seen.low.y);
    const Vec3 offset = Vec3{kSide / 2, kSide / 2, 0} - (seen.low + seen.high) * (scale / 2);
    Tile tile;
    for (Triangle& triangle : triangles) {
        for (Vertex& v : triangle) v.position = v.position * scale + offset;
        Rasterise(triangle, tile);
    }
    return tile;
}

Tile DrawImage(const std::filesystem::path& path) {
    int width = 0, height = 0;
    std::uint8_t* pixels = stbi_load(path.c_str(), &width, &height, nullptr, 4);
    if (!pixels) throw std::runtime_error("cannot read " + path.string());
    constexpr int kMargin = kSide / 16, kInner = kSide - 2 * kMargin;
    Tile tile;
    std::ranges::fill(tile.colours, kDarkWood);
    for (int y = 0; y < kInner; ++y) {
        for (int x = 0; x < kInner; ++x) {
            // Picks the nearest source pixel. The division must come before `* width`, so that the
            // row is a whole number: for a height of 128, row 447 of 448 reads row 127.
            const std::uint8_t* p = pixels + 4 * (y * height / kInner * width + x * width / kInner);
            tile.colours[(y + kMargin) * kSide + x + kMargin] =
                Mix(kDarkWood, Rgb(p[0] << 16 | p[1] << 8 | p[2]), p[3] / 255.0f);
        }
    }
    stbi_image_free(pixels);
    return tile;
}

void CopyTile(const Tile& tile, std::uint8_t* corner, int rowBytes) {
    for (int y = 0; y < kTile; ++y) {
        std::uint8_t* out = corner + y * rowBytes;
        for (int x = 0; x < kTile; ++x) {
            Colour mean;
            for (int s = 0; s < kSamples * kSamples; ++s) {
                // `s` walks the 2 by 2 block: its quotient picks the row and its remainder the
                // column.
                const int index = (y * kSamples + s / kSamples) * kSide + x * kSamples + s % kSamples;
                mean = mean + tile.colours[index] * (1.0f / (kSamples * kSamples));
            }
            // Gamma is applied after averaging, so edges blend in linear light; a mean of 0.5 is
            // stored as 186. The clamp keeps bright light from overflowing the byte.
            for (const float c : {mean.x, mean.y, mean.z}) *out++ = 255 * std::pow(std::clamp(c, 0.0f, 1.0f), 1 / 2.2f);
        }
    }
}

void WriteSheet(const char* output, float yaw, const std::vector<std::filesystem::path>& files) {
    const int count = static_cast<int>(files.size()), columns = std::min(count, kMostColumns);
    // Rounds the rows up: nine files make seven columns and (9 + 6) / 7 = 2 rows. There must be at
    // least one file, or this divides by zero; main checks that.
    const int rowBytes = columns * kTile * 3, height = (count + columns - 1) / columns * kTile;
    std::vector<std::uint8_t> sheet(rowBytes * height);
    for (int i = 0; i < count; ++i) {
        // Anything not ending in exactly ".glb" is read as an image. A file that fails throws
        // before the sheet is written.
        const Tile tile = files[i].extension() == ".glb" ? DrawMesh(files[i], yaw) : DrawImage(files[i]);
        // File 8 of a seven-column sheet lands in row 1, column 1: down 256 pixel rows, then 768
        // bytes across. Places left over in the last row stay black.
        CopyTile(tile, &sheet[i / columns * kTile * rowBytes + i % columns * kTile * 3], rowBytes);
    }
    if (!stbi_write_png(output, columns * kTile, height, 3, sheet.data(), rowBytes)) {
        throw std::runtime_error(std::string("cannot write ") + output);
    }
}

}  // namespace
}  // namespace artgen

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s SHEET.png YAW_DEGREES FILE.glb|FILE.png...\n", argv[0]);
        return 2;
    }
    try {
        // Inside the try because stof throws when the yaw is not a number, which then ends with
        // code 1 like a file that cannot be read.
        artgen::WriteSheet(argv[1], std::stof(argv[2]), {argv + 3, argv + argc});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
