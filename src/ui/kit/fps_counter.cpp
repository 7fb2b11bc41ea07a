/*
 * Keeps a world-space text label at a fixed pixel spot of the on-screen camera. A routine rewrites
 * the text, each late frame places and scales the label anew, and Draw hands it on only to a view
 * at that camera's position.
 */
#include "ui/kit/fps_counter.h"

#include "engine/content/content.h"
#include "engine/render/assets/material.h"
#include "engine/render/components/camera.h"
#include "engine/render/draw_list.h"
#include "engine/text/text_label.h"

namespace orvex {
namespace {

/// Pixels from the upper left corner.
constexpr Rect kLabelArea{10, 10, 100, 20};

}  // namespace

// The label is placed from the camera's pose, so this must run after the camera has moved.
DESCRIBE_TYPE(FPSCounter) { type.SetOrder(kAfterEverythingHasMoved); }

void FPSCounter::OnStart() {
    m_text = Object::Create("Frame rate", &Owner()).AddComponent<TextLabel>();
    m_text->GetRenderer().SetEnabled(false);
    // The pivot is the upper left corner, the point that OnLateFrame places.
    m_text->Rectangle().SetPivot({0, 1});
    m_text->Rectangle().SetSize(kLabelArea.Size());
    m_text->SetAlignment(Alignment::Left);
    m_text->SetFontSize(kLabelArea.height * 0.8F);
    m_text->SetFontMaterial(Content::Load<Material>("materials/text#overlay"));
    StartRoutine(Measure());
}

Routine FPSCounter::Measure() {
    while (true) {
        if (Time::Scale() == 1) {
            co_await Seconds(0.1F);
            // The rate comes from a single frame, not an average: a delta of 0.02 gives 50. Any
            // time scale other than 1, slow motion included, reads "Pause".
            m_count = 1 / Time::Delta();
            m_label = fmt::format("FPS: {}", RoundToInt(m_count));
        } else {
            m_label = "Pause";
        }
        m_text->SetText(m_label);
        co_await Seconds(0.5F);
    }
}

void FPSCounter::OnLateFrame() {
    const Ref<Camera> camera = Camera::OnScreen();
    if (!camera) return;
    const Vec2 screen = camera->PixelSize();
    const auto pixelAt = [&](Vec2 pixel) {
        // Pixels count down from the top and the viewport counts up, hence the flip: at a height
        // of 1000, pixel 10 becomes 0.99.
        return camera->ViewportToWorldPoint({pixel.x / screen.x, 1 - pixel.y / screen.y, 1});
    };
    Object& label = m_text->Owner();
    label.SetPose(pixelAt(kLabelArea.Min()), camera->Owner().Rotation());
    // The distance between neighbouring pixels makes one label unit cover one pixel. Dividing by
    // the owner's scale cancels what the label inherits as its child.
    label.SetLocalScale(Vec3(Distance(pixelAt({0, 0}), pixelAt({1, 0}))) / Owner().WorldScale());
}

void FPSCounter::Draw(DrawList& list) {
    const Ref<Camera> camera = Camera::OnScreen();
    if (m_text && camera && list.View().position == camera->View().position) m_text->GetRenderer().Draw(list);
}

Bounds FPSCounter::WorldBounds() const { return m_text ? m_text->GetRenderer().WorldBounds() : Bounds{}; }

}  // namespace orvex
