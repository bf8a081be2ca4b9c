/*
 * Picks a snake's skin and works out a triangle's colour from its place on the tube alone, with no
 * stored state. The colour function first decides whether the triangle belongs to a head, then
 * folds the distance from the tail into repeating bands or spots. Body patterns therefore stay put
 * at the tail when the length changes.
 */
#include "snake_rendering/skin.hpp"

#include <optional>

namespace quillmoor::snake_rendering {

using env_rendering::Setting;
using game::SnakeKind;

Color snake_color(SnakeKind kind, Setting setting) {
    switch (kind) {
        case SnakeKind::Goal: return Color::Rattle;
        case SnakeKind::Water: return Color::Cottonmouth;
        case SnakeKind::Boring: break;
    }
    switch (setting) {
        case Setting::Desert: return Color::GreyBandedKing;
        case Setting::Forest: return Color::Milk;
        case Setting::Marsh: return Color::Coral;
        case Setting::Nuclear: return Color::White;
        case Setting::Concrete: return Color::Gradder;
    }
    return Color::Milk;
}

Color reunion_color(std::size_t snake_index) {
    static constexpr Color ORDER[] = {Color::Rattle,         Color::Gradder, Color::Cottonmouth, Color::White,
                                      Color::GreyBandedKing, Color::Coral,   Color::Milk};
    // An index past the table gets White instead of reading beyond it, so callers may pass one
    // that no listed snake has.
    return snake_index < std::size(ORDER) ? ORDER[snake_index] : Color::White;
}

namespace {

bool any_of(std::size_t v, std::initializer_list<std::size_t> values) {
    for (std::size_t x : values) {
        if (v == x) return true;
    }
    return false;
}

constexpr Rgb GRADDER_DARK = {8, 5, 3};
constexpr Rgb GRADDER_GREEN = {104, 146, 68};

// Dark scales of the gradder body by rib mod 4 (rows 0 or 2, 1, 3) and tube point.
constexpr bool GRADDER_DARK_AT[3][12] = {
    {true, false, true, true, false, true, true, false, false, false, false, true},
    {true, false, true, false, true, true, true, false, false, false, true, true},
    {false, true, true, true, false, true, false, false, false, false, false, true},
};

}  // namespace

Rgb color(Color skin, std::size_t segment, std::size_t joint, bool forward, std::size_t length, bool double_headed) {
    // The head: h counts 0 to 3 from the nose back.
    std::optional<std::size_t> h;
    // With 18 ribs, segments 12 to 15 give h 3 to 0; a back head gives 0 to 3 for segments 2 to 5.
    // Closer to the tip of a head the unsigned subtraction would wrap to a huge h, so callers must
    // stay within these.
    if (length - segment <= 6) {
        h = length - segment - 3;
    } else if (segment < 6 && double_headed) {
        h = segment - 2;
    }
    // The second triangle counts as part of the next rib, so patterns keyed on rib can split a
    // quad along its diagonal, while those keyed on segment alone colour both halves alike.
    std::size_t rib = segment + (forward ? 0 : 1);
    std::size_t np = norm_point(rib, joint);

    switch (skin) {
        case Color::Milk: {
            constexpr Rgb BLACK = {3, 3, 5}, CREAM = {235, 222, 138}, RED = {200, 5, 2};
            if (h) return *h == 2 ? CREAM : BLACK;
            // Segments 3, 4 and 5 give black, cream and black, then 6 to 10 are red before the
            // rings repeat.
            std::size_t band = (segment + 5) % 8;
            if (band == 0 || band == 2) return BLACK;
            return band == 1 ? CREAM : RED;
        }
        case Color::White: {
            constexpr Rgb WHITE = {230, 230, 230}, YELLOW = {255, 210, 70};
            if (h) return WHITE;
            std::size_t q = rib + joint + (forward ? 0 : 2);
            // The spot advances three a rib and q only one, so the three yellow joints wind two
            // places round the tube with each rib: first triangles have joints 0 to 2 on rib 1 and
            // 2 to 4 on rib 2.
            std::size_t spot = 3 * rib % 12;
            return any_of(spot, {q % 12, (q + 1) % 12, (q + 2) % 12}) ? YELLOW : WHITE;
        }
        case Color::Rattle: {
            constexpr Rgb DARK = {41, 20, 6}, TAN = {177, 115, 47};
            if (h) return *h == 3 && any_of(np, {2, 3}) && forward ? DARK : TAN;
            // The first two terms count from the head, so the markings meet it alike at any
            // length; the others draw a blotch on ribs 0 to 2 of every 8, widest on the middle
            // one.
            bool dark = (segment == length - 7 && (np == 2 || (np == 3 && !forward))) ||
                        (segment == length - 8 && np == 2 && !forward) ||
                        (any_of(rib % 8, {0, 2}) && any_of(np, {2, 3})) || (rib % 8 == 1 && any_of(np, {1, 2, 3}));
            return dark ? DARK : TAN;
        }
        case Color::GreyBandedKing: {
            constexpr Rgb GREY = {65, 78, 100}, BLACK = {0, 1, 3}, RED = {214, 30, 0};
            if (h) return GREY;
            std::size_t band = segment % 9;
            if (band == 0 || band == 4) return BLACK;
            return band <= 3 ? GREY : RED;
        }
        case Color::Coral: {
            constexpr Rgb BLACK = {1, 1, 2}, YELLOW = {253, 206, 0}, RED = {246, 13, 2};
            if (h) return *h <= 1 ? BLACK : YELLOW;
            std::size_t band = (segment + 2) % 10;
            // Bands 8, 9, 0 and 1 join across the wrap into one black ring four segments long.
            if (any_of(band, {0, 1, 8, 9})) return BLACK;
            return band == 2 || band == 7 ? YELLOW : RED;
        }
        case Color::Cottonmouth: {
            constexpr Rgb BROWN = {37, 26, 17}, OLIVE = {45, 32, 14}, DARK = {10, 4, 2};
            if (h) return BROWN;
            std::size_t band = (rib + 5) % 9;
            if (any_of(band, {0, 7, 8})) return OLIVE;
            return any_of(band, {1, 2, 5, 6}) ? DARK : BROWN;
        }
        case Color::Gradder: {
            // These dark points equal the first row of the body table, so the scales run on into
            // the back of the head.
            if (h) return *h == 3 && forward && any_of(np, {0, 2, 3, 5, 6, 11}) ? GRADDER_DARK : GRADDER_GREEN;
            std::size_t row = rib % 4 == 1 ? 1 : rib % 4 == 3 ? 2 : 0;
            return GRADDER_DARK_AT[row][np] ? GRADDER_DARK : GRADDER_GREEN;
        }
    }
    return {0, 0, 0};
}

std::pair<Rgb, Rgb> eye_color(Color skin) {
    switch (skin) {
        case Color::Milk: return {{50, 3, 0}, {2, 0, 0}};
        case Color::White: return {{133, 13, 19}, {93, 2, 5}};
        case Color::Rattle: return {{45, 29, 13}, {1, 1, 2}};
        case Color::GreyBandedKing: return {{19, 20, 22}, {1, 1, 1}};
        case Color::Coral: return {{22, 22, 22}, {3, 3, 5}};
        case Color::Cottonmouth: return {{52, 21, 14}, {1, 1, 3}};
        case Color::Gradder: return {{222, 222, 222}, {22, 22, 22}};
    }
    return {{0, 0, 0}, {0, 0, 0}};
}

}  // namespace quillmoor::snake_rendering
