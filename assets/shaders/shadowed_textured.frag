in vec3 fcolor1;
in vec3 fcolor2;
in vec2 fuv;
in float fpattern;

// Bands repeating every `spacing` along t, tilted by `slope`: the blend rises to 0.5, to
// 1.0 after one thickness and falls back to 0 after two.
float bands(vec2 uv, float spacing, float slope, float thickness) {
    float p = mod(uv.y - slope * uv.x + snoise(uv * 0.5) * 0.1 + snoise(uv * 0.7) * 0.01, spacing);
    return smoothstep(0.0, 0.02, p) * 0.5 + smoothstep(thickness, thickness + 0.02, p) * 0.5 -
           smoothstep(2.0 * thickness, 2.0 * thickness + 0.02, p);
}

float blend_of(float pattern, vec2 uv) {
    if (pattern == 1.0) return bands(uv, 0.4, 0.3, 0.04);  // desert
    if (pattern == 2.0) {                                   // forest facets
        vec2 f = cellular(uv * 6.0);
        return 1.0 - (0.1 + (f.y - f.x));
    }
    if (pattern == 3.0) {  // marsh blotches
        float n = snoise(uv * 4.0);
        return smoothstep(-0.35, -0.33, n) * 0.25 + smoothstep(0.35, 0.37, n) * 0.25;
    }
    if (pattern == 4.0) return snoise(uv * 15.0) * 0.5 + 0.5;  // nuclear mottling
    if (pattern == 5.0) {                                      // stump bark
        vec2 f = cellular(vec2(uv.x * 1.0, uv.y * 0.3));
        return 1.0 - smoothstep(0.08, 0.1, f.y - f.x);
    }
    if (pattern == 6.0) {  // stump rings
        float n = mod(uv.y, 1.0 / 5.0);
        float w = 0.05 + (snoise(vec2(uv.x / 10.0, uv.y)) / 2.0 + 0.5) * 0.05;
        return smoothstep(0.06, 0.08, n) - smoothstep(0.06 + w, 0.08 + w, n);
    }
    if (pattern == 7.0) return snoise(uv * 30.0) * 0.3;  // concrete speckle
    if (pattern == 8.0) return bands(uv, 0.25, 0.0, 0.1);  // tire
    return 0.0;
}

void main() {
    // The pattern number is the same on every corner; rounding undoes interpolation error.
    float blend = blend_of(floor(fpattern + 0.5), fuv);
    vec3 base = fcolor1 * (1.0 - blend) + fcolor2 * blend;
    gl_FragColor = vec4(lit(base, 0.005, 0.0005, 0.005), 1.0);
}
