// The settings reader on any bytes: whatever the file holds, every key ends up bound to
// a key code the game knows, and what is then written reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "audio/mute.hpp"
#include "settings/keymap.hpp"
#include "settings/settings_file.hpp"

using namespace quillmoor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    settings::keymap() = settings::DEFAULT_KEYMAP;
    audio::set_muted(false);
    settings::apply_settings(std::string_view(reinterpret_cast<const char*>(data), size));
    const settings::Keymap read = settings::keymap();
    const bool muted = audio::get_muted();
    for (const settings::KeymapField& field : settings::KEYMAP_FIELDS) {
        if (!settings::assignable_key_code(read.*field.code)) std::abort();
    }
    settings::keymap() = settings::DEFAULT_KEYMAP;
    audio::set_muted(!muted);
    settings::apply_settings(settings::settings_text(muted, read));
    if (!(settings::keymap() == read) || audio::get_muted() != muted) std::abort();
    return 0;
}
