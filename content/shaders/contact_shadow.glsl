// A soft round patch of shade on a quad.
#include "lib/frame.glsl"
#pragma default _Color 0.1 0.08 0.18 1

VARYING vec3 v_patch;  // Place from -1 to 1, and strength.

#ifdef VERTEX
void main() {
    v_patch = vec3(a_uv * 2.0 - 1.0, a_color.a);
    gl_Position = u_viewProjection * (a_model * vec4(a_position, 1.0));
}
#endif

#ifdef FRAGMENT
uniform vec4 _Color;

void main() {
    float inside = max(1.0 - dot(v_patch.xy, v_patch.xy), 0.0);
    o_color = vec4(_Color.rgb, _Color.a * v_patch.z * inside * inside);
}
#endif
