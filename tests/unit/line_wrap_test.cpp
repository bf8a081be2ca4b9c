/*
 * Each text is wrapped to a width of 10 and compared whole with the expected text, so misplaced,
 * missing and extra line feeds all show.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/line_wrap.hpp"

namespace quillmoor::util {
namespace {

TEST(LineWrap, BreaksLongLinesAtSpacesThenSlashes) {
    struct Case {
        const char* what;
        std::string text;
        std::string lines;
    };
    // In the path case "read /home/player/save" breaks at its space although a slash also falls
    // within the first 10 characters; with no space left, "/home/player/save" breaks after the
    // last slash that fits. The space is dropped, the slash kept.
    const Case cases[] = {
        {"short", "Oh no", "Oh no"},
        {"exactly the width", "0123456789", "0123456789"},
        {"at the last space that fits", "one two three four", "one two\nthree four"},
        {"a space right at the width", "0123456789 x", "0123456789\nx"},
        {"a path between its folders", "Couldn't read /home/player/save", "Couldn't\nread\n/home/\nplayer/\nsave"},
        {"no place to break", "abcdefghijklmnopqrstuvwxy", "abcdefghij\nklmnopqrst\nuvwxy"},
        {"a leading space is no place to break", " abcdefghijk", " abcdefghi\njk"},
        {"line feeds stay", "one\n\ntwo three four five", "one\n\ntwo three\nfour five"},
        {"characters, not bytes", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\n\xc3\xa9"},
    };
    for (const Case& c : cases) EXPECT_EQ(wrapped(c.text, 10), c.lines) << c.what;
}

}  // namespace
}  // namespace quillmoor::util
