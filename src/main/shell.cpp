#include "main/shell.hpp"

#include <SDL_mixer.h>

#include <csignal>
#include <string>

#include "board_renderer/board_renderer.hpp"
#include "graphics/gl.hpp"
#include "graphics/state.hpp"
#include "graphics/version.hpp"
#include "main/catalogue.hpp"
#include "main/controllers.hpp"
#include "main/data_folder_lock.hpp"
#include "main/fatal_hook.hpp"
#include "main/main_loop.hpp"
#include "main/sdl_handles.hpp"
#include "main/standard_streams.hpp"
#include "main/version.hpp"
#include "main/window.hpp"
#include "overworld/overworld.hpp"
#include "settings/settings_file.hpp"
#include "ui/ui.hpp"
#include "util/data_home.hpp"
#include "util/log.hpp"

namespace quillmoor::shell {

namespace {

void open_audio() {
    // The mixer's error text is SDL's.
    if (Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024) != 0) sdl_failure("Couldn't open audio");
}

void take_over_context() {
    int mask = 0, major = 0, minor = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &mask);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &minor);
    graphics::store_gl_version(mask, static_cast<std::uint8_t>(major), static_cast<std::uint8_t>(minor));
    graphics::load_gl();
}

}  // namespace

// The locals are declared in start-up order; C++ releases them in the reverse order,
// which is the teardown order: the event queue and the timer first, the overworld, the
// controllers, the board renderer and the interface, the mixer's sound data and the
// mixer, audio, the context, the window, video, SDL itself, the catalogue, and the data
// folder's lock last.
void main2() {
    open_closed_standard_streams();
    // A reader of standard output that goes away (`quillmoor | head`) must not end the
    // game: the write fails instead, which the log lets pass; its file still gets every line.
    std::signal(SIGPIPE, SIG_IGN);
    util::ignore_invalid_data_home();
    install_fatal_hook();
    // Before the log's first line: a second copy must not truncate the first one's log.
    const DataFolderLock lock;
    util::log(util::Level::Info, "Hello!");
    util::log(util::Level::Info, "Version " + std::string(version()));
    if (lock.warning()) util::log(util::Level::Error, *lock.warning());

    const Catalogue levels = build_catalogue();

    Subsystem sdl_context(0, "Couldn't get sdl context");
    Subsystem video(SDL_INIT_VIDEO, "Couldn't get video subsystem");
    require_display();
    set_start_attributes();
    Window window = create_window();
    GlContext gl_context = create_gl_context(window.get());
    log_context();
    take_over_context();

    Subsystem audio(SDL_INIT_AUDIO, "Couldn't get audio subsystem");
    Mixer mixer;
    open_audio();

    settings::load();

    graphics::set_defaults();
    graphics::set_system_fbo();
    graphics::set_drawable_resolution(drawable_size(window.get()));
    graphics::Resolution resolution = window_size(window.get());
    graphics::Resolution drawable_resolution = drawable_size(window.get());

    ui::UI ui(resolution, drawable_resolution);
    board_renderer::BoardRenderer board_renderer(resolution, ui);

    Subsystem controllers(SDL_INIT_GAMECONTROLLER, "");
    load_controller_mappings();
    Controllers opened_controllers;

    overworld::Overworld overworld(ui, board_renderer, levels, resolution);

    LoopState state;
    Subsystem timer(SDL_INIT_TIMER, "Couldn't get timer");
    Subsystem events(SDL_INIT_EVENTS, "Couldn't get event pump");

    run_main_loop(Frame{window.get(), ui, resolution, drawable_resolution}, overworld, state);
}

}  // namespace quillmoor::shell
