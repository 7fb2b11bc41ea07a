/*
 * Scrolls lists of known height and checks where they come to rest. List builds a scroller with
 * its entries, a test requests one by index or by its transform, and SettledPosition waits a
 * second before reading the scroll position, where 1 is the top and 0 the bottom. The same
 * requests are then made overlapping, interrupted, hidden, and on a list too short to move.
 */
#include "ui/kit/scroll_rect_scroller.h"

#include "engine/ui/controls/scroll_rect.h"
#include "support/scene_test.h"

namespace orvex {
namespace {

/// A view 200 high on entries 100 high.
class ScrollRectScrollerTest : public SceneTest {
protected:
    // The extra fields are pasted in front of the others, so a text that is not empty has to end
    // with a comma.
    ScrollRectScroller& List(int entries, std::string_view fields = "") {
        auto& scroller = Spawn<ScrollRectScroller>(fmt::format(
            R"({{ "RectTransform": {{ "m_size": 200 }}, "ScrollRect": {{ "m_content": "Content" }},
                  "ScrollRectScroller": {{ {} "m_scrollRect": ".", "m_contentRoot": "Content", "m_scrollSpeed": 2 }},
                  "children": [{{ "name": "Content", "RectTransform": {{ "m_anchor": "TopEdge" }},
                                  "VerticalLayoutGroup": {{}}, "ContentSizeFitter": {{}} }}] }})",
            fields));
        for (int i = 0; i < entries; ++i)
            Spawn(R"({ "RectTransform": { "m_size": 100 } })", scroller.Owner().Find("Content"));
        return scroller;
    }

    float SettledPosition(const ScrollRectScroller& scroller) {
        StepSeconds(1);
        return scroller.GetComponent<ScrollRect>()->VerticalNormalizedPosition();
    }
};

TEST_F(ScrollRectScrollerTest, CentresTheEntryAsFarAsTheEndsAllow) {
    ScrollRectScroller& scroller = List(7);
    EXPECT_EQ(scroller.CurrentScrollingDuration(), -1);
    // Seven entries are 700 high, which leaves 500 to scroll. The middle of entry 3 is at 350,
    // less half the view is 250, so the position is 0.5. Covering that half at speed 2 takes 0.25
    // seconds.
    scroller.ScrollToChild(3);
    EXPECT_NEAR(SettledPosition(scroller), 0.5F, 1e-4F);
    EXPECT_FLOAT_EQ(scroller.CurrentScrollingDuration(), 0.25F);
    // Entry 6 would need an offset of 550 and stops at the end, 500. Indices 7 and -1 name no
    // entry, so the list stays where entry 6 left it.
    for (const auto [index, position] : {std::pair{6, 0}, {7, 0}, {-1, 0}, {0, 1}}) {
        scroller.ScrollToChild(index);
        EXPECT_NEAR(SettledPosition(scroller), position, 1e-4F) << index;
        EXPECT_FALSE(scroller.IsAutoScrolling());
    }
}

TEST_F(ScrollRectScrollerTest, PressStopsItEvenAfterOverlappingRequests) {
    ScrollRectScroller& scroller = List(7);
    scroller.ScrollToChild(6);
    // Entry 5 rests at 0.1, a way of 0.9 that takes 0.45 seconds, so the press at 0.2 comes in
    // mid-scroll. A request left running would move the list during the second that follows.
    scroller.ScrollToChild(5);
    StepSeconds(0.2F);
    ASSERT_TRUE(scroller.IsAutoScrolling());
    const float position = Find<ScrollRect>().VerticalNormalizedPosition();
    PointerEventData press;
    scroller.OnPointerDown(press);
    EXPECT_EQ(SettledPosition(scroller), position);
}

TEST_F(ScrollRectScrollerTest, RequestsWhileHiddenAreKeptAsConfigured) {
    const struct {
        std::string_view fields;
        bool alsoByEntry;
        float position;
    } cases[] = {{"", false, 1},
                 {R"("m_queueScrollIfDisabled": true,)", false, 0},
                 {R"("m_queueScrollIfDisabled": true,)", true, 0.5F}};
    for (const auto& [fields, alsoByEntry, position] : cases) {
        ScrollRectScroller& scroller = List(7, fields);
        scroller.Owner().SetActive(false);
        if (alsoByEntry) scroller.ScrollToChild(RectTransform::Of(scroller.Owner().Find("Content")->Child(3)));
        scroller.ScrollToChild(6);
        scroller.Owner().SetActive(true);
        EXPECT_NEAR(SettledPosition(scroller), position, 1e-4F);
    }
}

TEST_F(ScrollRectScrollerTest, ShortListStaysAndTheSimpleMethodNeverReportsItsEnd) {
    ScrollRectScroller& shortList = List(2);
    ScrollRectScroller& simple = List(7, R"("m_useSimpleMethod": true,)");
    shortList.ScrollToChild(1);
    simple.ScrollToChild(2);
    StepSeconds(2.1F);
    EXPECT_EQ(shortList.CurrentScrollingDuration(), -1);
    EXPECT_FALSE(shortList.IsAutoScrolling());
    // The simple method puts the entry's own middle, 250, at the top of the view without taking
    // off half the view's height, and goes on reporting that it scrolls after it has arrived.
    EXPECT_NEAR(simple.GetComponent<ScrollRect>()->Content().AnchoredPosition().y, 250, 1e-2F);
    EXPECT_TRUE(simple.IsAutoScrolling());
}

}  // namespace
}  // namespace orvex
