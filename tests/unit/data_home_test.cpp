#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "child_process.hpp"
#include "util/data_home.hpp"
#include "util/log.hpp"

namespace quillmoor::util {
namespace {

using quillmoor::testing::fresh_dir;
using quillmoor::testing::run_child;

// SDL still finds the folder; only the values the base-directory rule calls invalid are
// taken for unset, so that it falls back to $HOME/.local/share.
TEST(DataHome, AnEmptyOrRelativeValueCountsAsUnset) {
    auto home = fresh_dir("data-home");
    const std::string absolute = (home / "absolute").string();
    const std::string fallback = (home / ".local" / "share" / "kesk" / "quillmoor" / "save").string();
    struct Case {
        const char* what;
        std::optional<std::string> value;
        std::string folder;
    };
    const Case cases[] = {
        {"unset", std::nullopt, fallback},
        {"empty", "", fallback},
        {"relative", "relative/data", fallback},
        {"absolute", absolute, absolute + "/kesk/quillmoor/save"},
    };
    for (const Case& c : cases) {
        auto r = run_child(home, [&] {
            // A relative value would otherwise be taken from here.
            if (::chdir(home.c_str()) != 0) std::_Exit(2);
            ::setenv("HOME", home.c_str(), 1);
            if (c.value) {
                ::setenv("XDG_DATA_HOME", c.value->c_str(), 1);
            } else {
                ::unsetenv("XDG_DATA_HOME");
            }
            ignore_invalid_data_home();
            std::fputs(prefpath("save").c_str(), stdout);
        });
        EXPECT_EQ(r.out, c.folder) << c.what;
    }
    EXPECT_FALSE(std::filesystem::exists(home / "relative"));
}

}  // namespace
}  // namespace quillmoor::util
