// Colour times vertex colour times texture: sprites, lines, trails, particles, fades and glowing meshes.
#include "lib/frame.glsl"
#include "lib/mesh.glsl"
#include "lib/dither.glsl"
#pragma keywords TEXTURED _HAZE_ON _SOFT_EDGES_ON _NEAR_FADE_ON _TILES_ON _EMISSION
#pragma default _Color 1 1 1 1
#pragma default _Tint 1 1 1 1
#pragma default _NearFade 0.15 0.6
#pragma default _Tiles 1 1

VARYING vec4 v_color;
VARYING vec2 v_uv;

#ifdef VERTEX
uniform vec4 _Color;
uniform vec4 _Tint;
uniform vec4 _EmissionColor;
uniform vec2 _NearFade;  // Metres from the eye at which it is gone, and at which it is whole.
uniform vec2 _Tiles;     // Columns and rows of a sheet, which is read like a page.
uniform float _TileIndex;

void main() {
    vec3 world = WorldPosition(ModelMatrix());
    v_color = VertexColor() * _Color * _Tint;
    v_uv = a_uv;
#ifdef _EMISSION
    v_color.rgb += _EmissionColor.rgb;
#endif
#ifdef _TILES_ON
    v_uv = (a_uv + vec2(mod(_TileIndex, _Tiles.x), _Tiles.y - 1.0 - floor(_TileIndex / _Tiles.x))) / _Tiles;
#endif
#ifdef _HAZE_ON
    v_color.rgb = mix(v_color.rgb, HazeColor(normalize(world - u_eye.xyz)), HazeAmount(world));
#endif
#ifdef _NEAR_FADE_ON
    v_color.a *= smoothstep(_NearFade.x, _NearFade.y, distance(world, u_eye.xyz));
#endif
    PrepareDither(world);
    gl_Position = u_viewProjection * vec4(world, 1.0);
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;

void main() {
    Dither();
    vec4 color = v_color;
#ifdef TEXTURED
    color *= texture(_MainTex, v_uv);
#endif
#ifdef _SOFT_EDGES_ON
    color.a *= min(v_uv.y * (1.0 - v_uv.y) * 6.0, 1.0);
#endif
    o_color = color;
}
#endif
