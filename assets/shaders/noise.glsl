// Texture-free 2-D gradient noise: simplex noise and cellular (Worley) noise, both hashed
// by the permutation polynomial (34x + 1)x modulo 289.
vec2 mod289(vec2 x) { return x - floor(x * (1.0 / 289.0)) * 289.0; }
vec3 mod289(vec3 x) { return x - floor(x * (1.0 / 289.0)) * 289.0; }
float mod289(float x) { return x - floor(x * (1.0 / 289.0)) * 289.0; }
vec3 permute(vec3 x) { return mod289((34.0 * x + 1.0) * x); }
float permute(float x) { return mod289((34.0 * x + 1.0) * x); }

// Simplex noise, roughly in -1..1.
float snoise(vec2 v) {
    const float SKEW = 0.366025403784439;    // (sqrt(3) - 1) / 2
    const float UNSKEW = 0.211324865405187;  // (3 - sqrt(3)) / 6

    // The simplex cell holding v and the three corners relative to v.
    vec2 cell = floor(v + dot(v, vec2(SKEW)));
    vec2 d0 = v - cell + dot(cell, vec2(UNSKEW));
    vec2 step1 = d0.x > d0.y ? vec2(1.0, 0.0) : vec2(0.0, 1.0);
    vec2 d1 = d0 - step1 + UNSKEW;
    vec2 d2 = d0 - 1.0 + 2.0 * UNSKEW;

    // One hash per corner: y first, then x.
    cell = mod289(cell);
    vec3 hash = permute(permute(cell.y + vec3(0.0, step1.y, 1.0)) + cell.x + vec3(0.0, step1.x, 1.0));

    // Gradients spread over a diamond from the hash.
    vec3 gx = 2.0 * fract(hash / 41.0) - 1.0;
    vec3 gy = abs(gx) - 0.5;
    gx = gx - floor(gx + 0.5);

    vec3 weight = max(0.5 - vec3(dot(d0, d0), dot(d1, d1), dot(d2, d2)), 0.0);
    weight = weight * weight;
    weight = weight * weight;
    // Normalises the gradients' lengths without a square root.
    weight *= 1.79284291400159 - 0.85373472095314 * (gx * gx + gy * gy);

    vec3 along = vec3(gx.x * d0.x + gy.x * d0.y, gx.y * d1.x + gy.y * d1.y, gx.z * d2.x + gy.z * d2.y);
    return 130.0 * dot(weight, along);
}

// Distances to the nearest and the second-nearest feature point, one point per unit
// cell, searched over the 3 x 3 cells around p.
vec2 cellular(vec2 p) {
    const float K = 1.0 / 7.0;
    const float KO = 3.0 / 7.0;
    const float JITTER = 1.0;
    vec2 cell = mod289(floor(p));
    vec2 inside = fract(p);
    float f1 = 1.0e9;
    float f2 = 1.0e9;
    for (int i = -1; i <= 1; i++) {
        for (int j = -1; j <= 1; j++) {
            vec2 offset = vec2(float(i), float(j));
            float hash = permute(permute(cell.x + offset.x) + cell.y + offset.y);
            vec2 jitter = vec2(fract(hash * K) - KO, mod(floor(hash * K), 7.0) * K - KO);
            vec2 d = inside - offset - 0.5 + JITTER * jitter;
            float dd = dot(d, d);
            if (dd < f1) {
                f2 = f1;
                f1 = dd;
            } else if (dd < f2) {
                f2 = dd;
            }
        }
    }
    return sqrt(vec2(f1, f2));
}
