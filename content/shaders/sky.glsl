// The sky, on a dome of unit radius round the eye: a gradient that meets the haze, the sun, and drifting clouds.
#include "lib/frame.glsl"
#pragma default _ZenithColor 0.29 0.47 0.76 1
#pragma default _SkyColor 0.58 0.73 0.88 1
#pragma default _CloudColor 1 0.96 0.9 0.85
#pragma default _CloudCover 0.46

VARYING vec3 v_air;
VARYING vec4 v_cloud;    // Colour and density.
VARYING vec3 v_fromSun;

#ifdef VERTEX
uniform vec4 _ZenithColor;
uniform vec4 _SkyColor;
uniform float _CloudCover;
uniform float _Rotation;  // Degrees that the clouds are turned about the vertical.

float Hash(vec2 cell) { return fract(sin(dot(cell, vec2(41.37, 113.91))) * 2371.53); }

float Noise(vec2 point) {
    vec2 cell = floor(point);
    vec2 t = smoothstep(0.0, 1.0, point - cell);
    return mix(mix(Hash(cell), Hash(cell + vec2(1.0, 0.0)), t.x),
               mix(Hash(cell + vec2(0.0, 1.0)), Hash(cell + 1.0), t.x), t.y);
}

void main() {
    vec3 direction = a_position;
    float height = max(direction.y, 0.0);
    float sunward = max(dot(direction, u_toSun.xyz), 0.0);
    vec3 air = mix(_SkyColor.rgb, _ZenithColor.rgb, smoothstep(0.15, 0.85, height));
    air = mix(HazeColor(direction), air, 1.0 - exp(-height * height * 16.0 - height * 1.5));
    v_air = air + u_sunLight.rgb * vec3(0.24, 0.16, 0.0) * (pow(sunward, 12.0) * smoothstep(0.0, 0.15, height));

    float turn = radians(_Rotation);
    vec2 ceiling = mat2(cos(turn), sin(turn), -sin(turn), cos(turn)) * direction.xz / (height + 0.12);
    float density = Noise(ceiling * 2.1 + 7.0) * 0.6 + Noise(ceiling * 5.3) * 0.4;
    density += _CloudCover - 1.0 - 0.5 * (1.0 - smoothstep(0.08, 0.24, height));
    v_cloud = vec4(mix(vec3(1.0), vec3(1.0, 0.92, 0.89), clamp(density * 4.0, 0.0, 1.0)), density);

    v_fromSun = direction - u_toSun.xyz;
    gl_Position = (u_viewProjection * vec4(direction, 0.0)).xyww;
    gl_Position.z *= 0.999999;
}
#endif

#ifdef FRAGMENT
uniform vec4 _CloudColor;

void main() {
    float sun = min(0.0007 / (dot(v_fromSun, v_fromSun) + 0.0001), 1.0);
    vec3 color = mix(v_air, v_cloud.rgb * _CloudColor.rgb, smoothstep(0.0, 0.2, v_cloud.a) * _CloudColor.a);
    o_color = vec4(color + u_sunLight.rgb * sun, 1.0);
}
#endif
