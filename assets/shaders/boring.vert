// Unlit coloured overlays on the board.
uniform mat4 proj;

in vec3 position;
in vec4 color;

out vec4 fcolor;

void main() {
    fcolor = color;
    gl_Position = proj * vec4(position, 1.0);
}
