#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/assets/batch_vertex.h"
#include "engine/scene/ref.h"
#include "engine/ui/graphics/ui_mesh.h"

namespace engine {

class DrawList;
class Graphic;
class Material;

/// Puts graphics into the world, cuts them to their masks, and hands them to a draw list in order. Only a change of
/// picture or of font starts another draw call.
class UiBatcher {
public:
    static void Draw(DrawList& list, const Material& material, std::span<const Ref<Graphic>> graphics);

private:
    void Add(Graphic& graphic);
    void Add(const UiPolygon& polygon, const UiFill& fill, Color tint);
    void Flush();

    DrawList* m_list = nullptr;
    const Material* m_material = nullptr;
    const Texture* m_picture = nullptr;
    const Texture* m_glyphs = nullptr;
    std::vector<BatchVertex> m_vertices;
    std::vector<uint32_t> m_indices;
};

}  // namespace engine
