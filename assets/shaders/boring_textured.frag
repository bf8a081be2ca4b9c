uniform sampler2D tex;

in vec4 fcolor;
in vec2 fuv;

void main() {
    gl_FragColor = texture(tex, fuv) * fcolor;
}
