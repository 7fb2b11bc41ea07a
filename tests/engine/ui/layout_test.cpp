/*
 * Spawns trees of rectangles, lets the layout run and compares where each child ends up. Changes
 * to children or groups take effect at the next Step, so a test steps before it measures, or calls
 * LayoutRebuilder::Rebuild for a result at once. Plain anchors need neither. Place gives the
 * results as a reader would measure them, from the parent's upper left corner.
 */
#include "engine/text/text_panel_label.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/layout_group.h"
#include "support/scene_test.h"

namespace engine {
namespace {

class LayoutTest : public SceneTest {
protected:
    /// From the upper left corner of its parent's rectangle, downwards.
    static Rect Place(std::string_view name) {
        const Object& object = Find(name);
        const Rect own = object.GetComponent<RectTransform>()->LocalRect();
        const Rect parent = object.Parent()->GetComponent<RectTransform>()->LocalRect();
        const Vec2 position = object.LocalPosition();
        // Local rectangles have y upwards, so the distance from the top is the parent's upper edge
        // less the child's. Rotation and scale are not taken into account.
        return {position.x + own.x - parent.x, parent.Max().y - position.y - own.Max().y, own.width, own.height};
    }
};

TEST_F(LayoutTest, RectanglesFollowTheirAnchorsAndCopiesStayInPlace) {
    auto& panel = Spawn<RectTransform>(R"({ "RectTransform": { "m_size": [200, 100] }, "children": [
        { "name": "Corner", "position": [-10, -5, 0], "RectTransform": { "m_anchor": "TopRight", "m_size": 20 } },
        { "name": "Inset", "RectTransform": { "m_anchor": "Fill", "m_size": -20 }, "children": [
            { "name": "Half", "RectTransform": { "m_anchor": [0, 0, 0.5, 1] } }] }] })");
    // The position is an offset from the anchor: 200 - 10 - 20 = 170. A size of -20 under "Fill"
    // means 20 less than the parent, so Inset is 180 by 80 and Half takes 90 of that.
    EXPECT_EQ(Place("Corner"), Rect(170, 5, 20, 20));
    EXPECT_EQ(Place("Half"), Rect(0, 0, 90, 80));

    panel.SetSize({400, 60});
    EXPECT_EQ(Place("Corner"), Rect(370, 5, 20, 20));
    EXPECT_EQ(Place("Inset"), Rect(10, 10, 380, 40));
    EXPECT_EQ(Place("Half"), Rect(0, 0, 190, 40));

    // Copied after the panel has grown, so the copy must stand at 370, where the original is now,
    // and not be offset anew.
    Instantiate(Find("Corner"), &panel.Owner()).SetName("Copy");
    EXPECT_EQ(Place("Copy"), Place("Corner"));
}

TEST_F(LayoutTest, ColumnFollowsItsChildrenOnlyWhileEnabled) {
    auto& column = Spawn<LayoutGroup>(R"({ "RectTransform": { "m_size": [100, 0] }, "ContentSizeFitter": {},
        "VerticalLayoutGroup": { "m_padding": [1, 2, 3, 4], "m_spacing": 10, "m_childWidth": "Fill" }, "children": [
        { "name": "A", "RectTransform": { "m_size": 20 }, "LayoutElement": {} },
        { "name": "Free", "RectTransform": { "m_size": 500 }, "LayoutElement": { "m_ignoreLayout": true } },
        { "name": "B", "RectTransform": { "m_size": 30 } }] })");
    LayoutRebuilder::Rebuild(column.Owner());
    // The padding is left, top, right, bottom. B starts at 2 + 20 + 10 = 32 and is 100 - 1 - 3 =
    // 96 wide; the column's height is 2 + 20 + 10 + 30 + 4 = 66. Free ignores the layout and adds
    // nothing.
    EXPECT_EQ(Place("B"), Rect(1, 32, 96, 30));
    EXPECT_EQ(column.Rectangle().Size().y, 66);

    Step();
    Find<LayoutElement>("A").SetPreferredHeight(50);
    Step();
    EXPECT_EQ(Place("B").y, 62);
    // With B first, A starts at 2 + 30 + 10 = 42.
    Find("B").SetSiblingIndex(0);
    Step();
    EXPECT_EQ(Place("A").y, 42);

    // While the group is disabled, B's leaving moves nothing. Enabling it must catch up, which
    // brings A to the top padding of 2.
    column.SetEnabled(false);
    Find("B").SetActive(false);
    Step();
    EXPECT_EQ(Place("A").y, 42);
    column.SetEnabled(true);
    Step();
    EXPECT_EQ(Place("A").y, 2);
}

TEST_F(LayoutTest, RowSharesWhatFixedChildrenLeave) {
    Spawn(R"({ "RectTransform": { "m_size": [340, 50] },
        "HorizontalLayoutGroup": { "m_childWidth": "Fill", "m_alignment": "Bottom" }, "children": [
        { "name": "Fixed", "RectTransform": { "m_size": 10 }, "LayoutElement": { "m_preferredWidth": 40 } },
        { "name": "One", "RectTransform": { "m_size": 10 } },
        { "name": "Two", "RectTransform": { "m_size": 10 }, "LayoutElement": { "m_flexibleWidth": 2 } }] })");
    Step();
    // Fixed takes 40 of the 340, and the other 300 are shared by flexible width, 1 to 2. "Bottom"
    // puts children of height 10 at 50 - 10 = 40.
    EXPECT_EQ(Place("One"), Rect(40, 40, 100, 10));
    EXPECT_EQ(Place("Two"), Rect(140, 40, 200, 10));
}

TEST_F(LayoutTest, GridWrapsAtItsWidth) {
    auto& grid = Spawn<RectTransform>(R"({ "RectTransform": { "m_size": [110, 0] }, "ContentSizeFitter": {},
        "GridLayoutGroup": { "m_cellSize": [50, 20], "m_spacing": 10, "m_alignment": "TopLeft" }, "children": [
        { "name": "A", "RectTransform": {} }, { "name": "B", "RectTransform": {} }, { "name": "C", "RectTransform": {} }] })");
    Step();
    // Two cells and their spacing fit exactly: 50 + 10 + 50 = 110. C opens a second row at 20 + 10
    // = 30.
    EXPECT_EQ(Place("B"), Rect(60, 0, 50, 20));
    EXPECT_EQ(Place("C"), Rect(0, 30, 50, 20));
    EXPECT_EQ(grid.Size().y, 50);

    // One unit less leaves a single column, so C is third, at 2 * (20 + 10) = 60.
    grid.SetLength(kHorizontal, 109);
    Step();
    EXPECT_EQ(Place("C"), Rect(0, 60, 50, 20));
}

TEST_F(LayoutTest, LongerTextMakesNestedLayoutsGrowInTheSameFrame) {
    auto& outer = Spawn<RectTransform>(R"({ "from": "@templates/ui/column", "ContentSizeFitter": {},
        "RectTransform": { "m_size": [150, 0] }, "children": [{ "from": "@templates/ui/column", "name": "Inner",
        "children": [{ "name": "Text", "TextPanelLabel": { "m_text": "melon" } }] }] })");
    Step();
    const float oneLine = outer.Size().y;
    // Without this, a height of 0 would satisfy the comparison with three times itself.
    ASSERT_GT(oneLine, 0);
    Find<TextPanelLabel>().SetText("melon melon melon");
    // A single step has to carry the new height from the text through Inner to the outer column.
    // Each word gets its own line at this width, hence three times the height.
    Step();
    EXPECT_FLOAT_EQ(outer.Size().y, 3 * oneLine);
}

}  // namespace
}  // namespace engine
