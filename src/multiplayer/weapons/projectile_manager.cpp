/*
 * Keeps a ring of shot records in networked state and the pooled visuals that show them. Firing
 * stamps a record, writes it at the slot of the current count and raises the count. The tick pass
 * advances live records through their templates. The render pass compares the networked count with
 * the one it showed last, discards the visuals of shots taken back, creates those of new shots and
 * then renders slot by slot. Both passes refill one shared context, so its values hold just for
 * the call at hand.
 */
#include "multiplayer/weapons/projectile_manager.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include "core/logging/logging.h"
#include "core/pools/object_pool.h"
#include "core/pools/pooled_object.h"
#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "multiplayer/players/network_player.h"
#include "multiplayer/weapons/projectile.h"

namespace orvex {
namespace {

constexpr int kRecordWords = static_cast<int>(sizeof(ProjectileData) / sizeof(engine::net::Word));

// Copies the bytes instead of viewing the words as records, which keeps clear of alignment and
// aliasing rules. The span must hold the whole ring.
void ReadRing(std::span<const engine::net::Word> words,
              std::array<ProjectileData, ProjectileManager::kRingSize>& ring) {
    for (int slot = 0; slot < ProjectileManager::kRingSize; ++slot)
        std::memcpy(&ring[slot], words.data() + slot * kRecordWords, sizeof(ProjectileData));
}

}  // namespace

DESCRIBE_TYPE(ProjectileManager) {
    FIELD(m_fullProxyPrediction);
    FIELD(m_projectileTemplates);
}

int ProjectileManager::SlotOf(std::int64_t shot) {
    // The remainder in C++ keeps the sign of the shot, so ten is added before the second one: -3
    // gives -3, then 7, and 13 gives 3, then 13, then 3.
    return static_cast<int>(((shot % kRingSize) + kRingSize) % kRingSize);
}

NetworkPlayer* ProjectileManager::FindNetworkPlayer(const engine::net::Runner& runner, engine::net::PlayerRef player) {
    if (!player || !runner.IsRunning() || !runner.IsPlayerValid(player)) return nullptr;
    engine::net::NetworkObject* object = runner.GetPlayerObject(player);
    return object ? object->GetComponent<NetworkPlayer>().Get() : nullptr;
}

ProjectileManager* ProjectileManager::Of(const engine::net::Runner& runner, engine::net::PlayerRef player) {
    if (!player || !runner.IsRunning() || !runner.IsPlayerValid(player)) return nullptr;
    engine::net::NetworkObject* object = runner.GetPlayerObject(player);
    // Searches the children too, inactive ones included, so a ring on a disabled child is still
    // found.
    return object ? object->GetComponentInChildren<ProjectileManager>(Inactive::Include).Get() : nullptr;
}

Ref<Projectile> ProjectileManager::VisibleProjectile(int slot) const {
    return slot >= 0 && slot < kRingSize ? m_visibleProjectiles[slot] : nullptr;
}

Ref<Projectile> ProjectileManager::GetTemplateFromTemplateId(int templateId) const {
    if (templateId < 0 || templateId >= static_cast<int>(m_projectileTemplates.size())) return nullptr;
    return m_projectileTemplates[templateId];
}

bool ProjectileManager::KnowsTemplate(const ProjectileData& data) const {
    return static_cast<bool>(GetTemplateFromTemplateId(data.TemplateId()));
}

void ProjectileManager::AddProjectile(const Ref<Projectile>& projectileTemplate, Vec3 firePosition, Vec3 fireVelocity,
                                      Vec3 upDirection) {
    if (!projectileTemplate) return;
    AddProjectile(projectileTemplate,
                  projectileTemplate->GetFireData(Runner(), firePosition, fireVelocity, upDirection));
}

void ProjectileManager::AddProjectile(const Ref<Projectile>& projectileTemplate, ProjectileData data) {
    // The first match gives the index, should a template be listed twice.
    const auto found = std::find(m_projectileTemplates.begin(), m_projectileTemplates.end(), projectileTemplate);
    // A byte carries the index, so only the first 256 templates can fire.
    const auto index = found - m_projectileTemplates.begin();
    // A null template is refused by itself, since it could match an empty entry of the list.
    if (!projectileTemplate || found == m_projectileTemplates.end() || index > 255) {
        return Logging::LogError(
            fmt::format("Projectile {} not found. Add it in ProjectileManager template array.",
                        projectileTemplate ? projectileTemplate->Owner().Name() : std::string("(none)")),
            this);
    }
    // Overwrites the index, tick and active flag of the prepared record; its finished bit stays as
    // it was passed in.
    data.SetTemplateId(static_cast<std::uint8_t>(index));
    data.m_fireTick = Runner().IsRunning() ? Runner().CurrentTick() : 0;
    data.SetIsActive(true);
    const std::int32_t count = ProjectileCount;
    // Shot 12 goes to slot 2 and replaces shot 2, whether or not that one has finished.
    Projectiles.Set(SlotOf(count), data);
    // The count is the host's to keep; at its top it wraps, which the render pass takes for a roll-back.
    ProjectileCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(count) + 1U);
}

Ref<Projectile> ProjectileManager::CreateProjectile(ProjectileContext& context, const ProjectileData& data) {
    const Ref<Projectile> projectileTemplate = GetTemplateFromTemplateId(data.TemplateId());
    const Ref<Projectile> projectile = ObjectPool::GetObject(projectileTemplate, nullptr);
    if (!projectile) {
        Logging::LogError(fmt::format("Could not get template for template id:{}", data.TemplateId()), this);
        return nullptr;
    }
    projectile->Activate(context, data);
    return projectile;
}

// A visual that was already discarded may come through here as well: its deactivation hook still
// runs, but `ReturnToPool` then does nothing.
void ProjectileManager::DestroyProjectile(Projectile& projectile) {
    projectile.IsFinished = true;
    projectile.OnDeactivated(m_projectileContext);
    projectile.ReturnToPool();
}

void ProjectileManager::OnNetworkSpawned() {
    // Shots counted before the spawn get no visual here: with a count of 37, the first one shown
    // is shot 37.
    m_visibleProjectileCount = ProjectileCount;
    m_projectileContext = {};
    // `ProjectileContext::Runner` dereferences this pointer unchecked, so it must be set before a
    // projectile is given the context.
    m_projectileContext.m_runner = &Runner();
    m_projectileContext.m_inputAuthority = InputAuthority();
    m_isProxy = IsProxy();
}

void ProjectileManager::OnNetworkDespawned(bool /*hasState*/) {
    // Activation detaches a visual from its parent, so it would not go away along with this
    // object.
    for (Ref<Projectile>& visual : m_visibleProjectiles) {
        if (visual) DestroyProjectile(*visual);
        visual = nullptr;
    }
}

// True on a watching peer without full prediction: it skips the tick pass and, when snapshots are
// there, renders at a time between them.
bool ProjectileManager::InProxyMode() const { return m_isProxy && !m_fullProxyPrediction; }

void ProjectileManager::OnNetworkTick() {
    if (InProxyMode()) return;
    m_projectileContext.m_inputAuthority = InputAuthority();
    m_projectileContext.m_floatTick = static_cast<float>(Runner().CurrentTick());
    for (int slot = 0; slot < kRingSize; ++slot) {
        ProjectileData data = Projectiles[slot];
        // A finished record keeps its slot until a later shot overwrites it, so the render pass
        // can still read its end.
        if (!data.IsActive() || data.IsFinished()) continue;
        // A record of a template that this device does not have is neither advanced nor shown.
        const Ref<Projectile> kind = GetTemplateFromTemplateId(data.TemplateId());
        if (!kind) continue;
        // The template changes a local copy; without the `Set` below, the step would be lost.
        kind->OnTickUpdate(m_projectileContext, data);
        Projectiles.Set(slot, data);
    }
}

bool ProjectileManager::InterpolatedRings(std::array<ProjectileData, kRingSize>& from,
                                          std::array<ProjectileData, kRingSize>& to, float& alpha,
                                          engine::net::Tick& fromTick, engine::net::Tick& toTick) const {
    std::span<const engine::net::Word> a;
    std::span<const engine::net::Word> b;
    // On failure the rings and ticks are not filled in, and the render pass falls back to the
    // local tick time.
    if (!TryGetRenderWords(Projectiles.Offset(), Projectiles.WordCount(), a, b, alpha, &fromTick, &toTick))
        return false;
    ReadRing(a, from);
    ReadRing(b, to);
    return true;
}

void ProjectileManager::OnNetworkRender() {
    std::array<ProjectileData, kRingSize> from{};
    std::array<ProjectileData, kRingSize> to{};
    float alpha = 0;
    engine::net::Tick fromTick = 0;
    engine::net::Tick toTick = 0;
    const bool interpolated = InterpolatedRings(from, to, alpha, fromTick, toTick);
    const bool proxyMode = InProxyMode();
    engine::net::Runner& runner = Runner();
    m_projectileContext.m_inputAuthority = InputAuthority();
    // Between snapshots of ticks 100 and 104 with alpha 0.25, a watching peer renders at 101.
    // Otherwise the time is the current tick plus the local fraction, such as 100.5.
    m_projectileContext.m_floatTick = proxyMode && interpolated
                                          ? static_cast<float>(fromTick) + alpha * static_cast<float>(toTick - fromTick)
                                          : static_cast<float>(runner.CurrentTick()) + runner.LocalAlpha();

    // The count comes from the host's state: walk at most the ring's ten slots, whatever it says.
    const std::int32_t count = ProjectileCount;
    // The count fell, so the shots above it were taken back: from 15 to 12, shots 12, 13 and 14 in
    // slots 2, 3 and 4 are discarded. From 15 to 2, the walk starts at 5, as older visuals have
    // been replaced.
    if (count < m_visibleProjectileCount) {
        const std::int64_t first = std::max<std::int64_t>(count, std::int64_t{m_visibleProjectileCount} - kRingSize);
        for (std::int64_t i = first; i < m_visibleProjectileCount; ++i) {
            if (const Ref<Projectile> visual = m_visibleProjectiles[SlotOf(i)]) visual->Discard();
        }
    }
    const int halfSecond = static_cast<int>(static_cast<float>(runner.TickRate()) * 0.5F);
    // If the count jumps from 5 to 30, the walk starts at 20, because the ring no longer holds
    // shots 5 to 19. The 64-bit sum cannot overflow near the lowest count. After a roll-back the
    // range is empty.
    const std::int64_t first = std::max<std::int64_t>(m_visibleProjectileCount, std::int64_t{count} - kRingSize);
    for (std::int64_t i = first; i < count; ++i) {
        const int slot = SlotOf(i);
        const ProjectileData data = Projectiles[slot];
        if (!KnowsTemplate(data)) continue;
        // Leaves out a shot that ended before it could be shown, unless it is recent: at 60 ticks
        // a second and tick 200, a finished shot fired before tick 170 is skipped.
        if (data.IsFinished() && data.m_fireTick < runner.CurrentTick() - halfSecond) continue;
        // The ring has come round to this slot, so the visual of the older shot has to go first.
        if (const Ref<Projectile> old = m_visibleProjectiles[slot]) DestroyProjectile(*old);
        m_visibleProjectiles[slot] = CreateProjectile(m_projectileContext, data);
    }

    // Runs after both walks, so a visual discarded above is also cleared from its slot in this
    // pass.
    for (int slot = 0; slot < kRingSize; ++slot) RenderSlot(slot, proxyMode && interpolated, from, to, alpha);
    m_visibleProjectileCount = count;
}

void ProjectileManager::RenderSlot(int slot, bool proxyMode, const std::array<ProjectileData, kRingSize>& from,
                                   const std::array<ProjectileData, kRingSize>& to, float alpha) {
    const Ref<Projectile> visual = m_visibleProjectiles[slot];
    if (!visual) return;
    // A discarded visual no longer belongs to the record in its slot, so it skips straight to the
    // clean-up below.
    if (!visual->IsDiscarded) {
        ProjectileData data = Projectiles[slot];
        if (data.TemplateId() != visual->TemplateId) {
            Logging::LogError(fmt::format("{}: Incorrect spawned template. Should be {}, actual {}. This should not "
                                          "happen.",
                                          Runner().Owner().Name(), data.TemplateId(), visual->TemplateId),
                              this);
            DestroyProjectile(*visual);
            m_visibleProjectiles[slot] = nullptr;
            return;
        }
        if (proxyMode && visual->NeedsInterpolationData()) {
            // The context is shared by all slots, so each one sets or clears the blend data;
            // otherwise a visual would see its neighbour's.
            m_projectileContext.m_interpolationData = {from[slot], to[slot], alpha};
            m_projectileContext.m_interpolate = true;
        } else {
            m_projectileContext.m_interpolationData = {};
            m_projectileContext.m_interpolate = false;
        }
        // The visual gets a local copy, so its changes to the record never reach the ring.
        visual->OnRender(m_projectileContext, data);
    }
    // Checked after rendering, so a visual that finishes itself in `OnRender` is retired in the
    // same frame.
    if (visual->IsFinished) {
        DestroyProjectile(*visual);
        m_visibleProjectiles[slot] = nullptr;
    }
}

}  // namespace orvex
