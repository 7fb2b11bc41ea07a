/*
 * Builds small glTF models in memory and checks, from drawn pixels, how their textures wrap and
 * tile and which material they wear. SquareModel assembles JSON, vertices and a PNG into one
 * binary model and passes it through the glTF reader, so the reader and the renderer are tested
 * together. Show then puts the mesh on a new object, and after a Draw the pixels are read from the
 * picture. Each test keeps the returned mesh for as long as it draws it.
 */
#include <cstdlib>

#include "engine/render/assets/gltf_reader.h"
#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/system/files.h"
#include "support/gltf_file.h"
#include "support/picture_test.h"

namespace engine {
namespace {

/// A model of one square, a metre across, that faces -Z: its texture coordinates run from 0 to `tiles`, rightwards as
/// the camera sees it and downwards. `material` is the description of its one material.
std::unique_ptr<Mesh> SquareModel(std::string_view material, const Bytes& png, float tiles = 1) {
    // The words in capitals are filled in below. The first match is replaced each time, so the
    // material's text must not contain SAMPLER, PNG or LENGTH itself.
    std::string json = R"({ "asset": { "version": "2.0" },
        "meshes": [{ "primitives": [{ "mode": 5, "material": 0, "attributes": { "POSITION": 0, "TEXCOORD_0": 1 } }] }],
        "materials": [MATERIAL], "textures": [{ "source": 0, "sampler": 0 }], "samplers": [SAMPLER],
        "images": [{ "bufferView": 2, "mimeType": "image/png" }],
        "accessors": [{ "bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3" },
            { "bufferView": 1, "componentType": 5126, "count": 4, "type": "VEC2" }],
        "bufferViews": [{ "buffer": 0, "byteLength": 48 }, { "buffer": 0, "byteOffset": 48, "byteLength": 32 },
            { "buffer": 0, "byteOffset": 80, "byteLength": PNG }],
        "buffers": [{ "byteLength": LENGTH }] })";
    // The material may be followed by " | " and a sampler. Without the separator the whole text is
    // the material and the sampler is an empty object.
    const size_t samplerAt = material.find(" | ");
    json.replace(json.find("MATERIAL"), 8, material.substr(0, samplerAt));
    json.replace(json.find("SAMPLER"), 7, samplerAt == material.npos ? "{}" : material.substr(samplerAt + 3));
    json.replace(json.find("PNG"), 3, std::to_string(png.size()));
    // Four positions of three floats take 48 bytes and four texture coordinates of two floats take
    // 32, so the PNG starts at byte 80. The buffer must be filled in that same order.
    json.replace(json.find("LENGTH"), 6, std::to_string(80 + png.size()));
    Bytes buffer;
    // glTF's +X is the game's -X.
    Put<float>(buffer, {-0.5f, -0.5f, 0, -0.5f, 0.5f, 0, 0.5f, -0.5f, 0, 0.5f, 0.5f, 0});
    // One pair for each position above. The first two vertices are on the camera's right, since X
    // is flipped, so they take the largest horizontal coordinate; the upper vertices take 0
    // vertically.
    Put<float>(buffer, {tiles, tiles, tiles, 0, 0, tiles, 0, 0});
    buffer.insert(buffer.end(), png.begin(), png.end());
    GltfModel model = ReadGltfModel(MakeGlb(json, buffer));
    return std::make_unique<Mesh>(std::move(model.mesh), std::move(model.look));
}

class ModelLookTest : public PictureTest {
public:
    // `fields` is pasted into the renderer's description as it stands. The mesh is only referred
    // to, so the caller goes on owning it.
    MeshRenderer& Show(Mesh& mesh, Vec3 position = {0, 0, 1}, std::string_view fields = "") {
        auto& renderer = Spawn<MeshRenderer>(fmt::format(R"({{ "position": [{}, {}, {}], "MeshRenderer": {{ {} }} }})",
                                                         position.x, position.y, position.z, fields));
        renderer.SetMesh(mesh);
        return renderer;
    }

    /// Which of red and green plainly leads, or "mixed".
    std::string HueAt(float x, float y) const {
        // A lead means more than twice the other plus 20: red 60 over green 10 is "red", but over
        // green 25 it is "mixed". Blue is ignored, so a pure blue pixel reads as "dark".
        const glm::u8vec4 pixel = PixelAt(x, y);
        if (pixel.r > 2 * pixel.g + 20) return "red";
        if (pixel.g > 2 * pixel.r + 20) return "green";
        return pixel.r + pixel.g < 20 ? "dark" : "mixed";
    }
};

TEST_F(ModelLookTest, TexturesWrapAsTheirSamplersSay) {
    const Bytes redThenGreen = EncodePng({2, 1}, {{255, 0, 0, 255}, {0, 255, 0, 255}});
    struct Case {
        std::string_view wrap;
        std::array<std::string_view, 4> quarters;
    };
    // Coordinates run from 0 to 2, so the quarters' centres are at 0.25, 0.75, 1.25 and 1.75. The
    // last two read the texture at 0.25 and 0.75 when it repeats, at its green edge when clamped,
    // and at 0.75 and 0.25 when mirrored.
    const Case cases[] = {
        {"10497", {"red", "green", "red", "green"}},
        {"33071", {"red", "green", "green", "green"}},
        {"33648", {"red", "green", "green", "red"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.wrap);
        const auto mesh =
            SquareModel(fmt::format(R"({{ "pbrMetallicRoughness": {{ "baseColorTexture": {{ "index": 0 }} }} }}
            | {{ "magFilter": 9728, "minFilter": 9728, "wrapS": {} }})",
                                    test.wrap),
                        redThenGreen, 2);
        Object& square = Show(*mesh).Owner();
        Draw();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(HueAt(-0.375f + 0.25f * i, 0), test.quarters[i]) << i;
        // The mesh ends with this pass of the loop and the next case puts its square in the same
        // place, so this one has to go first.
        Destroy(square);
        Step();
    }
}

TEST_F(ModelLookTest, AModelWearsItsOwnMaterialWhereItsRendererNamesNone) {
    // An alpha of 100 is about 0.39, below the cutoff of 0.5 that glTF assumes when a masked
    // material gives none.
    const Bytes redThenClear = EncodePng({2, 1}, {{255, 0, 0, 255}, {0, 255, 0, 100}});
    const auto mesh = SquareModel(R"({ "name": "Leaf", "pbrMetallicRoughness": { "baseColorTexture": { "index": 0 } },
        "alphaMode": "MASK", "doubleSided": true } | { "magFilter": 9728, "minFilter": 9728 })",
                                  redThenClear);
    MeshRenderer& own = Show(*mesh, {-0.5f, 0, 1});
    MeshRenderer& named = Show(*mesh, {0.5f, 0, 1},
                               R"("m_material": { "type": "Material", "m_shader": "@shaders/unlit",
                                   "m_properties": { "_Color": "#0000ff" } })");
    Draw();
    EXPECT_EQ(own.MaterialOf(0).Name(), "Leaf");
    EXPECT_EQ(own.MaterialOf(0).State().cull, CullMode::Off);
    EXPECT_EQ(HueAt(-0.75f, 0), "red");
    EXPECT_EQ(HueAt(-0.25f, 0), "dark");  // Too clear for the mask.
    EXPECT_EQ(ColorAt(0.5f, 0), "blue");

    // Turned round, the double-sided square still shows, and the named material culls its back.
    own.Owner().SetRotation(AngleAxis(180, kUp));
    named.Owner().SetRotation(AngleAxis(180, kUp));
    Draw();
    // The turn swaps the square's halves, so the red one, seen before at -0.75, is now at -0.25.
    EXPECT_EQ(HueAt(-0.25f, 0), "red");
    EXPECT_EQ(ColorAt(0.5f, 0), "black");

    // Still turned round, the square now vanishes too: a material set on the renderer wins over
    // the model's own, culling included.
    own.SetMaterial(named.SharedMaterial());
    Draw();
    EXPECT_EQ(ColorAt(-0.5f, 0), "black");
}

/// A floor of bricks, tiled six times each way, in the sun. Set ORVEX_TEST_PICTURES to a folder to keep the picture.
TEST_F(ModelLookTest, ATiledFloorRepeatsItsBricks) {
    // A larger display replaces the fixture's, as the scan below reads rows down to y = 150.
    display.reset();
    display = Display::Open({.size = {320, 240}, .offScreen = true});
    ASSERT_TRUE(display);
    Spawn(
        R"({ "Environment": { "m_sky": "@materials/sky", "m_atmosphere": { "m_sunHeight": 50, "m_sunHeading": 200 } } })");
    // Two rows of bricks, the second offset by half a brick, in mortar.
    const glm::u8vec4 brick{176, 84, 52, 255};
    const glm::u8vec4 dark{150, 70, 45, 255};
    const glm::u8vec4 mortar{215, 205, 185, 255};
    std::vector<glm::u8vec4> pixels;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Bricks are 16 pixels wide, so a shift of 8 is half a brick; the remainder by 32
            // keeps the pattern seamless where the texture repeats.
            const int shifted = y < 16 ? x : (x + 8) % 32;
            const bool isMortar = y % 16 < 2 || shifted % 16 < 2;
            // The two brick colours alternate along a row and swap in the next. At x = 10, y = 20,
            // shifted is 18: past the mortar, second brick, second row, so `brick`.
            pixels.push_back(isMortar ? mortar : (shifted < 16) == (y < 16) ? brick : dark);
        }
    }
    Picture bricks{{32, 32}, {}};
    for (const glm::u8vec4& pixel : pixels)
        bricks.bytes.insert(bricks.bytes.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
    const TemporaryFolder folder;
    ASSERT_TRUE(WritePng(bricks, folder / "bricks.png"));
    const std::string png = ReadFile(folder / "bricks.png").value();
    const auto mesh = SquareModel(R"({ "pbrMetallicRoughness": { "baseColorTexture": { "index": 0 } } })",
                                  Bytes(png.begin(), png.end()), 6);

    camera->Owner().SetPose({0, 1.6f, -1.5f}, AngleAxis(40, kRight));
    Object& floor = Show(*mesh, {0, 0, 2}).Owner();
    floor.SetRotation(AngleAxis(90, kRight));
    // Six metres across with six repeats makes each repeat a metre wide, so a full row has twelve
    // bricks. The turn above lays the square flat with its face up.
    floor.SetLocalScale(Vec3(6));
    Draw();
    if (const char* keep = std::getenv("ORVEX_TEST_PICTURES"))
        WritePng(picture, std::filesystem::path(keep) / "tiled_floor.png");

    // Along the rows of the floor, the joints between bricks come again and again; a clamped texture would show one.
    int rowsOfBricks = 0;
    // Fifteen picture rows are sampled and ten must show eight joints or more, which leaves room
    // for rows that run along the mortar.
    for (int y = 10; y < 160; y += 10) {
        int joints = 0;
        bool inMortar = false;
        for (int x = 0; x < picture.size.x; ++x) {
            const glm::u8vec4 seen = picture.At(x, y);
            // Green over red is about 0.95 in the mortar and under 0.5 in both bricks. A ratio,
            // unlike brightness, holds in stronger or weaker light.
            const bool isMortar = seen.g > 0.8f * seen.r;
            // Counts only the step into mortar, so a joint several pixels wide counts once.
            joints += isMortar && !inMortar;
            inMortar = isMortar;
        }
        rowsOfBricks += joints >= 8;
    }
    EXPECT_GE(rowsOfBricks, 10);
}

}  // namespace
}  // namespace engine
