/*
 * Gathers the best move counts of the map boards, holds them against the rules and prints one
 * table row per board, with the rule breaks on stderr. Figures come from the stored table where a
 * board's hash still matches, and from new searches spread over threads where it does not.
 * `boards`, `figures` and `hashes` share one index. The report starts only once all figures are
 * complete, because a board is judged against those around it. The table is rewritten last,
 * whether or not rules were broken.
 */
#include "check.hpp"

#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "main/designed_boards.hpp"
#include "quality.hpp"
#include "search.hpp"
#include "unit/map_boards.hpp"

namespace quillmoor::solver {

namespace {

// The figures hold only for a board whose hash equals `hash`. Their `designed` flag is not in the
// table and stays false until `run_check` sets it.
struct Stored {
    std::uint64_t hash = 0;
    Figures figures;
};

const char* TABLE_HEAD =
    "# The optimum of every map board and of the board without each of its features, written\n"
    "# by `solver --check --write`; a board whose hash differs is searched again.\n"
    "# id hash optimum feature=optimum ...  (x: unsolvable, >=N: N moves or more)\n";

// Stops with false at the first malformed row, leaving the rows before it in `out`. When an id
// comes twice, the later row wins.
bool read_table(const std::string& path, std::map<std::string, Stored>& out) {
    std::ifstream in(path);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string id, hash, best;
        if (!(words >> id >> hash >> best)) return false;
        Stored stored;
        stored.figures.id = id;
        stored.hash = std::stoull(hash, nullptr, 16);
        if (!parse_optimum(best, stored.figures.optimum)) return false;
        for (std::string item; words >> item;) {
            // The first '=' parts name from value, so `grow=>=40` gives `grow` and `>=40`,
            // although the value holds an '=' of its own.
            std::size_t eq = item.find('=');
            Optimum without;
            if (eq == std::string::npos || !parse_optimum(item.substr(eq + 1), without)) return false;
            stored.figures.without.emplace_back(item.substr(0, eq), without);
        }
        out[id] = stored;
    }
    return true;
}

// The budget applies to each search by itself: a board with five variants may take up to six times
// the budget.
Figures search_board(const std::string& id, const game::Level& level, std::size_t budget) {
    Figures f;
    f.id = id;
    f.optimum = optimum_of(breadth_first(level, budget));
    for (const Variant& v : variants(level)) f.without.emplace_back(v.name, optimum_of(breadth_first(v.level, budget)));
    return f;
}

}  // namespace

int run_check(const shell::Catalogue& catalogue, const CheckOptions& options) {
    std::map<std::string, Stored> table;
    if (!options.recompute && !read_table(options.table, table)) {
        std::fprintf(stderr, "cannot read the table %s\n", options.table.c_str());
        // With `write` an unreadable table is no obstacle: rows read before the failure are
        // dropped and every board is searched.
        if (!options.write) return 1;
        table.clear();
    }
    std::set<std::string> designed;
    for (const auto& [id, text] : shell::designed_boards()) designed.emplace(id);

    std::vector<const shell::CatalogueEntry*> boards;
    for (const shell::CatalogueEntry& entry : catalogue) {
        if (!testing::OFF_MAP.count(entry.id)) boards.push_back(&entry);
    }
    std::vector<Figures> figures(boards.size());
    std::vector<std::uint64_t> hashes(boards.size());
    std::vector<std::size_t> to_search;
    for (std::size_t i = 0; i < boards.size(); ++i) {
        hashes[i] = board_hash(boards[i]->level);
        auto found = table.find(boards[i]->id);
        // The budget is not part of the hash, so a stored `>=40` is kept even under a larger
        // budget until `recompute` is set.
        if (found != table.end() && found->second.hash == hashes[i]) {
            figures[i] = found->second.figures;
        } else {
            to_search.push_back(i);
        }
    }
    if (!to_search.empty()) {
        std::fprintf(stderr, "searching %zu boards the table does not hold\n", to_search.size());
        std::atomic<std::size_t> next{0};
        auto work = [&] {
            // The atomic counter gives each index to one thread, which writes only that element of
            // an already sized vector, so no lock is needed.
            for (std::size_t k; (k = next++) < to_search.size();) {
                std::size_t i = to_search[k];
                figures[i] = search_board(boards[i]->id, boards[i]->level, options.budget);
            }
        };
        std::vector<std::thread> pool;
        // Counts from 1 because the calling thread works too; with `threads` at 0 or 1 it does
        // everything alone.
        for (unsigned t = 1; t < options.threads; ++t) pool.emplace_back(work);
        work();
        for (std::thread& t : pool) t.join();
    }
    for (std::size_t i = 0; i < boards.size(); ++i) figures[i].designed = designed.count(boards[i]->id) > 0;

    std::map<std::string, std::string> solutions = testing::stored_solutions();
    int failures = 0;
    std::printf("| id | title | map steps (cells) | optimum | without a feature | median around, by steps / cells "
                "| neighbours | verdict |\n|---|---|---|---|---|---|---|---|\n");
    for (std::size_t i = 0; i < boards.size(); ++i) {
        const Figures& f = figures[i];
        const game::Level& level = boards[i]->level;
        std::vector<std::string> breaks = rule_breaks(f, figures, level);
        auto found = solutions.find(f.id);
        int stored = found == solutions.end() ? -1 : replay(level, found->second);
        bool exact = f.optimum.kind == Optimum::Kind::Exact;
        // Given boards are held to this as well. A known optimum must be met exactly, while a
        // lower bound must only not be undercut: against `>=40` a stored 45 passes and 38 is a
        // break.
        if (stored < 0) {
            breaks.push_back("its stored solution is missing or wrong");
        } else if ((exact && stored != f.optimum.moves) || (!exact && stored < f.optimum.moves)) {
            breaks.push_back("its stored solution has " + std::to_string(stored) + " moves, the optimum " +
                             format_optimum(f.optimum));
        }
        std::string without;
        for (const auto& [name, o] : f.without) without += (without.empty() ? "" : ", ") + name + " " + format_optimum(o);
        std::string verdict = f.designed ? "designed" : "given";
        for (const std::string& b : breaks) verdict += "; " + b;
        if (!f.designed && stored >= 0 && !exact) verdict += "; stored solution " + std::to_string(stored);
        failures += static_cast<int>(breaks.size());
        MapStanding map = standing(f.id, figures);
        std::string neighbours;
        for (int n : map.neighbours) neighbours += (neighbours.empty() ? "" : " ") + std::to_string(n);
        if (!map.designed_neighbours && !neighbours.empty()) neighbours += " (given)";
        // Every listed board must be reachable on the map, since `at` throws for an id without a
        // distance.
        std::printf("| %s | %s | %d (%d) | %s | %s | %s / %s | %s | %s |\n", f.id.c_str(), level.title().c_str(),
                    map_distances().at(f.id), cell_distance(f.id), format_optimum(f.optimum).c_str(),
                    without.empty() ? "-" : without.c_str(), moves_text(map.median_by_steps).c_str(),
                    moves_text(map.median_by_cells).c_str(), neighbours.c_str(), verdict.c_str());
        for (const std::string& b : breaks) std::fprintf(stderr, "%s (%s): %s\n", f.id.c_str(), level.title().c_str(), b.c_str());
    }
    if (options.write) {
        std::ofstream out(options.table);
        out << TABLE_HEAD;
        for (std::size_t i = 0; i < boards.size(); ++i) {
            char hash[17];
            std::snprintf(hash, sizeof hash, "%016" PRIx64, hashes[i]);
            out << figures[i].id << ' ' << hash << ' ' << format_optimum(figures[i].optimum);
            for (const auto& [name, o] : figures[i].without) out << ' ' << name << '=' << format_optimum(o);
            out << '\n';
        }
        if (!out) {
            std::fprintf(stderr, "cannot write the table %s\n", options.table.c_str());
            return 1;
        }
    } else if (!to_search.empty()) {
        // Only a notice: the report above already used the fresh figures, and the exit code
        // depends on rule breaks alone.
        std::fprintf(stderr, "the table is out of date: run solver --check --write\n");
    }
    std::fprintf(stderr, "%d rule breaks\n", failures);
    return failures == 0 ? 0 : 1;
}

}  // namespace quillmoor::solver
