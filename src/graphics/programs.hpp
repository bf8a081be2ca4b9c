#pragma once
// The game's GLSL programs, built from the sources under assets/shaders, with the
// locations of the uniforms their owners set. Every call compiles and links a fresh
// program (the board renderer and the overworld each keep their own copies); every
// uniform looked up here is used by its shader, so a missing one is fatal.
//
//   program            vertex type drawn                 uniforms
//   shadowed           env Vertex                        proj, light_proj, directional_dir/intensity
//   shadowed textured  env TexturedVertex                same
//   snake              snake Vertex                      same
//   shadow depth       any of the three above            light_proj
//   boring             BoringVertex                      proj
//   boring textured    BoringTexVertex                   proj
//   smoke              overworld SmokeVertex             proj
//   icon, text         UIVertex                          width, height
//   darken             DarkenVertex                      none
//
// Samplers ("shadow_map", "tex") are never assigned: they read texture unit 0, where the
// owners bind the texture they mean.
//
// Attribute locations are all fixed at link time, so "position" is at 0 wherever a vertex
// array built for one program is drawn by another (the shadow pass).
#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace quillmoor::graphics {

// The lit programs: shadowed, shadowed textured and snake.
struct LitProgram {
    std::uint32_t program;
    std::int32_t proj;
    std::int32_t light_proj;
    std::int32_t directional_dir;
    std::int32_t directional_intensity;
};

struct ShadowDepthProgram {
    std::uint32_t program;
    std::int32_t light_proj;
};

// Unlit board overlays, plain or textured.
struct BoringProgram {
    std::uint32_t program;
    std::int32_t proj;
};

// The map's smoke puffs.
struct SmokeProgram {
    std::uint32_t program;
    std::int32_t proj;
};

// Interface programs placed in pixels: icon and text.
struct ScreenProgram {
    std::uint32_t program;
    std::int32_t width;
    std::int32_t height;
};

struct DarkenProgram {
    std::uint32_t program;
};

LitProgram shadowed_program();
LitProgram shadowed_textured_program();
LitProgram snake_program();
ShadowDepthProgram shadow_depth_program();
BoringProgram boring_program();
BoringProgram boring_textured_program();
SmokeProgram smoke_program();
ScreenProgram icon_program();
ScreenProgram text_program();
DarkenProgram darken_program();

// Setting uniforms of the program in use.
void set_uniform(std::int32_t location, const glm::mat4& value);
void set_uniform(std::int32_t location, glm::vec3 value);
void set_uniform(std::int32_t location, float value);

// The light of a lit program: the direction it travels (unit length) and the share of the
// colour it controls. Makes the program current.
void set_lighting(const LitProgram& program, glm::vec3 direction, float intensity);

}  // namespace quillmoor::graphics
