/*
 * Turns the map's progress into lines of text and back. Saving builds the whole text first and
 * hands it to an atomic file write. Loading feeds the file line by line to a SaveReader, which
 * changes the caller's points and selection in place. The two Overworld methods at the end pass
 * their own fields to this code.
 */
#include "overworld/save_file.hpp"

#include "overworld/overworld.hpp"
#include "overworld/progress.hpp"
#include "util/durable_file.hpp"
#include "util/line_reader.hpp"
#include "util/log.hpp"

namespace quillmoor::overworld {

using util::Level;
using util::log;

namespace {

// No line of a good file comes near this; a longer one is damage and is not kept whole.
constexpr std::size_t MAX_LINE_LENGTH = 8192;

// Scans in map order, so the first of two equal names wins; the match is exact, with no trimming
// or number parsing.
std::optional<std::size_t> find_point(const std::vector<LevelPoint>& levels, std::string_view name) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].name == name) return i;
    }
    return std::nullopt;
}

}  // namespace

std::string save_filename() { return util::prefpath("save"); }

// `selected` must be a valid index into `levels`. The selected line is written even when nothing
// is finished, so a fresh map still gives one line.
std::string save_text(const std::vector<LevelPoint>& levels, std::size_t selected) {
    std::string text;
    for (const LevelPoint& point : levels) {
        if (point.state != State::Finished) continue;
        text += "completed:";
        text += point.name;
        text += '\n';
    }
    text += "selected:";
    text += levels[selected].name;
    text += '\n';
    return text;
}

void SaveReader::line(std::string_view line, bool too_long) {
    // Splits at the first colon: "completed:38" gives "completed" and "38", and later colons stay
    // in the value.
    std::size_t colon = line.find(':');
    if (too_long || colon == std::string_view::npos) {
        faults_.fault("Malformed save line: " + util::shortened_line(line, too_long));
        return;
    }
    std::string_view command = line.substr(0, colon);
    std::string_view value = line.substr(colon + 1);
    if (command == "completed") {
        if (std::optional<std::size_t> index = find_point(levels_, value)) {
            // Qualified because the plain name would find the member finish() here.
            overworld::finish(levels_, *index);
        } else {
            faults_.fault("Unknown completed level: " + util::shortened_line(value, false));
        }
    } else if (command == "selected") {
        if (std::optional<std::size_t> index = find_point(levels_, value)) {
            selected_ = *index;
        } else {
            faults_.fault("Unknown selected level: " + util::shortened_line(value, false));
            // Also drops an earlier good choice: "selected:57" followed by an unknown id ends on
            // index 0.
            selected_ = 0;
        }
    } else {
        faults_.fault("Unknown save command: " + util::shortened_line(command, false));
    }
}

void SaveReader::finish() {
    // Checked only after the last line, because any completed line may still open the selected
    // point.
    if (!selectable(levels_[selected_].state)) {
        log(Level::Error, "Selected level is not open yet: " + std::string(levels_[selected_].name));
        selected_ = 0;
    }
}

void write_progress(const std::vector<LevelPoint>& levels, std::size_t selected) {
    std::string path = save_filename();
    log(Level::Info, "Saving: " + path);
    util::write_file_atomically(path, save_text(levels, selected));
}

void read_progress(std::vector<LevelPoint>& levels, std::size_t& selected) {
    std::string path = save_filename();
    log(Level::Info, "Loading: " + path);
    SaveReader reader(levels, selected);
    auto line = [&](std::string_view text, bool too_long) { reader.line(text, too_long); };
    if (std::optional<std::string> missing = util::read_file_lines(path, MAX_LINE_LENGTH, line)) {
        log(Level::Error, "Loading failed: " + *missing);
    } else {
        reader.finish();
    }
    // Runs whether or not a file was found, so a save that cannot be replaced shows up at loading,
    // before there is progress to lose.
    util::check_replaceable(path);
}

void Overworld::save_progress() const { write_progress(levels, selected); }

void Overworld::load_progress() { read_progress(levels, selected); }

}  // namespace quillmoor::overworld
