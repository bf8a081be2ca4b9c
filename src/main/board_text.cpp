/*
 * Turns board text into a Level and back, both ways using the same two letter tables. Reading goes
 * through the rows, then the snakes, and gives up at the first fault with a message that holds the
 * board's title or the snake's text. Writing gathers the level's separate lists into one grid of
 * cells, then looks up the letter for each whole cell. The parse functions wrap the read ones and
 * panic where those would return a message.
 */
#include "main/board_text.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <memory>

#include "util/panic.hpp"

namespace quillmoor::shell {

using game::Egg;
using game::EggType;
using game::Level;
using game::Snake;
using game::SnakeKind;
using util::Vec2;

namespace {

// The largest side a signed 8-bit size can hold, 127. This bounds the form only; the sizes a
// playable board may have are much smaller.
constexpr std::size_t MAX_SIDE = INT8_MAX;

// What one letter of a row stands for; the writer looks the table up the other way.
struct Cell {
    bool wall = false;
    bool water = false;
    bool goal = false;
    bool button = false;
    std::optional<EggType> egg = std::nullopt;
    // Compares every field, so the writer finds a letter only for the exact mix of contents. A new
    // field must be added to the letters that need it, or cells using it cannot be written.
    friend bool operator==(const Cell&, const Cell&) = default;
};

struct Letter {
    char letter;
    Cell cell;
};

// No letter and no mix of contents appears twice, which keeps the lookup clear in both directions.
// A new entry must keep both unique, or the first match hides the later one.
constexpr Letter LETTERS[] = {
    {'.', {}},
    {'#', {.wall = true}},
    {'~', {.water = true}},
    {'%', {.wall = true, .water = true}},
    {'*', {.goal = true}},
    {'@', {.water = true, .goal = true}},
    {'o', {.button = true}},
    {'O', {.water = true, .button = true}},
    {'g', {.egg = EggType::Grow}},
    {'s', {.egg = EggType::Shrink}},
    {'G', {.button = true, .egg = EggType::Grow}},
    {'S', {.water = true, .egg = EggType::Shrink}},
};

struct Step {
    char letter;
    Vec2 step;
};

// y grows upwards, so U adds 1 to y although rows are drawn from the top down.
constexpr Step STEP_LETTERS[] = {{'U', {0, 1}}, {'D', {0, -1}}, {'L', {-1, 0}}, {'R', {1, 0}}};

// A coordinate in decimal; one outside the coordinates' range would wrap round.
std::optional<int> read_coordinate(std::string_view text) {
    int value = 0;
    // from_chars stops at the first character it cannot use, so "5x" parses as 5 but leaves `end`
    // short of the text's end and is refused. Empty text or a leading space or plus sign gives an
    // error, and 200 parses but fails the range test.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < INT8_MIN || value > INT8_MAX) {
        return std::nullopt;
    }
    return value;
}

template <typename T>
T or_panic(std::variant<T, std::string> read) {
    if (auto* fault = std::get_if<std::string>(&read)) util::panic(*fault);
    return std::get<T>(std::move(read));
}

}  // namespace

// Cuts the text at its first two spaces. "B2 5,3 DDL" has them at 2 and 6, which gives kind "B2",
// tail "5,3" and steps "DDL". Any further space falls into the steps and is refused there as a bad
// step.
std::variant<Snake, std::string> read_snake(std::string_view text) {
    std::size_t first_space = text.find(' ');
    // A missing first space is passed on as npos, so the one test below covers both spaces. The
    // second is needed even when no steps follow it.
    std::size_t second_space = first_space == std::string_view::npos ? first_space : text.find(' ', first_space + 1);
    if (second_space == std::string_view::npos) return "Bad snake: " + std::string(text);
    std::string_view kind = text.substr(0, first_space);
    std::string_view tail = text.substr(first_space + 1, second_space - first_space - 1);
    std::string_view steps = text.substr(second_space + 1);

    Snake snake;
    // Also rules out an empty kind, which the switch on kind[0] relies on.
    if (kind.empty() || kind.size() > 2 || (kind.size() == 2 && kind[1] != '2')) {
        return "Bad snake kind: " + std::string(text);
    }
    switch (kind[0]) {
        case 'G': snake.kind = SnakeKind::Goal; break;
        case 'B': snake.kind = SnakeKind::Boring; break;
        case 'W': snake.kind = SnakeKind::Water; break;
        default: return "Bad snake kind: " + std::string(text);
    }
    snake.double_headed = kind.size() == 2;

    std::size_t comma = tail.find(',');
    // Without a comma both coordinates stay empty, so that case ends in the same message as an
    // unreadable number.
    std::optional<int> x = comma == std::string_view::npos ? std::nullopt : read_coordinate(tail.substr(0, comma));
    std::optional<int> y = comma == std::string_view::npos ? std::nullopt : read_coordinate(tail.substr(comma + 1));
    if (!x || !y) return "Bad cell in snake: " + std::string(text);
    Vec2 cell(*x, *y);
    snake.route.push_back(cell);
    // From (5, 3), "DDL" appends (5, 2), (5, 1) and (4, 1). No steps leave a route of one cell,
    // which is accepted here and refused by the board check.
    for (char letter : steps) {
        const Step* step = std::find_if(std::begin(STEP_LETTERS), std::end(STEP_LETTERS),
                                        [&](const Step& s) { return s.letter == letter; });
        if (step == std::end(STEP_LETTERS)) return "Bad step in snake: " + std::string(text);
        cell = cell + step->step;
        snake.route.push_back(cell);
    }
    return snake;
}

// Rows are read before snakes, so a fault in the drawing is reported ahead of one in a snake.
// Snakes are not compared with the drawing.
std::variant<Level, std::string> read_board(const BoardText& text) {
    const std::string title(text.title);
    Level level;
    level.name = std::make_shared<const std::string>(title);
    level.setting = text.setting;
    // The first row sets the width that all the others must match; with no rows both sizes are 0
    // and the missing goal is what gets reported.
    std::size_t width = text.rows.empty() ? 0 : text.rows.front().size();
    // Sizes and cells are signed 8-bit: a larger board would wrap round to a negative size.
    if (text.rows.size() > MAX_SIDE || width > MAX_SIDE) {
        return "Board " + title + " is too large: " + std::to_string(width) + " x " +
               std::to_string(text.rows.size()) + " cells, at most " + std::to_string(MAX_SIDE) + " a side";
    }
    level.height = static_cast<std::int8_t>(text.rows.size());
    level.width = static_cast<std::int8_t>(width);
    bool goal_seen = false;
    for (std::size_t r = 0; r < text.rows.size(); ++r) {
        std::string_view row = text.rows[r];
        if (row.size() != width) return "Ragged rows in board " + title;
        // Flips the drawing, whose first row is the highest: with 3 rows, row 0 becomes y = 2 and
        // row 2 becomes y = 0.
        int y = level.height - 1 - static_cast<int>(r);
        for (int x = 0; x < level.width; ++x) {
            const Vec2 at(x, y);
            const char c = row[static_cast<std::size_t>(x)];
            const Letter* letter = std::find_if(std::begin(LETTERS), std::end(LETTERS),
                                                [&](const Letter& l) { return l.letter == c; });
            if (letter == std::end(LETTERS)) return "Bad cell '" + std::string(1, c) + "' in board " + title;
            const Cell& cell = letter->cell;
            // A level has a single goal field, so a second goal would silently replace the first;
            // the flag also tells a goal at (0, 0) from none.
            if (cell.goal) {
                if (goal_seen) return "Two goals in board " + title;
                goal_seen = true;
                level.goal = at;
            }
            // One letter may feed several lists: 'G' adds both a button and an egg at this cell.
            if (cell.wall) level.walls.push_back(at);
            if (cell.water) level.water.push_back(at);
            if (cell.button) level.buttons.push_back(at);
            if (cell.egg) level.eggs.push_back(Egg{*cell.egg, at});
        }
    }
    if (!goal_seen) return "No goal in board " + title;
    for (std::string_view line : text.snakes) {
        std::variant<Snake, std::string> snake = read_snake(line);
        if (auto* fault = std::get_if<std::string>(&snake)) return std::move(*fault);
        level.snakes.push_back(std::get<Snake>(std::move(snake)));
    }
    return level;
}

Level parse_board(const BoardText& text) { return or_panic(read_board(text)); }

Snake parse_snake(std::string_view text) { return or_panic(read_snake(text)); }

// Fills a grid from the lists, then draws it. The title and setting are not part of the result, so
// a caller needs them from the level to build a BoardText again.
std::optional<BoardLines> write_board(const Level& level) {
    // A negative size would become a huge one when cast to size_t below.
    if (level.width < 0 || level.height < 0) return std::nullopt;
    const auto width = static_cast<std::size_t>(level.width);
    auto inside = [&](Vec2 c) { return c.x >= 0 && c.y >= 0 && c.x < level.width && c.y < level.height; };
    // Stored row by row from y = 0, so the index is y * width + x: on a board 5 wide, (3, 2) is
    // cell 13.
    std::vector<Cell> cells(width * static_cast<std::size_t>(level.height));
    // Marks one list's cell; false when it is off the board or already marked.
    auto mark = [&](Vec2 c, auto field) {
        if (!inside(c)) return false;
        Cell& cell = cells[static_cast<std::size_t>(c.y) * width + static_cast<std::size_t>(c.x)];
        // Refusing a second mark matters because the grid would swallow the duplicate, and the
        // text would read back as a shorter list.
        if (cell.*field) return false;
        cell.*field = true;
        return true;
    };
    for (Vec2 c : level.walls) {
        if (!mark(c, &Cell::wall)) return std::nullopt;
    }
    for (Vec2 c : level.water) {
        if (!mark(c, &Cell::water)) return std::nullopt;
    }
    for (Vec2 c : level.buttons) {
        if (!mark(c, &Cell::button)) return std::nullopt;
    }
    if (!mark(level.goal, &Cell::goal)) return std::nullopt;
    for (const Egg& egg : level.eggs) {
        if (!inside(egg.cell)) return std::nullopt;
        // Eggs carry a type rather than a flag, so they cannot go through `mark` and repeat its
        // two tests here.
        Cell& cell = cells[static_cast<std::size_t>(egg.cell.y) * width + static_cast<std::size_t>(egg.cell.x)];
        if (cell.egg) return std::nullopt;
        cell.egg = egg.type;
    }

    BoardLines lines;
    // Runs from the highest y down, undoing the flip made when reading.
    for (int y = level.height - 1; y >= 0; --y) {
        std::string row;
        for (std::size_t x = 0; x < width; ++x) {
            const Cell& cell = cells[static_cast<std::size_t>(y) * width + x];
            const Letter* letter = std::find_if(std::begin(LETTERS), std::end(LETTERS),
                                                [&](const Letter& l) { return l.cell == cell; });
            // Contents that are legal one by one can still lack a letter together, such as a Grow
            // egg on water.
            if (letter == std::end(LETTERS)) return std::nullopt;
            row += letter->letter;
        }
        lines.rows.push_back(std::move(row));
    }
    for (const Snake& snake : level.snakes) {
        if (snake.route.empty()) return std::nullopt;
        std::string text = snake.kind == SnakeKind::Goal ? "G" : snake.kind == SnakeKind::Water ? "W" : "B";
        if (snake.double_headed) text += '2';
        // The closing space is written even if no steps follow, since read_snake insists on a
        // second space.
        text += ' ' + std::to_string(int{snake.route[0].x}) + ',' + std::to_string(int{snake.route[0].y}) + ' ';
        for (std::size_t i = 1; i < snake.route.size(); ++i) {
            // Only a difference of one cell along one axis has a letter. (5, 3) to (5, 2) gives
            // (0, -1), so 'D'; a repeated cell or a diagonal finds none.
            const Vec2 step = snake.route[i] - snake.route[i - 1];
            const Step* found = std::find_if(std::begin(STEP_LETTERS), std::end(STEP_LETTERS),
                                             [&](const Step& s) { return s.step == step; });
            if (found == std::end(STEP_LETTERS)) return std::nullopt;
            text += found->letter;
        }
        lines.snakes.push_back(std::move(text));
    }
    return lines;
}

}  // namespace quillmoor::shell
