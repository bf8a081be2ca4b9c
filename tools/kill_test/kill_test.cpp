// Kills a process that keeps rewriting a file of the game, at random moments, and checks
// after every kill that the file holds, whole, one of the two texts being written, and
// that the game's reader takes it without a fault.
//   kill_test settings|save KILLS FOLDER [SEED]
// FOLDER becomes the per-user data folder (it is emptied first). Prints how many kills
// left the old text, the new one, and a half-written ".tmp" file beside it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "audio/mute.hpp"
#include "overworld/map.hpp"
#include "overworld/save_file.hpp"
#include "settings/keymap.hpp"
#include "settings/settings_file.hpp"
#include "util/line_reader.hpp"
#include "util/xorshift.hpp"

using namespace quillmoor;
namespace fs = std::filesystem;

namespace {

// A file of the game, the two states written into it in turn, and its reader.
struct Subject {
    std::string path;
    std::vector<std::string> texts;
    // Makes state `which` the game's current one and writes it through the game's writer.
    std::function<void(std::size_t which)> write;
    // The game's reader on the bytes, giving back the text of the state it read.
    std::function<std::string(const std::string& bytes)> read;
};

settings::Keymap other_keymap() {
    settings::Keymap map = settings::DEFAULT_KEYMAP;
    map.undo = 8;
    map.exit = 0x4000011A;
    map.cycle_forward2 = map.up;
    return map;
}

Subject settings_subject() {
    Subject s;
    s.path = settings::settings_filename();
    s.texts = {settings::settings_text(false, settings::DEFAULT_KEYMAP), settings::settings_text(true, other_keymap())};
    s.write = [](std::size_t which) {
        audio::set_muted(which == 1);
        settings::keymap() = which == 1 ? other_keymap() : settings::DEFAULT_KEYMAP;
        settings::save();
    };
    s.read = [](const std::string& bytes) {
        settings::keymap() = settings::DEFAULT_KEYMAP;
        audio::set_muted(false);
        settings::apply_settings(bytes);
        return settings::settings_text(audio::get_muted(), settings::keymap());
    };
    return s;
}

struct Progress {
    std::vector<overworld::LevelPoint> levels = overworld::map();
    std::size_t selected = 0;
};

// The progress the game reads from a save file's text.
Progress read_progress(std::string_view text) {
    Progress p;
    overworld::SaveReader reader(p.levels, p.selected);
    util::LineSplitter lines(8192);
    auto take = [&](std::string_view line, bool too_long) { reader.line(line, too_long); };
    lines.feed(text, take);
    lines.finish(take);
    reader.finish();
    return p;
}

Subject save_subject() {
    static const std::vector<Progress> states = {read_progress("completed:38\nselected:38\n"),
                                                 read_progress("completed:38\ncompleted:3\nselected:3\n")};
    Subject s;
    s.path = overworld::save_filename();
    for (const Progress& p : states) s.texts.push_back(overworld::save_text(p.levels, p.selected));
    s.write = [](std::size_t which) { overworld::write_progress(states[which].levels, states[which].selected); };
    s.read = [](const std::string& bytes) {
        Progress p = read_progress(bytes);
        return overworld::save_text(p.levels, p.selected);
    };
    return s;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Rewrites the file for ever, each time with the state it does not hold.
[[noreturn]] void keep_writing(const Subject& s) {
    std::size_t which = read_file(s.path) == s.texts[0] ? 1 : 0;
    for (;;) {
        s.write(which);
        which = 1 - which;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (argc < 4 || (what != "settings" && what != "save")) {
        std::fprintf(stderr, "usage: kill_test settings|save KILLS FOLDER [SEED]\n");
        return 2;
    }
    const long kills = std::atol(argv[2]);
    const fs::path folder = fs::absolute(argv[3]);
    util::Xorshift random{argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 1};
    fs::remove_all(folder);
    fs::create_directories(folder);
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    // The writer's log lines would drown the figures.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) return 2;

    Subject subject = what == "save" ? save_subject() : settings_subject();
    if (subject.texts[0] == subject.texts[1]) {
        std::fprintf(stderr, "the two states to write are the same\n");
        return 2;
    }
    subject.write(0);
    long left_old = 0, left_new = 0, with_temporary = 0;
    for (long k = 0; k < kills; ++k) {
        const std::string before = read_file(subject.path);
        pid_t writer = ::fork();
        if (writer < 0) {
            std::perror("fork");
            return 1;
        }
        if (writer == 0) keep_writing(subject);
        // Anywhere in the first few writes, most of which is spent waiting on the disk.
        ::usleep(static_cast<useconds_t>(random.next() % 20000));
        ::kill(writer, SIGKILL);
        int status = 0;
        ::waitpid(writer, &status, 0);
        const std::string after = read_file(subject.path);
        if (after != subject.texts[0] && after != subject.texts[1]) {
            std::fprintf(stderr, "kill %ld: the file is damaged (%zu bytes)\n", k + 1, after.size());
            return 1;
        }
        if (subject.read(after) != after) {
            std::fprintf(stderr, "kill %ld: the reader did not take the file as written\n", k + 1);
            return 1;
        }
        (after == before ? left_old : left_new) += 1;
        with_temporary += fs::exists(subject.path + ".tmp");
    }
    std::fprintf(stderr,
                 "%s: %ld kills, the file whole after every one: %ld left the text before the kill, "
                 "%ld a newer one; %ld left a temporary file beside it\n",
                 argv[1], kills, left_old, left_new, with_temporary);
    return 0;
}
