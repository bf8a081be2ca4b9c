// The glyph texture holds coverage in its red channel.
uniform sampler2D tex;

in vec4 fcolor;
in vec2 fuv;

void main() {
    float amount = texture(tex, fuv).r;
    gl_FragColor = vec4(1.0, 1.0, 1.0, amount) * fcolor;
}
