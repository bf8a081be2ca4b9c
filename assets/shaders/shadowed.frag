in vec3 fcolor1;

void main() {
    gl_FragColor = vec4(lit(fcolor1, 0.002, 0.0, 0.004), 1.0);
}
