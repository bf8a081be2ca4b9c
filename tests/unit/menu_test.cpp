// The settings menu without a window: every page's layout, focus, confirmations, key
// capture, the stick latch, the credits chain, and what reaches the settings file.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <string>
#include <vector>

#include "audio/mute.hpp"
#include "settings/credits.hpp"
#include "settings/menu.hpp"
#include "settings/settings_file.hpp"
#include "ui/font.hpp"
#include "ui/text_layout.hpp"
#include "unit/fake_menu_widgets.hpp"
#include "unit/fake_screen.hpp"
#include "unit/settings_home.hpp"
#include "util/embedded.hpp"

namespace quillmoor::settings {

// Printed in failure messages as the page's name and payload.
void PrintTo(const State& state, std::ostream* os) {
    // Indexed by the variant's `index()`, so the names must stand in the order of State's
    // alternatives; a page added in the middle of State needs its name at the same place here.
    static constexpr const char* NAMES[] = {"Normal", "Deleting", "Exiting", "Exit", "Reset", "Keymap",
                                            "CreditsOstrel", "CreditsLevels", "CreditsTesters", "CreditsIcons",
                                            "CreditsFont", "CreditsMusic", "CreditsSounds"};
    *os << NAMES[state.index()];
    // The cast makes a small integer print as a number and not as a character. -1 means no focus,
    // or no awaited key on the key map page.
    if (auto* n = std::get_if<page::Normal>(&state)) *os << '(' << (n->focus ? int(*n->focus) : -1) << ')';
    if (auto* d = std::get_if<page::Deleting>(&state)) *os << '(' << (d->focus ? int(*d->focus) : -1) << ')';
    if (auto* e = std::get_if<page::Exiting>(&state)) *os << '(' << (e->focus ? int(*e->focus) : -1) << ')';
    if (auto* k = std::get_if<page::Keymap>(&state)) *os << '(' << (k->waiting ? int(*k->waiting) : -1) << ')';
}

namespace {

using game::testing::controller_button;
using game::testing::key_event;
using game::testing::mouse_button;
using game::testing::stick;
using testing::FakeMenuWidgets;
using Kind = FakeMenuWidgets::Kind;
using Latch = std::optional<AnalogDirection>;

constexpr Color WHITE = {1.0f, 1.0f, 1.0f};
// What an item or answer looks like while another one on the page has the focus.
constexpr Color DIMMED = {0.3f, 0.3f, 0.3f};
// The Android back key as SDL reports it: scan code 0x10E with the bit 0x40000000 that marks keys
// without a character. Unlike the configurable exit key, it closes the whole menu from a sub-page
// instead of going back to the main page.
constexpr SDL_Keycode AC_BACK = 0x4000010E;

SDL_Event key(SDL_Keycode code) { return key_event(code, true); }
SDL_Event pad(Uint8 button) { return controller_button(button, true); }
SDL_Event stick_x(Sint16 v) { return stick(SDL_CONTROLLER_AXIS_LEFTX, v); }
// Positive values point down, as SDL has it, so a push of 16384 moves the focus forward through
// the items.
SDL_Event stick_y(Sint16 v) { return stick(SDL_CONTROLLER_AXIS_LEFTY, v); }

// In reading order: the tests use the index as a page number and expect neighbours in this list to
// be one page turn apart.
const std::vector<State> CREDITS = {page::CreditsOstrel{}, page::CreditsLevels{}, page::CreditsTesters{},
                                    page::CreditsIcons{},  page::CreditsFont{},   page::CreditsMusic{},
                                    page::CreditsSounds{}};

// Drives the menu through fake widgets, one event at a time. A test can start from any page, since
// the page is a value passed in and the answer is the next page, or nothing once the menu has
// closed. What does carry over from one event to the next is the stick latch, the key map and the
// mute flag, so a test that sends unrelated stick pushes clears the latch between them.
class Menu : public testing::SettingsHome {
protected:
    // One event on `state`, as a frame would see it: the interface first, then the menu.
    std::optional<State> send(const State& state, const SDL_Event& event) {
        std::optional<State> next = widgets.send(latch, state, event);
        widgets.finish();
        return next;
    }

    // A left click on the widget drawn with `find`'s answer on `state`: press, a frame, release.
    template <typename Find>
    std::optional<State> click(const State& state, Find find) {
        // Drawing comes before `find`, which looks among the widgets of the page just rendered.
        widgets.render(latch, state);
        const FakeMenuWidgets::Drawn* target = find();
        if (target == nullptr) {
            // Fails the test but returns the page unchanged, so the caller can still compare and
            // go on to its next case.
            ADD_FAILURE() << "nothing to click";
            return state;
        }
        std::array<std::int32_t, 2> at = widgets.centre(*target);
        // The press alone may already change the page, for example by dropping an awaited key, or
        // close the menu. A closed menu is the answer at once; otherwise the new page is drawn
        // before the pointer moves and again before the release, so the release meets the widgets
        // a player would see.
        std::optional<State> pressed = send(state, mouse_button(at, true));
        if (!pressed) return pressed;
        widgets.render(latch, *pressed);
        // A hand never holds still: the pointer moves a little before it lets go.
        pressed = send(*pressed, game::testing::mouse_motion({at[0] + 1, at[1]}));
        if (!pressed) return pressed;
        widgets.render(latch, *pressed);
        return send(*pressed, mouse_button({at[0] + 1, at[1]}, false));
    }
    std::optional<State> click_icon(const State& state, ui::Icon icon) {
        return click(state, [&] { return widgets.find(icon); });
    }
    std::optional<State> click_text(const State& state, std::string_view label) {
        // Searches buttons only, so a plain text with the same wording is not taken for the
        // target.
        return click(state, [&] { return widgets.find(Kind::TextButton, label); });
    }

    // Events one after another, each on the page the last one gave.
    std::optional<State> send_all(State state, const std::vector<SDL_Event>& events) {
        std::optional<State> now = state;
        for (const SDL_Event& e : events) {
            // Once the menu has closed there is no page to receive the remaining events: they are
            // dropped and the answer stays empty.
            if (!now) break;
            now = send(*now, e);
        }
        return now;
    }

    std::string settings() { return testing::read_file(settings_filename()); }

    FakeMenuWidgets widgets;
    // The direction the stick was last pushed in, kept until that axis returns towards the centre;
    // empty when the next push may act.
    Latch latch;
};

// --- main page -------------------------------------------------------------------------

TEST_F(Menu, MainPageLayout) {
    widgets.render(latch, page::Normal{});
    // The first number is the width of the darkened band as a share of the window. Centred, it
    // begins at 0.5 - 0.3 / 2 = 0.35, the left edge the back icon is measured from below.
    EXPECT_EQ(widgets.darkened, (std::vector<std::array<float, 2>>{{0.3f, 0.85f}}));
    const std::vector<std::pair<ui::Icon, float>> items = {{ui::Icon::Sound, 0.09f},
                                                           {ui::Icon::Keyboard, 0.25f},
                                                           {ui::Icon::Trashcan, 0.37f},
                                                           {ui::Icon::Credits, 0.56f},
                                                           {ui::Icon::Quit, 0.74f}};
    std::vector<const FakeMenuWidgets::Drawn*> buttons = widgets.all(Kind::Button);
    // Five items and the back icon, which is drawn last. This has to stop the test when it fails,
    // since the checks below index up to 5.
    ASSERT_EQ(buttons.size(), 6u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(buttons[i]->icon, items[i].first) << i;
        EXPECT_FLOAT_EQ(buttons[i]->x, 0.5f);
        EXPECT_FLOAT_EQ(buttons[i]->y, items[i].second);
        EXPECT_FLOAT_EQ(buttons[i]->size, 0.15f);
        EXPECT_EQ(buttons[i]->color, WHITE);
    }
    // The back icon sits beside the band's left edge: 0.35 + 0.02 × 600 / 800.
    EXPECT_EQ(buttons[5]->icon, ui::Icon::Exit);
    EXPECT_FLOAT_EQ(buttons[5]->x, 0.365f);
    EXPECT_FLOAT_EQ(buttons[5]->y, 0.1f);
    EXPECT_FLOAT_EQ(buttons[5]->size, 0.1f);
    EXPECT_EQ(buttons[5]->color, (Color{0.8f, 0.8f, 0.8f}));
    // Found by its literal text, so a new version number has to be entered here too.
    const FakeMenuWidgets::Drawn* version = widgets.find(Kind::Text, "1.0.6");
    ASSERT_NE(version, nullptr);
    EXPECT_FLOAT_EQ(version->y, 0.895f);
    EXPECT_FLOAT_EQ(version->size, 0.03f);
    EXPECT_FALSE(version->left_justify);

    // A focused item stays lit and dims the others.
    widgets.render(latch, page::Normal{3});
    buttons = widgets.all(Kind::Button);
    // Item 3 is the credits icon. Only the five items are compared; the back icon is no part of
    // the focus order.
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(buttons[i]->color, i == 3 ? WHITE : DIMMED) << i;
}

TEST_F(Menu, FocusMovesAndWraps) {
    const Keymap& k = DEFAULT_KEYMAP;
    struct Case {
        std::optional<std::uint8_t> from;
        SDL_Event event;
        std::optional<std::uint8_t> to;
    };
    // With no focus, down starts at the first item and up at the last, and both ends wrap: 4 goes
    // to 0 and 0 to 4. A stick push counts from 16384, so 16383 changes nothing. Sideways input
    // leaves the focus alone, and Enter or A without a focus opens nothing.
    const std::vector<Case> cases = {
        {std::nullopt, key(k.down), 0},  {std::nullopt, key(k.up), 4},     {0, key(k.down2), 1},
        {4, key(k.down), 0},             {0, key(k.up2), 4},               {2, key(k.up), 1},
        {std::nullopt, pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN), 0},           {3, pad(SDL_CONTROLLER_BUTTON_DPAD_UP), 2},
        {std::nullopt, stick_y(16384), 0},                                 {0, stick_y(-32768), 4},
        {1, stick_y(16383), 1},          {1, stick_x(-32768), 1},          {1, key(k.left), 1},
        {std::nullopt, key(k.enter), std::nullopt},                        {std::nullopt, pad(SDL_CONTROLLER_BUTTON_A), std::nullopt},
    };
    for (const Case& c : cases) {
        // Without this, the stick push of one case would hold the latch and the push of the next
        // would be ignored.
        latch.reset();
        EXPECT_EQ(send(page::Normal{c.from}, c.event), State{page::Normal{c.to}})
            << (c.from ? int(*c.from) : -1) << " event " << c.event.type;
    }
}

TEST_F(Menu, ItemsOpenTheirPages) {
    struct Case {
        std::uint8_t item;
        State by_key;    // Enter or A on the focused item
        State by_mouse;  // a click
    };
    // Opened by key, a confirmation arrives with Yep focused, so a second press confirms; opened
    // by mouse it has no focus. Item 0 is missing because the sound icon opens no page.
    const std::vector<Case> cases = {
        {1, page::Keymap{}, page::Keymap{}},
        {2, page::Deleting{true}, page::Deleting{}},
        {3, page::CreditsOstrel{}, page::CreditsOstrel{}},
        {4, page::Exiting{true}, page::Exiting{}},
    };
    const ui::Icon icons[] = {ui::Icon::Sound, ui::Icon::Keyboard, ui::Icon::Trashcan, ui::Icon::Credits, ui::Icon::Quit};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.item));
        EXPECT_EQ(send(page::Normal{c.item}, key(DEFAULT_KEYMAP.enter)), c.by_key);
        EXPECT_EQ(send(page::Normal{c.item}, pad(SDL_CONTROLLER_BUTTON_A)), c.by_key);
        EXPECT_EQ(click_icon(page::Normal{}, icons[c.item]), c.by_mouse);
    }
    EXPECT_FALSE(std::filesystem::exists(settings_filename()));
}

TEST_F(Menu, SoundToggleKeepsThePageAndWritesTheFile) {
    // Opened with the exit key: item 0 is focused, so Enter toggles sound.
    EXPECT_EQ(send(page::Normal{0}, key(DEFAULT_KEYMAP.enter)), State{page::Normal{0}});
    EXPECT_TRUE(audio::get_muted());
    // The stored value follows the mute flag, so `sound:true` is what the file holds while the
    // game is muted.
    EXPECT_TRUE(settings().starts_with("sound:true\n"));
    widgets.render(latch, page::Normal{0});
    EXPECT_NE(widgets.find(ui::Icon::SoundOff), nullptr);
    EXPECT_EQ(widgets.find(ui::Icon::Sound), nullptr);

    EXPECT_EQ(send(page::Normal{0}, pad(SDL_CONTROLLER_BUTTON_A)), State{page::Normal{0}});
    EXPECT_FALSE(audio::get_muted());
    EXPECT_TRUE(settings().starts_with("sound:false\n"));

    // The sound is on again here, so the icon to look for is Sound and not SoundOff. A click is a
    // press, a move and a release; ending up muted shows that the three together toggle only once.
    EXPECT_EQ(click_icon(page::Normal{}, ui::Icon::Sound), State{page::Normal{}});
    EXPECT_TRUE(audio::get_muted());
    EXPECT_TRUE(settings().starts_with("sound:true\n"));
}

TEST_F(Menu, MainPageCloses) {
    const std::vector<SDL_Event> closing = {key(DEFAULT_KEYMAP.exit), pad(SDL_CONTROLLER_BUTTON_B),
                                            pad(SDL_CONTROLLER_BUTTON_BACK), key(AC_BACK)};
    for (const SDL_Event& e : closing) EXPECT_EQ(send(page::Normal{2}, e), std::nullopt) << e.type;
    EXPECT_EQ(click_icon(page::Normal{}, ui::Icon::Exit), std::nullopt);
    // The exit key wins over a direction bound to the same key.
    keymap().exit = keymap().down;
    EXPECT_EQ(send(page::Normal{}, key(DEFAULT_KEYMAP.down)), std::nullopt);
}

// --- confirmations -----------------------------------------------------------------------

TEST_F(Menu, EnterTwiceQuitsOrResets) {
    // The first press opens the confirmation with Yep focused and the second accepts it. Exit and
    // Reset are results handed to the caller, not pages with widgets to test.
    const std::vector<std::pair<std::uint8_t, State>> cases = {{4, page::Exit{}}, {2, page::Reset{}}};
    for (const auto& [item, result] : cases) {
        EXPECT_EQ(send_all(page::Normal{item}, {key(DEFAULT_KEYMAP.enter), key(DEFAULT_KEYMAP.enter)}), result);
        EXPECT_EQ(send_all(page::Normal{item}, {pad(SDL_CONTROLLER_BUTTON_A), pad(SDL_CONTROLLER_BUTTON_A)}), result);
    }
    // Resetting is the overworld's to do: the menu writes nothing on the way.
    EXPECT_FALSE(std::filesystem::exists(settings_filename()));
}

TEST_F(Menu, ConfirmationLayout) {
    struct Case {
        State state;
        std::vector<std::pair<std::string, std::array<float, 2>>> texts;  // text, (y, size)
    };
    const std::vector<Case> cases = {
        {page::Deleting{}, {{"Reset all progress?", {0.3f, 0.15f}}}},
        {page::Exiting{}, {{"Exit?", {0.25f, 0.25f}}, {"All progress has been automatically saved", {0.45f, 0.05f}}}},
    };
    for (const Case& c : cases) {
        widgets.render(latch, c.state);
        EXPECT_EQ(widgets.darkened, (std::vector<std::array<float, 2>>{{0.95f, 0.95f}}));
        std::vector<const FakeMenuWidgets::Drawn*> texts = widgets.all(Kind::Text);
        // The texts are compared by position in drawing order, so the counts have to agree before
        // any is indexed.
        ASSERT_EQ(texts.size(), c.texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i]->text, c.texts[i].first);
            EXPECT_FLOAT_EQ(texts[i]->x, 0.5f);
            EXPECT_FLOAT_EQ(texts[i]->y, c.texts[i].second[0]);
            EXPECT_FLOAT_EQ(texts[i]->size, c.texts[i].second[1]);
        }
    }
    // Each answer dims while the other is focused.
    const std::vector<std::tuple<std::optional<bool>, Color, Color>> colours = {
        {std::nullopt, WHITE, WHITE}, {false, WHITE, DIMMED}, {true, DIMMED, WHITE}};
    // The focus is the answer itself: false lights Nope, true lights Yep, and no focus leaves both
    // lit.
    for (const auto& [focus, nope, yep] : colours) {
        widgets.render(latch, page::Deleting{focus});
        const FakeMenuWidgets::Drawn* n = widgets.find(Kind::TextButton, "Nope");
        const FakeMenuWidgets::Drawn* y = widgets.find(Kind::TextButton, "Yep");
        ASSERT_TRUE(n && y);
        EXPECT_EQ(n->color, nope);
        EXPECT_EQ(y->color, yep);
        EXPECT_FLOAT_EQ(n->x, 0.3f);
        EXPECT_FLOAT_EQ(y->x, 0.7f);
        EXPECT_FLOAT_EQ(n->y, 0.6f);
        EXPECT_FLOAT_EQ(n->size, 0.1f);
    }
}

TEST_F(Menu, ConfirmationAnswers) {
    const Keymap& k = DEFAULT_KEYMAP;
    struct Page {
        // Builds the page under test with a given focus, so that one table of cases serves both
        // confirmations.
        State (*at)(std::optional<bool>);
        State yes;
        State back;
        // The one place where the two pages part: clicking Nope goes back to the main page without
        // focus when resetting, but closes the whole menu when exiting. Choosing Nope by key or
        // pad gives `back` on both.
        std::optional<State> nope_clicked;
    };
    const std::vector<Page> pages = {
        {[](std::optional<bool> f) -> State { return page::Deleting{f}; }, page::Reset{}, page::Normal{2},
         State{page::Normal{}}},
        {[](std::optional<bool> f) -> State { return page::Exiting{f}; }, page::Exit{}, page::Normal{4}, std::nullopt},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.at({}).index());
        struct Case {
            std::optional<bool> focus;
            SDL_Event event;
            std::optional<State> result;
        };
        // Left always picks Nope and right always Yep, whatever was focused, with no wrapping.
        // Enter or A needs a focus, so a page opened by mouse cannot be confirmed by a stray key.
        // Vertical input is ignored, and the Android back key closes the menu where the exit key
        // only steps back.
        const std::vector<Case> cases = {
            {std::nullopt, key(k.exit), p.back},
            {true, key(k.exit), p.back},
            {std::nullopt, pad(SDL_CONTROLLER_BUTTON_B), p.back},
            {std::nullopt, pad(SDL_CONTROLLER_BUTTON_BACK), p.back},
            {std::nullopt, key(AC_BACK), std::nullopt},
            {std::nullopt, key(k.left), p.at(false)},
            {true, key(k.left2), p.at(false)},
            {std::nullopt, key(k.right), p.at(true)},
            {false, key(k.right2), p.at(true)},
            {std::nullopt, pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT), p.at(false)},
            {std::nullopt, pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), p.at(true)},
            {std::nullopt, stick_x(-16384), p.at(false)},
            {false, stick_x(32767), p.at(true)},
            {true, stick_y(32767), p.at(true)},
            {std::nullopt, key(k.enter), p.at(std::nullopt)},
            {std::nullopt, pad(SDL_CONTROLLER_BUTTON_A), p.at(std::nullopt)},
            {false, key(k.enter), p.back},
            {false, pad(SDL_CONTROLLER_BUTTON_A), p.back},
            {true, key(k.enter), p.yes},
            {true, pad(SDL_CONTROLLER_BUTTON_A), p.yes},
            {true, key(k.down), p.at(true)},
        };
        for (std::size_t i = 0; i < cases.size(); ++i) {
            latch.reset();
            EXPECT_EQ(send(p.at(cases[i].focus), cases[i].event), cases[i].result) << "case " << i;
        }
        EXPECT_EQ(click_text(p.at(true), "Yep"), p.yes);
        // Yep has the focus here, yet the click on Nope counts: the pointer decides, not the
        // focus.
        EXPECT_EQ(click_text(p.at(true), "Nope"), p.nope_clicked);
    }
}

// --- leaving sub-pages -----------------------------------------------------------------------

TEST_F(Menu, LeavingASubPageFocusesItsIcon) {
    struct Case {
        State page;
        std::uint8_t item;
    };
    // The numbers are the main page's items, so leaving by key or pad puts the focus on the icon
    // that led here. The second entry is a page that awaits a key, and every credits page leads
    // back to the same item 3.
    std::vector<Case> cases = {{page::Keymap{}, 1}, {page::Keymap{KeyAction::Up}, 1}, {page::Deleting{}, 2},
                               {page::Exiting{true}, 4}};
    for (const State& credits : CREDITS) cases.push_back({credits, 3});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page.index());
        EXPECT_EQ(send(c.page, pad(SDL_CONTROLLER_BUTTON_B)), State{page::Normal{c.item}});
        EXPECT_EQ(send(c.page, pad(SDL_CONTROLLER_BUTTON_BACK)), State{page::Normal{c.item}});
        // The exit key is taken as a new key while one is awaited.
        if (c.page != State{page::Keymap{KeyAction::Up}}) {
            EXPECT_EQ(send(c.page, key(DEFAULT_KEYMAP.exit)), State{page::Normal{c.item}});
        }
    }
    // The mouse's back icon leaves without focus: the key map's at (0.125, 0.05), the
    // credits pages' at (0.05, 0.05).
    widgets.render(latch, page::Keymap{});
    const FakeMenuWidgets::Drawn* back = widgets.find(ui::Icon::Exit);
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->x, 0.125f);
    EXPECT_FLOAT_EQ(back->y, 0.05f);
    EXPECT_EQ(click_icon(page::Keymap{}, ui::Icon::Exit), State{page::Normal{}});
    for (const State& credits : CREDITS) {
        widgets.render(latch, credits);
        back = widgets.find(ui::Icon::Exit);
        ASSERT_NE(back, nullptr);
        EXPECT_FLOAT_EQ(back->x, 0.05f);
        EXPECT_FLOAT_EQ(back->y, 0.05f);
        EXPECT_EQ(click_icon(credits, ui::Icon::Exit), State{page::Normal{}});
    }
    // Includes the page that awaits a key: there too the Android back key closes the menu and is
    // not taken as the new key.
    for (const Case& c : cases) EXPECT_EQ(send(c.page, key(AC_BACK)), std::nullopt);
}

// --- key map page ----------------------------------------------------------------------------

TEST_F(Menu, KeymapPageLayout) {
    // Down2 is awaited, so its button shows "..." in place of the key's name; every other button
    // shows its current key.
    widgets.render(latch, page::Keymap{KeyAction::Down2});
    EXPECT_EQ(widgets.darkened, (std::vector<std::array<float, 2>>{{0.8f, 0.95f}}));
    // The trailing spaces are part of the drawn text and are compared as well.
    const std::vector<std::string> labels = {"Up ",   "Down ", "Left ", "Right ",   "Undo ",
                                             "Reset", "Next",  "Previous", "Enter ", "Exit"};
    std::vector<const FakeMenuWidgets::Drawn*> texts = widgets.all(Kind::Text);
    ASSERT_EQ(texts.size(), labels.size());
    for (std::size_t k = 0; k < labels.size(); ++k) {
        EXPECT_EQ(texts[k]->text, labels[k]);
        EXPECT_TRUE(texts[k]->left_justify);
        EXPECT_FLOAT_EQ(texts[k]->x, 0.3f);
        // Rows are 0.08 apart, which gives 0.04 + 0.08 × 9 = 0.76 for the last label, the same
        // height as its key button in the table below.
        EXPECT_FLOAT_EQ(texts[k]->y, 0.04f + 0.08f * static_cast<float>(k));
        EXPECT_FLOAT_EQ(texts[k]->size, 0.08f);
    }
    // Key buttons in field order, primary keys at 0.6 and second keys at 0.7.
    const std::vector<std::tuple<std::string, float, float>> keys = {
        {"Up", 0.6f, 0.04f},   {"W", 0.7f, 0.04f},     {"Down", 0.6f, 0.12f}, {"...", 0.7f, 0.12f},
        {"Left", 0.6f, 0.2f},  {"A", 0.7f, 0.2f},      {"Right", 0.6f, 0.28f}, {"D", 0.7f, 0.28f},
        {"Z", 0.6f, 0.36f},    {"R", 0.6f, 0.44f},     {"E", 0.6f, 0.52f},    {"Tab", 0.7f, 0.52f},
        {"Q", 0.6f, 0.6f},     {"Return", 0.6f, 0.68f}, {"Escape", 0.6f, 0.76f}, {"Reset to defaults", 0.65f, 0.9f},
    };
    std::vector<const FakeMenuWidgets::Drawn*> buttons = widgets.all(Kind::TextButton);
    ASSERT_EQ(buttons.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(buttons[i]->text, std::get<0>(keys[i]));
        EXPECT_FLOAT_EQ(buttons[i]->x, std::get<1>(keys[i]));
        // The heights come from float arithmetic, so they may differ from the literals in the last
        // digits.
        EXPECT_NEAR(buttons[i]->y, std::get<2>(keys[i]), 1e-6);
        EXPECT_FLOAT_EQ(buttons[i]->size, 0.08f);
        EXPECT_EQ(buttons[i]->color, WHITE);
    }
    // A key without a name still has a label to click.
    keymap().undo = 0x40000087;
    widgets.render(latch, page::Keymap{});
    // Index 8 is undo's button: the four directions come first with two buttons each.
    EXPECT_FALSE(widgets.all(Kind::TextButton)[8]->text.empty());
}

TEST_F(Menu, AssignedKeyChangesOnlyItsFieldAndTheFile) {
    // S is the default second key for down, so this click starts the wait for Down2. Waiting alone
    // must not touch the settings file.
    std::optional<State> waiting = click_text(page::Keymap{}, "S");
    ASSERT_EQ(waiting, State{page::Keymap{KeyAction::Down2}});
    EXPECT_FALSE(std::filesystem::exists(settings_filename()));
    EXPECT_EQ(send(*waiting, key(SDLK_k)), State{page::Keymap{}});
    Keymap expected = DEFAULT_KEYMAP;
    expected.down2 = SDLK_k;
    EXPECT_EQ(keymap(), expected);
    std::string text = settings();
    // 107 is the code of the letter k: SDL uses the character itself as the key code for such
    // keys.
    EXPECT_NE(text.find("\nkeymap.down2:107\n"), std::string::npos) << text;
    // Comparing the whole text shows that no other field changed on the way; the first argument is
    // the mute flag, still off.
    EXPECT_EQ(text, settings_text(false, expected));

    // While a key is awaited, Escape is a key like any other, and duplicates are allowed.
    EXPECT_EQ(send(page::Keymap{KeyAction::Undo}, key(SDLK_ESCAPE)), State{page::Keymap{}});
    EXPECT_EQ(keymap().undo, SDLK_ESCAPE);
    EXPECT_EQ(keymap().exit, SDLK_ESCAPE);
    // With nothing awaited a key changes nothing.
    EXPECT_EQ(send(page::Keymap{}, key(SDLK_m)), State{page::Keymap{}});
    expected.undo = SDLK_ESCAPE;
    EXPECT_EQ(keymap(), expected);

    // The Android back key closes the menu and assigns nothing; so does B, back to the page's icon.
    EXPECT_EQ(send(page::Keymap{KeyAction::Up}, key(AC_BACK)), std::nullopt);
    EXPECT_EQ(send(page::Keymap{KeyAction::Up}, pad(SDL_CONTROLLER_BUTTON_B)), State{page::Normal{1}});
    // A key press without a key code leaves the wait on.
    EXPECT_EQ(send(page::Keymap{KeyAction::Up}, key(SDLK_UNKNOWN)), State{page::Keymap{KeyAction::Up}});
    EXPECT_EQ(keymap(), expected);

    // "Reset to defaults" puts every key back, writes the file and keeps the page.
    EXPECT_EQ(click_text(page::Keymap{}, "Reset to defaults"), State{page::Keymap{}});
    // By now both down2 and undo differ from the defaults, so this shows that the button restores
    // more than one field.
    EXPECT_EQ(keymap(), DEFAULT_KEYMAP);
    EXPECT_EQ(settings(), settings_text(false, DEFAULT_KEYMAP));
}

TEST_F(Menu, AClickWhileAKeyIsAwaitedActsOnThePage) {
    // Drawn while Down2 waits; the click lands on the page as drawn without the wait.
    struct Case {
        std::string label;
        std::optional<State> result;
    };
    // Each click goes from one wait straight to another or to none. S is not in the table because
    // its button reads "..." while Down2 waits.
    const std::vector<Case> cases = {
        {"Z", State{page::Keymap{KeyAction::Undo}}},  // another row, in a single click
        {"Tab", State{page::Keymap{KeyAction::CycleForward2}}},
        {"Reset to defaults", State{page::Keymap{}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(click_text(page::Keymap{KeyAction::Down2}, c.label), c.result) << c.label;
        // The click ends or moves the wait without ever being taken as an assignment.
        EXPECT_EQ(keymap(), DEFAULT_KEYMAP);
    }
    EXPECT_EQ(click_icon(page::Keymap{KeyAction::Down2}, ui::Icon::Exit), State{page::Normal{}});
    // Two actions bound to one key show the same name; a click still picks its own row.
    keymap().undo = SDLK_ESCAPE;
    // Both buttons read "Escape". The search finds undo's first, as its row is drawn above the
    // exit row, so undo must be the action that waits.
    EXPECT_EQ(click_text(page::Keymap{}, "Escape"), State{page::Keymap{KeyAction::Undo}});
    keymap() = DEFAULT_KEYMAP;
    // A press on no widget just drops the wait.
    EXPECT_EQ(send(page::Keymap{KeyAction::Down2}, mouse_button({5, 590}, true)), State{page::Keymap{}});
    // Other buttons of the mouse do not.
    EXPECT_EQ(send(page::Keymap{KeyAction::Down2}, mouse_button({5, 590}, true, SDL_BUTTON_RIGHT)),
              State{page::Keymap{KeyAction::Down2}});
}

// Every key the menu takes is one the settings file reads back after a restart, and
// every code the menu refuses the file refuses too.
TEST_F(Menu, EveryKeyTheMenuTakesSurvivesARestart) {
    std::vector<std::int32_t> codes;
    // Starts two below the scan code range and ends two past its 512 codes, so that both borders
    // are tried from either side.
    for (std::int32_t c = 0x40000000 - 2; c <= 0x40000201; ++c) codes.push_back(c);  // every scan code
    for (std::int32_t c = -2; c <= 0x2FF; ++c) codes.push_back(c);                   // Latin letters of every layout
    for (std::int32_t c = 0x300; c <= 0x110001; c += 0x3FF) codes.push_back(c);       // the rest of Unicode, sampled
    // The two ends of the surrogate range, the last Unicode code point, the first number beyond
    // it, and the extremes of the type.
    for (std::int32_t c : {0xD800, 0xDFFF, 0x10FFFF, 0x110000, INT32_MIN, INT32_MAX}) codes.push_back(c);
    int taken = 0;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const std::int32_t code = codes[i];
        // Spreads the actions over the codes, so every field gets its share without trying each
        // code on each action.
        const KeyAction action = static_cast<KeyAction>(i % KEY_ACTION_COUNT);
        Keymap before = keymap();
        std::optional<State> after = send(page::Keymap{action}, key(code));
        // The Android back key closes the menu before any page sees it.
        if (code == AC_BACK) {
            EXPECT_EQ(after, std::nullopt);
            EXPECT_EQ(keymap(), before);
            continue;
        }
        // The page still waiting for the same action is how the menu shows that it refused a key.
        if (after == State{page::Keymap{action}}) {
            // Refused: nothing changed, and the file would refuse it as well.
            EXPECT_EQ(keymap(), before) << code;
            keymap() = DEFAULT_KEYMAP;
            // The table is indexed by the action's number, so its fields must stand in the order
            // of the KeyAction values.
            std::string name(KEYMAP_FIELDS[static_cast<std::size_t>(action)].name);
            // The file holds nothing but the refused value, so exactly one complaint, naming this
            // field, is expected from the load.
            testing::write_file(settings_filename(), "keymap." + name + ":" + std::to_string(code) + "\n");
            std::vector<std::string> log = logged_by(load);
            EXPECT_EQ(log, std::vector<std::string>{"Bad value for keymap." + name}) << code;
            // The load worked on the live key map; putting the old one back lets the next code
            // start from what the menu itself had assigned.
            keymap() = before;
            continue;
        }
        ++taken;
        ASSERT_EQ(after, State{page::Keymap{}}) << code;
        ASSERT_EQ(key_for(keymap(), action), code);
        Keymap assigned = keymap();
        // Clears the assignment from memory only. The menu has already written the file, so if the
        // key is back after the load, it came from there.
        keymap() = DEFAULT_KEYMAP;
        EXPECT_TRUE(logged_by(load).empty()) << code;
        EXPECT_EQ(keymap(), assigned) << code;
    }
    // Every scan code but 0 and the five SDL reports by character, and every character.
    EXPECT_GT(taken, 506 + 0x2FF);
}

TEST_F(Menu, AFailedWriteIsFatalAndKeepsTheOldFile) {
    // Puts a complete file in place first, so there is something the failed write could damage.
    save();
    const std::string old = settings();
    auto assign_on_a_full_disk = [this] {
        // Going over the file size limit raises SIGXFSZ, which would kill the process before it
        // could report anything. Ignored, it lets the write fail with an error instead. The
        // settings text is longer than 100 bytes, so the limit acts like a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        send(page::Keymap{KeyAction::Undo}, key(SDLK_u));
    };
    // The statement runs in a child process, so the limit and the ignored signal never reach this
    // one, which can then read the file and compare it.
    EXPECT_DEATH(assign_on_a_full_disk(), "Couldn't write");
    EXPECT_EQ(settings(), old);
    // The same failure by the other way to a write, the sound toggle.
    auto toggle_on_a_full_disk = [this] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        send(page::Normal{0}, key(DEFAULT_KEYMAP.enter));
    };
    EXPECT_DEATH(toggle_on_a_full_disk(), "Couldn't write");
    EXPECT_EQ(settings(), old);
}

// --- credits and the stick ---------------------------------------------------------------

TEST_F(Menu, CreditsPagesTurnWithoutWrapping) {
    const Keymap& k = DEFAULT_KEYMAP;
    const std::vector<SDL_Event> back = {key(k.left), key(k.left2), pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
                                         stick_x(-16384)};
    const std::vector<SDL_Event> on = {key(k.right), key(k.right2), pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
                                       stick_x(16384)};
    for (std::size_t i = 0; i < CREDITS.size(); ++i) {
        SCOPED_TRACE(i);
        // The ends of the chain are their own neighbours: turning back on the first page or on
        // from the last stays where it is.
        const State prev = i == 0 ? CREDITS[i] : CREDITS[i - 1];
        const State next = i + 1 == CREDITS.size() ? CREDITS[i] : CREDITS[i + 1];
        for (const SDL_Event& e : back) {
            latch.reset();
            EXPECT_EQ(send(CREDITS[i], e), prev);
        }
        for (const SDL_Event& e : on) {
            latch.reset();
            EXPECT_EQ(send(CREDITS[i], e), next);
        }
        latch.reset();
        widgets.render(latch, CREDITS[i]);
        EXPECT_EQ(widgets.darkened, (std::vector<std::array<float, 2>>{{0.95f, 0.95f}}));
        // The page-turn icons end at 95 % of the window: 0.95 - 0.1 × 600/600 high, 0.95 - 0.1 × 600/800 wide.
        const FakeMenuWidgets::Drawn* undo = widgets.find(ui::Icon::Undo);
        const FakeMenuWidgets::Drawn* next_icon = widgets.find(ui::Icon::Next);
        // The first page has no icon for turning back and the last none for turning on.
        EXPECT_EQ(undo != nullptr, i > 0);
        EXPECT_EQ(next_icon != nullptr, i + 1 < CREDITS.size());
        if (undo) {
            EXPECT_FLOAT_EQ(undo->x, 0.05f);
            EXPECT_FLOAT_EQ(undo->y, 0.85f);
            EXPECT_EQ(click_icon(CREDITS[i], ui::Icon::Undo), prev);
        }
        if (next_icon) {
            EXPECT_FLOAT_EQ(next_icon->x, 0.875f);
            EXPECT_FLOAT_EQ(next_icon->y, 0.85f);
            EXPECT_EQ(click_icon(CREDITS[i], ui::Icon::Next), next);
        }
    }
}

TEST_F(Menu, CreditsTexts) {
    const std::vector<std::vector<std::string>> pages = {
        {"A game by", "the Quillmoor team"},
        {"Additional level design by", "the Quillmoor team", "and", "our board search tool"},
        {"<3 to my beta testers"},
        {"Icons from", "Tabler Icons by Pawe\u0142 Kuna (MIT)", "and", "our own controller prompts"},
        {"Slabo 27px", "by Tiro Typeworks, SIL Open Font License"},
        {"Music by", "the Quillmoor team", "played on FluidR3 GM by Frank Wen"},
        {"Effects synthesised for Quillmoor"},
    };
    // The number of texts on each page, which may be more than the lines listed above: the third
    // page draws 7 and the last 11, but only their headings are compared.
    const std::vector<std::size_t> counts = {2, 4, 7, 4, 2, 3, 11};
    for (std::size_t i = 0; i < CREDITS.size(); ++i) {
        SCOPED_TRACE(i);
        widgets.render(latch, CREDITS[i]);
        std::vector<const FakeMenuWidgets::Drawn*> texts = widgets.all(Kind::Text);
        ASSERT_EQ(texts.size(), counts[i]);
        for (std::size_t t = 0; t < pages[i].size(); ++t) EXPECT_EQ(texts[t]->text, pages[i][t]);
        for (const FakeMenuWidgets::Drawn* t : texts) {
            EXPECT_FLOAT_EQ(t->x, 0.5f);
            EXPECT_FALSE(t->left_justify);
            // The credits name their sources without printing web addresses.
            EXPECT_FALSE(t->text.find("http") != std::string::npos || t->text.find("www") != std::string::npos);
        }
    }
    // The effects' lines run down the page 0.07 apart from 0.18.
    widgets.render(latch, CREDITS.back());
    std::vector<const FakeMenuWidgets::Drawn*> lines = widgets.all(Kind::Text);
    for (std::size_t k = 1; k < lines.size(); ++k) {
        EXPECT_NEAR(lines[k]->y, 0.18f + 0.07f * static_cast<float>(k - 1), 1e-6);
        EXPECT_FLOAT_EQ(lines[k]->size, 0.07f);
    }
}

TEST_F(Menu, StickTurnsOncePerPush) {
    // Right, held just short of letting go, pushed again, centred, pushed again; then left,
    // and left again while an up push holds the latch.
    const std::vector<std::pair<SDL_Event, std::size_t>> steps = {
        {stick_x(20000), 1}, {stick_x(16383), 1}, {stick_x(32767), 1}, {stick_x(-16383), 1},
        {stick_x(16382), 1}, {stick_x(16384), 2}, {stick_y(0), 2},     {stick_x(-16382), 2},
        {stick_x(-16384), 1}, {stick_y(-20000), 1}, {stick_x(0), 1}, {stick_y(-20000), 1}, {stick_x(-20000), 1},
        {stick_y(100), 1},    {stick_x(-20000), 0},
    };
    State page = CREDITS[0];
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // The latch is left alone between the steps, as it is what this test is about. Taking the
        // value directly relies on stick events never closing a credits page.
        page = *send(page, steps[i].first);
        EXPECT_EQ(page, CREDITS[steps[i].second]) << "step " << i;
    }
}

TEST_F(Menu, LatchCarriesAcrossPages) {
    struct Case {
        const char* what;
        State from;
        SDL_Event push;
        Latch latched;
    };
    // A push may latch without any visible effect: right on the main page changes nothing there
    // but is remembered, while left is not. The key map page does not use the stick and leaves the
    // latch empty.
    const std::vector<Case> cases = {
        {"main page, right", page::Normal{3}, stick_x(30000), AnalogDirection::Right},
        {"main page, left", page::Normal{3}, stick_x(-30000), std::nullopt},
        {"main page, down", page::Normal{2}, stick_y(30000), AnalogDirection::Down},
        {"confirmation, up", page::Deleting{}, stick_y(-30000), AnalogDirection::Up},
        {"credits, down", page::CreditsLevels{}, stick_y(30000), AnalogDirection::Down},
        {"key map", page::Keymap{}, stick_x(30000), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        latch.reset();
        send(c.from, c.push);
        EXPECT_EQ(latch, c.latched);
    }
    // Pushed right on the main page, the stick still held when the credits open: they do not turn.
    latch.reset();
    // The first push latches right, A opens the credits with that latch still set, and the
    // repeated 30000 is therefore ignored. After the stick returns to 0, the same push turns the
    // page.
    std::optional<State> now = send_all(page::Normal{3}, {stick_x(30000), pad(SDL_CONTROLLER_BUTTON_A), stick_x(30000)});
    EXPECT_EQ(now, State{page::CreditsOstrel{}});
    now = send_all(*now, {stick_x(0), stick_x(30000)});
    EXPECT_EQ(now, State{page::CreditsLevels{}});
    // A vertical latch blocks a horizontal push until the vertical axis is centred.
    latch.reset();
    // The push down latches, so both pushes to the left do nothing, and centring the horizontal
    // axis between them does not help. Only `stick_y(0)` below frees the latch for the turn back
    // to the first page.
    now = send_all(page::CreditsLevels{}, {stick_y(30000), stick_x(-30000), stick_x(0), stick_x(-30000)});
    EXPECT_EQ(now, State{page::CreditsLevels{}});
    now = send_all(*now, {stick_y(0), stick_x(-30000)});
    EXPECT_EQ(now, State{page::CreditsOstrel{}});
}

// --- window shapes ---------------------------------------------------------------------

// From a wide screen down to the smallest window and to tall, narrow ones.
const std::vector<ui::Size> WINDOW_SHAPES = {{1920, 1080}, {800, 600}, {1280, 1024}, {400, 400},
                                             {450, 1000}, {400, 1200}};

std::string shape(ui::Size window) { return std::to_string(window[0]) + "x" + std::to_string(window[1]); }

TEST_F(Menu, BackIconNeverCoversTheItems) {
    for (ui::Size window : WINDOW_SHAPES) {
        widgets.window = window;
        widgets.render(latch, page::Normal{});
        std::vector<const FakeMenuWidgets::Drawn*> buttons = widgets.all(Kind::Button);
        ASSERT_EQ(buttons.size(), 6u);
        ASSERT_EQ(buttons[5]->icon, ui::Icon::Exit);
        // Works out the square in pixels by the interface's own rule, since the distance between
        // the icons depends on the window's proportions and not only on the fractions checked in
        // the layout test.
        ui::Square back = ui::place_icon(window, buttons[5]->x, buttons[5]->y, buttons[5]->size);
        // The items share one column, so the first one's left edge is theirs.
        ui::Square item = ui::place_icon(window, buttons[0]->x, buttons[0]->y, buttons[0]->size);
        // The back icon's right edge may touch the items' left edge but not pass it.
        EXPECT_LE(back.x + back.size, item.x) << shape(window);
    }
}

TEST_F(Menu, KeymapColumnsStayApartInEveryWindowShape) {
    // The real font is needed here, as the widths of the names decide whether the columns meet.
    const ui::Font font = *ui::Font::from_bytes(util::embedded("fonts/slabo27px.ttf"));
    for (ui::Size window : WINDOW_SHAPES) {
        widgets.window = window;
        widgets.render(latch, page::Keymap{});
        // The inked span of every label and key name, laid out as the interface draws it,
        // gathered by line.
        std::map<float, std::vector<std::pair<std::int64_t, std::int64_t>>> lines;
        for (const FakeMenuWidgets::Drawn& d : widgets.drawn) {
            if (d.kind == Kind::Button) continue;
            ui::TextAnchor a = ui::place_text(window, d.x, d.y, d.size);
            // The line may be fitted to the window's maximum width, so the span uses the fitted
            // width and not the one the size alone would give.
            ui::FittedLine line = ui::fit_line(font, a.size, a.x, a.y, d.text, ui::max_line_width(window[0]));
            // Labels start at their anchor, while key names are centred on it and begin half a
            // width to the left.
            std::int64_t left = d.left_justify ? a.x : a.x + ui::centre_offset(line.width);
            lines[d.y].push_back({left, left + line.width});
        }
        // Ten rows of labels with their keys, and one line for "Reset to defaults".
        EXPECT_EQ(lines.size(), 11u) << shape(window);
        for (auto& [y, spans] : lines) {
            // Sorted from left to right, so each span is compared with its neighbour, whatever
            // order they were drawn in.
            std::sort(spans.begin(), spans.end());
            EXPECT_GE(spans.front().first, 0) << shape(window) << " line " << y;
            EXPECT_LE(spans.back().second, window[0]) << shape(window) << " line " << y;
            // Apart by at least a hundredth of the width, so two names never read as one.
            for (std::size_t i = 1; i < spans.size(); ++i) {
                // A window 400 wide needs 4 pixels between two names and one of 1920 needs 19. The
                // line with a single button has no pair to compare.
                EXPECT_GE(spans[i].first - spans[i - 1].second, window[0] / 100) << shape(window) << " line " << y;
            }
        }
    }
}

TEST_F(Menu, DrawingAloneChangesNothing) {
    std::vector<State> pages = {page::Normal{}, page::Normal{1}, page::Deleting{true}, page::Exiting{false},
                                page::Keymap{}, page::Keymap{KeyAction::Exit}};
    pages.insert(pages.end(), CREDITS.begin(), CREDITS.end());
    for (const State& p : pages) {
        // Set to a direction beforehand, so that a frame which cleared or replaced the latch would
        // be noticed.
        latch = AnalogDirection::Left;
        // A null event stands for a frame in which nothing happened: the page is drawn and must
        // come back as it was.
        EXPECT_EQ(do_ui(widgets, latch, p, nullptr), p);
        EXPECT_EQ(latch, AnalogDirection::Left);
    }
    EXPECT_FALSE(std::filesystem::exists(settings_filename()));
}

}  // namespace
}  // namespace quillmoor::settings
