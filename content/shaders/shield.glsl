// A shield's face: the team's main colour, and its emblem in the second one. The emblems are the alpha of a sheet.
#include "lib/surface.glsl"
#pragma keywords _EMBLEMFLIPPED
#pragma default _TeamColor01 0.7 0.2 0.16 1
#pragma default _TeamColor02 0.96 0.9 0.75 1
#pragma default _EmblemScale 1 1

VARYING vec2 v_uv;
VARYING vec3 v_added;

#ifdef VERTEX
uniform vec2 _EmblemScale;  // The part of the sheet that one emblem takes.
uniform vec2 _EmblemOffset;

void main() {
    Shading s = ShadeVertex();
    vec2 uv = a_uv;
#ifdef _EMBLEMFLIPPED
    uv.x = 1.0 - uv.x;
#endif
    v_uv = uv * _EmblemScale + _EmblemOffset;
    v_added = s.added;
    Emit(s, a_color.rgb, vec3(0.0));
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _TeamColor01;
uniform vec4 _TeamColor02;

void main() {
    o_color = SurfaceColor() * mix(_TeamColor01, _TeamColor02, texture(_MainTex, v_uv).a) + vec4(v_added, 0.0);
}
#endif
