// The save file reader on any bytes: the selection always ends on an open map point, and
// the progress read, written again, reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "overworld/map.hpp"
#include "overworld/save_file.hpp"
#include "util/line_reader.hpp"

using namespace quillmoor;

namespace {

// The reader's own bound on a line.
constexpr std::size_t MAX_LINE = 8192;

void read(std::string_view text, std::vector<overworld::LevelPoint>& levels, std::size_t& selected) {
    overworld::SaveReader reader(levels, selected);
    util::LineSplitter lines(MAX_LINE);
    auto take = [&](std::string_view line, bool too_long) { reader.line(line, too_long); };
    lines.feed(text, take);
    lines.finish(take);
    reader.finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<overworld::LevelPoint> levels = overworld::map();
    std::size_t selected = 0;
    read(std::string_view(reinterpret_cast<const char*>(data), size), levels, selected);
    if (selected >= levels.size() || !overworld::selectable(levels[selected].state)) std::abort();
    std::vector<overworld::LevelPoint> again = overworld::map();
    std::size_t selected_again = 0;
    read(overworld::save_text(levels, selected), again, selected_again);
    if (selected_again != selected) std::abort();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (again[i].state != levels[i].state) std::abort();
    }
    return 0;
}
