#include "engine/render/assets/gltf_reader.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/assets/sprite.h"
#include "engine/render/assets/texture.h"
#include "engine/system/files.h"
#include "support/scene_test.h"

namespace engine {
namespace {

using Bytes = std::vector<uint8_t>;
using Change = std::pair<std::string_view, std::string_view>;

template <class T>
void Put(Bytes& bytes, std::initializer_list<T> values) {
    const auto* first = reinterpret_cast<const uint8_t*>(values.begin());
    bytes.insert(bytes.end(), first, first + values.size() * sizeof(T));
}

/// One grey triangle that faces +Z, under a node one metre along +X, after one change to its description.
Bytes Triangle(Change change = {}) {
    std::string json = R"({ "asset": { "version": "2.0" }, "scenes": [{ "nodes": [0] }],
        "nodes": [{ "mesh": 0, "translation": [1, 0, 0], "children": [1] }, { "name": "Hip" }],
        "skins": [{ "joints": [1], "inverseBindMatrices": 5 }],
        "meshes": [{ "primitives": [{ "indices": 1,
            "attributes": { "POSITION": 0, "COLOR_0": 2, "JOINTS_0": 3, "WEIGHTS_0": 4 } }] }],
        "accessors": [{ "bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3" },
            { "bufferView": 0, "byteOffset": 36, "componentType": 5125, "count": 3, "type": "SCALAR" },
            { "bufferView": 0, "byteOffset": 48, "componentType": 5121, "normalized": true, "count": 3, "type": "VEC4" },
            { "bufferView": 0, "byteOffset": 60, "componentType": 5121, "count": 3, "type": "VEC4" },
            { "bufferView": 0, "byteOffset": 72, "componentType": 5121, "normalized": true, "count": 3, "type": "VEC4" },
            { "bufferView": 0, "byteOffset": 84, "componentType": 5126, "count": 1, "type": "MAT4" }],
        "bufferViews": [{ "buffer": 0, "byteLength": 148 }], "buffers": [{ "byteLength": 148 }] })";
    json.replace(json.find(change.first), change.first.size(), change.second);
    json.resize((json.size() + 3) / 4 * 4, ' ');

    Bytes file;
    const auto length = static_cast<uint32_t>(json.size());
    Put<uint32_t>(file, {0x46546c67, 2, 28 + length + 148, length, 0x4e4f534a});
    file.insert(file.end(), json.begin(), json.end());
    Put<uint32_t>(file, {148, 0x004e4942});
    Put<float>(file, {0, 0, 0, 1, 0, 0, 0, 1, 0});
    Put<uint32_t>(file, {0, 1, 2, 0xff373737, 0xff373737, 0xff373737, 0, 0, 0, 0xff, 0xff, 0xff});
    Put<float>(file, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0, 1});
    return file;
}

TEST(GltfReader, ConvertsToTheGamesAxesAndColours) {
    const MeshData mesh = ReadGltf(Triangle());
    EXPECT_THAT(mesh.positions, testing::ElementsAre(Vec3(-1, 0, 0), Vec3(-2, 0, 0), Vec3(-1, 1, 0)));
    const auto corner = [&](int i) { return mesh.positions[mesh.indices[i]]; };
    EXPECT_EQ(Plane::FromPoints(corner(0), corner(1), corner(2)).normal, kForward);
    EXPECT_EQ(mesh.normals[0], kForward);
    EXPECT_NEAR(mesh.colors[0].r, 128, 1);
    EXPECT_TRUE(mesh.bones.empty());
}

TEST(GltfReader, ReadsASkin) {
    const MeshData mesh = ReadGltf(Triangle({R"("mesh": 0,)", R"("mesh": 0, "skin": 0,)"}));
    ASSERT_EQ(mesh.bones.size(), 1U);
    EXPECT_EQ(mesh.bones[0].name, "Hip");
    EXPECT_EQ(TransformPoint(mesh.bones[0].inverseBindPose, kZero), Vec3(-3, 0, 0));
    EXPECT_EQ(mesh.positions[0], kZero);
    EXPECT_EQ(mesh.boneWeights.at(2), Vec4(1, 0, 0, 0));
}

TEST(GltfReader, RefusesWhatPointsOutsideTheFile) {
    const Change faults[] = {{R"("count": 3, "type": "VEC3")", R"("count": 3000, "type": "VEC3")"},
                             {R"("count": 3, "type": "VEC3")", R"("count": 2, "type": "VEC3")"},
                             {R"("byteOffset": 36)", R"("byteOffset": 48)"},
                             {R"("buffer": 0, "byteLength": 148)", R"("buffer": 0, "byteLength": 4000)"},
                             {R"("POSITION": 0)", R"("POSITION": 60)"},
                             {R"("indices": 1)", R"("indices": 60)"},
                             {R"("children": [1])", R"("children": [0])"},
                             {R"("mesh": 0,)", R"("mesh": 0, "skin": 4,)"},
                             {R"("mesh": 0,)", ""}};
    for (const Change& fault : faults) EXPECT_THROW(ReadGltf(Triangle(fault)), std::runtime_error) << fault.second;
}

TEST(GltfReader, SurvivesAnyCutAndAnyChangedByte) {
    const Bytes whole = Triangle({R"("mesh": 0,)", R"("mesh": 0, "skin": 0,)"});
    for (size_t i = 0; i < whole.size(); ++i) {
        EXPECT_THROW(ReadGltf(Bytes(whole.begin(), whole.begin() + i)), std::runtime_error) << i;
        Bytes changed = whole;
        changed[i] = std::isdigit(whole[i]) ? '9' : 0xff;
        try {
            ReadGltf(changed).Validate();
        } catch (const std::runtime_error&) {
        }
    }
}

TEST(Importers, ACorruptFileIsNamedAndTheGameGoesOn) {
    const TemporaryFolder folder;
    const Picture picture{{1, 2}, {1, 2, 3, 4, 5, 6, 7, 8}};
    ASSERT_TRUE(WritePng(picture, folder.Path() / "sound.png"));
    EXPECT_FALSE(WritePng(picture, folder.Path() / "absent/sound.png"));
    ASSERT_FALSE(WriteFile(folder.Path() / "torn.png", ReadFile(folder.Path() / "sound.png")->substr(0, 40)));
    ASSERT_FALSE(WriteFile(folder.Path() / "junk.glb", "glTF and then nothing of the kind"));
    ASSERT_FALSE(WriteFile(folder.Path() / "loop.glsl", "#include \"loop.glsl\""));
    ASSERT_FALSE(WriteFile(folder.Path() / "cut.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16)));
    const Runtime runtime({.contentFolders = {folder.Path()}, .dataFolder = folder.Path()});

    const ExpectedErrors errors{"torn.png", "junk.glb", "loop.glsl", "cut.wav"};
    for (const char* path : {"torn", "junk", "loop", "cut"}) EXPECT_FALSE(Content::Load<Asset>(path));
    EXPECT_THAT(Content::Load<Sprite>("sound")->GetTexture()->Pixels(), testing::ElementsAreArray(picture.bytes));
}

TEST(Importers, AModelReadsItsBuffersFromTheContentFoldersOnly) {
    const TemporaryFolder folder;
    const Bytes glb = Triangle();
    const std::string buffer(glb.end() - 148, glb.end());
    ASSERT_FALSE(WriteFile(folder / "outside.bin", buffer));
    ASSERT_FALSE(WriteFile(folder / "content/parts/triangle.bin", buffer));
    const auto model = [](std::string_view uri) {
        return fmt::format(R"({{ "asset": {{ "version": "2.0" }}, "meshes": [{{ "primitives": [{{ "indices": 1,
            "attributes": {{ "POSITION": 0 }} }}] }}], "nodes": [{{ "mesh": 0 }}], "scenes": [{{ "nodes": [0] }}],
            "accessors": [{{ "bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3" }},
                {{ "bufferView": 0, "byteOffset": 36, "componentType": 5125, "count": 3, "type": "SCALAR" }}],
            "bufferViews": [{{ "buffer": 0, "byteLength": 148 }}], "buffers": [{{ "byteLength": 148, "uri": "{}" }}] }})",
                           uri);
    };
    for (const auto& [name, uri] : {std::pair{"near", "../parts/triangle.bin"},
                                    {"climbing", "../../content/parts/triangle.bin"},
                                    {"escaping", "../../outside.bin"},
                                    {"encoded", "%2E%2E/%2E%2E/outside.bin"},
                                    {"absolute", "/../../outside.bin"}}) {
        ASSERT_FALSE(WriteFile(folder / fmt::format("content/models/{}.gltf", name), model(uri)));
    }
    ASSERT_FALSE(WriteFile(folder / "content/models/elsewhere.gltf", model("outside.bin")));
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    const Runtime runtime({.contentFolders = {folder / "content"}});

    for (const char* name : {"near", "climbing"})
        EXPECT_TRUE(Content::Load<Mesh>(fmt::format("models/{}", name))) << name;
    const ExpectedErrors errors{"outside the content folders"};
    for (const char* name : {"escaping", "encoded", "absolute", "elsewhere"})
        EXPECT_FALSE(Content::Load<Mesh>(fmt::format("models/{}", name))) << name;
    std::filesystem::current_path(before);
}

TEST(TextureTest, ResizingKeepsTheRowsThatFit) {
    Texture texture({2, 2}, {.format = TextureFormat::Red});
    std::ranges::copy(Bytes{1, 2, 3, 4}, texture.EditPixels().begin());
    texture.Resize({3, 3});
    EXPECT_THAT(texture.Pixels(), testing::ElementsAre(1, 2, 0, 3, 4, 0, 0, 0, 0));
}

}  // namespace
}  // namespace engine
