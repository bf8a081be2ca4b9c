// Lit environment surfaces with a procedural pattern between two colours.
uniform mat4 proj;
uniform mat4 light_proj;

in vec3 position;
in vec3 normal;
in vec3 color1;
in vec3 color2;
in vec2 uv;
in float pattern;

out vec3 fcolor1;
out vec3 fcolor2;
out vec3 fnormal;
out vec2 fuv;
out float fpattern;
out vec4 light_coord;

void main() {
    fcolor1 = color1;
    fcolor2 = color2;
    fnormal = normal;
    fuv = uv;
    fpattern = pattern;
    light_coord = (light_proj * vec4(position, 1.0)) * 0.5 + 0.5;
    gl_Position = proj * vec4(position, 1.0);
}
