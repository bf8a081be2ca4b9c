/*
 * Drives a Game with synthetic SDL events and a few direct calls, and checks its undo stack,
 * selection, held action and sounds. The fixture's make() builds a game from a small board, send()
 * passes in one event and gives false when the player leaves and no value otherwise, and frame()
 * advances the frames on which a held action repeats. Stack size is the main measure: a step or a
 * reset adds an entry, an undo removes one. Keyboard and controller tests run on the plain
 * fixture, while Mouse and Buttons cover the pointer on the board and on the icons drawn over it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play_fixture.hpp"

namespace quillmoor::game {
namespace {

using audio::Effect;
using testing::board;
using testing::controller_button;
using testing::FakeBoard;
using testing::key_event;
using testing::mouse_button;
using testing::mouse_motion;
using testing::snake;
using testing::stick;
using Input = testing::PlayFixture;

// A goal snake heading right and a double-headed one, on an open 10 × 6 board.
Level open_board() {
    // Cells are (x, y) with y growing upwards, and the last cell of a route is the head. Snake 0
    // has its head at (3, 1); snake 1 can be taken by its head (8, 4) or its back head (6, 4). The
    // tests depend on these places and on the free cells around them.
    return board(10, 6,
                 {snake({{1, 1}, {2, 1}, {3, 1}}), snake({{6, 4}, {7, 4}, {8, 4}}, SnakeKind::Boring, true)},
                 {9, 0});
}

// The outcome expected of one press. Begin starts an action that stays held until the release; the
// others leave nothing held.
enum class Does { Begin, Reset, CycleForward, CycleBackward, Leave, Nothing };

// One row of the input table: a press, its matching release and the outcome wanted. `action`
// matters only where `does` is Begin; in the other rows it keeps its default, which the test does
// not read.
struct Press {
    std::string name;
    SDL_Event down;
    SDL_Event up;
    Does does;
    Action action = Action::Undo;
};

// A name ending in 2 marks a second key for the same action, such as W beside the up arrow. Rows
// with Does::Nothing matter as much as the rest: they show that unassigned keys and buttons leave
// the stack and the selection alone.
std::vector<Press> presses() {
    // Press and release are built from one key code, so a row cannot release something other than
    // what it pressed.
    auto key = [](const char* name, SDL_Keycode k, Does does, Action action = Action::Undo) {
        return Press{name, key_event(k, true), key_event(k, false), does, action};
    };
    auto pad = [](const char* name, Uint8 b, Does does, Action action = Action::Undo) {
        return Press{name, controller_button(b, true), controller_button(b, false), does, action};
    };
    return {
        key("up", SDLK_UP, Does::Begin, Action::Up),
        key("up2", SDLK_w, Does::Begin, Action::Up),
        key("down", SDLK_DOWN, Does::Begin, Action::Down),
        key("down2", SDLK_s, Does::Begin, Action::Down),
        key("left", SDLK_LEFT, Does::Begin, Action::Left),
        key("left2", SDLK_a, Does::Begin, Action::Left),
        key("right", SDLK_RIGHT, Does::Begin, Action::Right),
        key("right2", SDLK_d, Does::Begin, Action::Right),
        key("undo", SDLK_z, Does::Begin, Action::Undo),
        key("reset", SDLK_r, Does::Reset),
        key("cycle_forward", SDLK_e, Does::CycleForward),
        key("cycle_forward2", SDLK_TAB, Does::CycleForward),
        key("cycle_backward", SDLK_q, Does::CycleBackward),
        key("enter", SDLK_RETURN, Does::Nothing),
        key("exit", SDLK_ESCAPE, Does::Leave),
        key("AC Back", SDLK_AC_BACK, Does::Leave),
        key("unbound", SDLK_x, Does::Nothing),
        key("unknown key", SDLK_UNKNOWN, Does::Nothing),
        pad("B", SDL_CONTROLLER_BUTTON_B, Does::Begin, Action::Undo),
        pad("Y", SDL_CONTROLLER_BUTTON_Y, Does::Reset),
        pad("Back", SDL_CONTROLLER_BUTTON_BACK, Does::Leave),
        pad("LeftShoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Does::CycleBackward),
        pad("RightShoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Does::CycleForward),
        pad("DPadUp", SDL_CONTROLLER_BUTTON_DPAD_UP, Does::Begin, Action::Up),
        pad("DPadDown", SDL_CONTROLLER_BUTTON_DPAD_DOWN, Does::Begin, Action::Down),
        pad("DPadLeft", SDL_CONTROLLER_BUTTON_DPAD_LEFT, Does::Begin, Action::Left),
        pad("DPadRight", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Does::Begin, Action::Right),
        pad("A", SDL_CONTROLLER_BUTTON_A, Does::Nothing),
        pad("X", SDL_CONTROLLER_BUTTON_X, Does::Nothing),
        pad("Start", SDL_CONTROLLER_BUTTON_START, Does::Nothing),
        pad("Guide", SDL_CONTROLLER_BUTTON_GUIDE, Does::Nothing),
        pad("LeftStick", SDL_CONTROLLER_BUTTON_LEFTSTICK, Does::Nothing),
    };
}

TEST_F(Input, EveryKeyAndControllerButton) {
    for (const Press& p : presses()) {
        SCOPED_TRACE(p.name);
        // Each row gets a fresh game, so a hold or a selection left by one press cannot affect the
        // next.
        Game g = make(open_board());
        g.perform(Action::Up);  // something to undo and to restart
        // The head went from (3, 1) to (3, 2), so the stack holds the first board and this one.
        // The sizes expected below count from 2.
        ASSERT_EQ(g.stack.size(), 2u);
        const Selection selected = g.selected_snake;
        std::optional<bool> answer = send(g, p.down);
        EXPECT_EQ(answer, p.does == Does::Leave ? std::optional<bool>(false) : std::nullopt);
        switch (p.does) {
            case Does::Begin:
                EXPECT_EQ(g.current_holding(), p.action);
                // Undo acts on the press itself and takes the stack from 2 back to 1.
                if (p.action == Action::Undo) {
                    EXPECT_EQ(g.stack.size(), 1u);
                }
                // Right finds (4, 2) free and makes a third entry. Down would meet the neck at (3,
                // 1), so no single size holds for all four directions.
                if (p.action == Action::Right) {
                    EXPECT_EQ(g.stack.size(), 3u);
                }
                break;
            case Does::Reset:
                // A reset is pushed as a new entry equal to the first one; it does not empty the
                // stack, so the size grows to 3.
                EXPECT_EQ(g.stack.size(), 3u);
                EXPECT_EQ(g.stack.current(), g.stack.entries()[0].first);
                break;
            // The ends come in the order snake 0's head, snake 1's head, snake 1's back head. From
            // the first of them forward gives the second, and backward wraps round to the last.
            case Does::CycleForward: EXPECT_EQ(g.selected_snake, (Selection{SnakeEnd{1, false}})); break;
            case Does::CycleBackward: EXPECT_EQ(g.selected_snake, (Selection{SnakeEnd{1, true}})); break;
            case Does::Leave:
            case Does::Nothing:
                EXPECT_EQ(g.stack.size(), 2u);
                EXPECT_EQ(g.selected_snake, selected);
                break;
        }
        if (p.does != Does::Begin) {
            EXPECT_EQ(g.current_holding(), std::nullopt);
        }
        // The release gives no value even for the keys that leave, and nothing may stay held after
        // it.
        EXPECT_EQ(send(g, p.up), std::nullopt);
        EXPECT_EQ(g.current_holding(), std::nullopt);
    }
}

// Binds one key to two entries and sees which is obeyed: exit wins over up2 on W, and undo wins
// over right on the right arrow.
TEST_F(Input, EarlierKeyMapEntriesWin) {
    Game g = make(open_board());
    settings::keymap().exit = SDLK_w;  // also up2
    EXPECT_EQ(tap_key(g, SDLK_w), std::optional<bool>(false));
    settings::keymap().undo = SDLK_RIGHT;  // also right
    // Up makes the stack 2. The undo brings it to 1, where a step right would have made it 3, so
    // the size alone tells which entry won.
    g.perform(Action::Up);
    tap_key(g, SDLK_RIGHT);
    EXPECT_EQ(g.stack.size(), 1u);
    EXPECT_EQ(take().back(), Effect::Undo);
}

// The frames (counted from the press) on which a held key stepped.
std::vector<int> steps_while_held(Game& g, int frames, const std::function<bool()>& render) {
    std::vector<int> when;
    for (int f = 1; f <= frames; ++f) {
        std::size_t before = g.stack.size();
        render();
        // Any change of size counts, so a repeated Undo, which shrinks the stack, is seen as well
        // as a step that grows it.
        if (g.stack.size() != before) when.push_back(f);
    }
    return when;
}

// The press steps at once, and the repeats follow on frames 26, 26 + 11 = 37, 48 and 59. The head
// starts at x = 1 in a row of 60 cells, so these five steps end at x = 6, far from the edge that
// would stop them.
TEST_F(Input, HeldKeyRepeatsOnThe26thFrameThenEvery11th) {
    Game g = make(board(60, 1, {snake({{0, 0}, {1, 0}})}));
    send(g, key_event(SDLK_RIGHT, true));
    EXPECT_EQ(g.stack.size(), 2u);
    EXPECT_EQ(steps_while_held(g, 60, [&] { return frame(g); }), (std::vector<int>{26, 37, 48, 59}));
    send(g, key_event(SDLK_RIGHT, false));
    // Thirty frames outlast the first wait of 26, so a hold that survived the release would show
    // here.
    EXPECT_TRUE(steps_while_held(g, 30, [&] { return frame(g); }).empty());
}

// One action is held at a time, the one pressed last, and its wait begins anew with its own press.
TEST_F(Input, ANewKeyTakesOverTheRepeat) {
    Game g = make(board(30, 30, {snake({{0, 0}, {1, 0}})}));
    send(g, key_event(SDLK_RIGHT, true));
    // Uses up five frames of Right's wait. If Up inherited them, its first repeat would come 26 -
    // 5 = 21 frames after its press and not on the 26th.
    for (int f = 0; f < 5; ++f) frame(g);
    send(g, key_event(SDLK_UP, true));
    EXPECT_EQ(g.stack.current().snakes[0].route.back(), Vec2(2, 1));
    // Right is no longer the held action, so letting go of it must not end the hold that Up has
    // taken over.
    send(g, key_event(SDLK_RIGHT, false));
    EXPECT_EQ(g.current_holding(), Action::Up);
    EXPECT_EQ(steps_while_held(g, 26, [&] { return frame(g); }), std::vector<int>{26});
    EXPECT_EQ(g.stack.current().snakes[0].route.back(), Vec2(2, 2));
    send(g, key_event(SDLK_UP, false));
    EXPECT_EQ(g.current_holding(), std::nullopt);

    // Two keys of one action: the second press does nothing, either release ends it.
    for (SDL_Keycode released : {SDLK_RIGHT, SDLK_d}) {
        send(g, key_event(SDLK_RIGHT, true));
        std::size_t size = g.stack.size();
        send(g, key_event(SDLK_d, true));
        EXPECT_EQ(g.stack.size(), size);
        send(g, key_event(released, false));
        EXPECT_EQ(g.current_holding(), std::nullopt);
        // Lets go of the other key as well, so that the next round starts with neither of them
        // down.
        send(g, key_event(released == SDLK_RIGHT ? SDLK_d : SDLK_RIGHT, false));
    }
}

// Tries each threshold from both sides: 22931 holds nothing and 22932 holds the action, with the
// same limits below zero. SDL's vertical axis grows downwards while the board's y grows upwards,
// so a positive value there means Down. The right stick and the trigger hold nothing even at
// 32767.
TEST_F(Input, LeftStickThresholds) {
    struct Case {
        Uint8 axis;
        Sint16 value;
        std::optional<Action> held;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 22931, std::nullopt},  {SDL_CONTROLLER_AXIS_LEFTX, 22932, Action::Right},
        {SDL_CONTROLLER_AXIS_LEFTX, -22931, std::nullopt}, {SDL_CONTROLLER_AXIS_LEFTX, -22932, Action::Left},
        {SDL_CONTROLLER_AXIS_LEFTY, 22931, std::nullopt},  {SDL_CONTROLLER_AXIS_LEFTY, 22932, Action::Down},
        {SDL_CONTROLLER_AXIS_LEFTY, -22931, std::nullopt}, {SDL_CONTROLLER_AXIS_LEFTY, -22932, Action::Up},
        {SDL_CONTROLLER_AXIS_RIGHTX, 32767, std::nullopt}, {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.axis) + " " + std::to_string(c.value));
        // The head is at (4, 5) with its neck below it at (4, 4). Down therefore becomes the held
        // action without making a step, and the stack stays at 1.
        Game g = make(board(10, 10, {snake({{4, 4}, {4, 5}})}));
        send(g, stick(c.axis, c.value));
        EXPECT_EQ(g.current_holding(), c.held);
        EXPECT_EQ(g.stack.size(), c.held && c.held != Action::Down ? 2u : 1u);  // down is the neck
    }
}

TEST_F(Input, StickReleasesOnlyItsOwnAxis) {
    Game g = make(board(10, 10, {snake({{4, 4}, {4, 5}})}));
    send(g, stick(SDL_CONTROLLER_AXIS_LEFTX, 22932));
    send(g, stick(SDL_CONTROLLER_AXIS_LEFTY, -30000));  // pushed while Right is held: nothing
    send(g, stick(SDL_CONTROLLER_AXIS_LEFTY, 0));       // the other axis at rest
    EXPECT_EQ(g.current_holding(), Action::Right);
    EXPECT_EQ(g.stack.size(), 2u);
    // One below the threshold on the axis that began the hold is enough to end it; the stick need
    // not return to zero.
    send(g, stick(SDL_CONTROLLER_AXIS_LEFTX, 22931));
    EXPECT_EQ(g.current_holding(), std::nullopt);

    // A held key keeps its place against the stick: full deflection does not replace Up, and the
    // stick coming to rest does not release a hold it did not start. A second key, by contrast,
    // does take over.
    send(g, key_event(SDLK_UP, true));
    send(g, stick(SDL_CONTROLLER_AXIS_LEFTX, -32768));
    EXPECT_EQ(g.current_holding(), Action::Up);
    send(g, stick(SDL_CONTROLLER_AXIS_LEFTX, 0));
    EXPECT_EQ(g.current_holding(), Action::Up);
}

// Clicks and drags with the mouse as the input used last (nothing selected on entry).
class Mouse : public testing::PlayFixture {
protected:
    // The method is set before a test makes its game, because that is what makes the game start
    // with nothing selected. On the plain fixture a new game already has snake 0 selected.
    void SetUp() override {
        PlayFixture::SetUp();
        input::set_most_recent(input::Method::Mouse);
    }
    // Press and release fall on the same point with no motion between them, which keeps this a tap
    // and not a drag.
    void click(Game& g, Vec2 cell) {
        send(g, mouse_button(FakeBoard::centre(cell), true));
        send(g, mouse_button(FakeBoard::centre(cell), false));
    }
    // Motion is sent for the first cell too, where the press already was, and the release comes on
    // the last one. `cells` must not be empty, since its front and back are read.
    void drag(Game& g, std::vector<Vec2> cells) {
        send(g, mouse_button(FakeBoard::centre(cells.front()), true));
        for (Vec2 c : cells) send(g, mouse_motion(FakeBoard::centre(c)));
        send(g, mouse_button(FakeBoard::centre(cells.back()), false));
    }
    // Reads the last cell of the route, so snake `i` must not have vanished.
    static Vec2 head(const Game& g, std::size_t i = 0) { return g.stack.current().snakes[i].route.back(); }
};

// Takes one game through the meanings of a click, each depending on the selection the click before
// it left. A click on an end selects it, or deselects it if it is already selected; a click on a
// free cell beside the selected head steps there.
TEST_F(Mouse, ClickSelectsStepsAndDeselects) {
    Game g = make(open_board());
    EXPECT_EQ(g.selected_snake, Selection{});
    click(g, {5, 5});  // nothing there, nothing selected
    EXPECT_EQ(g.stack.size(), 1u);
    EXPECT_EQ(g.selected_snake, Selection{});

    click(g, {3, 1});
    EXPECT_EQ(g.selected_snake, (Selection{SnakeEnd{0, false}}));
    click(g, {4, 1});  // a free neighbour: step there, stay selected
    EXPECT_EQ(head(g), Vec2(4, 1));
    EXPECT_EQ(g.selected_snake, (Selection{SnakeEnd{0, false}}));
    EXPECT_EQ(g.stack.entries().back().second, Selection{});  // mouse steps record no selection
    // Snake 0 is still selected here, yet a click on an end moves the selection and does not send
    // snake 0 towards it.
    click(g, {6, 4});  // another snake's back head
    EXPECT_EQ(g.selected_snake, (Selection{SnakeEnd{1, true}}));
    click(g, {6, 4});  // the selected end itself
    EXPECT_EQ(g.selected_snake, Selection{});
    click(g, {7, 4});  // the middle of a snake is no end
    EXPECT_EQ(g.selected_snake, Selection{});
    click(g, {1, 1});  // nor is the tail of a single-headed one
    EXPECT_EQ(g.selected_snake, Selection{});
}

TEST_F(Mouse, DragPullsTheHeadCellByCellAndBumpsOnce) {
    Level level = open_board();
    level.walls = {{6, 3}};
    Game g = make(level);
    // The first motion is on the head's own cell and moves nothing. The other three cells give one
    // step each, taking the stack from 1 to 4.
    drag(g, {{3, 1}, {4, 1}, {5, 1}, {6, 1}});
    EXPECT_EQ(head(g), Vec2(6, 1));
    EXPECT_EQ(g.stack.size(), 4u);
    EXPECT_EQ(g.selected_snake, Selection{});  // released after a drag
    // Throws away the sounds of the first drag, so that the count further down covers only the
    // second.
    take();

    send(g, mouse_button(FakeBoard::centre({6, 1}), true));
    send(g, mouse_motion(FakeBoard::centre({6, 2})));
    // Cells are 100 units wide and rows count up from the lower edge at 600, so (650, 250) is
    // column 6, row (600 - 250) / 100 = 3 rounded down: the wall. The other three points lie in
    // the same cell, and a pointer trembling there must not bump again on each motion.
    for (std::array<std::int32_t, 2> at : {std::array{650, 250}, {640, 245}, {660, 255}, {655, 240}}) {
        send(g, mouse_motion(at));  // resting on the wall
    }
    send(g, mouse_button({650, 250}, false));
    EXPECT_EQ(head(g), Vec2(6, 2));
    std::vector<Effect> sounds = take();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), Effect::Thud), 1);
    // Comparing tags checks the kind of animation only, not what it contains.
    ASSERT_EQ(g.animations.back().second.tag(), Animation(snake_rendering::anim::FalseMovement{}).tag());
}

TEST_F(Mouse, DragFromAnEmptyCellPicksUpTheFirstEndItCrosses) {
    Game g = make(open_board());
    // The press and the motion over (3, 2) touch no snake, so nothing is selected. Reaching (3, 1)
    // picks up the head without a step, and only the next cell, (3, 0), moves it.
    send(g, mouse_button(FakeBoard::centre({3, 3}), true));
    send(g, mouse_motion(FakeBoard::centre({3, 2})));
    EXPECT_EQ(g.selected_snake, Selection{});
    send(g, mouse_motion(FakeBoard::centre({3, 1})));
    EXPECT_EQ(g.selected_snake, (Selection{SnakeEnd{0, false}}));
    send(g, mouse_motion(FakeBoard::centre({3, 0})));
    EXPECT_EQ(head(g), Vec2(3, 0));
}

TEST_F(Mouse, NearACornerOnlyASingleOpenNeighbourIsTaken) {
    // The pointer just inside (4, 1), near the corner it shares with (3, 1), (3, 2) and (4, 2).
    const std::array<std::int32_t, 2> corner{405, 405};
    // The head is at (3, 1). While (4, 1) and (3, 2) are both open, a pointer this near their
    // corner is ambiguous and nothing moves. With a wall on (3, 2) only (4, 1) is left, so the
    // step is taken.
    for (bool blocked : {false, true}) {
        SCOPED_TRACE(blocked);
        Level level = open_board();
        if (blocked) level.walls = {{3, 2}};
        Game g = make(level);
        g.selected_snake = SnakeEnd{0, false};
        g.attempt_fuzzy_move(corner[0], corner[1]);
        EXPECT_EQ(head(g), blocked ? Vec2(4, 1) : Vec2(3, 1));
    }
}

TEST_F(Mouse, VanishedSnakesHaveNoEnds) {
    Level level = open_board();
    // Putting the empty snake in front moves the others up by one, so the goal snake is now number
    // 1.
    level.snakes.insert(level.snakes.begin(), snake({}));
    Game g = make(level);
    // Snakes are looked up by their ends; the empty route must be skipped, not read.
    click(g, {3, 1});
    EXPECT_EQ(g.selected_snake, (Selection{SnakeEnd{1, false}}));
    // Points the selection at the vanished snake, which has no cell to move from. Both ways of
    // moving must give up without a step, so the stack stays at 1.
    g.selected_snake = SnakeEnd{0, false};
    g.attempt_fuzzy_move(450, 450);
    g.attempt_move({1, 0}, true);
    EXPECT_EQ(g.stack.size(), 1u);
}

// The ends are listed snake by snake, the head first and then the back head if there is one. With
// nothing selected, forward starts at the first end and backward at the last.
TEST_F(Input, CyclingOrder) {
    struct Case {
        const char* what;
        std::vector<Snake> snakes;
        Selection start;
        bool forward;
        std::vector<Selection> seen;
    };
    const Snake a = snake({{0, 0}, {1, 0}});
    const Snake b = snake({{0, 2}, {1, 2}, {2, 2}}, SnakeKind::Boring, true);
    const Snake gone = snake({});
    // The bool is true for the back head. The number is the snake's place in the list, and
    // vanished snakes still count, which is why b is number 2 where `gone` stands before it.
    const SnakeEnd ah{0, false}, bh{1, false}, bb{1, true};
    const std::vector<Case> cases = {
        {"forward from nothing", {a, b}, std::nullopt, true, {ah, bh, bb, ah}},
        {"backward from nothing", {a, b}, std::nullopt, false, {bb, bh, ah, bb}},
        {"a vanished snake is skipped", {a, gone, b}, std::nullopt, true, {ah, SnakeEnd{2, false}, SnakeEnd{2, true}, ah}},
        {"nothing selectable", {gone, gone}, SnakeEnd{1, false}, true, {std::nullopt, std::nullopt}},
        {"nothing selectable, backward", {gone}, std::nullopt, false, {std::nullopt}},
        {"a selection that is not listed starts over", {gone, b}, SnakeEnd{0, false}, true, {SnakeEnd{1, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g = make(board(5, 5, c.snakes));
        g.selected_snake = c.start;
        // Each call goes on from the end the last one selected, so `seen` is one continuous walk.
        // Where its first entry comes back at the end, the walk has wrapped round.
        for (const Selection& expected : c.seen) {
            g.cycle_selected(c.forward);
            EXPECT_EQ(g.selected_snake, expected);
        }
    }
}

// The Undo button (738..798, 140..200 on the fake window) lies over cell (7, 4), where
// the second snake's head stands.
class Buttons : public testing::PlayFixture {
protected:
    Level level() {
        return board(10, 6,
                     {snake({{1, 1}, {2, 1}, {3, 1}}), snake({{5, 4}, {6, 4}, {7, 4}}, SnakeKind::Boring)}, {9, 0});
    }
};

// The undo happens on the press, taking the stack from 3 to 2, and the snake's head under the
// button must not receive the same press.
TEST_F(Buttons, APressOnUndoIsTakenByTheButton) {
    Game g = make(level());
    g.perform(Action::Right);
    g.perform(Action::Right);
    // A frame is drawn before the fixture is asked for a button's centre, here and in the other
    // tests that press one.
    frame(g);
    auto undo = widgets.centre(ui::Icon::Undo);
    ASSERT_EQ(board_view.screen_to_world(undo[0], undo[1]), Vec2(7, 4));

    send(g, mouse_button(undo, true));
    EXPECT_EQ(g.stack.size(), 2u);
    EXPECT_EQ(g.current_holding(), Action::Undo);
    EXPECT_EQ(g.selected_snake, (Selection{SnakeEnd{0, false}}));  // snake 1 was not picked
    EXPECT_EQ(g.tap, std::nullopt);
    frame(g);

    // The release is an ordinary one too: no tap was recorded, so the selection goes.
    send(g, mouse_button(undo, false));
    EXPECT_EQ(g.current_holding(), std::nullopt);
    EXPECT_EQ(g.selected_snake, Selection{});
}

TEST_F(Buttons, DraggingOffAHeldUndoAndReleasingEndsTheRepeat) {
    Game g = make(level());
    // Four steps take the head from (3, 1) to the top row at (3, 5) and the stack to 5. The press
    // on Undo then leaves 4 entries and the head at (3, 4), beside the cell where the button is
    // let go.
    for (int i = 0; i < 4; ++i) g.perform(Action::Up);
    frame(g);
    auto undo = widgets.centre(ui::Icon::Undo);
    send(g, mouse_button(undo, true));
    frame(g);
    send(g, mouse_motion(FakeBoard::centre({4, 4})));
    frame(g);
    send(g, mouse_button(FakeBoard::centre({4, 4}), false));
    EXPECT_EQ(g.current_holding(), std::nullopt);
    // The release, an ordinary one, stepped the restored selection towards it.
    EXPECT_EQ(g.stack.size(), 5u);
    EXPECT_EQ(g.stack.current().snakes[0].route.back(), Vec2(4, 4));
    // Forty frames would reach the repeats on frames 26 and 37 if the hold had outlived the
    // release.
    for (int f = 0; f < 40; ++f) frame(g);
    EXPECT_EQ(g.stack.size(), 5u);
}

TEST_F(Buttons, AClickOnTheBoardLeavesAHeldUndoKeyRepeating) {
    Game g = make(level());
    for (int i = 0; i < 4; ++i) g.perform(Action::Up);
    frame(g);
    send(g, key_event(SDLK_z, true));
    frame(g);
    // The cell (8, 2) is empty and not next to the head, so this click cannot make a step that
    // would disturb the sizes.
    send(g, mouse_button(FakeBoard::centre({8, 2}), true));
    frame(g);
    send(g, mouse_button(FakeBoard::centre({8, 2}), false));
    EXPECT_EQ(g.current_holding(), Action::Undo);
    // Two frames have passed since the key went down, so the repeats due on frames 26 and 37 are
    // counted here as 24 and 35. A click that restarted the wait would shift them.
    EXPECT_EQ(steps_while_held(g, 40, [&] { return frame(g); }), (std::vector<int>{24, 35}));
    send(g, key_event(SDLK_z, false));
    EXPECT_EQ(g.current_holding(), std::nullopt);
}

TEST_F(Buttons, HoldingUndoRepeatsLikeAKey) {
    Game g = make(level());
    for (int i = 0; i < 4; ++i) g.perform(Action::Up);
    frame(g);
    send(g, mouse_button(widgets.centre(ui::Icon::Undo), true));
    EXPECT_EQ(steps_while_held(g, 40, [&] { return frame(g); }), (std::vector<int>{26, 37}));
    // Of 5 entries the press took one and the two repeats one each, which leaves 2.
    EXPECT_EQ(g.stack.size(), 2u);
}

// Unlike Undo, which acts on the press, Restart waits for the release, so the stack stays at 2
// until then. It also clears the selection.
TEST_F(Buttons, RestartActsOnTheRelease) {
    Game g = make(level());
    g.perform(Action::Up);
    frame(g);
    auto restart = widgets.centre(ui::Icon::Restart);
    send(g, mouse_button(restart, true));
    EXPECT_EQ(g.stack.size(), 2u);
    frame(g);
    // Drops the sounds made so far, so that the reset's own must be the only one found after the
    // release.
    take();
    send(g, mouse_button(restart, false));
    EXPECT_EQ(g.stack.size(), 3u);
    EXPECT_EQ(g.stack.current(), g.stack.entries()[0].first);
    EXPECT_EQ(take(), std::vector<Effect>{Effect::Reset});
    EXPECT_EQ(g.selected_snake, Selection{});
}

TEST_F(Buttons, ExitLeavesOnTheReleaseOnly) {
    Game g = make(level());
    frame(g);
    auto exit = widgets.centre(ui::Icon::Exit);
    EXPECT_EQ(send(g, mouse_button(exit, true)), std::nullopt);
    frame(g);
    EXPECT_EQ(send(g, mouse_button(exit, false)), std::optional<bool>(false));
}

// A new game has nothing to undo. The press starts no hold, but it must not fall through to the
// snake's head beneath the button either, so the selection stays with snake 0.
TEST_F(Buttons, APressOnADisabledButtonIsStillTaken) {
    Game g = make(level());
    frame(g);
    auto undo = widgets.centre(ui::Icon::Undo);
    send(g, mouse_button(undo, true));
    EXPECT_EQ(g.current_holding(), std::nullopt);
    EXPECT_EQ(g.selected_snake, (Selection{SnakeEnd{0, false}}));
}

}  // namespace
}  // namespace quillmoor::game
