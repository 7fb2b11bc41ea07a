// A licking flame on a rounded mesh: the inner colour where it faces the eye, the outer one at its edge.
#include "lib/frame.glsl"
#include "lib/mesh.glsl"
#pragma default _InnerColor 1 0.9 0.45 1
#pragma default _OuterColor 1 0.36 0.1 1
#pragma default _Flicker 0.02

VARYING vec2 v_flame;  // How squarely it faces the eye, and the phase of its tongues.

#ifdef VERTEX
uniform float _Flicker;    // Metres.
uniform float _DrawOrder;  // Also keeps neighbours from flickering in step.

void main() {
    mat4 model = ModelMatrix();
    vec3 normal = WorldNormal(model);
    vec3 world = WorldPosition(model);
    float phase = dot(a_normal, vec3(5.0, -7.0, 3.0)) + TIME * 11.0 + mod(_DrawOrder, 16.0) * 2.4;
    world += (normal + vec3(0.0, 1.0, 0.0)) * (_Flicker * sin(phase) * max(normal.y + 0.4, 0.0));
    v_flame = vec2(abs(dot(normal, normalize(u_eye.xyz - world))), phase);
    gl_Position = u_viewProjection * vec4(world, 1.0);
}
#endif

#ifdef FRAGMENT
uniform vec4 _InnerColor;
uniform vec4 _OuterColor;

void main() {
    float heat = v_flame.x + 0.12 * sin(v_flame.y * 1.7);
    vec4 color = mix(_OuterColor, _InnerColor, smoothstep(0.45, 0.9, heat));
    o_color = vec4(color.rgb, color.a * smoothstep(0.1, 0.45, heat));
}
#endif
