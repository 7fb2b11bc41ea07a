// A doorway's rippling surface, which shows a picture of where it leads under a colour that says whether it is open.
#include "lib/frame.glsl"
#pragma default _OverlayColor 1 1 1 1
#pragma default _EdgeColor 1 0.85 0.55 1

VARYING vec2 v_uv;

#ifdef VERTEX
void main() {
    v_uv = a_uv;
    gl_Position = u_viewProjection * (a_model * vec4(a_position, 1.0));
}
#endif

#ifdef FRAGMENT
uniform sampler2D _ReflectionTex;
uniform vec4 _OverlayColor;  // Multiplies the picture, as strongly as its alpha says.
uniform vec4 _EdgeColor;

void main() {
    vec2 fromCentre = v_uv - 0.5;
    float radius = length(fromCentre);
    float ripple = sin(radius * 34.0 - TIME * 2.4);
    vec3 color = texture(_ReflectionTex, v_uv + fromCentre * (ripple * 0.02)).rgb;
    color = mix(color, _EdgeColor.rgb, _EdgeColor.a * smoothstep(0.3, 0.65, radius + ripple * 0.02));
    o_color = vec4(color * mix(vec3(1.0), _OverlayColor.rgb, _OverlayColor.a), 1.0);
}
#endif
