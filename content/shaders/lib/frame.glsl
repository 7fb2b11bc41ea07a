// What every shader starts with: the view, the light and the vertex inputs.
//
// Colours in properties, vertices and textures are sRGB-encoded, and so is what a shader writes. Only light is added up
// in linear terms, between ToLight and ToColor.

layout(std140) uniform Frame {
    mat4 u_viewProjection;
    mat4 u_worldToShadow;
    vec4 u_eye;          // xyz: position; w: game time in seconds
    vec4 u_toSun;        // xyz: unit direction; w: metres that a shadow look-up is lifted off its surface
    vec4 u_sunLight;     // Linear, like the next two
    vec4 u_skyLight;
    vec4 u_groundLight;
    vec4 u_hazeColor;    // a: the most that haze can hide
    vec4 u_haze;         // x: metres at which it starts; y: density per metre; z: height below which mist gathers
    vec4 u_wind;         // xyz: direction times strength
    vec4 u_lightPlaces[4];  // xyz: position; w: range in metres, 0 from the first unused one on
    vec4 u_lightColors[4];  // Linear
};

#define TIME u_eye.w

vec3 ToLight(vec3 color) { return pow(color, vec3(2.2)); }
vec3 ToColor(vec3 light) { return pow(light, vec3(1.0 / 2.2)); }

// The colour of the air along a unit direction from the eye: golden towards the sun.
vec3 HazeColor(vec3 direction) {
    float sunward = max(dot(direction, u_toSun.xyz), 0.0);
    sunward *= sunward;
    return u_hazeColor.rgb + u_sunLight.rgb * vec3(0.11, 0.10, 0.02) * (sunward * sunward);
}

// How much of a point the air hides, from 0 to 1.
float HazeAmount(vec3 world) {
    float mist = 1.0 + clamp((u_haze.z - world.y) * 0.04, 0.0, 2.0);
    return u_hazeColor.a * (1.0 - exp(-max(distance(world, u_eye.xyz) - u_haze.x, 0.0) * u_haze.y * mist));
}

#ifdef VERTEX
#define VARYING out

in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv;
in vec4 a_color;
in vec4 a_color2;
in vec4 a_data0;
in vec4 a_data1;
in vec4 a_bones;
in vec4 a_weights;
in mat4 a_model;  // The identity for batched geometry, which is in world space already.
#endif

#ifdef FRAGMENT
#define VARYING in

out vec4 o_color;
#endif
