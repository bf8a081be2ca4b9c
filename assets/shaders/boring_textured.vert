// Unlit textured overlays on the board.
uniform mat4 proj;

in vec3 position;
in vec4 color;
in vec2 uv;

out vec4 fcolor;
out vec2 fuv;

void main() {
    fcolor = color;
    fuv = uv;
    gl_Position = proj * vec4(position, 1.0);
}
