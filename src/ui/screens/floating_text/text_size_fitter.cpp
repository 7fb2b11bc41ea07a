/*
 * Copies a text's preferred width and height to this rectangle, on request or, with
 * `m_autoUpdateSize`, whenever the text changes. The text is looked up on first use and then kept.
 */
#include "ui/screens/floating_text/text_size_fitter.h"

#include "engine/text/text_graphic.h"

namespace orvex {
namespace {

// With a limit of 10, a length of 12 becomes 10; a negative limit counts as none.
float Limited(float length, float most) { return most > 0 ? std::clamp(length, 0.0f, most) : length; }

}  // namespace

DESCRIBE_TYPE(TextSizeFitter) {
    FIELD(m_textComponent);
    FIELD(m_autoUpdateSize);
    FIELD(m_ignoreX);
    FIELD(m_ignoreY);
    FIELD(m_maxX);
    FIELD(m_maxY);
    OPERATION(Fit);
}

TextGraphic& TextSizeFitter::Text() {
    if (!m_textComponent) m_textComponent = GetComponent<TextGraphic>();
    return *m_textComponent;
}

void TextSizeFitter::LetTextSizeItself() { Text().SetAutoSizeContainer(&Text().Owner() != &Owner()); }

void TextSizeFitter::OnEnable() {
    if (!m_autoUpdateSize) return;
    TextGraphic::OnAnyTextChanged->Subscribe(this, &TextSizeFitter::TextChanged);
    LetTextSizeItself();
}

void TextSizeFitter::OnDisable() {
    if (!m_autoUpdateSize) return;
    TextGraphic::OnAnyTextChanged->Unsubscribe(this, &TextSizeFitter::TextChanged);
    // Tests the field instead of calling `Text()`, which would look for a component and
    // dereference it even if there is none.
    if (m_textComponent) m_textComponent->SetAutoSizeContainer(false);
}

void TextSizeFitter::TextChanged(TextGraphic& text) {
    // The event is raised for other texts too.
    if (&text == &Text()) Fit();
}

void TextSizeFitter::Fit() {
    LetTextSizeItself();
    // The height depends on the width, where the text wraps.
    if (!m_ignoreX) Rectangle().SetLength(kHorizontal, Limited(Text().PreferredWidth(), m_maxX));
    if (!m_ignoreY) Rectangle().SetLength(kVertical, Limited(Text().PreferredHeight(), m_maxY));
}

}  // namespace orvex
