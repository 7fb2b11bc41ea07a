/*
 * Gives objects random materials, meshes or transforms. The first two share one helper that draws
 * from a configured list and hands the picks to the renderers. The transform remembers its local
 * pose at creation, and a single handler decides for each event whether to go back to it, to
 * randomise, or both.
 */
#include "world/life/random_looks.h"

#include "core/collections/non_repeating_random.h"
#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/components/mesh_renderer.h"

namespace orvex {

namespace {

/// An empty list leaves the renderers as they are.
template <class List, class Renderers, class Setter>
void Deal(List& list, const Renderers& renderers, bool pickForEach, Setter set) {
    // One pick serves all the renderers, unless pickForEach draws another after each.
    auto pick = list.GetRandomValue();
    for (const auto& renderer : renderers) {
        if (pick) std::invoke(set, *renderer, pick);
        if (pickForEach) pick = list.GetRandomValue();
    }
}

}  // namespace

DESCRIBE_TYPE(RandomMaterial) {
    FIELD(m_randomMaterialConfig).Required();
    FIELD(m_renderers);
    FIELD(m_randomiseOnEnable);
    FIELD(m_useRandomMaterialPerRenderer);
    OPERATION(RandomiseMaterial);
}

void RandomMaterial::OnEnable() {
    if (m_randomiseOnEnable) RandomiseMaterial();
}

void RandomMaterial::RandomiseMaterial() {
    Deal(*m_randomMaterialConfig, m_renderers, m_useRandomMaterialPerRenderer, &Renderer::SetMaterial);
}

DESCRIBE_TYPE(RandomMesh) {
    FIELD(m_randomMeshConfig).Required();
    FIELD(m_meshFilters);
    FIELD(m_randomiseOnEnable);
    FIELD(m_useRandomPerObject);
    OPERATION(RandomiseMesh);
}

void RandomMesh::OnEnable() {
    if (m_randomiseOnEnable) RandomiseMesh();
}

void RandomMesh::RandomiseMesh() {
    Deal(*m_randomMeshConfig, m_meshFilters, m_useRandomPerObject, &MeshRenderer::SetMesh);
}

DESCRIBE_TYPE(RandomTransform) {
    FIELD(m_whenToRandomise);
    FIELD(m_whenToReset);
    FIELD(m_space);
    FIELD(m_doPosition);
    FIELD(m_additivePosition);
    FIELD(m_positionRange);
    FIELD(m_doRotation);
    FIELD(m_additiveRotation);
    FIELD(m_rotationRange);
    FIELD(m_doScale);
    FIELD(m_scaleRange);
    OPERATION(Randomise);
    OPERATION(Reset);
}

void RandomTransform::OnCreate() {
    m_baseLocalPos = Owner().LocalPosition();
    m_baseLocalRot = Owner().LocalRotation();
    m_baseLocalScale = Owner().LocalScale();
    // Comes after the base is stored, or a randomised pose would become the one to reset to.
    Handle(Event::Created);
}

void RandomTransform::Handle(Event event) {
    // Reset goes first: when both are set to the same event, the random pose survives, and
    // additive offsets start from the base instead of piling up.
    if (event == m_whenToReset) Reset();
    if (event == m_whenToRandomise) Randomise();
}

void RandomTransform::Reset() {
    // Local whatever m_space says, so the object returns to its place under a parent that has
    // moved.
    Owner().SetLocalPose(m_baseLocalPos, m_baseLocalRot);
    Owner().SetLocalScale(m_baseLocalScale);
}

void RandomTransform::Randomise() {
    if (m_doPosition) RandomisePosition();
    if (m_doRotation) RandomiseRotation();
    if (m_doScale) Owner().SetLocalScale(m_scaleRange.GetRandomValue());
}

void RandomTransform::RandomisePosition() {
    Vec3 position = m_positionRange.GetRandomValue();
    // From a present position of (1, 0, 0), a pick of (0, 2, 0) gives (1, 2, 0) if additive and
    // (0, 2, 0) if not.
    if (m_additivePosition) position += m_space == Space::Self ? Owner().LocalPosition() : Owner().Position();
    m_space == Space::Self ? Owner().SetLocalPosition(position) : Owner().SetPosition(position);
}

void RandomTransform::RandomiseRotation() {
    const Quat turn = FromEuler(m_rotationRange.GetRandomValue());
    if (m_space == Space::Self) {
        // Multiplied on the right, the turn is about the object's own axes; on the left, below,
        // about the world's.
        Owner().SetLocalRotation(m_additiveRotation ? Owner().LocalRotation() * turn : turn);
    } else {
        Owner().SetRotation(m_additiveRotation ? turn * Owner().Rotation() : turn);
    }
}

}  // namespace orvex
