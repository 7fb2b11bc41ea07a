#include "app/desktop/key_help.h"

#include "engine/content/content.h"
#include "engine/render/components/camera.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/rect_transform.h"

namespace orvex {

DESCRIBE_TYPE(KeyHelp) {
    FIELD(m_board).Required();
    FIELD(m_keys).Required();
    FIELD(m_effects).Required();
    FIELD(m_windowHeight);
    FIELD(m_margin);
}

void KeyHelp::Show(std::span<const KeyHelpLine> lines) {
    KeyHelp& help = Instantiate(*Content::Load<KeyHelp>("templates/desktop/key_help"));
    help.Owner().Persist();
    help.Fill(lines);
}

void KeyHelp::Fill(std::span<const KeyHelpLine> lines) {
    std::string keys;
    std::string effects;
    for (const KeyHelpLine& line : lines) {
        keys += line.keys + '\n';
        effects += line.effect + '\n';
    }
    m_keys->SetText(keys + "F1");
    m_effects->SetText(effects + "Hide or show this list");
    m_board->SetSize({m_board->Size().x, m_keys->PreferredHeight() + 2 * m_margin});
}

void KeyHelp::OnFrame() {
    if (DesktopInput::Get().Keys().Down(Key::F1)) m_isDismissed = !m_isDismissed;
    const Ref<Camera> camera = Camera::Main();
    Object& board = m_board->Owner();
    board.SetActive(camera && !m_isDismissed);
    if (!board.IsActive()) return;

    // The overlay hangs one metre from the camera.
    const float halfHeight = std::tan(Radians(camera->VerticalFieldOfView() / 2));
    const float unit = 2 * halfHeight / m_windowHeight;
    const Vec2 pixels = glm::max(camera->PixelSize(), 1);
    board.SetLocalScale(Vec3(unit));
    board.SetLocalPosition({-halfHeight * pixels.x / pixels.y + m_margin * unit, halfHeight - m_margin * unit, 0});
}

}  // namespace orvex
