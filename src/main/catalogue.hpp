#pragma once
// The built-in level catalogue: 94 entries, each a level id and the board it starts as.
// 79 ids stand on the overworld map; the other entries are never reached by play.
// Built once at start-up; lookups go by id, so the order of the entries carries no meaning.
#include <string>
#include <string_view>
#include <vector>

#include "game/level.hpp"

namespace quillmoor::shell {

struct CatalogueEntry {
    std::string id;
    game::Level level;
};

using Catalogue = std::vector<CatalogueEntry>;

// Every board of the game, in catalogue order.
Catalogue build_catalogue();

// The board of the first entry whose id is `id`, or null.
const game::Level* find_level(const Catalogue& catalogue, std::string_view id);

}  // namespace quillmoor::shell
