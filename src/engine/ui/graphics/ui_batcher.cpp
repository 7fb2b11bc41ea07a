/*
 * Gathers the polygons of many graphics into one vertex and index buffer for as long as their
 * textures allow. Draw passes each visible graphic to Add, which moves its faces into the world,
 * clips them and appends them as triangles. Flush hands over the buffers and forgets the textures,
 * so the next batch starts empty.
 */
#include "engine/ui/graphics/ui_batcher.h"

#include <algorithm>

#include "engine/render/draw_list.h"
#include "engine/ui/graphics/graphic.h"

namespace engine {
namespace {

PerRun<UiBatcher> batcher;

/// As the shader reads it.
Vec4 FillData(const UiFill& fill) {
    return {fill.picture != nullptr, fill.glyphs != nullptr, fill.edge, fill.softness};
}

// A missing texture fits with anything, so flat fills join any batch, and one picture and one font
// can share it.
bool Conflict(const Texture* bound, const Texture* wanted) { return bound && wanted && bound != wanted; }

bool IsMaskedOut(const Bounds& box, std::span<const Plane> planes) {
    return std::ranges::any_of(planes, [&](const Plane& plane) {
        // The right side is the box's reach along the normal. With a unit normal and a reach of
        // 20, a centre 30 behind the plane means that the whole box is hidden.
        return plane.SignedDistance(box.center) < -Dot(glm::abs(plane.normal), box.extents);
    });
}

}  // namespace

void UiBatcher::Draw(DrawList& list, const Material& material, std::span<const Ref<Graphic>> graphics) {
    batcher->m_list = &list;
    batcher->m_material = &material;
    for (const Ref<Graphic>& graphic : graphics) {
        if (graphic && graphic->IsActiveAndEnabled() && graphic->RendererColor().a > 0) batcher->Add(*graphic);
    }
    batcher->Flush();
}

void UiBatcher::Add(Graphic& graphic) {
    const UiMesh& mesh = graphic.Geometry();
    const Mat4& toWorld = graphic.Owner().LocalToWorld();
    const auto planes = graphic.MaskPlanes();
    if (!planes.empty() && IsMaskedOut(mesh.GetBounds().Transformed(toWorld), planes)) return;
    for (const UiMesh::Face& face : mesh.Faces()) {
        // Works on a copy, since the graphic's mesh has to stay in local space and unclipped.
        UiPolygon polygon(mesh.VerticesOf(face));
        for (UiVertex& vertex : polygon.Vertices()) vertex.position = TransformPoint(toWorld, vertex.position);
        for (const Plane& plane : planes) polygon.Clip(plane);
        if (!polygon.IsEmpty()) Add(polygon, face.fill, graphic.RendererColor());
    }
}

void UiBatcher::Add(const UiPolygon& polygon, const UiFill& fill, Color tint) {
    if (Conflict(m_picture, fill.picture) || Conflict(m_glyphs, fill.glyphs)) Flush();
    if (fill.picture) m_picture = fill.picture;
    if (fill.glyphs) m_glyphs = fill.glyphs;

    // Taken after the possible Flush, which makes the indices start from 0 again.
    const auto first = static_cast<uint32_t>(m_vertices.size());
    for (const UiVertex& vertex : polygon.Vertices()) {
        m_vertices.push_back({.position = vertex.position,
                              .uv = vertex.uv,
                              .color = Pack(vertex.color * tint),
                              .data0 = FillData(fill)});
    }
    // A fan around the first vertex, which works because the polygon is convex. Four vertices from
    // 10 on give 10, 11, 12 and 10, 12, 13.
    for (uint32_t i = first + 2; i < m_vertices.size(); ++i) m_indices.insert(m_indices.end(), {first, i - 1, i});
}

void UiBatcher::Flush() {
    m_list->AddTriangles(*m_material, m_vertices, m_indices, {.texture = m_picture, .secondTexture = m_glyphs});
    m_vertices.clear();
    m_indices.clear();
    m_picture = m_glyphs = nullptr;
}

}  // namespace engine
