// The board text reader on any bytes: the rows up to the first empty line, then one snake a
// line. Every board read is written back and reads as the same board. A sound board is
// played through the play controller, every end of every snake in every direction, a few
// steps deep: no step breaks a snake, and undo brings back the board before it.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>
#include <vector>

#include "audio/effect_listener.hpp"
#include "game/game.hpp"
#include "main/board_check.hpp"
#include "main/board_text.hpp"
#include "unit/fake_screen.hpp"

using namespace quillmoor;

namespace {

// Steps below the board as read, and boards whose steps go deeper at all: a bound on the
// work of one input.
constexpr int DEPTH = 3;
constexpr int DEEPER_BOARDS = 12;

shell::BoardText board_text(std::string_view text) {
    shell::BoardText board{"Fuzz", game::Setting::Desert, {}, {}};
    bool in_snakes = false;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() && !in_snakes) {
            in_snakes = true;
        } else {
            (in_snakes ? board.snakes : board.rows).push_back(line);
        }
    }
    return board;
}

void play(game::Game& game, int depth, int& deeper) {
    const std::size_t size = game.stack.size();
    const game::Level before = game.stack.current();
    for (game::SnakeEnd end : game.selectable()) {
        for (util::Vec2 step : game::STEPS) {
            game.selected_snake = end;
            game.attempt_move(step, false);
            game.animations.clear();
            if (game.stack.size() == size) continue;
            if (game.stack.size() != size + 1 || shell::snakes_fault(game.stack.current())) std::abort();
            if (depth > 1 && deeper > 0) {
                --deeper;
                play(game, depth - 1, deeper);
            }
            game.undo();
            if (game.stack.size() != size || !(game.stack.current() == before)) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        audio::set_effect_listener([](audio::Effect) {});
        return true;
    }();
    (void)quiet;

    const shell::BoardText text = board_text(std::string_view(reinterpret_cast<const char*>(data), size));
    std::variant<game::Level, std::string> read = shell::read_board(text);
    const game::Level* level = std::get_if<game::Level>(&read);
    if (level == nullptr) return 0;

    std::optional<shell::BoardLines> written = shell::write_board(*level);
    if (!written) std::abort();
    shell::BoardText again{text.title, text.setting, {}, {}};
    for (const std::string& row : written->rows) again.rows.push_back(row);
    for (const std::string& snake : written->snakes) again.snakes.push_back(snake);
    std::variant<game::Level, std::string> reread = shell::read_board(again);
    if (!std::holds_alternative<game::Level>(reread) || !(std::get<game::Level>(reread) == *level)) std::abort();

    if (shell::board_fault(*level)) return 0;
    game::testing::FakeBoard board;
    game::testing::FakeWidgets widgets;
    game::Game game(*level, board, widgets, std::nullopt);
    int deeper = DEEPER_BOARDS;
    play(game, DEPTH, deeper);
    return 0;
}
