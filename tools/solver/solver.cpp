// Proves the catalogue's boards solvable and prints one line per board on the map: id,
// title, size, snakes, moves of the stored solution (checked here by replaying it with
// the rules) and the optimal number of moves where breadth-first search finished.
//
// Exits with 1 when a stored solution is missing or wrong, when a finished search contradicts
// one, or when an id asked for is no board on the map.
//
// Usage: solver [BFS_BUDGET [ID...]]       the table
//        solver --solve ID [BFS_BUDGET]     a solution line for the solutions file
#include <cstdio>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include "main/catalogue.hpp"
#include "search.hpp"
#include "unit/map_boards.hpp"

using namespace quillmoor;
using testing::OFF_MAP;
using testing::stored_solutions;

namespace {

// Moves of the stored solution when replaying it wins the board at its last step only.
int replay(const game::Level& start, const std::string& text) {
    auto moves = solver::parse_moves(text);
    if (!moves) return -1;
    game::Level level = start;
    for (std::size_t i = 0; i < moves->size(); ++i) {
        if (level.won()) return -1;
        auto next = solver::apply(level, (*moves)[i]);
        if (!next) return -1;
        level = std::move(*next);
    }
    return level.won() ? static_cast<int>(moves->size()) : -1;
}

}  // namespace

int main(int argc, char** argv) {
    shell::Catalogue catalogue = shell::build_catalogue();
    if (argc >= 3 && std::string(argv[1]) == "--solve") {
        const game::Level* level = shell::find_level(catalogue, argv[2]);
        if (!level) {
            std::cerr << "no level " << argv[2] << "\n";
            return 1;
        }
        std::size_t budget = argc >= 4 ? std::stoul(argv[3]) : 2000000;
        solver::Result r = solver::solve(*level, budget, budget * 4);
        if (!r.solved) {
            std::cerr << "not solved (" << r.states << " states)\n";
            return 1;
        }
        std::cout << argv[2] << ' ' << solver::format_moves(r.moves) << "\n";
        std::cerr << r.moves.size() << " moves, " << (r.optimal ? "optimal" : "not proved optimal") << ", "
                  << r.states << " states\n";
        return 0;
    }
    std::size_t budget = argc >= 2 ? std::stoul(argv[1]) : 2000000;
    std::set<std::string> only(argv + std::min(argc, 2), argv + argc);
    std::map<std::string, std::string> solutions = stored_solutions();
    std::set<std::string> listed;
    int failures = 0;
    std::printf("| id | title | size | snakes | stored solution | optimal |\n|---|---|---|---|---|---|\n");
    for (const shell::CatalogueEntry& entry : catalogue) {
        if (OFF_MAP.count(entry.id) || (!only.empty() && !only.count(entry.id))) continue;
        const game::Level& level = entry.level;
        auto found = solutions.find(entry.id);
        int stored = found == solutions.end() ? -1 : replay(level, found->second);
        solver::Result r = solver::breadth_first(level, budget);
        std::string optimal = r.solved ? std::to_string(r.moves.size()) : r.optimal ? "unsolvable" : "not proved";
        std::string stored_text = stored < 0 ? "missing or wrong" : std::to_string(stored);
        if (stored < 0) ++failures;
        // A finished search that finds no win, or only a longer one, than a stored solution
        // that replays is wrong itself.
        if (stored >= 0 && r.optimal && (!r.solved || static_cast<int>(r.moves.size()) > stored)) {
            std::fprintf(stderr, "%s: the search disagrees with the stored solution\n", entry.id.c_str());
            ++failures;
        }
        std::printf("| %s | %s | %d×%d | %zu | %s | %s |\n", entry.id.c_str(), level.title().c_str(), level.width,
                    level.height, level.snakes.size(), stored_text.c_str(), optimal.c_str());
        std::fflush(stdout);
        listed.insert(entry.id);
    }
    // An id asked for but not on the map would otherwise pass unchecked.
    for (const std::string& id : only) {
        if (listed.count(id)) continue;
        std::fprintf(stderr, "%s: no board on the map has this id\n", id.c_str());
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
