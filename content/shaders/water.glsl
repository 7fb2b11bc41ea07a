// Still water: its own colour from above, the sky at a glance, and ripples that catch the sun.
#include "lib/frame.glsl"
#pragma default _Color 0.16 0.47 0.5 0.82
#pragma default _SkyColor 0.62 0.76 0.88 1
#pragma default _RippleScale 2.2
#pragma default _Flow 0 0 0

VARYING vec3 v_world;
VARYING vec4 v_haze;
VARYING vec3 v_horizon;

#ifdef VERTEX
void main() {
    v_world = (a_model * vec4(a_position, 1.0)).xyz;
    v_horizon = HazeColor(normalize(v_world - u_eye.xyz));
    v_haze = vec4(v_horizon, HazeAmount(v_world));
    gl_Position = u_viewProjection * vec4(v_world, 1.0);
}
#endif

#ifdef FRAGMENT
uniform vec4 _Color;
uniform vec4 _SkyColor;
uniform float _RippleScale;  // About the number of ripples in a metre.
uniform vec3 _Flow;          // Metres a second.

// Three smooth waves from -1 to 1 with a period of 1, for less than a sine costs.
vec3 Waves(vec3 phase) {
    vec3 x = fract(phase) * 2.0 - 1.0;
    return 4.0 * x * (1.0 - abs(x));
}

void main() {
    vec3 moved = (v_world - _Flow * TIME) * (_RippleScale * 0.5);
    vec2 p = moved.xz + moved.y;
    vec3 swell = Waves(vec3(p.x * 0.43 + p.y * 0.21, p.y * 0.53 - p.x * 0.17, (p.x + p.y) * 0.13) + TIME * 0.11);
    vec3 ripple = Waves(vec3(p.x * 0.9 + p.y * 0.7, p.y * 1.5, p.y * 1.1 - p.x * 1.2) + swell * 0.3 - TIME * 0.27);
    vec3 normal = vec3((ripple.x - ripple.z) * 0.022, 1.0, (ripple.y + swell.z) * 0.03);
    vec3 mirrored = reflect(normalize(v_world - u_eye.xyz), normal);

    float glance = 1.0 - clamp(mirrored.y, 0.0, 1.0);
    glance *= glance;
    vec3 sky = mix(_SkyColor.rgb, v_horizon, glance * glance);
    float glint = smoothstep(0.985, 0.999, dot(mirrored, u_toSun.xyz));
    float crest = smoothstep(1.9, 2.5, ripple.x + ripple.y + ripple.z) * 0.14;
    vec3 color = mix(_Color.rgb, sky, 0.06 + 0.7 * glance * glance) + u_sunLight.rgb * (glint * 0.6) + crest;
    o_color = vec4(mix(color, v_haze.rgb, v_haze.a), mix(_Color.a, 1.0, glance));
}
#endif
