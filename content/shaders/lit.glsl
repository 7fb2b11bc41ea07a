// Scenery, fruit and most other solid things: vertex colours in the sun, with a texture if the material asks.
#include "lib/surface.glsl"
#pragma keywords TEXTURED _BLITZ_ON _ALPHATEST_ON
#pragma default _MainTexTransform 1 1 0 0
#pragma default _Cutoff 0.5
#pragma default _BlitzColor 1 0.62 0.2 1

#ifdef TEXTURED
VARYING vec2 v_uv;
VARYING vec3 v_added;
#endif
#ifdef _BLITZ_ON
VARYING vec2 v_blitz;  // Phase and brightness.
#endif

#ifdef VERTEX
uniform vec4 _MainTexTransform;  // Scale, then offset.
uniform vec2 _TextureOffset;     // A further offset, for a property block to animate.
uniform float _BLITZ;
uniform float _BlitzBrightness;
uniform float _BlitzSpeed;

void main() {
    Shading s = ShadeVertex();
#ifdef TEXTURED
    v_uv = a_uv * _MainTexTransform.xy + _MainTexTransform.zw + _TextureOffset;
    v_added = s.added;
    Emit(s, a_color.rgb, vec3(0.0));
#else
    Emit(s, a_color.rgb, s.added);
#endif
#ifdef _BLITZ_ON
    v_blitz = vec2(dot(a_position, vec3(22.0)) - TIME * _BlitzSpeed, _BLITZ * _BlitzBrightness);
#endif
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _BlitzColor;
uniform float _Cutoff;  // Under _ALPHATEST_ON, less opaque pixels are left out and the rest are opaque.

void main() {
    vec4 color = SurfaceColor();
#ifdef TEXTURED
    color = color * texture(_MainTex, v_uv) + vec4(v_added, 0.0);
#endif
#ifdef _ALPHATEST_ON
    if (color.a < _Cutoff) discard;
    color.a = 1.0;
#endif
#ifdef _BLITZ_ON
    float band = sin(v_blitz.x) * 0.5 + 0.5;
    color.rgb = mix(color.rgb, _BlitzColor.rgb + band * band * 0.7, v_blitz.y * (0.6 + 0.4 * band));
#endif
    o_color = color;
}
#endif
