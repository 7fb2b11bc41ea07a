/*
 * Renders small scenes off JSON text and judges them by the colours read back, the draw statistics
 * or the number of compiled programs. ColorAt and PixelAt take picture coordinates with the centre
 * at 0 and the edges at -1 and 1; at distance 1 in front of the camera they equal world x and y,
 * and at distance z they are x/z and y/z. Draw fills the picture that these read, so each change
 * to a scene needs a new Draw before its expectations. One test also drives MergedScenery
 * directly, to see its batches between updates.
 */
#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/assets/primitives.h"
#include "engine/render/assets/shader.h"
#include "engine/render/assets/sprite.h"
#include "engine/render/assets/texture.h"
#include "engine/render/components/skinned_mesh_renderer.h"
#include "engine/render/components/sprite_renderer.h"
#include "engine/render/draw_list.h"
#include "engine/render/pipeline/merged_scenery.h"
#include "support/picture_test.h"

namespace engine {
namespace {

class ShadingTest : public PictureTest {
public:
    // The pose is raw JSON members put in front of "MeshRenderer", so it must not be empty or end
    // in a comma. No material is named, which leaves the renderer with its default one.
    Object& Lit(std::string_view shape, std::string_view pose, bool isStatic = false) {
        // Doubled braces are literal ones to fmt, and a bool is formatted as true or false, which
        // is valid JSON as it stands.
        return Spawn(fmt::format(R"({{ {}, "MeshRenderer": {{ "m_mesh": "@meshes/basic#{}", "m_static": {} }} }})",
                                 pose, shape, isStatic));
    }
};

TEST_F(ShadingTest, SharedAndOwnMaterialsAndPropertyBlocks) {
    Renderer& shared = *Square({-0.6F, 0, 1}, 0.4F, "#ffffff").GetComponent<Renderer>();
    Renderer& own = Instantiate(shared, {0, 0, 1}, {});
    Renderer& overridden = Instantiate(shared, {0.6F, 0, 1}, {});
    Instantiate(shared, {0, 0.6F, 1}, {});
    // The shared colour is set last on purpose. If this renderer still used the shared material,
    // its green would be overwritten by the red, and the property block's blue likewise has to win
    // over a later change of the material.
    own.OwnMaterial().SetMainColor({0, 1, 0});
    overridden.Properties().SetColor("_Color", {0, 0, 1});
    shared.SharedMaterial().SetMainColor({1, 0, 0});
    Draw();
    EXPECT_EQ(ColorAt(-0.6F, 0), "red");
    EXPECT_EQ(ColorAt(0, 0.6F), "red");
    EXPECT_EQ(ColorAt(0, 0), "green");
    EXPECT_EQ(ColorAt(0.6F, 0), "blue");
}

TEST_F(ShadingTest, KeywordsAndTheFlash) {
    // The material is changed in place below, so the renderer takes one of its own and leaves the
    // shared one as it was.
    Material& material = Lit("quad", R"("position": [0, 0, 1])").GetComponent<Renderer>()->OwnMaterial();
    material.SetMainColor(kBlack);
    // An emission colour alone changes nothing; the shader reads it once the keyword is set, hence
    // black first and green after.
    material.SetColor("_EmissionColor", {0, 1, 0});
    Draw();
    EXPECT_EQ(ColorAt(0, 0), "black");
    material.SetKeyword("_EMISSION", true);
    Draw();
    EXPECT_EQ(ColorAt(0, 0), "green");
    material.SetColor("_ColorBlend", {1, 0, 0});
    // A factor of 1 replaces the whole colour, emission included. The dither values set with it
    // have no effect yet, because they wait for the global keyword.
    material.SetFloat("_ColorBlendFactor", 1);
    material.SetFloat("_DitherEnabled", 1);
    material.SetFloat("_DitherDistance", 2);
    Draw();
    EXPECT_EQ(ColorAt(0, 0), "red");
    // With the keyword on, the quad at distance 1 lies within the dither distance of 2 and is gone
    // from the picture.
    RenderSettings::Get().globalKeywords.Set("_DITHER_ON", true);
    Draw();
    EXPECT_EQ(ColorAt(0, 0), "black");
}

TEST_F(ShadingTest, EveryShaderCompilesWithEachKeywordAndWithAll) {
    RenderSettings::Get().SetQualityIndex(0);
    for (const std::filesystem::path file : Content::ListFiles("shaders")) {
        // Files in deeper folders are passed over, since a shader is looked up below by its bare
        // file name.
        if (file.parent_path() != "shaders") continue;
        Shader& shader = *Shader::Find(file.stem().string());
        ShaderVariantCollection variants;
        std::vector<std::string> all;
        variants.Add(shader, PassType::Normal, all);
        for (const ShaderName keyword : shader.Source().keywords) {
            // The span covers just the string appended here. The next append may move the vector's
            // strings, so the span is good for this call alone. Meanwhile the list grows into the
            // full set that is added after the loop: three keywords give five requests, namely
            // none, each of the three, and all together.
            variants.Add(shader, PassType::Normal, {&all.emplace_back(keyword.Text()), 1});
        }
        variants.Add(shader, PassType::Normal, all);
        variants.WarmUp();
    }
    EXPECT_GT(display->GetGraphics().ProgramCount(), 50);
}

TEST_F(ShadingTest, AWarmedVariantIsNotCompiledAgain) {
    ShaderVariantCollection variants;
    // These two variants are exactly what drawing a static cube with the default material needs. A
    // count above 2 after Draw would mean that it asked for a further variant or failed to
    // recognise a warmed one.
    variants.Add(*Shader::Find("lit"), PassType::Normal, std::vector<std::string>{"_CANDITHER_ON"});
    variants.Add(*Shader::Find("lit"), PassType::ShadowCaster, {});
    variants.WarmUp();
    Lit("cube", R"("position": [0, 0, 2])", true);
    Draw();
    EXPECT_EQ(display->GetGraphics().ProgramCount(), 2);
    EXPECT_FALSE(Shader::Find("absent"));
}

TEST_F(ShadingTest, ABrokenShaderIsReportedOnceAndTheRestIsDrawn) {
    Shader broken({.text = "nonsense"});
    Material material(broken);
    // The red square is the nearer one, so green at the centre shows both that the broken material
    // draws nothing and that the frame went on past it.
    Square({0, 0, 1}, 1, "#ff0000").GetComponent<Renderer>()->SetMaterial(material);
    Square({0, 0, 2}, 1, "#00ff00");
    const ExpectedErrors errors{"does not compile"};
    // Drawn twice, because an error reported anew in each frame would give two lines.
    Draw();
    Draw();
    EXPECT_EQ(errors.Lines().size(), 1U);
    EXPECT_EQ(ColorAt(0, 0), "green");
}

TEST_F(ShadingTest, SpritesAreUprightBatchedAndFollowTheirTexture) {
    Texture texture({2, 2}, {.smooth = false});
    const auto paint = [&](int x, int y, PackedColor color) {
        // Copies the four channels starting at r. Rows are two pixels wide and a pixel takes four
        // bytes, so (1, 1) starts at byte (1 * 2 + 1) * 4 = 12.
        std::copy_n(&color.r, 4, &texture.EditPixels()[(y * 2 + x) * 4]);
    };
    // Row 1 is the upper one, so this pixel has to appear at the upper right; a picture upside
    // down would show it at the lower right.
    paint(1, 1, {255, 0, 0, 255});
    auto& sprite = Spawn<SpriteRenderer>(R"({ "position": [0, 0, 1], "SpriteRenderer": {} })");
    sprite.SetSprite(texture.AsSprite());
    // The copy stands far behind but has the same texture, so the two sprites must go into one
    // draw call.
    Instantiate(sprite, {0, 0, 50}, {});
    Draw();
    EXPECT_EQ(ColorAt(0.25F, 0.25F), "red");
    EXPECT_EQ(ColorAt(-0.25F, -0.25F), "black");
    EXPECT_EQ(Stats().drawCalls, 1);

    // The texture has been drawn once already, so green appears only if the later edit reaches the
    // graphics card too.
    paint(0, 0, {0, 255, 0, 255});
    // Mirroring moves red from the upper right to the upper left, and green from the lower left to
    // the lower right. The sprite must also survive being seen with its winding reversed.
    sprite.Owner().SetLocalScale({-1, 1, 1});
    Draw();
    EXPECT_EQ(ColorAt(-0.25F, 0.25F), "red");
    EXPECT_EQ(ColorAt(0.25F, -0.25F), "green");
}

TEST_F(ShadingTest, BonesBendAMeshAndCarryItsBounds) {
    MeshData data = MakeQuad();
    // A bone's matrix takes mesh space to that bone's space. Arm rests at x = 0.5, so its matrix
    // shifts by -0.5; Root rests at the origin and needs none.
    data.bones = {{"Root"}, {"Arm", ComposeMatrix({-0.5F, 0, 0}, {})}};
    // Four bone indices for each vertex, of which the weights below use the first alone. Two
    // vertices follow Root and two follow Arm.
    data.boneIndices = {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
    data.boneWeights.assign(4, {1, 0, 0, 0});
    Mesh mesh(data);
    auto& skin = Spawn<SkinnedMeshRenderer>(R"({ "position": [-4, 0, 1],
        "SkinnedMeshRenderer": { "m_material": "@materials/unlit" },
        "children": [{ "name": "Root", "children": [{ "name": "Arm", "position": [0.5, 0, 0] }] }] })");
    skin.SetMesh(mesh);
    Draw();
    // At x = -4 and distance 1 the mesh spans -4.5 to -3.5, outside the view of -1 to 1.
    EXPECT_EQ(Stats().drawCalls, 0);
    // The Arm vertices go from mesh x = 0.5 to 0.5 - 0.5 + 0 = 0, while the Root ones stay at
    // -4.5. The mesh now reaches into view up to the centre, though its renderer's object has not
    // moved, so culling must go by the bones.
    Find("Arm").SetPosition({0, 0, 1});
    Draw();
    EXPECT_EQ(ColorAt(-0.2F, 0), "white");
    EXPECT_EQ(ColorAt(0.2F, 0), "black");
}

TEST_F(ShadingTest, CopiesAreInstancedAndSceneryIsMergedYetFollowsChanges) {
    for (int i = 0; i < 40; ++i) {
        Lit("cube", fmt::format(R"("position": [{}, 5, 20])", i * 0.2));
        // Odd steps make static cubes and even ones static quads, 20 of each, so the merged batch
        // has to join different meshes.
        Lit(i % 2 ? "cube" : "quad", fmt::format(R"("position": [{}, -5, 20])", i * 0.2), true);
    }
    // Mirrored, so its triangles must be turned round when merged or its front would be culled.
    Object& rock = Lit("cube", R"("position": [0, 0, 3], "scale": [-1, 1, 1])", true);
    Draw();
    // One call for the 40 instanced cubes and one for the merged scenery.
    EXPECT_EQ(Stats().drawCalls, 2);
    // The cubes are 40 moving, 20 static and the rock: 61 * 12 + 20 * 2 = 772 triangles.
    EXPECT_EQ(Stats().triangles, 61 * 12 + 20 * 2);
    EXPECT_NE(ColorAt(0, 0), "black");

    // The rock's front face is now 1.5 to 2.5 wide of the centre at distance 2.5, which is 0.6 to
    // 1 in the picture.
    rock.SetPosition({2, 0, 3});
    Draw();
    EXPECT_EQ(ColorAt(0, 0), "black");
    EXPECT_NE(ColorAt(0.7F, 0), "black");
    Destroy(rock);
    // Destroy takes effect at the end of a frame, so a step must pass before the rock can be gone.
    Step();
    Draw();
    EXPECT_EQ(ColorAt(0.7F, 0), "black");
}

TEST_F(ShadingTest, SceneryBeyondAFramesShareIsDrawnPieceByPieceUntilItIsMerged) {
    // A neighbourhood of balls that takes a frame's whole share, and a large ball in the next that waits its turn.
    const std::size_t vertices = Content::Load<Mesh>("meshes/basic#sphere")->Data().positions.size();
    // With <= the balls together exceed the share even when it is an exact multiple of one ball.
    // For a share of 2,000 and balls of 500 vertices, i runs from 0 to 4 and gives 2,500. The
    // remainder by 8 keeps them all between x = 2 and 5.5, in one neighbourhood however many there
    // are.
    for (std::size_t i = 0; i * vertices <= MergedScenery::kVerticesPerFrame; ++i)
        Lit("sphere", fmt::format(R"("position": [{}, 0, 40])", 2 + static_cast<float>(i % 8) * 0.5F), true);
    Lit("sphere", R"("position": [26, 0, 40], "scale": 8)", true);
    const auto merged = [](const MergedScenery& scenery) {
        std::vector<bool> merged;
        for (const auto& [key, batch] : scenery.Batches()) merged.push_back(batch.IsMerged());
        return merged;
    };
    MergedScenery scenery;
    scenery.Update();
    // The batches are listed with the crowded neighbourhood first. It uses up the first update,
    // and the large ball is merged in the second.
    EXPECT_THAT(merged(scenery), testing::ElementsAre(true, false));
    scenery.Update();
    EXPECT_THAT(merged(scenery), testing::ElementsAre(true, true));

    // Nothing was drawn before this, so it shows a first frame, in which both must be visible
    // whether merged yet or not. The large ball is at 26 / 40 = 0.65.
    Draw();
    EXPECT_NE(ColorAt(0.65F, 0), "black");
    EXPECT_NE(ColorAt(0.1F, 0), "black");
}

TEST_F(ShadingTest, TheSunLightsOneSideAndSceneryCastsShadows) {
    Spawn(R"({ "Environment": { "m_atmosphere": { "m_sunHeight": 0, "m_sunHeading": 135, "m_sunStrength": 0.6 } } })");
    // An upright wall behind the ball, on which the shadow falls.
    Lit("quad", R"("position": [0, 0, 4], "scale": 10)", true);
    // Merged with the ground, or alone in a batch of its own material, whose shadow goes with it.
    for (const std::string_view material :
         {"", R"(, "m_material": { "type": "Material", "m_shader": "@shaders/lit" })"}) {
        SCOPED_TRACE(material);
        Object& ball = Spawn(fmt::format(
            R"({{ "position": [0, 0, 2], "MeshRenderer": {{ "m_mesh": "@meshes/basic#sphere", "m_static": true {} }} }})",
            material));
        Draw();
        EXPECT_GT(PixelAt(0.15F, 0).r, PixelAt(-0.15F, 0).r + 20);
        // The light comes from the right on the camera's side at 45 degrees. From the ball at
        // distance 2 to the wall at 4 it goes 2 further back and so 2 to the left, and -2 / 4 =
        // -0.5 is where the shadow lies. The mirrored point at 0.5 is lit.
        EXPECT_GT(PixelAt(0.5F, 0).r, PixelAt(-0.5F, 0).r + 20);
        ball.SetActive(false);
        Draw();
        // Without the ball both points are alike, which shows that the difference was its shadow,
        // and that scenery switched off takes its shadow along.
        EXPECT_NEAR(PixelAt(0.5F, 0).r, PixelAt(-0.5F, 0).r, 2);
    }
}

TEST_F(ShadingTest, ShadowsFallInAMapMadeOffThisThreadAndInOneMadeHereBeforeThatWasDone) {
    Spawn(R"({ "Environment": { "m_atmosphere": { "m_sunHeight": 0, "m_sunHeading": 135, "m_sunStrength": 0.6 } } })");
    // Before there is scenery the map's storage is only asked for, and a frame later it has been made.
    for (const bool waits : {true, false}) {
        SCOPED_TRACE(waits);
        // Closed first, since plain assignment would open the new display while the old one was
        // still alive.
        display.reset();
        display = Display::Open({.size = {kSide, kSide}, .offScreen = true});
        Draw();
        // Without this step the scenery arrives in the very next picture, and the map has to be
        // made on the spot.
        if (waits) Step();
        Object& ground = Lit("quad", R"("position": [0, 0, 4], "scale": 10)", true);
        Object& ball = Lit("sphere", R"("position": [0, 0, 2])", true);
        Draw();
        EXPECT_GT(PixelAt(0.5F, 0).r, PixelAt(-0.5F, 0).r + 20);
        // Removed at once, so that the next round again begins without scenery.
        DestroyImmediate(ground);
        DestroyImmediate(ball);
    }
}

TEST_F(ShadingTest, AContactShadowFadesAsItsObjectRises) {
    Spawn(R"({ "position": [0, -1.5, 2], "scale": [9, 1, 9], "BoxCollider": {},
               "MeshRenderer": { "m_mesh": "@meshes/basic#cube", "m_material": "@materials/unlit" } })");
    Object& object = Spawn(R"({ "ContactShadow": { "m_radius": 0.5 } })");
    const auto shadeAt = [&](float height) {
        // The floor's top is at y = -1, so height counts from there. That point at distance 2 is
        // seen at y = -0.5, and on a white floor the missing red is the shadow's darkness.
        object.SetPosition({0, height - 1, 2});
        Draw();
        return 255 - PixelAt(0, -0.5F).r;
    };
    const int resting = shadeAt(0);
    EXPECT_GT(resting, 100);
    // This point is 1 to the side of the object, beyond the shadow's radius of 0.5.
    EXPECT_EQ(ColorAt(0.5F, -0.5F), "white");
    EXPECT_THAT(shadeAt(1), testing::AllOf(testing::Gt(10), testing::Lt(resting / 2)));
    EXPECT_EQ(shadeAt(3), 0);
}

TEST_F(ShadingTest, TheSkyIsBehindEverythingAndHazeGrowsWithDistance) {
    Spawn(
        R"({ "Environment": { "m_sky": "@materials/sky", "m_atmosphere": { "m_hazeColor": "#ff0000", "m_hazeDensity": 0.05 } } })");
    Lit("quad", R"("position": [-1, 0, 2])");
    // It covers 0.33 to 0.67 of the picture at distance 900, where the haze has swallowed its own
    // colour. Red there also shows that it hides the sky, which is blue higher up.
    Lit("quad", R"("position": [450, 450, 900], "scale": 300)");
    Draw();
    EXPECT_EQ(ColorAt(0.5F, 0.5F), "red");
    EXPECT_GT(PixelAt(-0.5F, 0).g, 100);
    EXPECT_GT(PixelAt(0, 0.9F).b, 150);
    // Nothing stands here: below the horizon the sky itself takes on the haze colour.
    EXPECT_EQ(ColorAt(0, -0.9F), "red");
}

}  // namespace
}  // namespace engine
