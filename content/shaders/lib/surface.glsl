// A sunlit surface. The light is worked out at the vertices, twice: in the sun and in the shade. A pixel only picks
// between the two, which keeps software rendering and headsets fast.
#include "frame.glsl"
#include "mesh.glsl"
#include "dither.glsl"
#pragma keywords SUN_SHADOWS _EMISSION MATERIAL_QUALITY_LOW
#pragma default _Color 1 1 1 1
#pragma default _Tint 1 1 1 1
#pragma default _RimMin 0.274
#pragma default _SunWrap 0.15

VARYING vec4 v_sunlit;
#ifdef SUN_SHADOWS
VARYING vec3 v_shaded;
VARYING vec3 v_shadowPoint;
#endif

#ifdef VERTEX
uniform vec4 _Color;
uniform vec4 _Tint;
uniform float _SunWrap;  // How far the sun reaches round to the far side: 0 for stone, more for leaves.
uniform float _Fill;     // Light from the eye, for what must stay bright against the sun and in the shade.
uniform float _Gloss;
uniform vec4 _RimColor;
uniform float _RimMin;  // How far a surface must turn from the eye before the rim shows, from 0 to 1.
uniform vec4 _EmissionColor;
uniform vec4 _ColorBlend;  // A flash, as strong as the factor says.
uniform float _ColorBlendFactor;
uniform float _UseGlow;
uniform vec4 _Glow;

// A vertex as the eye sees it: `albedo * light + added`, all three encoded.
struct Shading {
    vec3 world;
    vec3 normal;
    vec3 toEye;
    vec3 sunlit;
    vec3 shaded;
    vec3 added;
    float alpha;
};

vec3 OwnLight(vec3 normal, vec3 toEye) {
    vec3 own = _Glow.rgb * _UseGlow;
    own += _RimColor.rgb * (_RimColor.a * smoothstep(_RimMin, 1.0, 1.0 - max(dot(normal, toEye), 0.0)));
#ifdef _EMISSION
    own += _EmissionColor.rgb;
#endif
#if SHADER_LOD >= 200 && !defined(MATERIAL_QUALITY_LOW)
    own += u_sunLight.rgb * (_Gloss * 0.4 * pow(max(dot(normal, normalize(toEye + u_toSun.xyz)), 0.0), 20.0));
#endif
    return own;
}

vec3 NearbyLight(vec3 world, vec3 normal) {
    vec3 light = vec3(0.0);
    for (int i = 0; i < 4 && u_lightPlaces[i].w > 0.0; ++i) {
        vec3 toLight = u_lightPlaces[i].xyz - world;
        float metres = max(length(toLight), 1e-4);
        float reach = max(1.0 - metres / u_lightPlaces[i].w, 0.0);
        light += u_lightColors[i].rgb * (reach * reach * max(dot(normal, toLight) / metres, 0.0));
    }
    return light;
}

Shading ShadeVertex() {
    Shading s;
    mat4 model = ModelMatrix();
    s.world = WorldPosition(model);
    s.normal = WorldNormal(model);
    s.toEye = normalize(u_eye.xyz - s.world);

    vec3 ambient = mix(u_groundLight.rgb, u_skyLight.rgb, s.normal.y * 0.5 + 0.5);
    float fill = _Fill * max(dot(s.normal, s.toEye), 0.0);
    ambient += NearbyLight(s.world, s.normal);
    float sun = max((dot(s.normal, u_toSun.xyz) + _SunWrap) / (1.0 + _SunWrap), 0.0);
    float haze = HazeAmount(s.world);
    vec4 tint = _Color * _Tint;
    vec3 kept = tint.rgb * ((1.0 - haze) * (1.0 - _ColorBlendFactor));
    s.sunlit = kept * ToColor(ambient + max(u_sunLight.rgb * sun, fill));
    s.shaded = kept * ToColor(ambient + max(u_sunLight.rgb * (sun * 0.12), fill));
    s.added = mix(mix(OwnLight(s.normal, s.toEye), _ColorBlend.rgb, _ColorBlendFactor), HazeColor(-s.toEye), haze);
    s.alpha = tint.a * VertexColor().a;
    return s;
}

void Emit(Shading s, vec3 albedo, vec3 added) {
    v_sunlit = vec4(albedo * s.sunlit + added, s.alpha);
#ifdef SUN_SHADOWS
    v_shaded = albedo * s.shaded + added;
    v_shadowPoint = (u_worldToShadow * vec4(s.world + s.normal * u_toSun.w, 1.0)).xyz;
#endif
    PrepareDither(s.world);
    gl_Position = u_viewProjection * vec4(s.world, 1.0);
}
#endif

#ifdef FRAGMENT
#ifdef SUN_SHADOWS
uniform sampler2DShadow u_shadowMap;
#endif

vec4 SurfaceColor() {
    Dither();
#ifdef SUN_SHADOWS
    return vec4(mix(v_shaded, v_sunlit.rgb, texture(u_shadowMap, v_shadowPoint)), v_sunlit.a);
#else
    return v_sunlit;
#endif
}
#endif
