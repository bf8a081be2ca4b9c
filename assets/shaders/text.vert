// Interface text: positions in pixels from the top-left corner, y downward.
uniform float width;
uniform float height;

in vec2 position;
in vec4 color;
in vec2 uv;

out vec4 fcolor;
out vec2 fuv;

void main() {
    fcolor = color;
    fuv = uv;
    gl_Position = vec4(position.x / width * 2.0 - 1.0, -position.y / height * 2.0 + 1.0, 0.0, 1.0);
}
