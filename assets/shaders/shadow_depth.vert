// The shadow pass: depth seen from the light only.
uniform mat4 light_proj;

in vec3 position;

void main() {
    gl_Position = light_proj * vec4(position, 1.0);
}
