// Places a mesh's vertex in the world: by its object, its bones and the wind.
#pragma keywords SKINNED _WIND_ON
#pragma default _Sway 0.12

#ifdef VERTEX
#ifdef SKINNED
uniform mat4 u_bones[MAX_BONES];
#endif
uniform float _Sway;  // Metres that the loosest vertices move in a wind of strength 1.

mat4 ModelMatrix() {
#ifdef SKINNED
    return a_model * (u_bones[int(a_bones.x)] * a_weights.x + u_bones[int(a_bones.y)] * a_weights.y +
                      u_bones[int(a_bones.z)] * a_weights.z + u_bones[int(a_bones.w)] * a_weights.w);
#else
    return a_model;
#endif
}

vec3 WorldPosition(mat4 model) {
    vec3 world = (model * vec4(a_position, 1.0)).xyz;
#ifdef _WIND_ON
    float gust = sin(TIME * 1.1 - dot(world.xz, u_wind.xz) * 0.35);
    float flutter = sin(TIME * 3.3 + world.x * 2.1 + world.y * 1.3 + world.z * 1.7);
    world += (u_wind.xyz * gust + u_wind.zyx * (flutter * 0.3)) * (_Sway * (1.0 - a_color.a));
#endif
    return world;
}

// Right under uneven and negative scale too.
vec3 WorldNormal(mat4 model) {
    mat3 m = mat3(model);
    return normalize(m * (a_normal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]))));
}

// In the wind, alpha says how firmly a vertex stands rather than how opaque it is.
vec4 VertexColor() {
#ifdef _WIND_ON
    return vec4(a_color.rgb, 1.0);
#else
    return a_color;
#endif
}
#endif
