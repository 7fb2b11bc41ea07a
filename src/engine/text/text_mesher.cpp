/*
 * Lays one textured quad per letter and coat over the font's distance-field atlas, and one picture
 * quad per inline sprite. AppendTo runs the passes, and their order is the drawing order.
 * AddLetter and AddSprite build each quad in ems about the pen, and Place then scales, moves and,
 * on a curve, turns it. A coat changes only the colour, offset and field threshold, so all coats
 * share the same glyph images.
 */
#include "engine/text/text_mesher.h"

#include <algorithm>

#include "engine/render/assets/sprite.h"
#include "engine/text/font.h"
#include "engine/ui/graphics/image_shape.h"

namespace engine {
namespace {

/// How far a glyph's distance field reaches, in ems.
constexpr float kFieldReach = static_cast<float>(Typeface::kSpread) / Typeface::kPixelsPerEm;
constexpr float kFieldPerEm = 0.5F / kFieldReach;
/// The room that a quad leaves around its ink for smoothing, in ems.
constexpr float kSmoothingMargin = 0.04F;
constexpr float kBoldGrowth = 0.015F;

/// One coat of ink over the letters. Lengths are in ems.
struct Coat {
    std::optional<Color> color;  ///< Without one, the letters' own colours.
    float growth = 0;
    float softness = 0;
    Vec2 offset;
};

// A tag's colour replaces the text's but is still faded by its alpha: 0.5 in both gives 0.25.
Color ColorOf(const TextMesher& text, const PlacedCharacter& placed) {
    const auto tagged = text.characters[placed.index].color;
    return tagged ? tagged->WithAlpha(tagged->a * text.color.a) : text.color;
}

/// Moves a polygon from ems about the pen to its place in the rectangle.
void Place(const TextMesher& text, const PlacedCharacter& placed, UiPolygon& polygon) {
    const Vec2 middle = text.area.Center();
    // The middle of the advance, not the pen, is the point that rides the curve, so a letter turns
    // about its own centre line.
    const Vec2 foot = text.area.Min() + placed.pen + Vec2(placed.advance / 2, 0);
    const float angle = text.curveRadius == 0 ? 0 : (foot.x - middle.x) / text.curveRadius;
    const Vec2 up(std::sin(angle), std::cos(angle));
    const Vec2 right(up.y, -up.x);
    // The circle is centred on the middle of the area. A foot 50 right of the middle with a radius
    // of 100 leans 0.5 radians clockwise.
    const Vec2 origin = text.curveRadius == 0 ? foot : middle + up * (text.curveRadius + foot.y - middle.y);
    for (UiVertex& vertex : polygon.Vertices()) {
        const Vec2 offset = Vec2(vertex.position) * placed.size - Vec2(placed.advance / 2, 0);
        vertex.position = Vec3(origin + right * offset.x + up * offset.y, 0);
    }
}

void AddLetter(const TextMesher& text, const PlacedCharacter& placed, const Coat& coat, UiFill fill, UiMesh& mesh) {
    const StyledCharacter& styled = text.characters[placed.index];
    const AtlasGlyph& glyph = text.font.Glyph(styled.character);
    if (glyph.IsBlank()) return;

    // Beyond this cap the ink would outgrow the field: a bold letter with an outline of 0.14 asks
    // for 0.155 and gets 0.1475.
    const float growth = std::min(coat.growth + (styled.bold ? kBoldGrowth : 0), kFieldReach - kSmoothingMargin);
    // Cuts off the part of the field that this coat leaves empty, 0.1475 em a side for a plain
    // letter, to spare overdraw.
    const Vec2 trim(std::max(kFieldReach - growth - coat.softness - kSmoothingMargin, 0.0F));
    const Vec2 uvTrim = trim * (glyph.uvMax - glyph.uvMin) / (glyph.max - glyph.min);
    const Color own = ColorOf(text, placed);
    UiPolygon quad(Rect::FromMinMax(glyph.min + trim + coat.offset, glyph.max - trim + coat.offset),
                   Rect::FromMinMax(glyph.uvMin + uvTrim, glyph.uvMax - uvTrim),
                   coat.color ? coat.color->WithAlpha(coat.color->a * own.a) : own);
    // The gradient applies only to the letters' own coat, and a tagged colour overrides it. The
    // corners must follow the order of the polygon's vertices.
    if (!coat.color && !styled.color) {
        const CornerGradient& gradient = text.gradient;
        const std::array corners{gradient.m_bottomLeft, gradient.m_topLeft, gradient.m_topRight,
                                 gradient.m_bottomRight};
        for (size_t i = 0; i < corners.size(); ++i) quad.Vertices()[i].color = own * corners[i];
    }
    Place(text, placed, quad);
    // Growing the ink means accepting lower field values: bold's 0.015 em moves the edge from 0.5
    // to 0.46.
    fill.edge = 0.5F - growth * kFieldPerEm;
    fill.softness = 2 * coat.softness * kFieldPerEm;
    mesh.Add(quad, fill);
}

void AddSprite(const TextMesher& text, const PlacedCharacter& placed, UiMesh& mesh) {
    const Sprite* sprite = text.font.FindSprite(text.characters[placed.index].sprite);
    if (!sprite) return;
    // An em square centred in its advance and on half the capital height: with capitals of 0.7 it
    // spans -0.15 to 0.85.
    const Rect room{(TextLayout::kSpriteAdvance - 1) / 2, (text.font.GetTypeface().CapitalHeight() - 1) / 2, 1, 1};
    UiPolygon quad(FitInside(room, sprite->Size()), sprite->UvRect(), ColorOf(text, placed));
    Place(text, placed, quad);
    mesh.Add(quad, {.picture = sprite->GetTexture()});
}

}  // namespace

void TextMesher::AppendTo(UiMesh& mesh) const {
    const auto isLetter = [&](const PlacedCharacter& character) { return characters[character.index].sprite.empty(); };
    // Asks for all the glyphs before any quad reads its coordinates, so that whatever a first
    // request changes in the atlas is done by then.
    for (const PlacedCharacter& character : placed) {
        if (isLetter(character)) font.Glyph(characters[character.index].character);
    }
    const UiFill fill{.glyphs = &font.AtlasTexture()};
    const auto addCoat = [&](const Coat& coat) {
        for (const PlacedCharacter& character : placed) {
            if (isLetter(character)) AddLetter(*this, character, coat, fill, mesh);
        }
    };

    if (style.underlayColor.a > 0) {
        // The underlay grows by the outline's width, so that it is the shadow of the outlined
        // letter.
        addCoat({style.underlayColor, style.outlineWidth, style.underlaySoftness, style.underlayOffset});
    }
    if (style.outlineColor.a > 0 && style.outlineWidth > 0) addCoat({style.outlineColor, style.outlineWidth});
    addCoat({});
    for (const PlacedCharacter& character : placed) {
        if (!isLetter(character)) AddSprite(*this, character, mesh);
    }
}

}  // namespace engine
