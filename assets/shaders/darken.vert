// The darkening overlay: positions already in normalised device coordinates.
in vec2 position;
in vec4 color;

out vec4 fcolor;

void main() {
    fcolor = color;
    gl_Position = vec4(position, 0.0, 1.0);
}
