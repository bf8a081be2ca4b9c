// Proves the catalogue's boards solvable and prints one line per board on the map: id,
// title, size, snakes, moves of the stored solution (checked here by replaying it with
// the rules) and the optimal number of moves where breadth-first search finished.
//
// Exits with 1 when a stored solution is missing or wrong, when a finished search contradicts
// one, or when an id asked for is no board on the map.
//
// Usage: solver [BFS_BUDGET [ID...]]       the table
//        solver --solve ID [BFS_BUDGET]     a solution line for the solutions file
//        solver --bound ID LIMIT [STATES] [--without I,J] [--weight W] [--no-paths]
//               the shortest solution of at most LIMIT moves, or a proof that there is
//               none (bounded.hpp); without snakes I, J, ... a lower bound from the lighter
//               board; with a weight above 1 some solution within LIMIT, sooner
//        solver --shorten ID [BUDGET]       shorter solutions than the stored one, as found
//        solver --check [--write] [--recompute] [--threads N] [--budget STATES]
//               every map board with and without each of its features, against the
//               stored figures of tests/data/optima.txt (check.hpp)
#include <cstdio>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "bounded.hpp"
#include "check.hpp"
#include "main/catalogue.hpp"
#include "search.hpp"
#include "unit/map_boards.hpp"

using namespace quillmoor;
using testing::OFF_MAP;
using testing::stored_solutions;

int main(int argc, char** argv) {
    shell::Catalogue catalogue = shell::build_catalogue();
    if (argc >= 2 && std::string(argv[1]) == "--check") {
        solver::CheckOptions options;
        options.table = QM_SOURCE_DIR "/tests/data/optima.txt";
        for (int i = 2; i < argc; ++i) {
            std::string arg = argv[i];
            if (arg == "--write") {
                options.write = true;
            } else if (arg == "--recompute") {
                options.recompute = true;
            } else if (arg == "--threads" && i + 1 < argc) {
                options.threads = static_cast<unsigned>(std::stoul(argv[++i]));
            } else if (arg == "--budget" && i + 1 < argc) {
                options.budget = std::stoul(argv[++i]);
            } else {
                std::cerr << "unknown option " << arg << "\n";
                return 2;
            }
        }
        return solver::run_check(catalogue, options);
    }
    if (argc >= 4 && std::string(argv[1]) == "--bound") {
        const game::Level* level = shell::find_level(catalogue, argv[2]);
        if (!level) {
            std::cerr << "no level " << argv[2] << "\n";
            return 1;
        }
        solver::BoundedOptions options;
        options.limit = std::stoi(argv[3]);
        std::vector<std::size_t> gone;
        for (int i = 4; i < argc; ++i) {
            std::string arg = argv[i];
            if (arg == "--without" && i + 1 < argc) {
                std::stringstream list(argv[++i]);
                for (std::string index; std::getline(list, index, ',');) gone.push_back(std::stoul(index));
            } else if (arg == "--no-paths") {
                options.keep_paths = false;
            } else if (arg == "--weight" && i + 1 < argc) {
                options.weight = std::stod(argv[++i]);
            } else {
                options.max_states = std::stoul(arg);
            }
        }
        options.eggs_may_vanish = !gone.empty();
        options.layer = [](int depth, std::size_t states) { std::cerr << "depth " << depth << ": " << states << " states\n"; };
        int limit = options.limit;
        solver::BoundedResult r = solver::bounded_search(gone.empty() ? *level : solver::lighter(*level, gone), options);
        std::cerr << "estimate at the start " << r.estimate << ", " << r.states << " states\n";
        auto solutions = stored_solutions();
        auto found = solutions.find(argv[2]);
        int stored = found == solutions.end() ? -1 : solver::replay(*level, found->second);
        if (r.solved && !gone.empty()) {
            std::cout << "the board without those snakes needs " << r.length << " moves: no solution is shorter\n";
        } else if (r.solved) {
            if (options.keep_paths) std::cout << argv[2] << ' ' << solver::format_moves(r.moves) << "\n";
            std::cout << r.length << (options.weight == 1 ? " moves, the shortest\n" : " moves\n");
        } else if (r.exhausted) {
            std::cout << "no solution of " << limit << " moves or fewer\n";
        } else if (r.states >= options.max_states) {
            std::cout << "gave up after " << r.states << " states\n";
        } else {
            std::cout << "no solution within the weighted limit\n";
        }
        // A shortest solution longer than the stored one, or none where the stored one fits,
        // is a fault of the search.
        bool shortest = options.weight == 1;
        bool contradicts = stored >= 0 && ((shortest && r.solved && static_cast<int>(r.length) > stored) ||
                                           (r.exhausted && stored <= limit));
        if (contradicts) std::cerr << "the search disagrees with the stored solution of " << stored << " moves\n";
        return contradicts ? 1 : 0;
    }
    if (argc >= 3 && std::string(argv[1]) == "--shorten") {
        const game::Level* level = shell::find_level(catalogue, argv[2]);
        auto solutions = stored_solutions();
        auto found = solutions.find(argv[2]);
        if (!level || found == solutions.end() || solver::replay(*level, found->second) < 0) {
            std::cerr << "no board or no stored solution " << argv[2] << "\n";
            return 1;
        }
        std::size_t budget = argc >= 4 ? std::stoul(argv[3]) : 1000000;
        auto report = [&](const std::vector<solver::Move>& moves) {
            std::cout << argv[2] << ' ' << solver::format_moves(moves) << std::endl;
            std::cerr << moves.size() << " moves\n";
        };
        solver::shorten(*level, *solver::parse_moves(found->second), budget, report);
        return 0;
    }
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
        int stored = found == solutions.end() ? -1 : solver::replay(level, found->second);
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
