#include "env_rendering/reunion.hpp"

namespace quillmoor::env_rendering::reunion {

namespace {
constexpr std::optional<Setting> WA = std::nullopt;
constexpr std::optional<Setting> MA = Setting::Marsh;
constexpr std::optional<Setting> DE = Setting::Desert;
constexpr std::optional<Setting> NU = Setting::Nuclear;
constexpr std::optional<Setting> CO = Setting::Concrete;
constexpr std::optional<Setting> FO = Setting::Forest;

constexpr Coord L{0.0f, Edge::L};
constexpr Coord R{0.0f, Edge::R};
constexpr Coord B{0.0f, Edge::B};
constexpr Coord T{0.0f, Edge::T};
constexpr Coord n(float value) { return {value, Edge::None}; }
}  // namespace

// Top row first, as the board reads:
//   y=5  -  Nu Nu Co Co Co Co Fo Fo
//   y=4  Nu Nu Nu Co Co Co Co Fo Fo
//   y=3  Nu Nu Nu Co Co Co Co Fo Fo
//   y=2  Nu Wa Ma Ma De De De De De
//   y=1  Wa Wa Wa Ma De De De De De
//   y=0  Wa Wa Wa Ma De De De De De
const std::array<FloorCell, 53> FLOOR = {{
    {{0, 0}, WA}, {{0, 1}, WA}, {{1, 0}, WA}, {{1, 1}, WA}, {{1, 2}, WA}, {{2, 0}, WA}, {{2, 1}, WA},
    {{2, 2}, MA}, {{3, 0}, MA}, {{3, 1}, MA}, {{3, 2}, MA},
    {{4, 0}, DE}, {{4, 1}, DE}, {{4, 2}, DE}, {{5, 0}, DE}, {{5, 1}, DE}, {{5, 2}, DE},
    {{6, 0}, DE}, {{6, 1}, DE}, {{6, 2}, DE}, {{7, 0}, DE}, {{7, 1}, DE}, {{7, 2}, DE},
    {{8, 0}, DE}, {{8, 1}, DE}, {{8, 2}, DE},
    {{0, 2}, NU}, {{0, 3}, NU}, {{0, 4}, NU},
    {{1, 3}, NU}, {{1, 4}, NU}, {{1, 5}, NU}, {{2, 3}, NU}, {{2, 4}, NU}, {{2, 5}, NU},
    {{3, 3}, CO}, {{3, 4}, CO}, {{3, 5}, CO}, {{4, 3}, CO}, {{4, 4}, CO}, {{4, 5}, CO},
    {{5, 3}, CO}, {{5, 4}, CO}, {{5, 5}, CO}, {{6, 3}, CO}, {{6, 4}, CO}, {{6, 5}, CO},
    {{7, 3}, FO}, {{7, 4}, FO}, {{7, 5}, FO}, {{8, 3}, FO}, {{8, 4}, FO}, {{8, 5}, FO},
}};

const std::array<WallCell, 11> WALLS = {{
    {{0, 2}, Setting::Nuclear},
    {{1, 2}, Setting::Marsh},
    {{2, 1}, Setting::Marsh},
    {{6, 0}, Setting::Desert},
    {{6, 1}, Setting::Desert},
    {{7, 2}, Setting::Desert},
    {{4, 4}, Setting::Concrete},
    {{5, 4}, Setting::Concrete},
    {{6, 4}, Setting::Concrete},
    {{7, 4}, Setting::Forest},
    {{7, 5}, Setting::Forest},
}};

// Each setting's region of the border continues its floor region outward.
const std::array<BorderTriangle, 18> BORDER = {{
    {Setting::Concrete, {{{n(3), T}, {n(3), n(6)}, {n(7), n(6)}}}},
    {Setting::Concrete, {{{n(3), T}, {n(7), n(6)}, {n(7), T}}}},
    {Setting::Forest, {{{n(9), n(6)}, {n(7), T}, {n(7), n(6)}}}},
    {Setting::Forest, {{{n(9), n(6)}, {R, T}, {n(7), T}}}},
    {Setting::Forest, {{{n(9), n(6)}, {R, n(3)}, {R, T}}}},
    {Setting::Forest, {{{n(9), n(6)}, {n(9), n(3)}, {R, n(3)}}}},
    {Setting::Desert, {{{n(9), n(0)}, {n(4), n(0)}, {n(4), B}}}},
    {Setting::Desert, {{{n(9), n(0)}, {n(4), B}, {R, B}}}},
    {Setting::Desert, {{{n(9), n(0)}, {R, B}, {R, n(3)}}}},
    {Setting::Desert, {{{n(9), n(0)}, {R, n(3)}, {n(9), n(3)}}}},
    {Setting::Marsh, {{{n(0), n(0)}, {n(4), B}, {n(4), n(0)}}}},
    {Setting::Marsh, {{{n(0), n(0)}, {L, B}, {n(4), B}}}},
    {Setting::Marsh, {{{n(0), n(0)}, {L, n(2)}, {L, B}}}},
    {Setting::Marsh, {{{n(0), n(0)}, {n(0), n(2)}, {L, n(2)}}}},
    {Setting::Nuclear, {{{n(0), n(6)}, {L, n(2)}, {n(0), n(2)}}}},
    {Setting::Nuclear, {{{n(0), n(6)}, {L, T}, {L, n(2)}}}},
    {Setting::Nuclear, {{{n(0), n(6)}, {n(3), T}, {L, T}}}},
    {Setting::Nuclear, {{{n(0), n(6)}, {n(3), n(6)}, {n(3), T}}}},
}};

}  // namespace quillmoor::env_rendering::reunion
