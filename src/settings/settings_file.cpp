/*
 * Turns the mute flag and key map into "key:value" text and back. Saving builds the whole text
 * first and hands it over in one atomic write; loading and applying a text both pass each line to
 * the same line handler, which writes straight into the audio module's mute flag and the shared
 * key map. Lines take effect in order, so a repeated key keeps its last value, and a key that
 * never appears keeps its current setting.
 */
#include "settings/settings_file.hpp"

#include "audio/mute.hpp"
#include "util/durable_file.hpp"
#include "util/fault_log.hpp"
#include "util/line_reader.hpp"
#include "util/log.hpp"

namespace quillmoor::settings {

using util::Level;
using util::log;

std::string settings_filename() { return util::prefpath("settings"); }

// Reads "-12" as 0, -1, -12 and returns it as it stands; "12" takes the same steps and is negated
// at the end. "2147483648" passes the loop but fails the upper check, while "-2147483648" is
// accepted.
std::optional<std::int32_t> parse_i32(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches a lone sign as well as empty text, which would otherwise come out as 0.
    if (text.empty()) return std::nullopt;
    // Accumulated as a negative number, whose range holds the most negative value too.
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 - (c - '0');
        // Checked after each digit, so a very long run of digits is refused long before the 64-bit
        // value could overflow.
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

// No line of a good file comes near this; a longer one is damage and is not kept whole.
constexpr std::size_t MAX_LINE_LENGTH = 8192;

// `too_long`: the line ran past the bound, so its value is only the start of one and bad.
void apply_line(std::string_view line, bool too_long, util::FaultLog& faults) {
    // Only the first colon splits the line; further ones stay in the value, where they make it
    // bad.
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
        faults.fault("Malformed save line: " + util::shortened_line(line, too_long));
        return;
    }
    std::string_view key = line.substr(0, colon);
    std::string_view value = line.substr(colon + 1);
    if (key == "sound") {
        if (!too_long && value == "true") {
            audio::set_muted(true);
        } else if (!too_long && value == "false") {
            audio::set_muted(false);
        } else {
            faults.fault("Bad value for sound");
            // A bad value turns the sound on, whatever the flag was before.
            audio::set_muted(false);
        }
        return;
    }
    constexpr std::string_view prefix = "keymap.";
    if (key.starts_with(prefix)) {
        std::string_view name = key.substr(prefix.size());
        for (const KeymapField& field : KEYMAP_FIELDS) {
            if (field.name != name) continue;
            std::optional<std::int32_t> code = too_long ? std::nullopt : parse_i32(value);
            // A well-formed number is not enough: the code must also be one the key map accepts.
            if (code && assignable_key_code(*code)) {
                keymap().*field.code = *code;
            } else {
                keymap().*field.code = DEFAULT_KEYMAP.*field.code;
                faults.fault("Bad value for keymap." + std::string(name));
            }
            return;
        }
    }
    faults.fault("Unknown settings command: " + util::shortened_line(key, false));
}

}  // namespace

void apply_settings(std::string_view text) {
    util::LineSplitter lines(MAX_LINE_LENGTH);
    // One fault count per reading.
    util::FaultLog faults{"settings"};
    auto apply = [&](std::string_view line, bool too_long) { apply_line(line, too_long, faults); };
    lines.feed(text, apply);
    // Hands over a last line that has no newline at its end.
    lines.finish(apply);
}

void load() {
    std::string path = settings_filename();
    log(Level::Info, "Loading settings: " + path);
    util::FaultLog faults{"settings"};
    auto apply = [&](std::string_view line, bool too_long) { apply_line(line, too_long, faults); };
    // A missing file is the first start, not damage.
    if (std::optional<std::string> missing = util::read_file_lines(path, MAX_LINE_LENGTH, apply)) {
        log(Level::Info, "Loading settings failed: " + *missing);
    }
    util::check_replaceable(path);
}

void save() {
    std::string path = settings_filename();
    log(Level::Info, "Saving settings: " + path);
    util::write_file_atomically(path, settings_text(audio::get_muted(), keymap()));
}

}  // namespace quillmoor::settings
