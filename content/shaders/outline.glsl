// A line round a mesh: its back faces, pushed out along the normals. The material culls the front ones.
#include "lib/frame.glsl"
#include "lib/mesh.glsl"
#pragma default _Color 1 0.96 0.84 1
#pragma default _Width 0.004

#ifdef VERTEX
uniform float _Width;  // Metres at a distance of one metre; it grows a little further off.

void main() {
    mat4 model = ModelMatrix();
    vec3 world = WorldPosition(model);
    world += WorldNormal(model) * (_Width * sqrt(distance(world, u_eye.xyz)));
    gl_Position = u_viewProjection * vec4(world, 1.0);
}
#endif

#ifdef FRAGMENT
uniform vec4 _Color;

void main() { o_color = _Color; }
#endif
