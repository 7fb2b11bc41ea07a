#pragma once

#include <span>
#include <vector>

#include "engine/render/assets/batch_vertex.h"
#include "engine/render/assets/mesh_data.h"
#include "engine/render/render_view.h"

namespace engine {

class Material;
class Mesh;
class PropertyBlock;
class Texture;

struct BatchOptions {
    const Texture* texture = nullptr;        ///< Stands in for the material's `_MainTex`.
    const Texture* secondTexture = nullptr;  ///< Stands in for its `_SecondTex`.
    const Mat4* placement = nullptr;         ///< From the vertices' space to the world. Without it they are there.
};

/// Everything that one view shows. Renderers add to it, and it orders what they added and joins it into as few draw
/// calls as it can. Vertices are copied; meshes, materials and textures must live until the view is drawn.
class DrawList {
public:
    const RenderView& View() const { return m_view; }

    /// Copies of a mesh that share a material are drawn as instances. `bones` go from the bind pose to the mesh's
    /// space.
    void AddMesh(const Mesh& mesh, int subMesh, const Material& material, const Mat4& placement,
                 std::span<const Mat4> bones = {});

    // Batched geometry, clockwise seen from the front. One renderer's transparent additions keep their order, and
    // neighbours in the final order that share a material and textures become one draw call.
    void AddTriangles(const Material& material, std::span<const BatchVertex> vertices,
                      std::span<const uint32_t> indices, const BatchOptions& options = {});
    /// Four vertices each: bottom left, top left, top right, bottom right.
    void AddQuads(const Material& material, std::span<const BatchVertex> vertices, const BatchOptions& options = {});
    /// A ribbon: two vertices for each rung.
    void AddStrip(const Material& material, std::span<const BatchVertex> vertices, const BatchOptions& options = {});

    // The rest is for whoever draws the view.

    /// What the following additions come from.
    struct Source {
        int sortOrder = 0;
        float distance = 0;
        uint64_t age = 0;                           ///< Settles ties: the lower is drawn first.
        const PropertyBlock* properties = nullptr;  ///< Null when it has none of its own.
        bool overlay = false;                       ///< Over everything, whatever the material says.
        bool unique = false;                        ///< Its meshes have no copies, so nearness orders them.
    };

    /// What additions must share to be drawn together.
    struct Look {
        const Material* material = nullptr;
        const Mesh* mesh = nullptr;  ///< Null for batched geometry.
        int subMesh = 0;
        const Texture* texture = nullptr;
        const Texture* secondTexture = nullptr;
        const PropertyBlock* properties = nullptr;
        bool mirrored = false;
        bool overlay = false;

        bool operator==(const Look&) const = default;
    };

    struct Call {
        Look look;
        SubMesh indices;  ///< Of the mesh, or of `Indices()`.
        std::span<const Mat4> placements;
        std::span<const Mat4> bones;
    };

    void Begin(const RenderView& view);
    void SetSource(const Source& source) { m_source = source; }
    /// The calls, in the order to make them. They hold until the next `Begin`.
    std::span<const Call> Finish();
    std::span<const BatchVertex> Vertices() const { return m_vertices; }
    std::span<const uint32_t> Indices() const { return m_sortedIndices; }

private:
    struct Item {
        Look look;
        Source source;
        int queue = 0;
        uint32_t sequence = 0;
        uint32_t first = 0;  ///< A mesh's placement and then its bones in `m_matrices`, or a batch's `m_indices`.
        uint32_t count = 0;
    };

    static bool IsDrawnBefore(const Item& a, const Item& b, OpaqueSortMode mode);
    void AddItem(Look look, size_t first, size_t count);
    /// Turns the indices from `firstIndex` on, which count from the first of `vertices`, into an item.
    void AddBatch(const Material& material, std::span<const BatchVertex> vertices, size_t firstIndex,
                  const BatchOptions& options);
    void CallForMesh(const Item& item);
    void CallForBatch(const Item& item);

    RenderView m_view;
    Source m_source;
    std::vector<Item> m_items;
    std::vector<Mat4> m_matrices;
    std::vector<BatchVertex> m_vertices;
    std::vector<uint32_t> m_indices;
    std::vector<Call> m_calls;
    std::vector<Mat4> m_sortedPlacements;
    std::vector<uint32_t> m_sortedIndices;
};

}  // namespace engine
