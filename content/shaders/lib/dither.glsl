// Dissolves a surface that comes too near the eye, where both the game and the material allow it.
#pragma keywords _DITHER_ON _CANDITHER_ON
#pragma default _DitherFalloff 0.2

#if defined(_DITHER_ON) && defined(_CANDITHER_ON)
VARYING float v_presence;

#ifdef VERTEX
uniform float _DitherEnabled;
uniform float _DitherDistance;  // Metres within which nothing is left.
uniform float _DitherFalloff;   // Metres beyond that over which it comes back.

void PrepareDither(vec3 world) {
    float presence = (distance(world, u_eye.xyz) - _DitherDistance) / max(_DitherFalloff, 0.001);
    v_presence = _DitherEnabled > 0.5 ? presence : 1.0;
}
#else
void Dither() {
    if (v_presence <= fract(dot(floor(gl_FragCoord.xy), vec2(0.7548777, 0.5698403)))) discard;
}
#endif

#else
void PrepareDither(vec3 world) {}
void Dither() {}
#endif
