// Icons are white, to be tinted where they are shown, except for the few whose colour is their meaning.
#include <string>

#include "artgen/images/canvas.h"
#include "artgen/recipe/recipe.h"

using namespace artgen;

namespace {

// Draws a figure in one coat of the default ink. The faint hand, the coin and the armory items
// call `Canvas` themselves, because they need other inks. Coordinates run from -1 to 1, with +Y
// up.
void Icon(const std::string& name, const Figure& figure) { Canvas().Fill(figure).Save("icons/" + name); }

// One diagonal and its mirror image make the X.
Figure Cross() { return Stroke({{-0.62f, -0.62f}, {0.62f, 0.62f}}, 0.34f).Mirrored(); }
// With a point at the top, a star reaches further above its centre than below it, 0.84 against
// 0.84 * cos(36°) = 0.68, so it is moved down to look centred.
Figure FivePointStar() { return Star(5, 0.84f, 0.4f).Grown(0.08f).Moved({0, -0.06f}); }
Figure Blossom() {
    // The middle is cut after the petals are repeated, so that the hole also goes through their
    // inner ends.
    return Melt(Circle(0.28f, {0, 0.6f}), Lens(0.4f, 0.2f).Moved({0, 0.45f}), 0.1f).Around(5) - Circle(0.16f);
}
Figure Person() {
    // The shoulders are the part of a large circle above y = -0.8, where the rectangle cuts it
    // flat. They reach up to y = 0 and the head down to 0.09, which leaves a gap for the neck. The
    // parentheses matter, because & binds more loosely than +.
    return Circle(0.36f, {0, 0.45f}) + (Circle(0.72f, {0, -0.72f}) & Rectangle({0.8f, 0.5f}, 0, {0, -0.3f}));
}
Figure Tick() { return Stroke({{-0.68f, -0.02f}, {-0.22f, -0.5f}, {0.7f, 0.52f}}, 0.3f); }
Figure Dial() { return Circle(0.78f).Outlined(0.16f) + Stroke({{0, 0.48f}, {0, 0}, {0.34f, -0.2f}}, 0.15f); }
Figure Pear() {
    return Melt(Circle(0.54f, {0, -0.36f}), Circle(0.25f, {0, 0.34f}), 0.3f) +
           Stroke({{0, 0.5f}, {-0.08f, 0.86f}}, 0.09f) + Lens(0.28f, 0.11f).Turned(-70).Moved({0.24f, 0.76f});
}

Figure MelonSlice() {
    // Eight seeds stand 45 degrees apart. The extra half step of 22.5 puts four of them wholly in
    // the lower half; without it, two would lie on the cut edge.
    const Figure seeds = Lens(0.11f, 0.05f).Moved({0, 0.4f}).Around(8).Turned(22.5f);
    // The rectangle keeps the lower half of the disc, from y = -0.92 to 0. Moving it up by 0.36
    // brings it near the origin before it is turned, so that it tilts in place instead of swinging
    // to one side.
    return ((Circle(0.92f) & Rectangle({1, 0.5f}, 0, {0, -0.5f})) - Circle(0.72f).Outlined(0.06f) - seeds)
        .Moved({0, 0.36f})
        .Turned(25);
}

// Drawn upright and longer than the canvas, from about y = -1.08 to 1.2, so it has to be turned
// onto a diagonal to fit: at -45 degrees the tip (-0.16, 1.2) lands near (0.74, 0.96).
Figure Blade() {
    return Filled({{-0.09f, -0.45f}, {0.09f, -0.45f}, {0.08f, 0.5f}, {0.02f, 0.95f}, {-0.16f, 1.2f}, {-0.11f, 0.5f}}) +
           Stroke({{-0.24f, -0.5f}, {0.24f, -0.5f}}, 0.12f) + Stroke({{0, -0.66f}, {0, -1.08f}}, 0.17f);
}

Figure Arrow() {
    return Stroke({{0, -0.85f}, {0, 0.7f}}, 0.08f) + Filled({{0, 1.05f}, {-0.19f, 0.62f}, {0.19f, 0.62f}}) +
           Filled({{0, -0.5f}, {0.18f, -0.68f}, {0.18f, -1}, {0, -0.82f}}).Mirrored();
}

// The string starts where the limb ends: at 28 degrees the arc is at (1.05 * cos 28°, 1.05 * sin
// 28° - 0.65), about (0.93, -0.16). Change the radius, the angles or the offset, and the string
// must follow.
Figure Bow() {
    return Arc(1.05f, 28, 152, 0.14f).Moved({0, -0.65f}) + Stroke({{0.92f, -0.16f}, {0, -0.6f}}, 0.05f).Mirrored() +
           Arrow().Scaled(0.9f).Moved({0, 0.05f});
}

// Keeps to the left half, which leaves the right for the sound waves or the cross.
Figure Speaker() {
    return Filled({{-0.8f, 0.22f}, {-0.5f, 0.22f}, {-0.1f, 0.6f}, {-0.1f, -0.6f}, {-0.5f, -0.22f}, {-0.8f, -0.22f}})
        .Grown(0.06f);
}

// Joins a shackle to the body and then cuts the keyhole. The cut must come last: the closed
// shackle is a full loop whose bottom, at y = -0.42, crosses the keyhole and would fill part of it
// again.
Figure Lock(const Figure& shackle) {
    return shackle + Rectangle({0.64f, 0.48f}, 0.14f, {0, -0.38f}) - Circle(0.14f, {0, -0.28f}) -
           Stroke({{0, -0.3f}, {0, -0.6f}}, 0.12f);
}

Figure Cup() {
    // The bowl is a rounded rectangle from y = -0.2 to 1.4, cut off at 0.8, which gives it a flat
    // brim and a round bottom. The stem and foot overlap their neighbours so that no gap shows.
    return (Rectangle({0.48f, 0.8f}, 0.46f, {0, 0.6f}) & Rectangle({1, 0.8f})) +
           Arc(0.27f, -100, 90, 0.11f).Moved({0.52f, 0.36f}).Mirrored() + Rectangle({0.09f, 0.3f}, 0, {0, -0.4f}) +
           Rectangle({0.42f, 0.11f}, 0.06f, {0, -0.72f});
}

}  // namespace

RECIPE(Controls) {
    const Figure arrow =
        Stroke({{0, -0.7f}, {0, 0.65f}}, 0.26f) + Stroke({{-0.56f, 0.12f}, {0, 0.7f}, {0.56f, 0.12f}}, 0.26f);
    const Figure chevron = Stroke({{-0.6f, -0.3f}, {0, 0.3f}, {0.6f, -0.3f}}, 0.28f);
    // Both shapes are drawn pointing up, and angles turn anticlockwise, so 90 is left and 270 is
    // right.
    for (const auto& [side, angle] : {std::pair{"up", 0}, {"left", 90}, {"down", 180}, {"right", 270}}) {
        Icon(std::string("arrow_") + side, arrow.Turned(angle));
        Icon(std::string("chevron_") + side, chevron.Turned(angle));
    }
    const Figure bar = Stroke({{-0.65f, 0}, {0.65f, 0}}, 0.28f);
    Icon("cross", Cross());
    Icon("cross_outline", Cross().Outlined(0.08f));
    Icon("tick", Tick());
    Icon("plus", bar + bar.Turned(90));
    Icon("minus", bar);
    Icon("pause", Rectangle({0.2f, 0.7f}, 0.1f, {0.38f, 0}).Mirrored());
    Icon("play", Filled({{-0.45f, 0.62f}, {0.65f, 0}, {-0.45f, -0.62f}}).Grown(0.1f));
    // The arc runs from 80 degrees round to 370, which is 10 again, and leaves a gap of 70
    // degrees. The arrowhead sits at the 80 end and points clockwise into the gap.
    Icon("retry", Arc(0.62f, 80, 370, 0.22f) + Filled({{0.05f, 0.9f}, {0.5f, 0.55f}, {0.02f, 0.3f}}).Grown(0.03f));
    Icon("exit", Stroke({{0.1f, 0.72f}, {-0.7f, 0.72f}, {-0.7f, -0.72f}, {0.1f, -0.72f}}, 0.18f) +
                     arrow.Turned(-90).Scaled(0.66f).Moved({0.3f, 0}));
    Icon("info", Circle(0.88f) - Circle(0.13f, {0, 0.45f}) - Stroke({{0, 0.1f}, {0, -0.5f}}, 0.22f));
    Icon("warning", Filled({{0, 0.72f}, {0.8f, -0.65f}, {-0.8f, -0.65f}}).Grown(0.12f) -
                        Stroke({{0, 0.35f}, {0, -0.15f}}, 0.18f) - Circle(0.11f, {0, -0.46f}));
    // The stem begins where the hook ends: at -60 degrees the arc is at (0.18, 0.4 - 0.31), or
    // (0.18, 0.09).
    Icon("question", Arc(0.36f, -60, 170, 0.24f).Moved({0, 0.4f}) +
                         Stroke({{0.18f, 0.09f}, {0, -0.06f}, {0, -0.22f}}, 0.24f) + Circle(0.16f, {0, -0.68f}));
}

RECIPE(Menus) {
    // Each bar runs through the centre and makes two opposite teeth. The hole is cut last so that
    // it goes through the bars as well as the disc.
    Icon("gear", Circle(0.64f) + Rectangle({0.16f, 0.88f}, 0.07f).Around(8) - Circle(0.28f));
    // The door reaches down to y = -1.02, below the floor at -0.8, so only its upper corners look
    // round.
    Icon("home", Stroke({{-0.82f, 0.08f}, {0, 0.78f}, {0.82f, 0.08f}}, 0.18f) +
                     Filled({{-0.58f, 0.02f}, {0, 0.52f}, {0.58f, 0.02f}, {0.58f, -0.8f}, {-0.58f, -0.8f}}) -
                     Rectangle({0.18f, 0.4f}, 0.1f, {0, -0.62f}));
    // The folds are cut at x = -0.3 and 0.3, where the outline bends.
    Icon("map", Filled({{-0.86f, 0.52f},
                        {-0.3f, 0.74f},
                        {0.3f, 0.52f},
                        {0.86f, 0.74f},
                        {0.86f, -0.52f},
                        {0.3f, -0.74f},
                        {-0.3f, -0.52f},
                        {-0.86f, -0.74f}}) -
                    Rectangle({0.04f, 1}, 0, {0.3f, 0}).Mirrored());
    Icon("pin",
         Circle(0.58f, {0, 0.3f}) + Filled({{-0.5f, 0.01f}, {0, -0.9f}, {0.5f, 0.01f}}) - Circle(0.23f, {0, 0.3f}));
    Icon("mission", Rectangle({0.64f, 0.84f}, 0.14f) - Stroke({{-0.34f, 0.5f}, {0.34f, 0.5f}}, 0.12f) -
                        Stroke({{-0.34f, 0.22f}, {0.1f, 0.22f}}, 0.12f) - Tick().Scaled(0.48f).Moved({0, -0.34f}));
    Icon("cart", Stroke({{-0.86f, 0.7f}, {-0.6f, 0.7f}, {-0.36f, -0.38f}, {0.62f, -0.38f}}, 0.13f) +
                     Filled({{-0.52f, 0.5f}, {0.84f, 0.5f}, {0.66f, -0.15f}, {-0.4f, -0.15f}}) +
                     Circle(0.14f, {-0.25f, -0.68f}) + Circle(0.14f, {0.5f, -0.68f}));
    Icon("person", Person());
    const Figure front = Person().Scaled(0.8f).Moved({-0.3f, -0.1f});
    // The operators run from left to right: the person behind loses a margin of 0.08 around the
    // one in front, who is then added whole. Without the margin, two white figures would merge
    // into one.
    Icon("people", Person().Scaled(0.68f).Moved({0.42f, 0.08f}) - front.Grown(0.08f) + front);
    // Centre minus half height is -0.77 for all three bars, so they stand on one line; a change to
    // either number needs a change to the other.
    Icon("statistics", Rectangle({0.2f, 0.35f}, 0.06f, {-0.56f, -0.42f}) + Rectangle({0.2f, 0.77f}, 0.06f) +
                           Rectangle({0.2f, 0.55f}, 0.06f, {0.56f, -0.22f}));
    Icon("sound", Speaker() + Arc(0.38f, -45, 45, 0.13f) + Arc(0.74f, -48, 48, 0.13f));
    Icon("mute", Speaker() + Cross().Scaled(0.4f).Moved({0.52f, 0}));
    Icon("music", Stroke({{-0.26f, -0.52f}, {-0.26f, 0.58f}, {0.62f, 0.78f}, {0.62f, -0.32f}}, 0.16f) +
                      Circle(0.28f, {-0.46f, -0.56f}) + Circle(0.28f, {0.42f, -0.36f}));
    Icon("microphone", Stroke({{0, 0.6f}, {0, 0.05f}}, 0.56f) + Arc(0.5f, 180, 360, 0.12f) +
                           Stroke({{0, -0.5f}, {0, -0.82f}, {0.3f, -0.82f}}, 0.12f).Mirrored());
    const Figure hand =
        Melt(Rectangle({0.44f, 0.42f}, 0.3f, {0.12f, -0.42f}), Stroke({{-0.2f, -0.55f}, {-0.68f, -0.05f}}, 0.22f),
             0.1f) +
        Stroke({{-0.22f, -0.3f}, {-0.26f, 0.6f}}, 0.2f) + Stroke({{0.01f, -0.2f}, {0.01f, 0.76f}}, 0.2f) +
        Stroke({{0.24f, -0.2f}, {0.28f, 0.66f}}, 0.2f) + Stroke({{0.46f, -0.35f}, {0.55f, 0.38f}}, 0.19f);
    Icon("hand", hand);
    // The same shape as the icon above, but in a coat of its own, as `Icon` has no way to set the
    // opacity.
    Canvas().Fill(hand, {.opacity = 0.4f}).Save("icons/hand_faint");
}

RECIPE(Rewards) {
    Icon("star", FivePointStar());
    Icon("star_outline", FivePointStar().Grown(-0.04f).Outlined(0.11f));
    Icon("lock", Lock(Rectangle({0.38f, 0.6f}, 0.38f, {0, 0.18f}).Outlined(0.17f)));
    // The open shackle's left leg runs down into the body, whose top is at y = 0.1, while its
    // right end stops in the air at 30 degrees.
    Icon("unlock", Lock(Arc(0.38f, 30, 180, 0.17f).Moved({0, 0.46f}) + Stroke({{-0.38f, 0.46f}, {-0.38f, 0}}, 0.17f)));
    Icon("trophy", Cup() - FivePointStar().Scaled(0.3f).Moved({0, 0.36f}));
    Icon("crown", Filled({{-0.62f, -0.55f},
                          {-0.8f, 0.42f},
                          {-0.36f, 0.02f},
                          {0, 0.66f},
                          {0.36f, 0.02f},
                          {0.8f, 0.42f},
                          {0.62f, -0.55f}})
                      .Grown(0.07f));
    // The triangle starts at x = -0.1, across the axis, so that the two halves overlap and leave
    // no slit. Its corner at (0.72, 0) lies on the circle's rim, which keeps the side smooth.
    Icon("heart", (Circle(0.44f, {0.4f, 0.3f}) + Filled({{-0.1f, 0.3f}, {0.72f, 0}, {0, -0.78f}})).Mirrored());
    // The ribbon is cut before the bow is added; the other way round, it would split the bow too.
    Icon("gift", Rectangle({0.64f, 0.42f}, 0.08f, {0, -0.42f}) + Rectangle({0.76f, 0.16f}, 0.06f, {0, 0.23f}) -
                     Rectangle({0.07f, 1}) + Lens(0.3f, 0.14f).Turned(-55).Moved({0.26f, 0.63f}).Mirrored());
    // Each smaller disc covers the middle of the one before, which leaves a dark rim 0.08 wide and
    // a bright ring 0.16 wide around the blossom.
    Canvas()
        .Fill(Circle(0.92f), Hex(0xb07c24))
        .Fill(Circle(0.84f), Hex(0xffd45c))
        .Fill(Circle(0.68f), Hex(0xe0a434))
        .Fill(Blossom().Scaled(0.6f), Hex(0xfff0b0))
        .Save("icons/coin");
}

RECIPE(Weapons) {
    Icon("blade", Blade().Turned(-45));
    Icon("blades", Blade().Turned(-42).Mirrored());
    Icon("bow", Bow().Turned(-45));
    Icon("arrow", Arrow().Turned(-45));
    // As with the bow, the string starts at the end of the limb: 42 degrees on the moved arc is
    // about (0.82, 0.19).
    Icon("crossbow",
         (Arc(1.1f, 42, 138, 0.15f).Moved({0, -0.55f}) + Stroke({{0.8f, 0.18f}, {0, -0.25f}}, 0.05f).Mirrored() +
          Stroke({{0, 0.6f}, {0, -0.95f}}, 0.2f) + Filled({{0, 1.02f}, {-0.16f, 0.7f}, {0.16f, 0.7f}}))
             .Turned(-45));
    Icon("throwing_star", Star(6, 0.92f, 0.36f) - Circle(0.16f));
}

// The blades and bows that the armory must tell apart.
RECIPE(Items) {
    const auto item = [](const std::string& name, const Figure& figure, const Figure& accented, Ink body, Ink accent) {
        // The accent is painted second, over the body, and only where it meets the figure, so a
        // rough region is enough to choose a part. Both are turned by the same angle to stay in
        // line.
        Canvas().Fill(figure.Turned(-45), body).Fill((figure & accented).Turned(-45), accent).Save("icons/" + name);
    };
    // Covers y = -1.43 to -0.43, which takes in the guard, the grip and only the lowest 0.02 of
    // the steel.
    const Figure hilt = Rectangle({0.5f, 0.5f}, 0, {0, -0.93f});
    item("blade_reed", Blade(), hilt, Hex(0xe8eef2), Hex(0x7f9ae0));
    item("blade_ember", Blade(), hilt, Hex(0xff8a3c), Hex(0xffd27a));
    item("blade_jade", Blade(), hilt, Hex(0x7fe0ae), Hex(0xf2e4c4));
    item("blade_sunstone", Blade(), hilt, Hex(0xffd84a), Hex(0xf06a48));
    // The accent repeats the scale and offset that `Bow` gives its arrow. If they differ, the
    // accent misses part of the arrow.
    item("bow_willow", Bow(), Arrow().Scaled(0.9f).Moved({0, 0.05f}), Hex(0xf0d08c), Hex(0xfff1d6));
    item("bow_crane", Bow(), Arrow().Scaled(0.9f).Moved({0, 0.05f}), Hex(0xfafafa), Hex(0xf06a48));
}

RECIPE(Modes) {
    Icon("fruit", Pear());
    Icon("sliced_fruit", MelonSlice());
    Icon("bomb", Circle(0.64f, {-0.14f, -0.24f}) + Stroke({{0.1f, 0.1f}, {0.28f, 0.32f}}, 0.34f) +
                     Stroke({{0.3f, 0.35f}, {0.52f, 0.6f}}, 0.08f) + Star(6, 0.28f, 0.11f).Moved({0.62f, 0.68f}) -
                     Arc(0.42f, 110, 170, 0.1f).Moved({-0.14f, -0.24f}));
    Icon("clock", Dial());
    Icon("lightning",
         Filled({{0.28f, 0.9f}, {-0.55f, -0.1f}, {-0.08f, -0.14f}, {-0.28f, -0.9f}, {0.55f, 0.14f}, {0.08f, 0.16f}})
             .Grown(0.03f));
    Icon("snowflake",
         (Stroke({{0, 0}, {0, 0.84f}}, 0.11f) + Stroke({{-0.2f, 0.7f}, {0, 0.5f}, {0.2f, 0.7f}}, 0.1f)).Around(6));
    Icon("flame", Melt(Circle(0.58f, {0, -0.3f}), Lens(0.7f, 0.28f).Turned(-8).Moved({0.06f, 0.24f}), 0.25f) +
                      Lens(0.42f, 0.16f).Turned(12).Moved({-0.42f, 0.08f}) - Lens(0.36f, 0.2f).Moved({0, -0.42f}));
    // The petal's lower end is near the origin, at y = 0.04, so that turned copies fan out from a
    // shared base.
    const Figure petal = Lens(0.62f, 0.24f).Moved({0, 0.66f});
    const Figure inner = petal.Turned(40).Mirrored();
    // Builds from back to front: the outer petals, the inner pair and then the upright one, each
    // first clearing a margin of 0.06 from those behind it.
    Icon("lotus",
         ((petal.Scaled(0.74f).Turned(82).Mirrored() - inner.Grown(0.06f) + inner) - petal.Grown(0.06f) + petal)
             .Moved({0, -0.52f}));
    Icon("blossom", Blossom());
    Icon("target", Circle(0.8f).Outlined(0.15f) + Circle(0.46f).Outlined(0.15f) + Circle(0.18f));
    Icon("mountain",
         Filled({{-0.9f, -0.62f}, {-0.2f, 0.62f}, {0.22f, -0.1f}, {0.45f, 0.2f}, {0.9f, -0.62f}}).Grown(0.03f) +
             Circle(0.17f, {0.55f, 0.6f}));
    // The top beam is a short piece of a very large circle. Its lowest point is 3.6 - 3 = 0.6,
    // where the posts begin, and its ends rise to about 0.72.
    Icon("gate", Arc(3, 254, 286, 0.18f).Moved({0, 3.6f}) + Stroke({{-0.68f, 0.22f}, {0.68f, 0.22f}}, 0.14f) +
                     Stroke({{0.42f, 0.6f}, {0.5f, -0.78f}}, 0.18f).Mirrored());
}

RECIPE(AvatarIcons) {
    // Takes the right-hand shape drawn around the origin, with -X towards the nose. It must be
    // moved before it is mirrored, or both copies would lie on top of each other.
    const auto pair = [](const Figure& right) { return right.Moved({0.48f, 0}).Mirrored(); };
    Icon("eyes_round", pair(Circle(0.26f) - Circle(0.1f)));
    Icon("eyes_wide", pair(Circle(0.38f) - Circle(0.16f)));
    // A turn of -76 degrees lays the upright lens almost flat, with its outer end the higher.
    Icon("eyes_keen", pair(Lens(0.4f, 0.18f).Turned(-76) - Circle(0.09f)));
    Icon("brows_soft", pair(Stroke({{-0.3f, -0.06f}, {0, 0.08f}, {0.32f, -0.06f}}, 0.1f)));
    Icon("brows_stern", pair(Stroke({{-0.3f, -0.16f}, {0.32f, 0.14f}}, 0.14f)));
    Icon("brows_bushy", pair(Stroke({{-0.26f, 0.03f}, {0, 0.06f}, {0.28f, -0.08f}}, 0.28f)));
}
