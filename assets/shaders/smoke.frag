// One smoke puff: the disc inscribed in its quad, fading toward the rim, its density
// broken up by noise that stays put on the screen while the puff drifts through it.
in float falpha;
in vec2 fuv;
in vec3 fcolor;

void main() {
    float a = fuv.s - 0.5;
    float b = fuv.t - 0.5;
    float d = a * a + b * b;
    if (d > 0.25) discard;
#if defined(GLES2) || defined(ANDROID)
    gl_FragColor = vec4(fcolor, falpha);
#else
    float n = (snoise(fuv * 5.0 + gl_FragCoord.xy / 2.0) + 1.0) / 2.0;
    float falloff = (1.0 - 4.0 * d) * 0.5 + 0.5;
    gl_FragColor = vec4(fcolor, falpha * (0.8 + 0.2 * n) * falloff);
#endif
}
