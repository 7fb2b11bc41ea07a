/*
 * Lays two score rows out in a column under a canvas and measures the named one with its Carrier
 * object inactive and then active, checking that name and score share a baseline and that the name
 * does not shift sideways.
 */
#include <gtest/gtest.h>

#include "engine/text/text_graphic.h"
#include "engine/ui/rect_transform.h"
#include "support/scene_test.h"

namespace orvex {
namespace {

using engine::Object;
using ScoreRowTest = engine::SceneTest;

/// Where a label's first letter stands on its line, from the middle of its row.
float BaselineOf(Object& label) {
    engine::TextGraphic& text = *label.GetComponent<engine::TextGraphic>();
    // Adding the rectangle's minimum to the label's position gives that edge in the parent's
    // space, and the first glyph's pen height counts from there. Two results therefore compare
    // only for labels under one parent, and each label needs text before it is measured.
    return label.LocalPosition().y + engine::RectTransform::Of(label).LocalRect().Min().y +
           text.Arranged().Placed().front().pen.y;
}

TEST_F(ScoreRowTest, AScoreStandsOnTheSameLineAsItsPlayersNameWhichKeepsItsPlaceAsTheAppleGoes) {
    // As a scoreboard stacks them.
    Spawn(R"({ "from": "@templates/ui/canvas", "RectTransform": { "m_size": [820, 452] }, "children": [
               { "from": "@templates/ui/column", "VerticalLayoutGroup": { "m_spacing": 4 }, "children": [
                 { "from": "@templates/multiplayer/arena/score_row", "name": "Row" },
                 { "from": "@templates/multiplayer/arena/score_row" }] }] })");
    Object& row = Find("Row");
    Object& name = *row.Find("Name");
    name.GetComponent<engine::TextGraphic>()->SetText("Ana");
    row.Find("Score")->GetComponent<engine::TextGraphic>()->SetText("120");
    std::vector<float> lefts;
    for (const bool carrier : {false, true}) {
        row.Find("CarrierSlot/Carrier")->SetActive(carrier);
        Step(2);
        EXPECT_FLOAT_EQ(BaselineOf(name), BaselineOf(*row.Find("Score"))) << carrier;
        lefts.push_back(name.LocalPosition().x + engine::RectTransform::Of(name).LocalRect().Min().x);
    }
    EXPECT_EQ(lefts[0], lefts[1]);
}

}  // namespace
}  // namespace orvex
