// The colour as given, alpha included; shared by the unlit and darkening programs.
in vec4 fcolor;

void main() {
    gl_FragColor = fcolor;
}
