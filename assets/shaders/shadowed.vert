// Lit environment surfaces: positions for the camera and for the light's shadow map.
uniform mat4 proj;
uniform mat4 light_proj;

in vec3 position;
in vec3 normal;
in vec3 color1;

out vec3 fcolor1;
out vec3 fnormal;
out vec4 light_coord;

void main() {
    fcolor1 = color1;
    fnormal = normal;
    // From the light's clip space into the 0..1 box of the shadow map.
    light_coord = (light_proj * vec4(position, 1.0)) * 0.5 + 0.5;
    gl_Position = proj * vec4(position, 1.0);
}
