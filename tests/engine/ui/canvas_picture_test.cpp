/*
 * Draws canvases described as JSON, then reads single points of the picture, or the number of draw
 * calls, to check covering order, masks and batching. Show spawns the scene and redraws it, so a
 * test can read at once, but after any later change it has to call Redraw first. Coordinates run
 * from -1 to 1 with y upwards, and black is where no graphic was drawn.
 */
#include "engine/ui/canvas.h"
#include "support/picture_test.h"

namespace engine {
namespace {

class CanvasPictureTest : public PictureTest {
protected:
    /// A canvas that fills the picture, with units to match.
    Canvas& Show(std::string_view children) {
        auto& canvas = Spawn<Canvas>(fmt::format(
            R"({{ "position": [0, 0, 1], "RectTransform": {{ "m_size": 2 }}, "Canvas": {{}}, "children": [{}] }})",
            children));
        Redraw();
        return canvas;
    }

    void Redraw() {
        Step();
        Draw();
    }
};

TEST_F(CanvasPictureTest, LaterGraphicsCoverEarlierOnesAndOverlaysCoverAll) {
    Canvas& canvas = Show(R"(
        { "name": "Overlay", "RectTransform": { "m_size": 0.4 }, "Canvas": { "m_sortingOrder": 1 }, "Image": { "m_color": "#0000ff" } },
        { "name": "Back", "Image": { "m_color": "#ff0000" } },
        { "name": "Front", "Image": { "m_color": "#00ff00", "m_fillAmount": 0.6 } })");
    // The overlay spans -0.2 to 0.2. Front fills 0.6 of the 2 units, from -1 to 0.2, so it covers
    // -0.5 but leaves Back visible at 0.5.
    EXPECT_EQ(ColorAt(0, 0), "blue");
    EXPECT_EQ(ColorAt(-0.5F, 0), "green");
    EXPECT_EQ(ColorAt(0.5F, 0), "red");

    Find<Canvas>("Overlay").SetEnabled(false);
    Redraw();
    EXPECT_EQ(ColorAt(0, 0), "green");
    canvas.SetEnabled(false);
    Redraw();
    EXPECT_EQ(ColorAt(0, 0), "black");
    EXPECT_TRUE(Find("Front").IsActive());
}

TEST_F(CanvasPictureTest, NestedMasksLeaveOnlyTheirOverlap) {
    Show(R"({ "RectTransform": { "m_anchor": [0, 0, 0.5, 1] }, "RectMask2D": {}, "children": [
        { "RectTransform": { "m_anchor": "TopEdge", "m_size": [9, 1] }, "RectMask2D": {}, "children": [
            { "rotation": [0, 0, 30], "RectTransform": { "m_size": 9 }, "Image": {} }] }] })");
    // The outer mask keeps x below 0 and the inner one y above 0, so only the upper left quarter
    // is left of an image large enough to cover everything.
    EXPECT_EQ(ColorAt(-0.1F, 0.1F), "white");
    EXPECT_EQ(ColorAt(0.1F, 0.1F), "black");
    EXPECT_EQ(ColorAt(-0.1F, -0.1F), "black");
}

TEST_F(CanvasPictureTest, ControlsAndLetteringOfTheKitShareOneDrawCall) {
    // Counted before the canvas exists, so that the difference is the canvas's alone.
    Draw();
    const int withoutCanvas = Stats().drawCalls;
    // The kit's analytics belong to the game, which this program does not link.
    Show(R"({ "name": "Panel", "scale": 0.004, "children": [
        { "from": "@templates/ui/button", "Label:TextPanelLabel": { "m_text": "Play" },
          "AnalyticsUIInteraction": { "remove": true } },
        { "from": "@templates/ui/slider" }, { "name": "Flat", "RectTransform": { "m_size": 9 }, "Image": {} },
        { "from": "@templates/ui/toggle", "Label:TextPanelLabel": { "m_text": "Music" },
          "AnalyticsUIInteraction": { "remove": true } }] })");
    EXPECT_EQ(Stats().drawCalls, withoutCanvas + 1);
}

}  // namespace
}  // namespace engine
