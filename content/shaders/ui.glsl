// Canvases and text: flat colour, pictures and distance-field glyphs in one draw call.
#include "lib/frame.glsl"

VARYING vec4 v_color;
VARYING vec2 v_uv;
flat VARYING vec4 v_fill;  // x: has a picture; y: is a glyph; z: the field's value at the ink's edge; w: that edge's blur

#ifdef VERTEX
void main() {
    v_color = a_color;
    v_uv = a_uv;
    v_fill = a_data0;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _SecondTex;

const float kFieldPerTexel = 0.5 / 12.0;  // Matches Typeface::kSpread.

float Ink(vec2 uv, float blur) {
    return clamp((textureLod(_SecondTex, uv, 0.0).r - v_fill.z) / blur + 0.5, 0.0, 1.0);
}

// Four samples a pixel keep thin strokes from flickering in the distance.
float Coverage(vec2 dx, vec2 dy) {
    float texels = max(length(dx), length(dy)) * float(textureSize(_SecondTex, 0).x);
    float blur = clamp(texels * kFieldPerTexel * 0.7 + v_fill.w, 0.001, 2.0 * v_fill.z);
    vec2 a = dx * 0.3 + dy * 0.1;
    vec2 b = dy * 0.3 - dx * 0.1;
    return (Ink(v_uv + a, blur) + Ink(v_uv - a, blur) + Ink(v_uv + b, blur) + Ink(v_uv - b, blur)) * 0.25;
}

// The middle slice of a picture may be squeezed hard along one axis. That must not blur the other.
vec4 Picture(vec2 dx, vec2 dy) {
    vec2 size = vec2(textureSize(_MainTex, 0));
    vec2 texels = vec2(length(dx * size), length(dy * size));
    return textureLod(_MainTex, v_uv, log2(clamp(max(texels.x, texels.y), 1.0, max(1.5 * min(texels.x, texels.y), 1.0))));
}

void main() {
    vec2 dx = dFdx(v_uv);
    vec2 dy = dFdy(v_uv);
    o_color = v_color;
    if (v_fill.x > 0.5) o_color *= Picture(dx, dy);
    if (v_fill.y > 0.5) o_color.a *= Coverage(dx, dy);
}
#endif
