// The smoke quads over the map, lying in the plane of the stack's rim.
uniform mat4 proj;

in vec2 position;
in float alpha;
in vec2 uv;
in vec3 color;

out float falpha;
out vec2 fuv;
out vec3 fcolor;

void main() {
    falpha = alpha;
    fuv = uv;
    fcolor = color;
    gl_Position = proj * vec4(position, 3.0, 1.0);
}
