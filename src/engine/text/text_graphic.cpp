/*
 * Holds a text and its settings, and does the work from string to mesh in stages that are repeated
 * only as needed. `Shaped` parses and measures the characters once after each `MarkAllDirty`,
 * `Arranged` fits them to the rectangle, and `BuildGeometry` hands the result to `TextMesher`.
 * Setters that affect the measured size call `MarkAllDirty`, and those that affect only the
 * drawing call `MarkGeometryDirty`. `Settle` follows up a change by informing the layouts and the
 * listeners.
 */
#include "engine/text/text_graphic.h"

#include "engine/content/content.h"
#include "engine/render/assets/material.h"
#include "engine/text/font.h"
#include "engine/text/text_mesher.h"

namespace engine {

DESCRIBE_TYPE(TextGraphic) {
    FIELD(m_text);
    FIELD(m_font);
    FIELD(m_material);
    FIELD(m_fontSize);
    FIELD(m_minFontSize);
    FIELD(m_alignment);
    FIELD(m_wrap);
    FIELD(m_richText);
    FIELD(m_lineSpacing);
    FIELD(m_letterSpacing);
    FIELD(m_gradient);
    FIELD(m_autoSizeContainer);
    OPERATION_AS("SetText", [](Self& self, const std::string& text) { self.SetText(text); });
}

void TextGraphic::StartUp() {
    m_hasStartedUp = true;
    // These three are called for their effect: the font and the material are loaded now and not at
    // the first drawing.
    Rectangle();
    GetFont();
    FontMaterial();
    MarkAllDirty();
}

void TextGraphic::MarkAllDirty() {
    // This is cleared for a disabled text too, so that the next request for its size or geometry
    // sees the change.
    m_isShaped = false;
    MarkGeometryDirty();
    if (!IsActiveAndEnabled()) return;
    MarkUnsettled();
    LayoutRebuilder::Mark(Owner());
}

void TextGraphic::Settle() {
    if (!IsActiveAndEnabled()) return;
    Shaped();
    // The size must be set before the layouts are marked and the event is raised, so that both
    // find the new one.
    if (m_autoSizeContainer) Rectangle().SetSize(m_layout.Measure(Format(), TextLayout::kUnbounded));
    LayoutRebuilder::Mark(Owner());
    OnAnyTextChanged->Raise(*this);
}

void TextGraphic::SetText(std::string_view text) {
    if (m_text == text) return;
    m_text = text;
    MarkAllDirty();
}

void TextGraphic::SetRichText(bool richText) {
    if (std::exchange(m_richText, richText) != richText) MarkAllDirty();
}

void TextGraphic::SetFontSize(float size) {
    if (std::exchange(m_fontSize, size) != size) MarkAllDirty();
}

// Alignment plays no part in shaping or in the preferred size, so the shaped cells are kept.
void TextGraphic::SetAlignment(Alignment alignment) {
    if (std::exchange(m_alignment, alignment) != alignment) MarkGeometryDirty();
}

void TextGraphic::SetGradient(const CornerGradient& gradient) {
    if (std::exchange(m_gradient, gradient) != gradient) MarkGeometryDirty();
}

void TextGraphic::SetCurveRadius(float radius) {
    if (std::exchange(m_curveRadius, radius) != radius) MarkGeometryDirty();
}

// The default is loaded on first use and kept, which is why the reference is mutable.
Font& TextGraphic::GetFont() const {
    if (!m_font) m_font = Content::Load<Font>("fonts/main");
    return *m_font;
}

void TextGraphic::SetFont(const Ref<Font>& font) {
    if (std::exchange(m_font, font) != font) MarkAllDirty();
}

Material& TextGraphic::FontMaterial() const {
    if (!m_material) m_material = Content::Load<Material>("materials/ui");
    return *m_material;
}

// Nothing is marked here: `IsGeometryStale` compares the material's style with the one last built.
void TextGraphic::SetFontMaterial(const Ref<Material>& material) { m_material = material; }

TextFormat TextGraphic::Format() const { return {m_fontSize, m_minFontSize, m_alignment, m_wrap, m_lineSpacing}; }

TextLayout& TextGraphic::Shaped() {
    if (!std::exchange(m_isShaped, true)) {
        // The list's sprite names point into `m_shapedText`, so the copy is made before parsing.
        // `m_text` can then change without leaving them dangling until the next shaping.
        m_shapedText = m_text;
        ParseMarkup(m_shapedText, m_richText, m_characters);
        m_layout.Shape(GetFont().GetTypeface(), m_characters, m_letterSpacing);
    }
    return m_layout;
}

float TextGraphic::PreferredWidth() { return Shaped().Measure(Format(), TextLayout::kUnbounded).x; }

// Wrapping depends on the width, so the rectangle's width must be final before this is asked.
float TextGraphic::PreferredHeight() { return Shaped().Measure(Format(), Rectangle().Size().x).y; }

SizeRequest TextGraphic::RequestedSize(Axis axis) {
    return {.preferred = axis == kHorizontal ? PreferredWidth() : PreferredHeight()};
}

// Arranges anew at each call, since the size of the last arrangement is not recorded.
const TextLayout& TextGraphic::Arranged() {
    Shaped().Arrange(Format(), Rectangle().Size());
    return m_layout;
}

void TextGraphic::BuildGeometry(const Rect& area, UiMesh& mesh) {
    // Kept for `IsGeometryStale`, and passed to the mesher so that both use the same style.
    m_builtStyle = TextStyle::Of(FontMaterial());
    const auto placed = Arranged().Placed();
    TextMesher{GetFont(), m_characters, placed, area, m_color, m_gradient, m_builtStyle, m_curveRadius}.AppendTo(mesh);
}

}  // namespace engine
