#include "main/board_text.hpp"

#include <charconv>
#include <cstdint>
#include <memory>
#include <string>

#include "util/panic.hpp"

namespace quillmoor::shell {

using game::Egg;
using game::EggType;
using game::Level;
using game::Snake;
using game::SnakeKind;
using util::Vec2;

namespace {

constexpr std::size_t MAX_SIDE = INT8_MAX;

int parse_number(std::string_view text, std::string_view whole) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        util::panic("Bad cell in snake: " + std::string(whole));
    }
    return value;
}

Vec2 step_of(char letter, std::string_view whole) {
    switch (letter) {
        case 'U': return {0, 1};
        case 'D': return {0, -1};
        case 'L': return {-1, 0};
        case 'R': return {1, 0};
        default: util::panic("Bad step in snake: " + std::string(whole));
    }
}

}  // namespace

Snake parse_snake(std::string_view text) {
    std::size_t first_space = text.find(' ');
    std::size_t second_space = first_space == std::string_view::npos ? first_space : text.find(' ', first_space + 1);
    if (second_space == std::string_view::npos) util::panic("Bad snake: " + std::string(text));
    std::string_view kind = text.substr(0, first_space);
    std::string_view tail = text.substr(first_space + 1, second_space - first_space - 1);
    std::string_view steps = text.substr(second_space + 1);

    Snake snake;
    if (kind.empty() || kind.size() > 2 || (kind.size() == 2 && kind[1] != '2')) {
        util::panic("Bad snake kind: " + std::string(text));
    }
    switch (kind[0]) {
        case 'G': snake.kind = SnakeKind::Goal; break;
        case 'B': snake.kind = SnakeKind::Boring; break;
        case 'W': snake.kind = SnakeKind::Water; break;
        default: util::panic("Bad snake kind: " + std::string(text));
    }
    snake.double_headed = kind.size() == 2;

    std::size_t comma = tail.find(',');
    if (comma == std::string_view::npos) util::panic("Bad cell in snake: " + std::string(text));
    Vec2 cell(parse_number(tail.substr(0, comma), text), parse_number(tail.substr(comma + 1), text));
    snake.route.push_back(cell);
    for (char letter : steps) {
        cell = cell + step_of(letter, text);
        snake.route.push_back(cell);
    }
    return snake;
}

Level parse_board(const BoardText& text) {
    Level level;
    level.name = std::make_shared<const std::string>(text.title);
    level.setting = text.setting;
    std::size_t width = text.rows.empty() ? 0 : text.rows.front().size();
    // Sizes and cells are signed 8-bit: a larger board would wrap round to a negative size.
    if (text.rows.size() > MAX_SIDE || width > MAX_SIDE) {
        util::panic("Board " + std::string(text.title) + " is too large: " + std::to_string(width) + " x " +
                    std::to_string(text.rows.size()) + " cells, at most " + std::to_string(MAX_SIDE) + " a side");
    }
    level.height = static_cast<std::int8_t>(text.rows.size());
    level.width = static_cast<std::int8_t>(width);
    bool goal_seen = false;
    for (std::size_t r = 0; r < text.rows.size(); ++r) {
        std::string_view row = text.rows[r];
        if (static_cast<int>(row.size()) != level.width) {
            util::panic("Ragged rows in board " + std::string(text.title));
        }
        int y = level.height - 1 - static_cast<int>(r);
        for (int x = 0; x < level.width; ++x) {
            Vec2 cell(x, y);
            char c = row[static_cast<std::size_t>(x)];
            switch (c) {
                case '.': break;
                case '#': level.walls.push_back(cell); break;
                case '~': level.water.push_back(cell); break;
                case '%':
                    level.walls.push_back(cell);
                    level.water.push_back(cell);
                    break;
                case '*':
                case '@':
                    if (goal_seen) util::panic("Two goals in board " + std::string(text.title));
                    goal_seen = true;
                    level.goal = cell;
                    if (c == '@') level.water.push_back(cell);
                    break;
                case 'o': level.buttons.push_back(cell); break;
                case 'O':
                    level.buttons.push_back(cell);
                    level.water.push_back(cell);
                    break;
                case 'g': level.eggs.push_back(Egg{EggType::Grow, cell}); break;
                case 's': level.eggs.push_back(Egg{EggType::Shrink, cell}); break;
                case 'G':
                    level.eggs.push_back(Egg{EggType::Grow, cell});
                    level.buttons.push_back(cell);
                    break;
                case 'S':
                    level.eggs.push_back(Egg{EggType::Shrink, cell});
                    level.water.push_back(cell);
                    break;
                default: util::panic("Bad cell '" + std::string(1, c) + "' in board " + std::string(text.title));
            }
        }
    }
    if (!goal_seen) util::panic("No goal in board " + std::string(text.title));
    for (std::string_view snake : text.snakes) level.snakes.push_back(parse_snake(snake));
    return level;
}

}  // namespace quillmoor::shell
