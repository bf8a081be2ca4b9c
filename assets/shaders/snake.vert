// Snake bodies: lit like the environment, with the outline code of each corner.
uniform mat4 proj;
uniform mat4 light_proj;

in vec3 position;
in vec3 normal;
in vec3 color;
in vec3 bary;

out vec3 fcolor;
out vec3 fnormal;
out vec3 fbary;
out vec4 light_coord;

void main() {
    fcolor = color;
    fnormal = normal;
    fbary = bary;
    light_coord = (light_proj * vec4(position, 1.0)) * 0.5 + 0.5;
    gl_Position = proj * vec4(position, 1.0);
}
