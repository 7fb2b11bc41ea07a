#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/text_layout.h"
#include "engine/text/text_style.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/layout/layout_rebuilder.h"

namespace engine {

class Font;
class Material;

/// What `TextLabel` and `TextPanelLabel` share: a text, with the tags of `ParseMarkup`, set in its object's rectangle.
/// A side of length 0 sets no limit.
class TextGraphic : public Graphic, public ILayoutContent {
    DECLARE_TYPE(TextGraphic, Graphic, ILayoutContent);

public:
    /// Raised before the layouts of the frame in which an enabled text has changed, or has been enabled.
    static inline PerRun<Event<TextGraphic&>> OnAnyTextChanged;

    const std::string& Text() const { return m_text; }
    void SetText(std::string_view text);
    /// Whether tags in the text style it. Off, a tag is letters like the rest: for what players have written.
    bool IsRichText() const { return m_richText; }
    void SetRichText(bool richText);
    /// An em, in the object's units.
    float FontSize() const { return m_fontSize; }
    void SetFontSize(float size);
    void SetAlignment(Alignment alignment);
    /// Multiplies the colour of the letters that have no colour tag.
    const CornerGradient& GetGradient() const { return m_gradient; }
    void SetGradient(const CornerGradient& gradient);
    /// Bends the text around a circle about the rectangle's middle: over its top, or under it for a negative radius.
    void SetCurveRadius(float radius);

    Font& GetFont() const;
    void SetFont(const Ref<Font>& font);
    /// Holds the `TextStyle`. Changes to it show on every text that shares it.
    Material& FontMaterial() const;
    /// The caller keeps it alive.
    void SetFontMaterial(const Ref<Material>& material);

    /// Without wrapping.
    float PreferredWidth();
    /// At the rectangle's present width.
    float PreferredHeight();
    SizeRequest RequestedSize(Axis axis) override;
    /// Whether the rectangle takes the preferred size at each change of the text.
    void SetAutoSizeContainer(bool autoSize) { m_autoSizeContainer = autoSize; }
    /// The text as it is set in the rectangle now.
    const TextLayout& Arranged();

    /// Has the text parsed, measured and drawn anew.
    virtual void MarkAllDirty();

protected:
    TextGraphic() { m_raycastTarget = false; }

    /// Loads the font and the material. It runs at creation.
    virtual void StartUp();
    bool HasStartedUp() const { return m_hasStartedUp; }

    void OnCreate() override { StartUp(); }
    void OnEnable() override { MarkUnsettled(); }
    void OnDisable() override { LayoutRebuilder::Mark(Owner()); }

private:
    void Settle() override;
    void BuildGeometry(const Rect& area, UiMesh& mesh) override;
    bool IsGeometryStale() const override { return TextStyle::Of(FontMaterial()) != m_builtStyle; }

    TextFormat Format() const;
    TextLayout& Shaped();

    std::string m_text;
    mutable Ref<Font> m_font;          ///< "@fonts/main" unless set.
    mutable Ref<Material> m_material;  ///< "@materials/ui" unless set.
    float m_fontSize = 32;
    float m_minFontSize = 0;  ///< Above 0, the text shrinks as far as this to fit.
    Alignment m_alignment = Alignment::Center;
    bool m_wrap = true;
    bool m_richText = true;
    float m_lineSpacing = 1;
    float m_letterSpacing = 0;  ///< Ems.
    CornerGradient m_gradient;
    bool m_autoSizeContainer = false;

    float m_curveRadius = 0;
    bool m_hasStartedUp = false;
    bool m_isShaped = false;
    std::string m_shapedText;  ///< What `m_characters` points into.
    std::vector<StyledCharacter> m_characters;
    TextLayout m_layout;
    TextStyle m_builtStyle;
};

}  // namespace engine
