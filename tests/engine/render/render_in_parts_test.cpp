#include "engine/render/assets/material.h"
#include "engine/render/assets/texture.h"
#include "engine/render/components/renderer.h"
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
        Square({0, 0, 1}, 2, "#ffffff").GetComponent<Renderer>()->SharedMaterial().SetTexture("_MainTex", target);
    }

    /// Starts a render and gives the draw calls of each part.
    std::vector<int> RenderAll(double budgetSeconds, const std::function<void()>& afterFirstPart = {}) {
        const RoutineHandle running = camera->StartRoutine(Camera::RenderInParts(far, &target, budgetSeconds));
        std::vector<int> calls{Stats().drawCalls};
        if (afterFirstPart) afterFirstPart();
        for (int frames = 0; running && frames < 10; ++frames) {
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
    std::vector<Object*> squares;
};

TEST_F(RenderInPartsTest, EachCallIsMadeOnceInAllAndAPartEndsWithTheCallThatCrossesItsBudget) {
    const std::pair<double, std::vector<int>> cases[] = {{0, {1, 1, 1, 1}}, {10, {4}}};
    for (const auto& [budget, calls] : cases) {
        EXPECT_EQ(RenderAll(budget), calls) << budget;
        EXPECT_THAT(Quarters(), testing::ElementsAre("red", "green", "yellow", "magenta"));
    }
}

TEST_F(RenderInPartsTest, GoesOnWithWhatIsLeftWhenObjectsGoMidway) {
    const std::vector<int> calls = RenderAll(0, [&] {
        DestroyImmediate(*squares[0]);  // Drawn already.
        DestroyImmediate(*squares[2]);
    });
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 1}));
    EXPECT_THAT(Quarters(), testing::ElementsAre("red", "green", "blue", "magenta"));

    const RoutineHandle running = camera->StartRoutine(Camera::RenderInParts(far, &target, 0));
    DestroyImmediate(far->Owner());
    Step();
    EXPECT_FALSE(running);
}

}  // namespace
}  // namespace engine
