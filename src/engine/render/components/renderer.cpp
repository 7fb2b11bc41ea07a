/*
 * Keeps the enabled renderers in one list with a version number, and settles which material each
 * wears. Each renderer remembers its place in the list, so it can leave without a search.
 */
#include "engine/render/components/renderer.h"

#include "engine/content/content.h"
#include "engine/render/assets/material.h"
#include "engine/render/components/head_locked_overlay.h"

namespace engine {
namespace {

PerRun<std::vector<Renderer*>> enabledRenderers;
PerRun<uint64_t> listVersion;

}  // namespace

DESCRIBE_TYPE(Renderer) {
    FIELD(m_material);
    FIELD(m_properties);
    FIELD(m_sortOrder);
    FIELD(m_drawDistance);
    OPERATION(SetMaterial);
}

std::span<Renderer* const> Renderer::All() { return *enabledRenderers; }

uint64_t Renderer::ListVersion() { return *listVersion; }

Renderer::Renderer() = default;

Renderer::~Renderer() { Renderer::OnDisable(); }

Material& Renderer::SharedMaterial() const {
    if (m_material) return *m_material;
    if (!m_usualMaterial) m_usualMaterial = Content::Load<Material>(UsualMaterial());
    return *m_usualMaterial;
}

Material& Renderer::OwnMaterial() {
    // True on the first call and after `SetMaterial` has put another in place. The copy then
    // becomes the shared material, so later calls return it.
    if (&SharedMaterial() != m_ownMaterial.get()) {
        m_ownMaterial = SharedMaterial().Copy();
        m_material = *m_ownMaterial;
    }
    return *m_ownMaterial;
}

void Renderer::OnEnable() {
    m_listIndex = static_cast<int>(enabledRenderers->size());
    enabledRenderers->push_back(this);
    ++*listVersion;
    Renderer::OnParentChanged();
}

void Renderer::OnDisable() {
    std::vector<Renderer*>* renderers = enabledRenderers.IfCreated();
    // A renderer that is not listed stops here, so the destructor may call this again after a
    // normal disable.
    if (m_listIndex < 0 || !renderers) return;
    // The last entry fills the gap: A, B, C without A becomes C, B. The own index is reset only
    // afterwards, as this may itself be the last entry.
    renderers->back()->m_listIndex = m_listIndex;
    (*renderers)[m_listIndex] = renderers->back();
    renderers->pop_back();
    m_listIndex = -1;
    if (uint64_t* version = listVersion.IfCreated()) ++*version;
}

void Renderer::OnParentChanged() { m_isOverlay = HeadLockedOverlay::Covers(Owner()); }

}  // namespace engine
