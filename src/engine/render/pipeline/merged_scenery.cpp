/*
 * Groups the submeshes of scenery by material, layer, shadow, draw distance and grid cell, and
 * copies each group into one mesh. Every update lists the parts afresh and sums a stamp over them;
 * a batch whose stamp differs from that of its mesh is merged again while the frame's share of
 * vertices lasts. The rest wait for later updates.
 */
#include "engine/render/pipeline/merged_scenery.h"

#include "engine/render/assets/material.h"
#include "engine/render/components/mesh_renderer.h"

namespace engine {
namespace {

constexpr int kSmallestCell = 24;
constexpr int kLargestCell = 1536;

/// Larger things are seen from further off, where they would gain nothing from small cells.
std::array<int, 3> CellOf(const Bounds& bounds) {
    const float width = 2 * std::max(bounds.extents.x, bounds.extents.z);
    // The side grows through 24, 96, 384 and 1536 until it is at least twice the width: something
    // 30 wide needs 60 and gets 96. Height plays no part.
    int side = kSmallestCell;
    while (side < kLargestCell && static_cast<float>(side) < 2 * width) side *= 4;
    const Vec3 place = bounds.center / static_cast<float>(side);
    // Rounds down, not towards zero: with a side of 24, a centre at -10 falls in cell -1 and one
    // at 10 in cell 0.
    return {side, FloorToInt(place.x), FloorToInt(place.z)};
}

uint64_t Stamp(std::initializer_list<uint64_t> values) {
    uint64_t stamp = 0;
    for (const uint64_t value : values) {
        stamp = (stamp ^ value) * 0x9e3779b97f4a7c15;
        stamp ^= stamp >> 29;
    }
    return stamp;
}

}  // namespace

void MergedScenery::Update() {
    Relist();
    std::size_t share = kVerticesPerFrame;
    for (auto& [key, batch] : m_batches) {
        if (batch.IsMerged() || share == 0) continue;
        // The smaller of the two is taken off because the share is unsigned: a batch of 60000 with
        // 10000 left must end at 0, not wrap round.
        Guarded(nullptr, "merging", [&] { share -= std::min(share, Merge(batch)); });
        if (batch.castsShadow) ++m_shadowVersion;
    }
}

void MergedScenery::Relist() {
    for (auto& [key, batch] : m_batches) {
        batch.parts.clear();
        // The mesh and mergedStamp stay, so a batch that gets the same parts back reaches the same
        // stamp and counts as merged.
        batch.stamp = 0;
    }
    for (const Renderer* renderer : Renderer::All()) {
        Guarded(renderer, "merging", [&] {
            if (renderer->IsScenery()) Enlist(static_cast<const MeshRenderer&>(*renderer));
        });
    }
    std::erase_if(m_batches, [&](const auto& entry) {
        if (!entry.second.parts.empty()) return false;
        if (entry.second.castsShadow) ++m_shadowVersion;
        return true;
    });
}

void MergedScenery::Enlist(const MeshRenderer& renderer) {
    const Mesh& mesh = *renderer.GetMesh();
    const Object& object = renderer.Owner();
    const auto cell = CellOf(renderer.WorldBounds());
    for (int i = 0; i < std::ssize(mesh.SubMeshes()); ++i) {
        const EntityId material = renderer.MaterialOf(i).Id();
        Batch& batch = m_batches[{material, object.Layer(), renderer.CastsShadow(), renderer.DrawDistance(), cell}];
        // The first part sets these for the whole batch; the others agree, as the values are in
        // the key.
        if (batch.parts.empty()) {
            batch.material = &renderer.MaterialOf(i);
            batch.layer = object.Layer();
            batch.castsShadow = renderer.CastsShadow();
            batch.drawDistance = renderer.DrawDistance();
        }
        batch.parts.push_back({&renderer, i});
        // A sum does not depend on the order in which renderers are listed. The index tells apart
        // two submeshes of one renderer that share a material.
        batch.stamp += Stamp({renderer.Id(), object.PoseVersion(), mesh.Id(), mesh.Version(), uint64_t(i)});
    }
}

std::size_t MergedScenery::Merge(Batch& batch) {
    batch.mergedStamp = batch.stamp;
    MeshData merged;
    for (const auto& [renderer, subMesh] : batch.parts) {
        const Mesh& mesh = *renderer->GetMesh();
        merged.Append(mesh.Data(), mesh.SubMeshes()[subMesh], renderer->Owner().LocalToWorld());
    }
    // Has to be read before the data is moved into the mesh.
    const std::size_t vertices = merged.positions.size();
    batch.mesh.SetData(std::move(merged));
    return vertices;
}

}  // namespace engine
