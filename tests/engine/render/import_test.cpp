/*
 * Feeds small models, pictures, shaders and sounds to the readers and the content system, and
 * checks what they make of good files and how they refuse broken ones. `Triangle`, `Square` and
 * `Tile` build a model from JSON text and a binary buffer whose offsets must agree, and tests vary
 * them by swapping pieces of the text. The reader tests call the reader directly and see its
 * exceptions; the importer tests start a `Runtime` over a temporary folder, where a fault is
 * logged and the asset is simply not loaded.
 */
#include "engine/content/scene_loading.h"
#include "engine/render/assets/gltf_reader.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/assets/sprite.h"
#include "engine/render/assets/texture.h"
#include "engine/system/files.h"
#include "engine/system/worker_pool.h"
#include "support/gltf_file.h"
#include "support/scene_test.h"

namespace engine {
namespace {

using Change = std::pair<std::string_view, std::string_view>;

/// One grey triangle that faces +Z, under a node one metre along +X, after one change to its description.
Bytes Triangle(Change change = {}) {
    // The buffer holds, by byte offset, three positions at 0, indices at 36, colours at 48, joints
    // at 60, weights at 72 and one matrix at 84, 148 bytes in all. The node names no skin, so the
    // joints and weights go unused until a change adds one.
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
    // Only the first match is replaced. The empty default matches at 0 and changes nothing. Text
    // that does not occur makes `replace` throw `std::out_of_range`, which is no
    // `std::runtime_error`, so a mistyped change cannot pass for a refused file.
    json.replace(json.find(change.first), change.first.size(), change.second);
    // A chunk's length must be a multiple of 4, and JSON allows spaces at its end.
    json.resize((json.size() + 3) / 4 * 4, ' ');

    Bytes file;
    const auto length = static_cast<uint32_t>(json.size());
    // The total length is the 12 bytes of the file header, two chunk headers of 8, the text and
    // the 148 bytes of the buffer: 12 + 16 = 28.
    Put<uint32_t>(file, {0x46546c67, 2, 28 + length + 148, length, 0x4e4f534a});
    file.insert(file.end(), json.begin(), json.end());
    Put<uint32_t>(file, {148, 0x004e4942});
    Put<float>(file, {0, 0, 0, 1, 0, 0, 0, 1, 0});
    // Written as whole words, lowest byte first: each colour is 0x37 three times with full alpha,
    // and each weight gives 0xff to the first joint and nothing to the others.
    Put<uint32_t>(file, {0, 1, 2, 0xff373737, 0xff373737, 0xff373737, 0, 0, 0, 0xff, 0xff, 0xff});
    // Column by column, so the last four numbers are the matrix's translation, 3 along x.
    Put<float>(file, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0, 1});
    return file;
}

TEST(GltfReader, ConvertsToTheGamesAxesAndColours) {
    const MeshData mesh = ReadGltf(Triangle());
    // The node's translation is added and x is then negated: the corner at x = 1 becomes -(1 + 1)
    // = -2.
    EXPECT_THAT(mesh.positions, testing::ElementsAre(Vec3(-1, 0, 0), Vec3(-2, 0, 0), Vec3(-1, 1, 0)));
    const auto corner = [&](int i) { return mesh.positions[mesh.indices[i]]; };
    // Negating x alone would turn the triangle's back to the viewer, so the order of its corners
    // has to change too. The file has no normals; the one checked next is worked out from the
    // corners.
    EXPECT_EQ(Plane::FromPoints(corner(0), corner(1), corner(2)).normal, kForward);
    EXPECT_EQ(mesh.normals[0], kForward);
    // The file's colours are linear: 0x37 is 55 / 255 = 0.216, which is about 0.5 in sRGB, or 128.
    EXPECT_NEAR(mesh.colors[0].r, 128, 1);
    EXPECT_TRUE(mesh.bones.empty());
}

TEST(GltfReader, ReadsASkin) {
    const MeshData mesh = ReadGltf(Triangle({R"("mesh": 0,)", R"("mesh": 0, "skin": 0,)"}));
    ASSERT_EQ(mesh.bones.size(), 1U);
    EXPECT_EQ(mesh.bones[0].name, "Hip");
    EXPECT_EQ(TransformPoint(mesh.bones[0].inverseBindPose, kZero), Vec3(-3, 0, 0));
    // With a skin the node's translation is left out, as glTF demands, since the joints place the
    // mesh.
    EXPECT_EQ(mesh.positions[0], kZero);
    EXPECT_EQ(mesh.boneWeights.at(2), Vec4(1, 0, 0, 0));
}

TEST(GltfReader, RefusesWhatPointsOutsideTheFile) {
    // The first four ask for more data than there is, or for corners that do not exist: with two
    // positions, index 2 points at nothing, and at offset 48 the colours would be read as indices.
    // Three more name an accessor or a skin past the end of its list, one makes a node its own
    // child, which would never end if followed, and the last leaves the scene's node without a
    // mesh.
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
        // Every shorter length is tried, down to an empty file and up to one that lacks just its
        // last byte.
        EXPECT_THROW(ReadGltf(Bytes(whole.begin(), whole.begin() + i)), std::runtime_error) << i;
        Bytes changed = whole;
        // A digit becomes another digit, so the JSON stays readable and its counts, offsets and
        // indices go wrong instead. Other bytes become 0xff, which breaks the text or distorts the
        // data.
        changed[i] = std::isdigit(whole[i]) ? '9' : 0xff;
        // Either outcome will do, a mesh or a `std::runtime_error`. An exception of another type
        // escapes and fails the test.
        try {
            ReadGltf(changed).Validate();
        } catch (const std::runtime_error&) {
        }
    }
}

/// A unit square that faces +Z, drawn as `primitive` from the corners that `position` reads. The buffer holds the
/// corners, a strip's indices, a fan's, and one sparse corner: index 3, at (2, 2, 0).
Bytes Square(std::string_view primitive, std::string_view position = R"("bufferView": 0,)",
             std::string_view extra = "") {
    // `extra` stands among the top-level keys and `position` among those of the first accessor, so
    // each must end with a comma unless it is empty.
    const std::string json = std::string(R"({ "asset": { "version": "2.0" }, )") + std::string(extra) +
                             R"( "meshes": [{ "primitives": [)" + std::string(primitive) + R"(] }],
        "accessors": [{ )" + std::string(position) +
                             R"( "componentType": 5126, "count": 4, "type": "VEC3" },
            { "bufferView": 0, "byteOffset": 48, "componentType": 5121, "count": 4, "type": "SCALAR" },
            { "bufferView": 0, "byteOffset": 52, "componentType": 5121, "count": 4, "type": "SCALAR" }],
        "bufferViews": [{ "buffer": 0, "byteLength": 72 }, { "buffer": 0, "byteOffset": 56, "byteLength": 1 },
            { "buffer": 0, "byteOffset": 60, "byteLength": 12 }],
        "buffers": [{ "byteLength": 72 }] })";
    Bytes buffer;
    Put<float>(buffer, {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0});
    // The strip's order is at 48 and the fan's, which goes round the square, at 52. The sparse
    // index is the single byte at 56; three zeros then bring the sparse corner to offset 60.
    Put<uint8_t>(buffer, {0, 1, 2, 3, 0, 1, 3, 2, 3, 0, 0, 0});
    Put<float>(buffer, {2, 2, 0});
    return MakeGlb(json, buffer);
}

constexpr std::string_view kSparse =
    R"("sparse": { "count": 1, "indices": { "bufferView": 1, "componentType": 5121 }, "values": { "bufferView": 2 } },)";

TEST(GltfReader, ReadsStripsFansAndSparseAccessors) {
    struct Case {
        std::string primitive;
        std::string position;
        Vec3 lastCorner;
    };
    const std::string sparse(kSparse);
    // The last corner (1, 1, 0) comes out with x negated, and so does the sparse (2, 2, 0) that
    // replaces it. The last case has no buffer view, so its other three corners are all zero and
    // only the sparse one is set.
    const Case cases[] = {
        {R"({ "mode": 5, "indices": 1, "attributes": { "POSITION": 0 } })", R"("bufferView": 0,)", {-1, 1, 0}},
        {R"({ "mode": 5, "attributes": { "POSITION": 0 } })", R"("bufferView": 0,)", {-1, 1, 0}},
        {R"({ "mode": 6, "indices": 2, "attributes": { "POSITION": 0 } })", R"("bufferView": 0,)", {-1, 1, 0}},
        {R"({ "mode": 5, "attributes": { "POSITION": 0 } })", R"("bufferView": 0, )" + sparse, {-2, 2, 0}},
        {R"({ "mode": 5, "attributes": { "POSITION": 0 } })", sparse, {-2, 2, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.primitive + test.position);
        const MeshData mesh = ReadGltf(Square(test.primitive, test.position));
        // Four corners of a strip or fan make two triangles, written out as six indices.
        ASSERT_EQ(mesh.indices.size(), 6U);
        ASSERT_EQ(mesh.positions.size(), 4U);
        EXPECT_EQ(mesh.positions[3], test.lastCorner);
        float area = 0;
        // Every second triangle of a strip runs the other way round, so both must be checked for
        // the side they face.
        for (size_t i = 0; i < 6; i += 3) {
            const Vec3 a = mesh.positions[mesh.indices[i]];
            const Vec3 b = mesh.positions[mesh.indices[i + 1]];
            const Vec3 c = mesh.positions[mesh.indices[i + 2]];
            const float size = Length(glm::cross(b - a, c - a)) / 2;
            area += size;
            // A triangle without area has no normal to compare; in the case without a buffer view
            // both are like that.
            if (size > 0) EXPECT_EQ(Plane::FromPoints(a, b, c).normal, kForward) << i;
        }
        // Moving the last corner to (2, 2) stretches the shape, to an area of 2 where the other
        // corners remain, so only the plain square is held to 1.
        if (test.lastCorner == Vec3(-1, 1, 0)) EXPECT_FLOAT_EQ(area, 1);
    }
}

TEST(GltfReader, NamesWhatItCannotRead) {
    const std::string strip = R"({ "mode": 5, "attributes": { "POSITION": 0 } })";
    struct Case {
        Bytes file;
        std::string reason;
    };
    // The third case gives the sparse indices a float type. The fourth asks for two of them from a
    // view that is one byte long.
    const Case cases[] = {
        {Square(strip, R"("bufferView": 0,)",
                R"("extensionsRequired": ["KHR_draco_mesh_compression", "EXT_meshopt_compression"],)"),
         "it needs the glTF extensions KHR_draco_mesh_compression, EXT_meshopt_compression"},
        {Square(R"({ "mode": 1, "attributes": { "POSITION": 0 } })"), "only triangles are read"},
        {Square(strip, R"("sparse": { "count": 1, "indices": { "bufferView": 1, "componentType": 5126 },
                             "values": { "bufferView": 2 } },)"),
         "not unsigned integers"},
        {Square(strip,
                R"("bufferView": 0, "sparse": { "count": 2, "indices": { "bufferView": 1, "componentType": 5121 },
                             "values": { "bufferView": 2 } },)"),
         "run past their buffer view"},
    };
    for (const Case& test : cases) {
        try {
            ReadGltf(test.file);
            // Without this, a file that is read after all would pass unnoticed.
            ADD_FAILURE() << test.reason;
        } catch (const std::runtime_error& fault) {
            EXPECT_THAT(fault.what(), testing::HasSubstr(test.reason));
        }
    }
    // Requiring an extension is no fault in itself: this one is accepted.
    EXPECT_NO_THROW(
        ReadGltf(Square(strip, R"("bufferView": 0,)", R"("extensionsRequired": ["KHR_mesh_quantization"],)")));

    const TemporaryFolder folder;
    const std::string apart =
        R"({ "asset": { "version": "2.0" }, "buffers": [{ "uri": "square.bin", "byteLength": 36 }],
        "bufferViews": [{ "buffer": 0, "byteLength": 36 }],
        "accessors": [{ "bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3" }],
        "meshes": [{ "primitives": [{ "attributes": { "POSITION": 0 } }] }] })";
    // These bytes are bare JSON instead of a binary file, and their buffer is looked for in the
    // folder passed along.
    EXPECT_THAT([&] { ReadGltf(Bytes(apart.begin(), apart.end()), folder.Path()); },
                testing::ThrowsMessage<std::runtime_error>("the file square.bin is missing"));
    Bytes corners;
    Put<float>(corners, {0, 0, 0, 1, 0, 0, 0, 1, 0});
    // `WriteFile` gives back something true when it fails, so false means that the file is there.
    ASSERT_FALSE(WriteFile(folder / "square.bin", std::string(corners.begin(), corners.end())));
    // The primitive has no indices, so its three corners are used in turn.
    EXPECT_EQ(ReadGltf(Bytes(apart.begin(), apart.end()), folder.Path()).indices.size(), 3U);
}

/// A square with a material of its own, and a triangle with none, after one change to the description.
Bytes Tile(Change change = {}) {
    // Two pixels that differ in colour and alpha, so that a swapped order or a lost alpha would
    // show.
    const Bytes png = EncodePng({2, 1}, {{255, 0, 0, 255}, {0, 255, 0, 100}});
    std::string json = R"({ "asset": { "version": "2.0" },
        "meshes": [{ "primitives": [{ "mode": 5, "material": 0, "attributes": { "POSITION": 0, "TEXCOORD_1": 1 } },
            { "attributes": { "POSITION": 0 } }] }],
        "materials": [{ "name": "Tile", "pbrMetallicRoughness": { "baseColorFactor": [0.2140, 0.2140, 0.2140, 0.5],
            "baseColorTexture": { "index": 0, "texCoord": 1 } }, "alphaMode": "MASK", "alphaCutoff": 0.25,
            "doubleSided": true }],
        "textures": [{ "source": 0, "sampler": 0 }],
        "samplers": [{ "magFilter": 9728, "minFilter": 9986, "wrapS": 33071, "wrapT": 33648 }],
        "images": [{ "bufferView": 2, "mimeType": "image/png" }],
        "accessors": [{ "bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3" },
            { "bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC2" }],
        "bufferViews": [{ "buffer": 0, "byteLength": 36 }, { "buffer": 0, "byteOffset": 36, "byteLength": 24 },
            { "buffer": 0, "byteOffset": 60, "byteLength": PNG }],
        "buffers": [{ "byteLength": LENGTH }] })";
    // The picture's size is known only once it is encoded. The whole buffer is longer by 60: 36
    // bytes of corners and 24 of texture coordinates.
    json.replace(json.find("PNG"), 3, std::to_string(png.size()));
    json.replace(json.find("LENGTH"), 6, std::to_string(60 + png.size()));
    // Made after the sizes are filled in, so a change may replace text that holds them.
    if (!change.first.empty()) json.replace(json.find(change.first), change.first.size(), change.second);
    Bytes buffer;
    // Nine numbers for the corners, then three pairs of coordinates. The last pair is (0, 2); with
    // v turned upwards it becomes (0, 1 - 2) = (0, -1).
    Put<float>(buffer, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 2});
    buffer.insert(buffer.end(), png.begin(), png.end());
    return MakeGlb(json, buffer);
}

TEST(GltfReader, ReadsTheLookOfEachPrimitive) {
    const GltfModel model = ReadGltfModel(Tile());
    // The second primitive names no material, which is recorded as -1.
    EXPECT_THAT(model.look.subMeshMaterials, testing::ElementsAre(0, -1));
    ASSERT_EQ(model.look.materials.size(), 1U);
    const ModelMaterial& tile = model.look.materials[0];
    EXPECT_EQ(tile.name, "Tile");
    // The factor is linear and 0.214 is about 0.5 in sRGB. Alpha is not a colour and stays as it
    // is.
    EXPECT_NEAR(tile.baseColor.r, 0.5f, 1e-3f);
    EXPECT_EQ(tile.baseColor.a, 0.5f);
    EXPECT_EQ(tile.alphaCutoff, 0.25f);
    EXPECT_TRUE(tile.doubleSided);
    ASSERT_EQ(tile.texture, 0);
    const ModelTexture& texture = model.look.textures[0];
    EXPECT_EQ(texture.picture.At(1, 0), glm::u8vec4(0, 255, 0, 100));
    // The second set of coordinates, with v upwards.
    EXPECT_EQ(model.mesh.uvs[2], Vec2(0, -1));

    struct Case {
        Change change;
        TextureOptions options;
    };
    using enum TextureWrap;
    // The file's own sampler takes the nearest pixel but blends between mipmaps. Without a sampler
    // the texture repeats both ways. A `minFilter` that uses no mipmaps turns them off, and
    // leaving it out keeps them.
    const Case samplers[] = {
        {{},
         {.mipmaps = true,
          .smooth = false,
          .smoothReduced = false,
          .blendMipmaps = true,
          .wrapU = Clamp,
          .wrapV = Mirror}},
        {{R"("source": 0, "sampler": 0)", R"("source": 0)"}, {.mipmaps = true, .wrapU = Repeat, .wrapV = Repeat}},
        {{R"("minFilter": 9986, )", R"("minFilter": 9729, )"}, {.smooth = false, .wrapU = Clamp, .wrapV = Mirror}},
        {{R"("minFilter": 9986, )", ""}, {.mipmaps = true, .smooth = false, .wrapU = Clamp, .wrapV = Mirror}},
    };
    for (const Case& test : samplers)
        EXPECT_EQ(ReadGltfModel(Tile(test.change)).look.textures.at(0).options, test.options) << test.change.second;

    EXPECT_EQ(ReadGltfModel(Tile({R"("alphaMode": "MASK")", R"("alphaMode": "BLEND")"})).look.materials[0].blend,
              BlendMode::Alpha);
    const TemporaryFolder folder;
    // Makes the picture a separate file, looked for from the folder "content" inside the temporary
    // one.
    const auto readWith = [&](std::string_view uri) {
        ReadGltfModel(Tile({R"("bufferView": 2, "mimeType": "image/png")", uri}), folder / "content");
    };
    EXPECT_THAT([&] { readWith(R"("uri": "tile.png")"); },
                testing::ThrowsMessage<std::runtime_error>("the file tile.png is missing"));
    // The file lies beside "content" and not in it. It exists, so the refusal that follows is
    // about its place; a missing file has another message.
    ASSERT_FALSE(WriteFile(folder / "tile.png", "a picture"));
    std::filesystem::create_directory(folder / "content");
    EXPECT_THAT([&] { readWith(R"("uri": "../tile.png")"); },
                testing::ThrowsMessage<std::runtime_error>(
                    "the file ../tile.png cannot be read: it lies outside the content folders"));
}

TEST(Importers, ACorruptFileIsNamedAndTheGameGoesOn) {
    const TemporaryFolder folder;
    // One pixel wide and two high, at four bytes a pixel.
    const Picture picture{{1, 2}, {1, 2, 3, 4, 5, 6, 7, 8}};
    ASSERT_TRUE(WritePng(picture, folder.Path() / "sound.png"));
    // The folder does not exist, which `WritePng` reports by returning false. Its true means
    // success, the reverse of `WriteFile`.
    EXPECT_FALSE(WritePng(picture, folder.Path() / "absent/sound.png"));
    // The files are broken in different ways: a picture cut after 40 bytes, a model with nothing
    // usable in it, a shader that includes itself and a sound that stops where its format should
    // begin. The length of 16 is given because the text holds zero bytes, at the first of which it
    // would otherwise end.
    ASSERT_FALSE(WriteFile(folder.Path() / "torn.png", ReadFile(folder.Path() / "sound.png")->substr(0, 40)));
    ASSERT_FALSE(WriteFile(folder.Path() / "junk.glb", "glTF and then nothing of the kind"));
    ASSERT_FALSE(WriteFile(folder.Path() / "loop.glsl", "#include \"loop.glsl\""));
    ASSERT_FALSE(WriteFile(folder.Path() / "cut.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16)));
    const Runtime runtime({.contentFolders = {folder.Path()}, .dataFolder = folder.Path()});

    const ExpectedErrors errors{"torn.png", "junk.glb", "loop.glsl", "cut.wav"};
    for (const char* path : {"torn", "junk", "loop", "cut"}) EXPECT_FALSE(Content::Load<Asset>(path));
    // The whole picture is loaded after the four failures, to show that they left the content
    // system working.
    EXPECT_THAT(Content::Load<Sprite>("sound")->GetTexture()->Pixels(), testing::ElementsAreArray(picture.bytes));
}

TEST(Importers, AModelReadsItsBuffersFromTheContentFoldersOnly) {
    const TemporaryFolder folder;
    const Bytes glb = Triangle();
    // The buffer is the last 148 bytes of the binary file.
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
    // What counts is where the path ends. The climbing one leaves the content folder and comes
    // back, so it is allowed; the escaping one leads to a file that exists but lies outside. The
    // encoded one is the same path with its dots written as %2E, and must fare no better.
    for (const auto& [name, uri] : {std::pair{"near", "../parts/triangle.bin"},
                                    {"climbing", "../../content/parts/triangle.bin"},
                                    {"escaping", "../../outside.bin"},
                                    {"encoded", "%2E%2E/%2E%2E/outside.bin"},
                                    {"absolute", "/../../outside.bin"}}) {
        ASSERT_FALSE(WriteFile(folder / fmt::format("content/models/{}.gltf", name), model(uri)));
    }
    ASSERT_FALSE(WriteFile(folder / "content/models/elsewhere.gltf", model("outside.bin")));
    const std::filesystem::path before = std::filesystem::current_path();
    // The bare name "outside.bin" now matches a file in the working directory, so the model called
    // elsewhere would load if names were looked up there.
    std::filesystem::current_path(folder.Path());
    const Runtime runtime({.contentFolders = {folder / "content"}});

    for (const char* name : {"near", "climbing"})
        EXPECT_TRUE(Content::Load<Mesh>(fmt::format("models/{}", name))) << name;
    const ExpectedErrors errors{"outside the content folders"};
    for (const char* name : {"escaping", "encoded", "absolute", "elsewhere"})
        EXPECT_FALSE(Content::Load<Mesh>(fmt::format("models/{}", name))) << name;
    for (const std::string& line : errors.Lines())
        EXPECT_THAT(line, testing::HasSubstr("outside.bin cannot be read: it lies outside the content folders"));
    // The working directory belongs to the whole process and would affect later tests. Only EXPECT
    // checks stand since it was changed, because a failed ASSERT would return before this.
    std::filesystem::current_path(before);
}

TEST(Importers, TheContentCheckNamesAFaultyModelOnce) {
    const TemporaryFolder folder;
    ASSERT_FALSE(WriteFile(folder / "apart.gltf", R"({ "asset": { "version": "2.0" },
        "buffers": [{ "uri": "apart.bin", "byteLength": 36 }] })"));
    const Runtime runtime({.contentFolders = {folder.Path()}, .dataFolder = folder.Path()});
    const ExpectedErrors errors{"the file apart.bin is missing"};
    // The result counts the faulty files. The log must then hold one line, which begins with the
    // file's path and its extension.
    EXPECT_EQ(CheckContent(), 1);
    ASSERT_EQ(errors.Lines().size(), 1U);
    EXPECT_EQ(errors.Lines()[0], "apart.gltf: the file apart.bin is missing");
}

class MeshHolder : public Component {
    DECLARE_TYPE(MeshHolder, Component);

public:
    // Filled from the scene file, where "@" and a path name the mesh.
    Ref<Mesh> m_mesh;
};
DESCRIBE_TYPE(MeshHolder) { FIELD(m_mesh); }

TEST(Importers, AModelThatALoadingSceneNamesIsDecodedAheadToTheSameMesh) {
    const TemporaryFolder folder;
    const Bytes glb = Triangle();
    ASSERT_FALSE(WriteFile(folder / "models/triangle.glb", std::string(glb.begin(), glb.end())));
    ASSERT_FALSE(WriteFile(folder / "models/junk.glb", "glTF and then nothing of the kind"));
    // Two objects share one model, which must become one asset, and the third names a file that
    // cannot be decoded, which must not stop the load.
    ASSERT_FALSE(WriteFile(folder / "scenes/yard.json", R"({ "objects": [
        { "name": "A", "MeshHolder": { "m_mesh": "@models/triangle" } },
        { "name": "B", "MeshHolder": { "m_mesh": "@models/triangle" } },
        { "name": "C", "MeshHolder": { "m_mesh": "@models/junk" } }] })"));
    Runtime runtime({.contentFolders = {folder.Path()}, .dataFolder = folder.Path()});
    const ExpectedErrors errors{"models/junk.glb: "};

    const SceneOperation load = LoadSceneAsync("yard");
    // Waiting for the workers before each step makes the number of frames independent of the
    // machine's speed. The limit of 100 lets a load that hangs fail at the check below and not run
    // for ever.
    for (int frame = 0; frame < 100 && !load.IsDone(); ++frame) {
        Runtime::Workers().WaitUntilIdle();
        runtime.Step(1.0f / 72);
    }
    ASSERT_TRUE(load.IsDone());
    const std::span<Object* const> roots = Scene::Find("yard")->Roots();
    ASSERT_EQ(roots.size(), 3U);
    const Ref<Mesh> mesh = roots[0]->GetComponent<MeshHolder>()->m_mesh;
    ASSERT_TRUE(mesh);
    // The references are compared, not the contents: equal data in two separate meshes would fail.
    EXPECT_EQ(mesh, roots[1]->GetComponent<MeshHolder>()->m_mesh);
    EXPECT_EQ(mesh->Path(), "models/triangle");
    // Decoding ahead must give what reading the same bytes directly gives.
    EXPECT_EQ(mesh->Data().positions, ReadGltf(glb).positions);
    EXPECT_EQ(mesh->Data().colors, ReadGltf(glb).colors);
    EXPECT_FALSE(roots[2]->GetComponent<MeshHolder>()->m_mesh);
    // The fault is reported once, although the file is met both while decoding ahead and when the
    // object asks for it.
    EXPECT_EQ(errors.Lines().size(), 1U);
}

TEST(TextureTest, ResizingKeepsTheRowsThatFit) {
    Texture texture({2, 2}, {.format = TextureFormat::Red});
    std::ranges::copy(Bytes{1, 2, 3, 4}, texture.EditPixels().begin());
    texture.Resize({3, 3});
    // The rows become three wide, so the second one moves from index 2 to index 3, and what is new
    // is zero. Copying the bytes straight across would give 1, 2, 3, 4 in a row.
    EXPECT_THAT(texture.Pixels(), testing::ElementsAre(1, 2, 0, 3, 4, 0, 0, 0, 0));
}

}  // namespace
}  // namespace engine
