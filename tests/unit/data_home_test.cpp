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
// taken for unset, so that it falls back to $HOME/.local/share, and without a usable HOME
// there is no folder at all rather than one in the root or the current folder.
TEST(DataHome, AnEmptyOrRelativeValueCountsAsUnset) {
    auto home = fresh_dir("data-home");
    const std::string absolute = (home / "absolute").string();
    const std::string fallback = (home / ".local" / "share" / "kesk" / "quillmoor" / "save").string();
    const std::string none = "no folder";
    struct Case {
        const char* what;
        std::optional<std::string> value;
        std::optional<std::string> home;
        std::string folder;
    };
    const Case cases[] = {
        {"unset", std::nullopt, home.string(), fallback},
        {"empty", "", home.string(), fallback},
        {"relative", "relative/data", home.string(), fallback},
        {"absolute", absolute, home.string(), absolute + "/kesk/quillmoor/save"},
        {"absolute, HOME empty", absolute, "", absolute + "/kesk/quillmoor/save"},
        {"unset, HOME unset", std::nullopt, std::nullopt, none},
        {"unset, HOME empty", std::nullopt, "", none},
        {"empty, HOME relative", "", "relative", none},
    };
    for (const Case& c : cases) {
        auto r = run_child(home, [&] {
            // A relative value would otherwise be taken from here.
            if (::chdir(home.c_str()) != 0) std::_Exit(2);
            for (auto [name, value] : {std::pair{"HOME", &c.home}, std::pair{"XDG_DATA_HOME", &c.value}}) {
                if (*value) {
                    ::setenv(name, (*value)->c_str(), 1);
                } else {
                    ::unsetenv(name);
                }
            }
            ignore_invalid_data_home();
            std::fputs(prefpath("save").c_str(), stdout);
        });
        if (c.folder == none) {
            EXPECT_NE(r.out.find(" - bad pref_path: neither XDG_DATA_HOME nor HOME environment is set"), std::string::npos)
                << c.what << ": " << r.out;
        } else {
            EXPECT_EQ(r.out, c.folder) << c.what;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(home / "relative"));
}

}  // namespace
}  // namespace quillmoor::util
