// Draws only depth, for the sun's shadow map.
#include "lib/frame.glsl"

#ifdef VERTEX
void main() {
    gl_Position = u_viewProjection * (a_model * vec4(a_position, 1.0));
}
#endif

#ifdef FRAGMENT
void main() { o_color = vec4(1.0); }
#endif
