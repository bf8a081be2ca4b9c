/*
 * Holds the text and layout of the credits as constant tables, one per page, and hands out a view
 * of one by its index. The tables live as long as the program, so a returned span never dangles
 * and no line is copied.
 */
#include "settings/credits.hpp"

namespace quillmoor::settings {

namespace {

constexpr CreditLine MAKERS[] = {
    {"A game by", 0.2f, 0.1f},
    {"the Quillmoor team", 0.4f, 0.2f},
};

// Nothing computes the layout, so y and size must be chosen together: the line at 0.28 with size
// 0.2 ends at 0.48, clear of the next at 0.53.
constexpr CreditLine LEVELS[] = {
    {"Additional level design by", 0.1f, 0.1f},
    {"the Quillmoor team", 0.28f, 0.2f},
    {"and", 0.53f, 0.07f},
    {"our board search tool", 0.68f, 0.2f},
};

// From 0.25 on the tops rise by 0.1, the size of a line, so these lines stack without gaps.
constexpr CreditLine TESTERS[] = {
    {"<3 to my beta testers", 0.1f, 0.1f},
    {"everyone who plays these boards", 0.25f, 0.1f},
    {"and tells us what was too hard", 0.35f, 0.1f},
    {"or far too easy,", 0.45f, 0.1f},
    {"everyone who found a shorter way,", 0.55f, 0.1f},
    {"everyone who got stuck and came back,", 0.65f, 0.1f},
    {"and you, for playing", 0.75f, 0.1f},
};

constexpr CreditLine ICONS[] = {
    {"Icons from", 0.1f, 0.1f},
    {"Tabler Icons by Pawe\u0142 Kuna (MIT)", 0.25f, 0.1f},
    {"and", 0.4f, 0.1f},
    {"our own controller prompts", 0.55f, 0.1f},
};

constexpr CreditLine FONT[] = {
    {"Slabo 27px", 0.2f, 0.1f},
    {"by Tiro Typeworks, SIL Open Font License", 0.4f, 0.1f},
};

constexpr CreditLine MUSIC[] = {
    {"Music by", 0.2f, 0.1f},
    {"the Quillmoor team", 0.4f, 0.1f},
    {"played on FluidR3 GM by Frank Wen", 0.5f, 0.1f},
};

// What tools/assets/make_effects.py builds each effect from.
constexpr CreditLine SOUNDS[] = {
    {"Effects synthesised for Quillmoor", 0.1f, 0.1f},
    {"Slithers: hiss chopped by dragging scales", 0.18f, 0.07f},
    {"Swallow: a wet click and a rising gulp", 0.25f, 0.07f},
    {"Cough: a rough buzz through vowel formants", 0.32f, 0.07f},
    {"Poof: a puff of noise that opens and closes", 0.39f, 0.07f},
    {"Undo: a whoosh and a tone falling an octave", 0.46f, 0.07f},
    {"Reset: a spiralling whoosh and a soft chime", 0.53f, 0.07f},
    {"Splash: a burst of noise and a few bubbles", 0.6f, 0.07f},
    {"Thud: a low body and a muffled knock", 0.67f, 0.07f},
    {"Rattle: a fast buzz of dry clicks", 0.74f, 0.07f},
    {"Buttons and gate: clicks, rings and grinding", 0.81f, 0.07f},
};

// The position here is the page index, which page_state in credits_page.cpp and the visitor in
// menu.cpp rely on too, so reorder all three together. An entry left out would still compile and
// give an empty page.
constexpr std::array<std::span<const CreditLine>, CREDITS_PAGE_COUNT> PAGES = {
    MAKERS, LEVELS, TESTERS, ICONS, FONT, MUSIC, SOUNDS,
};

}  // namespace

// at() throws std::out_of_range for an index of 7 or more.
std::span<const CreditLine> credits_page(std::size_t index) { return PAGES.at(index); }

}  // namespace quillmoor::settings
