uniform sampler2D tex;

in vec3 fcolor;
in vec2 fuv;

void main() {
    gl_FragColor = texture(tex, fuv) * vec4(fcolor, 1.0);
}
