/*
 * Builds simple meshes by arithmetic. The cube is made of six turned and shifted copies of the
 * quad, while the sphere is a grid of vertices wrapped around the vertical axis.
 */
#include "engine/render/assets/primitives.h"

#include "engine/math/quaternion.h"

namespace engine {

MeshData MakeQuad() {
    return {.positions = {{-0.5F, -0.5F, 0}, {-0.5F, 0.5F, 0}, {0.5F, 0.5F, 0}, {0.5F, -0.5F, 0}},
            .normals = std::vector(4, kBack),
            .uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
            .indices = {0, 1, 2, 0, 2, 3}};
}

MeshData MakeCube() {
    const MeshData face = MakeQuad();
    MeshData cube;
    for (const Vec3& outwards : {kBack, kForward, kLeft, kRight, kUp, kDown}) {
        // The quad's front is towards -Z, so its +Z is turned inwards. The up direction must not
        // be parallel to that, hence another one for the top and the bottom.
        const Quat turn = LookRotation(-outwards, outwards.y == 0 ? kUp : kForward);
        cube.Append(face, {0, 6}, ComposeMatrix(outwards * 0.5F, turn));
    }
    return cube;
}

MeshData MakeSphere(float radius, int segments, int rings) {
    MeshData sphere;
    for (int ring = 0; ring <= rings; ++ring) {
        for (int segment = 0; segment <= segments; ++segment) {
            const Vec2 uv = Vec2(segment, ring) / Vec2(segments, rings);
            const float width = std::sin(uv.y * kPi);
            // The remainder gives the last column exactly the angle of the first, so the seam
            // closes without a gap. Its vertices are still separate, because u is 1 there and not
            // 0.
            const float turn = kTau * static_cast<float>(segment % segments) / static_cast<float>(segments);
            sphere.normals.emplace_back(width * std::cos(turn), -std::cos(uv.y * kPi), width * std::sin(turn));
            sphere.positions.push_back(sphere.normals.back() * radius);
            sphere.uvs.push_back(uv);
            // The last ring and the last column only close the cells before them and start none.
            // With 4 segments a row has 5 vertices, so the cell at ring 1, segment 2 has `below` 7
            // and `above` 12.
            if (ring == rings || segment == segments) continue;
            const uint32_t below = ring * (segments + 1) + segment;
            const uint32_t above = below + segments + 1;
            sphere.indices.insert(sphere.indices.end(), {below, above, above + 1, below, above + 1, below + 1});
        }
    }
    return sphere;
}

}  // namespace engine
