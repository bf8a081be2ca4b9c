// Directional light with a 3 x 3 percentage-closer shadow lookup, shared by the lit
// fragment stages. The normal is used as interpolated: its length scales the light.
uniform sampler2D shadow_map;
uniform vec3 directional_dir;
uniform float directional_intensity;

in vec3 fnormal;
in vec4 light_coord;

const float SHADOW_TEXEL = 1.0 / 2048.0;

// base lit by the sun; k, lo and hi shape the slope-dependent depth bias.
vec3 lit(vec3 base, float k, float lo, float hi) {
    float c = clamp(dot(fnormal, -directional_dir), 0.0, 1.0);
    float in_light = 1.0;
    if (light_coord.x >= 0.0 && light_coord.x <= 1.0 && light_coord.y >= 0.0 && light_coord.y <= 1.0) {
        float bias = clamp(k * tan(acos(c)), lo, hi);
        float covered = 0.0;
        for (int x = -1; x <= 1; x++) {
            for (int y = -1; y <= 1; y++) {
                vec2 at = light_coord.xy + vec2(float(x), float(y)) * SHADOW_TEXEL;
                if (textureLod(shadow_map, at, 0.0).r < light_coord.z - bias) covered += 1.0;
            }
        }
        // A fully shadowed point keeps 40 % of its direct light.
        in_light = 1.0 - 0.6 * (covered / 9.0);
    }
    return base * c * directional_intensity * in_light + base * (1.0 - directional_intensity);
}
