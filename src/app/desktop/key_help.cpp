#include "app/desktop/key_help.h"

#include <algorithm>

#include "app/desktop/pad_gesture.h"
#include "engine/content/content.h"
#include "engine/localisation/localisation.h"
#include "engine/render/components/camera.h"
#include "engine/scene/runtime.h"
#include "engine/system/preferences.h"
#include "engine/system/worker_pool.h"
#include "engine/text/text_graphic.h"
#include "engine/ui/rect_transform.h"
#include "world/startup/intro.h"

namespace orvex {
namespace {

/// A player who has put the list away does not want it back at the next start.
constexpr std::string_view kDismissedKey = "KeyHelpDismissed";

}  // namespace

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
    help.m_isDismissed = Runtime::Prefs().GetInt(kDismissedKey) != 0;
    help.m_lines.assign(lines.begin(), lines.end());
    help.Fill();
    Localisation::OnLocalize->Subscribe(&help, &KeyHelp::Fill);
}

void KeyHelp::Fill() {
    std::string keys;
    std::string effects;
    for (const KeyHelpLine& line : m_lines) {
        keys += Localisation::Translate(line.keys) + '\n';
        effects += Localisation::Translate(line.effect) + '\n';
    }
    m_keys->SetText(keys + "F1");
    m_effects->SetText(effects + Localisation::Translate("KEYS_TOGGLE_LIST"));
    // Wide enough for the longest line in any language.
    const float width = m_effects->Owner().LocalPosition().x + m_effects->PreferredWidth() + m_margin;
    m_board->SetSize({std::max(m_board->Size().x, width), m_keys->PreferredHeight() + 2 * m_margin});
}

void KeyHelp::OnFrame() {
    if (DesktopInput::Get().Keys().Down(Key::F1)) {
        m_isDismissed = !m_isDismissed;
        Runtime::Prefs().SetInt(kDismissedKey, m_isDismissed ? 1 : 0);
        Runtime::Prefs().SaveInBackground(Runtime::Workers());
    }
    const Ref<Camera> camera = Camera::Main();
    Object& board = m_board->Owner();
    // It would cover the open pad, or the film's fruit and words.
    board.SetActive(camera && !m_isDismissed && !PokingHand() && !Intro::IsFilmPlaying());
    if (!board.IsActive()) return;

    // The overlay hangs one metre from the camera.
    const float halfHeight = std::tan(Radians(camera->VerticalFieldOfView() / 2));
    const float unit = 2 * halfHeight / m_windowHeight;
    const Vec2 pixels = glm::max(camera->PixelSize(), 1);
    board.SetLocalScale(Vec3(unit));
    board.SetLocalPosition({-halfHeight * pixels.x / pixels.y + m_margin * unit, halfHeight - m_margin * unit, 0});
}

}  // namespace orvex
