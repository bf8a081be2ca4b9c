/*
 * Gathers the boards from both sources into a map by id, then moves them out in the order of a
 * fixed list. Each board is checked on its way into the map. The map and the list must match
 * exactly: a repeated, missing or surplus id stops the game at start-up.
 */
#include "main/catalogue.hpp"

#include <array>
#include <map>

#include "main/board_check.hpp"
#include "main/designed_boards.hpp"
#include "main/given_boards.hpp"
#include "util/panic.hpp"

namespace quillmoor::shell {

namespace {

// The ids in catalogue order.
constexpr std::array<std::string_view, 94> ORDER = {
    "3",  "88", "7",  "89", "6",  "2",  "24", "75", "86", "41", "10", "51", "9",  "65", "34", "14",
    "45", "71", "20", "82", "92", "30", "61", "55", "15", "70", "k1", "21", "83", "93", "31", "60",
    "54", "25", "74", "k5", "87", "40", "11", "50", "8",  "64", "35", "47", "16", "80", "22", "73",
    "k2", "63", "32", "90", "57", "84", "77", "26", "12", "43", "36", "67", "85", "76", "27", "13",
    "42", "52", "37", "66", "46", "17", "81", "23", "k3", "72", "62", "33", "91", "56", "28", "79",
    "5",  "69", "38", "18", "59", "1",  "19", "48", "58", "29", "78", "4",  "68", "39",
};

}  // namespace

Catalogue build_catalogue() {
    std::map<std::string_view, game::Level> boards;
    auto add = [&](std::string_view id, game::Level level) {
        // Runs before the move below, which empties `level`.
        require_sound_board(id, level);
        // emplace leaves an existing entry alone and returns false in `second`, which exposes an
        // id used twice, within one source or across both.
        if (!boards.emplace(id, std::move(level)).second) util::panic("Two boards for level " + std::string(id));
    };
    for (auto& [id, level] : given_boards()) add(id, std::move(level));
    for (const auto& [id, text] : designed_boards()) add(id, parse_board(text));

    Catalogue catalogue;
    catalogue.reserve(ORDER.size());
    for (std::string_view id : ORDER) {
        auto found = boards.find(id);
        if (found == boards.end()) util::panic("No board for level " + std::string(id));
        catalogue.push_back({std::string(id), std::move(found->second)});
        // Erasing what was taken leaves only boards the list does not name. It also means an id
        // listed twice in ORDER fails at its second turn as having no board.
        boards.erase(found);
    }
    if (!boards.empty()) util::panic("Board for unknown level " + std::string(boards.begin()->first));
    return catalogue;
}

const game::Level* find_level(const Catalogue& catalogue, std::string_view id) {
    for (const CatalogueEntry& entry : catalogue) {
        // The pointer leads into the catalogue itself, so it lasts only as long as that vector
        // lives and is not reallocated.
        if (entry.id == id) return &entry.level;
    }
    return nullptr;
}

}  // namespace quillmoor::shell
