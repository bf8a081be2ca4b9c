in vec3 fcolor;
in vec3 fbary;

// Thin lines along the edges opposite the corners marked x and y, a wider shade toward
// the corner marked z: the scale pattern.
const float THRESHOLD = 0.1;
const float DARKNESS = 0.15;
const float TTHRESHOLD = 0.4;
const float TDARKNESS = 0.3;

void main() {
    vec4 colour = vec4(lit(fcolor, 0.005, 0.0005, 0.005), 1.0);
    float darkness = 0.0;
    if (fbary.z > 1.0 - TTHRESHOLD && fbary.x + fbary.y < 1.0) {
        darkness = max(darkness, (fbary.z - (1.0 - TTHRESHOLD)) / TTHRESHOLD * TDARKNESS);
    }
    if (fbary.y < THRESHOLD) darkness = max(darkness, (1.0 - fbary.y / THRESHOLD) * DARKNESS);
    if (fbary.x < THRESHOLD) darkness = max(darkness, (1.0 - fbary.x / THRESHOLD) * DARKNESS);
    gl_FragColor = mix(colour, vec4(0.1, 0.1, 0.1, 1.0), darkness);
}
