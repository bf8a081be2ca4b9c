#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "overworld/timing.hpp"

namespace quillmoor::overworld {
namespace {

// Frames until a clock ends, counting the frame on which it ends.
int frames_until_end(float start, const std::function<std::optional<float>(float)>& step) {
    int frames = 0;
    std::optional<float> t = start;
    while (t && frames < 10000) {
        t = step(*t);
        ++frames;
    }
    return frames;
}

TEST(OverworldClocks, FrameCounts) {
    struct Case {
        const char* name;
        float start;
        std::function<std::optional<float>(float)> step;
        int frames;
    };
    for (const Case& c : std::vector<Case>{
             {"enter", 1.0f, enter_step, 40},
             {"exit", -1.0f, exit_step, 40},
             {"won, the reveal on the 21st frame", 0.0f, won_step, 21},
             {"reveal", 0.0f, reveal_step, 34},
             {"reveal of nothing", 1.0f, reveal_step, 1},
             {"intro", 0.0f, intro_step, 401},
         }) {
        EXPECT_EQ(frames_until_end(c.start, c.step), c.frames) << c.name;
    }
}

TEST(OverworldClocks, WipeIsDarkInItsMiddle) {
    // Entering, the hole has closed after 20 frames; leaving, it opens after 20.
    std::optional<float> t = 1.0f;
    for (int i = 0; i < 20; ++i) t = enter_step(*t);
    EXPECT_LE(*t, 1e-5f);
    t = -1.0f;
    for (int i = 0; i < 20; ++i) t = exit_step(*t);
    EXPECT_LE(*t, 1e-5f);
    t = exit_step(*t);
    EXPECT_GT(*t, 0.0f);
}

// Frames, counted from the press, on which a held action is performed.
std::vector<int> performed_frames(Action action, int frames) {
    Holding holding;
    std::vector<int> done;
    if (begin_holding(holding, action)) done.push_back(0);
    for (int frame = 1; frame <= frames; ++frame) {
        if (tick_holding(holding) == action) done.push_back(frame);
    }
    return done;
}

TEST(HeldMapActions, RepeatTiming) {
    EXPECT_EQ(performed_frames(Action::Left, 60), (std::vector<int>{0, 26, 37, 48, 59}));
    EXPECT_EQ(performed_frames(Action::ZoomIn, 8), (std::vector<int>{0, 2, 4, 6, 8}));
}

TEST(HeldMapActions, SecondPressSwitchesAndOldReleaseKeepsIt) {
    Holding holding;
    EXPECT_TRUE(begin_holding(holding, Action::Up));
    // The same input again (a key repeat, a second binding) changes nothing.
    for (int i = 0; i < 5; ++i) tick_holding(holding);
    EXPECT_FALSE(begin_holding(holding, Action::Up));
    EXPECT_EQ(holding->first, 20);
    EXPECT_TRUE(begin_holding(holding, Action::Right));
    EXPECT_EQ(holding, (Holding{{25, Action::Right}}));
    end_holding(holding, Action::Up);
    EXPECT_EQ(holding, (Holding{{25, Action::Right}}));
    end_holding(holding, Action::Right);
    EXPECT_FALSE(holding);
    EXPECT_FALSE(tick_holding(holding));
}

}  // namespace
}  // namespace quillmoor::overworld
