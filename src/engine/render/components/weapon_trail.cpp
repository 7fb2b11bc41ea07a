/*
 * Draws a ribbon through the base and tip positions recorded each frame. Activate switches the
 * object on, OnLateFrame adds a sample and drops old ones, and Draw has AddRung turn the samples
 * into vertex pairs for the draw list. StopSmoothly only sets a rate; OnLateFrame applies it and
 * deactivates the object once the strength is gone. OnDisable then empties the samples, so a later
 * start isn't joined to the old path.
 */
#include "engine/render/components/weapon_trail.h"

#include <glm/gtx/spline.hpp>

#include "engine/render/draw_list.h"

namespace engine {

DESCRIBE_TYPE(WeaponTrail) {
    FIELD(m_base);
    FIELD(m_tip).Required();
    FIELD(m_time);
    FIELD(m_smoothing);
    FIELD(m_colorGradient);
    FIELD(m_baseAlpha);
    OPERATION(Activate);
    OPERATION(StopSmoothly);
    type.SetOrder(kAfterEverythingHasMoved);
}

void WeaponTrail::Activate() {
    m_strength = 1;
    m_fadeRate = 0;
    Owner().SetActive(true);
}

void WeaponTrail::StopSmoothly(float seconds) {
    if (seconds <= 0) return Owner().SetActive(false);
    // Strength falls from 1, so 0.5 seconds gives a rate of 2 per second.
    if (m_fadeRate == 0 && Owner().IsActive()) m_fadeRate = 1 / seconds;
}

void WeaponTrail::OnLateFrame() {
    m_strength -= m_fadeRate * Time::Delta();
    if (m_strength <= 0) return Owner().SetActive(false);

    const double now = Time::PreciseNow();
    // Two samples never share a time: when the clock stands still, the newer replaces the older.
    if (!m_samples.empty() && m_samples.back().time == now) m_samples.pop_back();
    // The loop below keeps one sample at or beyond the time limit, so that the ribbon doesn't fall
    // short. With 0.16 seconds, the oldest goes once the second is that old too.
    m_samples.push_back({(m_base ? *m_base : Owner()).Position(), m_tip->Position(), now});
    while (m_samples.size() > 2 && m_samples[1].time <= now - m_time) m_samples.erase(m_samples.begin());
}

void WeaponTrail::OnDisable() {
    Renderer::OnDisable();
    m_samples.clear();
    m_strength = 1;
    m_fadeRate = 0;
}

void WeaponTrail::Draw(DrawList& list) {
    const int last = static_cast<int>(m_samples.size()) - 1;
    if (last < 1) return;
    m_vertices.clear();
    const int steps = std::max(m_smoothing, 1);
    for (int sample = 0; sample < last; ++sample) {
        // Each stretch stops short of its end, where the next begins. Four samples with 4 steps
        // give 12 rungs, and the one after the loop closes the ribbon.
        for (int step = 0; step < steps; ++step) AddRung(sample, static_cast<float>(step) / static_cast<float>(steps));
    }
    AddRung(last, 0);
    list.AddStrip(SharedMaterial(), m_vertices);
}

void WeaponTrail::AddRung(int sample, float t) {
    const auto at = [&](int offset) -> const Sample& {
        // The spline needs a neighbour on either side, so the end samples are repeated.
        return m_samples[Clamp(sample + offset, 0, static_cast<int>(m_samples.size()) - 1)];
    };
    const auto smooth = [&](Vec3 Sample::* end) {
        return glm::catmullRom(at(-1).*end, at(0).*end, at(1).*end, at(2).*end, t);
    };
    // The kept oldest sample may exceed the limit, so its share is clamped to 1. A younger ribbon
    // is measured by its own length in time, so it still reaches the tail colour.
    const double span = std::min<double>(m_time, m_samples.back().time - m_samples.front().time);
    const double age = m_samples.back().time - std::lerp(at(0).time, at(1).time, t);
    const float share = span > 0 ? Clamp01(static_cast<float>(age / span)) : 1;
    const Color color = m_colorGradient.Evaluate(share);
    const float alpha = color.a * m_strength;
    m_vertices.push_back({smooth(&Sample::base), {share, 0}, Pack(color.WithAlpha(alpha * m_baseAlpha))});
    m_vertices.push_back({smooth(&Sample::tip), {share, 1}, Pack(color.WithAlpha(alpha))});
}

Bounds WeaponTrail::WorldBounds() const {
    Bounds bounds{Owner().Position()};
    for (const Sample& sample : m_samples) {
        bounds.Encapsulate(sample.base);
        bounds.Encapsulate(sample.tip);
    }
    return bounds;
}

}  // namespace engine
