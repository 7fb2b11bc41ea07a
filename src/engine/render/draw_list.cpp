/*
 * Gathers one view's meshes and batched triangles, then sorts them and joins neighbours into draw
 * calls. Begin empties the list, and SetSource marks the additions that follow it. Each addition
 * appends its data to shared arrays and leaves an item that refers to them by index, since the
 * arrays may move as they grow. Finish sorts the items and builds the calls, whose spans point
 * into the list's own arrays; the sorted indices are ready only after it.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <tuple>

#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"

namespace engine {
namespace {

const Mat4 kIdentity(1);

// A negative determinant means that an odd number of axes is flipped, which reverses the winding.
// Scaling by (-1, 1, 1) mirrors; (-1, -1, 1) is only a half turn.
bool Mirrors(const Mat4& placement) { return glm::determinant(Mat3(placement)) < 0; }

}  // namespace

void DrawList::Begin(const RenderView& view) {
    m_view = view;
    m_source = {};
    m_items.clear();
    m_matrices.clear();
    m_vertices.clear();
    m_indices.clear();
}

void DrawList::AddMesh(const Mesh& mesh, int subMesh, const Material& material, const Mat4& placement,
                       std::span<const Mat4> bones) {
    if (subMesh < 0 || subMesh >= std::ssize(mesh.SubMeshes())) return;
    // The item is added before its matrices, so the current size is the index of its placement.
    // The bones follow it, hence the count of 1 more than the bones.
    AddItem({.material = &material, .mesh = &mesh, .subMesh = subMesh, .mirrored = Mirrors(placement)},
            m_matrices.size(), 1 + bones.size());
    m_matrices.push_back(placement);
    m_matrices.insert(m_matrices.end(), bones.begin(), bones.end());
}

void DrawList::AddTriangles(const Material& material, std::span<const BatchVertex> vertices,
                            std::span<const uint32_t> indices, const BatchOptions& options) {
    const size_t first = m_indices.size();
    // Indices left over after the last whole triangle are dropped: of 8, 6 are kept.
    m_indices.insert(m_indices.end(), indices.begin(), indices.end() - std::ssize(indices) % 3);
    AddBatch(material, vertices, first, options);
}

void DrawList::AddQuads(const Material& material, std::span<const BatchVertex> vertices, const BatchOptions& options) {
    const size_t first = m_indices.size();
    // Indices count from this batch's own first vertex; AddBatch shifts them. Leftover vertices
    // make no quad, so 10 vertices give two.
    for (uint32_t i = 0; i + 3 < vertices.size(); i += 4) {
        m_indices.insert(m_indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
    }
    AddBatch(material, vertices, first, options);
}

void DrawList::AddStrip(const Material& material, std::span<const BatchVertex> vertices, const BatchOptions& options) {
    const size_t first = m_indices.size();
    // Each step joins a rung to the next, sharing its vertices: 6 vertices are three rungs and
    // make two quads. A single rung makes nothing.
    for (uint32_t i = 0; i + 3 < vertices.size(); i += 2) {
        m_indices.insert(m_indices.end(), {i, i + 1, i + 3, i, i + 3, i + 2});
    }
    AddBatch(material, vertices, first, options);
}

void DrawList::AddBatch(const Material& material, std::span<const BatchVertex> vertices, size_t firstIndex,
                        const BatchOptions& options) {
    const auto indices = std::span(m_indices).subspan(firstIndex);
    // Leaving before the vertices are copied keeps geometry without triangles out of the list
    // altogether.
    if (indices.empty()) return;
    const size_t firstVertex = m_vertices.size();
    // After 100 earlier vertices, index 2 becomes 102, so all batches can share one vertex buffer.
    for (uint32_t& index : indices) index += static_cast<uint32_t>(firstVertex);
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());

    if (options.placement) {
        for (BatchVertex& vertex : std::span(m_vertices).subspan(firstVertex)) {
            // Only the copies are moved. With the placement worked into them, batches from
            // different objects can share a call.
            vertex.position = TransformPoint(*options.placement, vertex.position);
        }
        if (Mirrors(*options.placement)) {
            // Mirroring turned the triangles round; swapping two corners makes them clockwise
            // again, so the look needs no mirrored flag.
            for (size_t i = 0; i < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
        }
    }
    AddItem({.material = &material, .texture = options.texture, .secondTexture = options.secondTexture}, firstIndex,
            indices.size());
}

void DrawList::AddItem(Look look, size_t first, size_t count) {
    // Properties and overlay become part of the look, so items that differ in them are never
    // joined.
    look.properties = m_source.properties;
    look.overlay = m_source.overlay;
    const int queue = look.material->Queue();
    m_items.push_back({.look = look,
                       .source = m_source,
                       .queue = look.overlay ? std::max(queue, kOverlayQueue) : queue,
                       .sequence = static_cast<uint32_t>(m_items.size()),
                       .first = static_cast<uint32_t>(first),
                       .count = static_cast<uint32_t>(count)});
}

// Orders by queue, then by sort order, then by rules that depend on the queue. Every branch ends
// with the sequence, which is unique, because the sort itself doesn't keep equal items in place.
bool DrawList::IsDrawnBefore(const Item& a, const Item& b, OpaqueSortMode mode) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.source.sortOrder != b.source.sortOrder) return a.source.sortOrder < b.source.sortOrder;
    if (a.queue > kSkyQueue) {
        // Beyond the sky's queue the farthest goes first, through the negated distance: 10 comes
        // before 4, as -10 is less than -4.
        return std::tuple(-a.source.distance, a.source.age, a.sequence) <
               std::tuple(-b.source.distance, b.source.age, b.sequence);
    }

    if (mode == OpaqueSortMode::FrontToBack) {
        return std::tuple(a.source.distance, a.sequence) < std::tuple(b.source.distance, b.sequence);
    }
    // Like goes with like, to be instanced. Merged scenery follows, nearest first, so that it hides what it can.
    const auto key = [mode](const Item& item) {
        const Look& look = item.look;
        const bool grouped = !item.source.unique;
        const float distance = mode == OpaqueSortMode::NoDistanceSort ? 0 : item.source.distance;
        // False sorts before true, so items that may have copies come first. Unique ones get 0 for
        // both ids, so that their materials don't decide their order.
        return std::tuple(!grouped, grouped ? look.material->Id() : 0, grouped && look.mesh ? look.mesh->Id() : 0,
                          look.subMesh, look.mirrored, look.properties != nullptr, distance, item.sequence);
    };
    return key(a) < key(b);
}

std::span<const DrawList::Call> DrawList::Finish() {
    std::ranges::sort(
        m_items, [mode = m_view.opaqueSortMode](const Item& a, const Item& b) { return IsDrawnBefore(a, b, mode); });
    m_calls.clear();
    m_sortedIndices.clear();
    m_sortedPlacements.clear();
    m_sortedPlacements.reserve(m_items.size());  // Calls point into it while it fills.
    for (const Item& item : m_items) item.look.mesh ? CallForMesh(item) : CallForBatch(item);
    return m_calls;
}

void DrawList::CallForMesh(const Item& item) {
    const Mat4& placement = m_sortedPlacements.emplace_back(m_matrices[item.first]);
    const auto bones = std::span(m_matrices).subspan(item.first + 1, item.count - 1);
    // A call holds one set of bones, so a skinned mesh is never joined to another.
    if (Call* last = m_calls.empty() ? nullptr : &m_calls.back();
        last && last->look == item.look && last->bones.empty() && bones.empty()) {
        // The last call's placements end just before the one added above, so a longer span takes
        // it in.
        last->placements = {last->placements.data(), last->placements.size() + 1};
    } else {
        m_calls.push_back({item.look, item.look.mesh->SubMeshes()[item.look.subMesh], {&placement, 1}, bones});
    }
}

void DrawList::CallForBatch(const Item& item) {
    if (m_calls.empty() || m_calls.back().look != item.look) {
        // The vertices are in world space already, hence the identity. The count starts at 0 and
        // grows below: batches of 6 and 12 indices with one look make a call of 18.
        m_calls.push_back({item.look, {static_cast<uint32_t>(m_sortedIndices.size()), 0}, {&kIdentity, 1}});
    }
    m_calls.back().indices.indexCount += item.count;
    const auto indices = std::span(m_indices).subspan(item.first, item.count);
    m_sortedIndices.insert(m_sortedIndices.end(), indices.begin(), indices.end());
}

}  // namespace engine
