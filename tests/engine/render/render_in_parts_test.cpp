#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/assets/sprite.h"
#include "engine/render/assets/texture.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/sprite_renderer.h"
#include "engine/system/worker_pool.h"
#include "support/picture_test.h"

namespace engine {
namespace {

/// A camera far off sees four squares, one in each quarter and each of its own material, so of its own draw call. The
/// test's camera sees a screen that shows the far camera's target.
class RenderInPartsTest : public PictureTest {
public:
    void SetUp() override {
        PictureTest::SetUp();
        far = Spawn<Camera>(
            R"({ "position": [100, 0, 0], "Camera": { "m_fieldOfView": 90, "m_background": "#0000ff" } })");
        far->SetEnabled(false);
        for (const auto& [x, y, color] : kSquares) squares.push_back(&Square({100 + x, y, 1}, 0.8F, color));
        screen = &Square({0, 0, 1}, 2, "#ffffff").GetComponent<Renderer>()->SharedMaterial();
        Show(target);
    }

    void Show(RenderTarget& shown) { screen->SetTexture("_MainTex", shown); }

    /// Starts a render and gives the draw calls of each frame. Background work ends within each frame, as in the
    /// scripted player, so that the frames waited are always the same.
    std::vector<int> RenderAll(double budgetSeconds, std::function<void()> afterFirstPart = {}) {
        const RoutineHandle running = camera->StartRoutine(Camera::RenderInParts(far, &target, budgetSeconds));
        std::vector<int> calls{Stats().drawCalls};
        for (int frames = 0; running && frames < 10; ++frames) {
            if (afterFirstPart && std::ranges::count_if(calls, [](int made) { return made > 0; }) == 1) {
                std::exchange(afterFirstPart, {})();
            }
            Runtime::Workers().WaitUntilIdle();
            Step();
            calls.push_back(Stats().drawCalls);
        }
        EXPECT_FALSE(running);
        return calls;
    }

    /// What the screen shows in each quarter, in the squares' order.
    std::vector<std::string> Quarters() {
        Draw();
        std::vector<std::string> colors;
        for (const auto& [x, y, color] : kSquares) colors.push_back(ColorAt(x, y));
        return colors;
    }

    static constexpr std::tuple<float, float, std::string_view> kSquares[] = {
        {-0.5F, 0.5F, "#ff0000"}, {0.5F, 0.5F, "#00ff00"}, {-0.5F, -0.5F, "#ffff00"}, {0.5F, -0.5F, "#ff00ff"}};

    RenderTarget target{{32, 32}};
    Ref<Camera> far;
    Material* screen = nullptr;
    std::vector<Object*> squares;
};

TEST_F(RenderInPartsTest, EachCallIsMadeOnceInAllAndAPartEndsWithTheCallThatCrossesItsBudget) {
    enum class Storage { OffThisThread, MadeAlready, OnThisThread };
    // Made off this thread, the storage is asked for in the first frame and attached in the next, with nothing drawn.
    const std::tuple<Storage, double, std::vector<int>> cases[] = {{Storage::OffThisThread, 0, {0, 0, 1, 1, 1, 1}},
                                                                   {Storage::OffThisThread, 10, {0, 0, 4}},
                                                                   {Storage::MadeAlready, 0, {1, 1, 1, 1}},
                                                                   {Storage::OnThisThread, 0, {1, 1, 1, 1}},
                                                                   {Storage::OnThisThread, 10, {4}}};
    for (const auto& [storage, budget, calls] : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(storage) << " " << budget);
        target.Resize({32, 32});  // Its storage is out of date.
        if (storage == Storage::MadeAlready) far->Render(&target);
        if (storage == Storage::OnThisThread) display->GetGraphics().MakeStorageOnThisThread();
        EXPECT_EQ(RenderAll(budget), calls);
        EXPECT_THAT(Quarters(), testing::ElementsAre("red", "green", "yellow", "magenta"));
    }
}

TEST_F(RenderInPartsTest, ACallOfAVariantThatThePictureHasNotBeenDrawnWithBeginsAPart) {
    // In place of the magenta square, one that blends, or one whose shader is built with another keyword: each is drawn
    // last, and its first call may cost the driver more than any budget.
    for (const std::string_view material : {R"("m_blend": "Alpha",)", R"("m_keywords": ["_HAZE_ON"],)"}) {
        SCOPED_TRACE(material);
        DestroyImmediate(*squares[3]);
        squares[3] = &Square({100.5F, -0.5F, 1}, 0.8F, "#ff00ff", material);
        target.Resize({32, 32});
        EXPECT_EQ(RenderAll(10), (std::vector<int>{0, 0, 3, 1}));
        EXPECT_THAT(Quarters(), testing::ElementsAre("red", "green", "yellow", "magenta"));
    }
}

TEST_F(RenderInPartsTest, DrawsIntoStorageMadeOffThisThreadWhatARenderDrawsAtOnce) {
    EXPECT_EQ(RenderAll(0).front(), 0);
    Draw();
    const Picture inParts = picture;

    RenderTarget atOnce({32, 32});
    far->Render(&atOnce);
    Show(atOnce);
    Draw();
    EXPECT_EQ(picture.bytes, inParts.bytes);
}

TEST_F(RenderInPartsTest, GoesOnWithWhatIsLeftWhenObjectsGoMidway) {
    const std::vector<int> calls = RenderAll(0, [&] {
        DestroyImmediate(*squares[0]);  // Drawn already.
        DestroyImmediate(*squares[2]);
    });
    EXPECT_EQ(calls, (std::vector<int>{0, 0, 1, 1, 1}));
    EXPECT_THAT(Quarters(), testing::ElementsAre("red", "green", "blue", "magenta"));

    const RoutineHandle running = camera->StartRoutine(Camera::RenderInParts(far, &target, 0));
    DestroyImmediate(far->Owner());
    Step();
    EXPECT_FALSE(running);
}

TEST_F(RenderInPartsTest, KeepsTheViewsListFromPartToPartOnlyWhileWhatItDrawsWithIsAsItWas) {
    // A cyan square with a material and a mesh of its own stands in front of the yellow one, or where the far camera
    // sees it only once turned round, and is drawn last. Each change comes after the first part, which drew the red
    // square.
    struct Subject {
        MeshRenderer* renderer = nullptr;
        std::unique_ptr<Material> material;
        std::unique_ptr<Mesh> mesh;
    };
    const auto spawn = [&](Vec3 position, std::string_view fields = "") {
        Subject subject{Square(position, 0.8F, "#00ffff", "", fields).GetComponent<MeshRenderer>().Get()};
        subject.material = subject.renderer->SharedMaterial().Copy();
        subject.renderer->SetMaterial(subject.material.get());
        subject.mesh = std::make_unique<Mesh>(subject.renderer->GetMesh()->Data());
        subject.renderer->SetMesh(subject.mesh.get());
        return subject;
    };
    const Vec3 inFront(99.5F, -0.5F, 0.9F);
    // Not white, which is what a shader's colour reads as where nothing sets it.
    const auto black = squares[0]->GetComponent<Renderer>()->SharedMaterial().Copy();
    black->SetColor("_Color", kBlack);
    using Shown = std::array<std::string_view, 4>;
    const std::tuple<std::string_view, std::function<Subject()>, std::function<void(Subject&)>, Shown> cases[] = {
        {"its material's colour changes",
         [&] { return spawn(inFront); },
         [](Subject& subject) { subject.material->SetColor("_Color", kWhite); },
         {"red", "green", "white", "magenta"}},
        {"its material goes and another takes its place",
         [&] { return spawn(inFront); },
         [&](Subject& subject) {
             subject.material.reset();
             subject.renderer->SetMaterial(black.get());
         },
         {"red", "green", "black", "magenta"}},
        {"its mesh goes",
         [&] { return spawn(inFront); },
         [](Subject& subject) { subject.mesh.reset(); },
         {"red", "green", "yellow", "magenta"}},
        {"its mesh's triangles move on in its indices",
         [&] { return spawn(inFront); },
         [](Subject& subject) {
             MeshData moved = subject.mesh->Data();
             const SubMesh square = subject.mesh->SubMeshes().front();
             moved.indices.insert(moved.indices.begin(), 6, 0);
             moved.subMeshes = {{square.firstIndex + 6, square.indexCount}};
             subject.mesh->SetData(std::move(moved));
         },
         {"red", "green", "cyan", "magenta"}},
        {"it comes",
         [] { return Subject(); },
         [&](Subject& subject) { subject = spawn(inFront); },
         {"red", "green", "cyan", "magenta"}},
        {"the camera turns round",
         [&] { return spawn({100.5F, -0.5F, -0.9F}, R"("rotation": [0, 180, 0],)"); },
         [&](Subject& /*subject*/) { far->Owner().SetEuler({0, 180, 0}); },
         {"red", "blue", "cyan", "blue"}},
    };
    for (const auto& [change, before, after, shown] : cases) {
        SCOPED_TRACE(change);
        Subject subject = before();
        RenderAll(0, [&] { after(subject); });
        EXPECT_THAT(Quarters(), testing::ElementsAreArray(shown));
        if (subject.renderer) DestroyImmediate(subject.renderer->Owner());
        far->Owner().SetRotation(Quat());
    }
}

TEST_F(RenderInPartsTest, ASpritesTextureThatGoesBetweenPartsIsNotDrawnFrom) {
    // A cyan sprite in front of the yellow square, drawn last; its texture goes after the first part.
    auto texture = std::make_unique<Texture>(glm::ivec2{1, 1}, TextureOptions{.smooth = false});
    std::ranges::copy(std::array<uint8_t, 4>{0, 255, 255, 255}, texture->EditPixels().begin());
    auto& sprite = Spawn<SpriteRenderer>(R"({ "position": [99.5, -0.5, 0.9], "SpriteRenderer": { "m_size": 0.8 } })");
    sprite.SetSprite(texture->AsSprite());
    RenderAll(0, [&] { texture.reset(); });
    EXPECT_THAT(Quarters(), testing::ElementsAre("red", "green", "yellow", "magenta"));
}

TEST_F(RenderInPartsTest, ATargetThatGoesWhileItsStorageIsMadeIsLetGoSafely) {
    // Gone before the worker has told of its storage, and gone after it did but before it was attached.
    for (const bool isToldOf : {false, true}) {
        auto going = std::make_unique<RenderTarget>(glm::ivec2{32, 32});
        const RoutineHandle running = camera->StartRoutine(Camera::RenderInParts(far, going.get(), 0));
        if (isToldOf) {
            Runtime::Workers().WaitUntilIdle();
            Runtime::Workers().DeliverResults();
        }
        going.reset();
        Runtime::Workers().WaitUntilIdle();
        Step();
        EXPECT_FALSE(running);
    }
    EXPECT_EQ(RenderAll(0), (std::vector<int>{0, 0, 1, 1, 1, 1}));
    EXPECT_THAT(Quarters(), testing::ElementsAre("red", "green", "yellow", "magenta"));
}

}  // namespace
}  // namespace engine
