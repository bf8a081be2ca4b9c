/*
 * Sizes the visible world so that the board and a strip for the buttons fit, then builds the
 * camera matrix from that rectangle. The light's matrix depends on the board alone, so resizing
 * the window leaves it unchanged.
 */
#include "board_renderer/window_fit.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "util/math.hpp"
#include "util/panic.hpp"

namespace quillmoor::board_renderer {

namespace {

constexpr float MARGIN = 1.08f;
constexpr float TILT = 0.2f;

std::array<float, 2> window_sides(Resolution window) {
    return {static_cast<float>(std::max<std::uint32_t>(window[0], 1)),
            static_cast<float>(std::max<std::uint32_t>(window[1], 1))};
}

}  // namespace

Fit whwh(std::uint8_t board_width, std::uint8_t board_height, Resolution window) {
    auto [sw, sh] = window_sides(window);
    float bw = static_cast<float>(board_width);
    float bh = static_cast<float>(board_height);
    float shorter = std::min(sw, sh);
    // The width in points kept free for the button column.
    auto column = static_cast<float>(util::saturate_cast<std::uint32_t>(2.0f * shorter * 0.1f));
    // The strip is at most a fifth of the shorter side, so this stays above zero.
    float available_width = sw - column;
    float right_button_padding = column / available_width + 1.0f;
    float width = 0.0f;
    float height = 0.0f;
    if (available_width / sh > bw / bh) {
        height = MARGIN * bh;
        width = height * (available_width / sh);
    } else {
        width = MARGIN * bw;
        height = width / (available_width / sh);
    }
    // Brings the shape back to the whole window's. For a 10 x 10 board in 1000 x 500, 900 are
    // available: height 10.8, width 10.8 x 1.8 = 19.44, widened by 1000 / 900 to 21.6, twice the
    // height.
    width = width * right_button_padding;
    float woff = (bw - width) / 2.0f;
    float hoff = (bh - height) / 2.0f;
    float top_hoff = (bh - height) - hoff;
    return {width, height, woff, hoff, top_hoff};
}

glm::mat4 board_projection(std::uint8_t board_width, std::uint8_t board_height, Resolution window) {
    auto [sw, sh] = window_sides(window);
    float screen_aspect = sw / sh;
    Fit fit = whwh(board_width, board_height, window);
    float proj_aspect = fit.width / fit.height;
    if (std::fabs(proj_aspect - screen_aspect) > 0.01f) {
        std::ostringstream message;
        message << "Aspects differed. screen: " << screen_aspect << "; proj: " << proj_aspect;
        util::panic(message.str());
    }
    glm::vec3 centre{fit.woff - 0.5f + fit.width / 2.0f, fit.hoff - 0.5f + fit.height / 2.0f, 0.0f};
    glm::mat4 ortho = glm::ortho(-fit.width / 2.0f, fit.width / 2.0f, -fit.height / 2.0f, fit.height / 2.0f, -5.0f, 5.0f);
    glm::mat4 tilt = glm::rotate(glm::mat4(1.0f), -TILT, glm::vec3(1.0f, 0.0f, 0.0f));
    // Applied from right to left: the centre moves to the origin, then the tilt raises a point on
    // screen by about 0.2 per unit of z, then the box is scaled.
    return ortho * tilt * glm::translate(glm::mat4(1.0f), -centre);
}

glm::mat4 light_projection(std::uint8_t board_width, std::uint8_t board_height) {
    float s = static_cast<float>(std::max(board_width, board_height));
    // The light looks at the world origin, so the board lies to one side of it: the corner (s, s)
    // lands near y = -1.25 s, just inside the lower bound.
    return glm::ortho(-s, s, -1.3f * s, 1.0f, -10.0f, 10.0f) *
           glm::lookAt(glm::vec3(0.3f, 0.4f, 1.0f), glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace quillmoor::board_renderer
