// A player's body, hands and eyes. A vertex of a pure colour wears one of the chosen ones: red the first of the outfit,
// green the second, blue the skin, yellow the hand wraps and cyan the iris. Darker is shadier, and every other colour
// stays as it is.
#include "lib/surface.glsl"
#pragma default _Color1 0.2 0.36 0.52 1
#pragma default _Color2 0.93 0.86 0.7 1
#pragma default _SkinColor 0.85 0.62 0.47 1
#pragma default _WrapColor 0.75 0.25 0.2 1
#pragma default _EyeColor 0.3 0.2 0.12 1

#ifdef VERTEX
uniform vec4 _Color1;
uniform vec4 _Color2;
uniform vec4 _SkinColor;
uniform vec4 _WrapColor;
uniform vec4 _EyeColor;

vec3 Albedo() {
    vec3 on = step(0.02, a_color.rgb);
    float shade = max(a_color.r, max(a_color.g, a_color.b));
    if (on == vec3(1.0, 0.0, 0.0)) return _Color1.rgb * shade;
    if (on == vec3(0.0, 1.0, 0.0)) return _Color2.rgb * shade;
    if (on == vec3(0.0, 0.0, 1.0)) return _SkinColor.rgb * shade;
    if (on == vec3(1.0, 1.0, 0.0)) return _WrapColor.rgb * shade;
    if (on == vec3(0.0, 1.0, 1.0)) return _EyeColor.rgb * shade;
    return a_color.rgb;
}

void main() {
    Shading s = ShadeVertex();
    Emit(s, Albedo(), s.added);
}
#endif

#ifdef FRAGMENT
void main() { o_color = SurfaceColor(); }
#endif
