#include "settings/settings_file.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "audio/mute.hpp"
#include "util/log.hpp"
#include "util/panic.hpp"

namespace quillmoor::settings {

using util::Level;
using util::log;

std::string settings_filename() { return util::prefpath("settings"); }

std::optional<std::int32_t> parse_i32(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // Accumulated as a negative number, whose range holds the most negative value too.
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 - (c - '0');
        if (value < INT32_MIN) return std::nullopt;
    }
    if (!negative) {
        value = -value;
        if (value > INT32_MAX) return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::string settings_text(bool muted, const Keymap& map) {
    std::string text = "sound:";
    text += muted ? "true" : "false";
    text += '\n';
    for (const KeymapField& field : KEYMAP_FIELDS) {
        text += "keymap.";
        text += field.name;
        text += ':';
        text += std::to_string(map.*field.code);
        text += '\n';
    }
    return text;
}

namespace {

void apply_line(std::string_view line) {
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
        log(Level::Error, "Malformed save line: " + std::string(line));
        return;
    }
    std::string_view key = line.substr(0, colon);
    std::string_view value = line.substr(colon + 1);
    if (key == "sound") {
        if (value == "true") {
            audio::set_muted(true);
        } else if (value == "false") {
            audio::set_muted(false);
        } else {
            log(Level::Error, "Bad value for sound");
            audio::set_muted(false);
        }
        return;
    }
    constexpr std::string_view prefix = "keymap.";
    if (key.starts_with(prefix)) {
        std::string_view name = key.substr(prefix.size());
        for (const KeymapField& field : KEYMAP_FIELDS) {
            if (field.name != name) continue;
            std::optional<std::int32_t> code = parse_i32(value);
            if (code && assignable_key_code(*code)) {
                keymap().*field.code = *code;
            } else {
                keymap().*field.code = DEFAULT_KEYMAP.*field.code;
                log(Level::Error, "Bad value for keymap." + std::string(name));
            }
            return;
        }
    }
    log(Level::Error, "Unknown settings command: " + std::string(key));
}

void take_line(std::string& line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    apply_line(line);
    line.clear();
}

void sync_file(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) util::panic("Couldn't open " + path + " to flush it: " + std::strerror(errno));
    int result;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    if (result != 0) util::panic("Couldn't flush " + path + ": " + std::strerror(errno));
    ::close(fd);
}

}  // namespace

void load() {
    std::string path = settings_filename();
    log(Level::Info, "Loading settings: " + path);
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "r");
    if (file == nullptr) {
        log(Level::Info, std::string("Loading settings failed: ") + SDL_GetError());
        return;
    }
    char buffer[8192];
    std::string line;
    for (;;) {
        std::size_t n = SDL_RWread(file, buffer, 1, sizeof buffer);
        if (n == 0) break;
        for (std::size_t i = 0; i < n; ++i) {
            if (buffer[i] == '\n') {
                take_line(line);
            } else {
                line += buffer[i];
            }
        }
    }
    if (!line.empty()) take_line(line);
    if (SDL_RWclose(file) != 0) util::panic(std::string("Couldn't close settings file: ") + SDL_GetError());
}

void save() {
    std::string path = settings_filename();
    log(Level::Info, "Saving settings: " + path);
    std::string temporary = path + ".tmp";
    std::string text = settings_text(audio::get_muted(), keymap());
    SDL_RWops* file = SDL_RWFromFile(temporary.c_str(), "w");
    if (file == nullptr) util::panic("Couldn't create " + temporary + ": " + SDL_GetError());
    if (SDL_RWwrite(file, text.data(), 1, text.size()) != text.size()) {
        util::panic("Couldn't write " + temporary + ": " + SDL_GetError());
    }
    if (SDL_RWclose(file) != 0) util::panic("Couldn't write " + temporary + ": " + SDL_GetError());
    sync_file(temporary);
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        util::panic("Couldn't replace " + path + ": " + std::strerror(errno));
    }
}

}  // namespace quillmoor::settings
