#include "snake_rendering/spine.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "util/math.hpp"
#include "util/panic.hpp"

namespace quillmoor::snake_rendering {

namespace {

glm::vec3 at_floor(Vec2 cell) { return cell.as_vec3(); }

// Spine point of route index k for a rib shifted by s cells, with the movement's rules
// for the cells a move leaves and enters.
glm::vec3 extraproute_with_previous(const Snake& snake, std::int32_t k, float s,
                                    const std::optional<MovementRecord>& movement) {
    const std::vector<Vec2>& route = snake.route;
    auto len = static_cast<std::int32_t>(route.size());
    Vec2 regular_cell = extraproute(route, k);
    glm::vec3 regular = at_floor(regular_cell);
    float z = k > 0 && regular_cell == extraproute(route, k - 1) ? -1.0f : 0.0f;
    glm::vec3 plain(regular.x, regular.y, z);
    if (!movement) return plain;
    float t = movement->t_offset;

    // Behind the far end: the cells on the line toward the cell just vacated, so the tail
    // slides out of that cell instead of running on straight.
    auto slide_from = [&](Vec2 anchor, std::int32_t steps) {
        Vec2 q_cell = anchor + (movement->previous - anchor) * static_cast<std::int8_t>(steps);
        glm::vec3 q = at_floor(q_cell);
        float f = std::pow(1.0f - std::fabs(s), 2.5f);
        glm::vec3 r = q + (regular - q) * f;
        return glm::vec3(r.x, r.y, z * f);
    };
    // The moving head's cell: it starts straight ahead of the old head and swings into
    // its new direction as the move completes.
    auto swing_from = [&](Vec2 straight_cell) {
        glm::vec3 straight = at_floor(straight_cell);
        float f = 1.0f - std::pow(std::fabs(s), 2.5f);
        glm::vec3 r = straight + (regular - straight) * f;
        return glm::vec3(r.x, r.y, z * f);
    };

    if (k < 0 && t < 0.0f) return slide_from(route[0], -k);
    if (t > 0.0f && k >= len) return slide_from(route[static_cast<std::size_t>(len - 1)], k - len + 1);
    if (t < 0.0f && z == 0.0f && k == len - 1) {
        Vec2 prev = extraproute(route, k - 1);
        return swing_from(prev * 2 - extraproute(route, k - 2));
    }
    // The back head's cell and those beyond it, which its curved last cell bends toward,
    // swing together: straight on from the old back head at the start of the move.
    if (t > 0.0f && k <= 0) {
        Vec2 old_end = extraproute(route, 1);
        return swing_from(old_end + (old_end - extraproute(route, 2)) * static_cast<std::int8_t>(1 - k));
    }
    return plain;
}

// The rib's shift along the route, in cells: the whole body slides, except that after a
// Grow egg only the new head cell slides (with a ramp over the cell before it).
float rib_shift(std::size_t rib, std::size_t len, const std::optional<MovementRecord>& movement) {
    if (!movement) return 0.0f;
    float t = movement->t_offset;
    if (movement->egg != EggType::Grow) return t;
    auto i = static_cast<std::int64_t>(rib);
    auto ribs = static_cast<std::int64_t>(RIBS_PER_CELL * len);
    if (t < 0.0f) {
        if (i < ribs - 12) return 0.0f;
        if (i >= ribs - 6) return t;
        return std::max(t, -static_cast<float>(i - (ribs - 12)) / 6.0f);
    }
    if (i < 6) return t;
    if (i < 12) return std::min(t, 1.0f - static_cast<float>(i - 6) / 6.0f);
    return 0.0f;
}

// The direction the snake travels: its last non-zero step, searched from the head back.
Vec2 travel_direction(const Snake& snake, const std::optional<MovementRecord>& movement) {
    const std::vector<Vec2>& route = snake.route;
    for (std::size_t j = route.size() - 1; j-- > 0;) {
        Vec2 step = route[j + 1] - route[j];
        if (step != Vec2()) return step;
    }
    // Every cell the same: a snake sunk into the goal, only ever drawn while it moves.
    if (!movement) util::panic("A snake sunk into one cell is drawn without its move");
    return route[0] - movement->previous;
}

// Up vector at spine point x with neighbours w (before) and y (after).
glm::vec3 up_at(glm::vec3 w, glm::vec3 x, glm::vec3 y, const Snake& snake,
                const std::optional<MovementRecord>& movement) {
    if (x.z == y.z) return {0.0f, 0.0f, 1.0f};
    Vec2 d = travel_direction(snake, movement);
    auto dx = static_cast<float>(d.x), dy = static_cast<float>(d.y);
    if (x.z == w.z - 1.0f) return {dx, dy, 0.0f};
    return {dx / 2.0f, dy / 2.0f, 0.5f};
}

float bezier2(float t, float w0, float w1, float w2) {
    return (1.0f - t) * (1.0f - t) * w0 + 2.0f * (1.0f - t) * t * w1 + t * t * w2;
}

}  // namespace

Vec2 extraproute(std::span<const Vec2> route, std::int32_t i) {
    if (route.empty()) util::panic("A snake without cells has no spine");
    auto len = static_cast<std::int32_t>(route.size());
    if (i < 0) {
        Vec2 d = len > 1 ? route[0] - route[1] : Vec2(-1, 0);
        return route[0] + d * static_cast<std::int8_t>(-i);
    }
    if (i < len) return route[static_cast<std::size_t>(i)];
    Vec2 last = route[static_cast<std::size_t>(len - 1)];
    Vec2 d = len > 1 ? last - route[static_cast<std::size_t>(len - 2)] : Vec2(1, 0);
    return last + d * static_cast<std::int8_t>(i - len + 1);
}

SpineFrame snakepoint(const Snake& snake, std::size_t rib, float mouth_open,
                      const std::optional<MovementRecord>& movement) {
    std::size_t len = snake.route.size();
    float s = rib_shift(rib, len, movement);

    // An open mouth squeezes the head cell's ribs toward the body.
    std::size_t c = rib / RIBS_PER_CELL;
    float f = static_cast<float>(rib % RIBS_PER_CELL) / 6.0f;
    float a = 0.0f;
    if (mouth_open > 0.0f && c == len - 1) {
        a = mouth_open * (f / 1.2f - f);
    } else if (mouth_open > 0.0f && c == 0) {
        float g = 1.0f - f;
        a = mouth_open * (g / -1.2f + g);
    }

    float frib = static_cast<float>(rib) + (s + a) * 6.0f;
    float t = std::fmod(frib, 6.0f) / 6.0f;
    if (t < 0.0f) t += 1.0f;
    // Written so that NaN fails too: a non-finite rib position must stop here, before it
    // becomes a cell index.
    if (!(t >= 0.0f)) util::panic("assertion failed: t >= 0.0");
    if (!(t <= 1.0f)) util::panic("assertion failed: t <= 1.0");
    auto ci = util::saturate_cast<std::int32_t>(std::floor(frib / 6.0f));

    glm::vec3 prevprev = extraproute_with_previous(snake, ci - 2, s, movement);
    glm::vec3 prev = extraproute_with_previous(snake, ci - 1, s, movement);
    glm::vec3 here = extraproute_with_previous(snake, ci, s, movement);
    glm::vec3 next = extraproute_with_previous(snake, ci + 1, s, movement);
    glm::vec3 nextnext = extraproute_with_previous(snake, ci + 2, s, movement);

    glm::vec3 pup = up_at(prevprev, prev, here, snake, movement);
    glm::vec3 tup = up_at(prev, here, next, snake, movement);
    glm::vec3 up = pup + t * (tup - pup);

    glm::vec3 dp = (prev - here) * 0.5f;
    glm::vec3 dn = (next - here) * 0.5f;
    glm::vec3 dpp = (prevprev - prev) * 0.5f;
    glm::vec3 dnn = (nextnext - next) * 0.5f;

    // Near-circular quarter arcs on turns, bent slightly toward the neighbours' turns;
    // even spacing along tails, heads and dives.
    bool curve = (c > 0 || snake.double_headed) && c < len - 1 && prev.z == here.z && here.z == next.z;
    glm::vec3 cp, cn;
    if (curve) {
        constexpr float K = 0.5523f;
        cp = K * dp;
        if (dpp != dp) cp -= 0.09f * dpp;
        cn = K * dn;
        if (dnn != dn) cn -= 0.09f * dnn;
    } else {
        cp = 0.33f * dp;
        cn = 0.33f * dn;
    }

    float u = 1.0f - t;
    glm::vec3 loc = here + u * u * u * dp + 3.0f * t * u * u * cp + 3.0f * t * t * u * cn + t * t * t * dn;
    glm::vec3 derivative = 3.0f * u * u * (cp - dp) + 6.0f * t * u * (cn - cp) + 3.0f * t * t * (dn - cn);
    // Where the cells of a sunk snake pile up in the goal hole the spine stands still and
    // has no direction; its ribs collapse instead of turning NaN.
    float speed = glm::length(derivative);
    glm::vec3 tangent = speed > 0.0f ? derivative / speed : glm::vec3(0.0f);
    // The tangent turned by -90 degrees about up.
    glm::vec3 normal = glm::cross(tangent, up) + glm::dot(up, tangent) * up;
    return {loc, normal, up};
}

float rib_width(std::size_t i, std::size_t length, bool double_headed) {
    float e = std::min(0.18f + 0.012f * static_cast<float>(length / 6), 0.35f);
    if (i + 5 == length || i + 4 == length) return 0.32f;
    if (i + 3 == length) return 0.25f;
    if (i + 2 == length) return 0.15f;
    if (double_headed && i >= 2 && i <= 5) {
        static constexpr float BACK_HEAD[] = {0.15f, 0.25f, 0.32f, 0.32f};
        return BACK_HEAD[i - 2];
    }
    auto li = static_cast<std::int64_t>(length);
    auto ii = static_cast<std::int64_t>(i);
    float w;
    if (!double_headed) {
        std::int64_t l = li > 12 ? li - 8 : 12;
        std::int64_t x = ii - 2;
        float half = static_cast<float>(l) / 2.0f;
        if (x > l / 2) {
            w = bezier2((static_cast<float>(x) - half) / half, e, e, 0.18f);
        } else {
            w = bezier2(static_cast<float>(x) / half, 0.05f, e, e);
        }
    } else {
        std::int64_t l = li > 12 ? li - 12 : 12;
        std::int64_t x = ii - 6;
        float half = static_cast<float>(l) / 2.0f;
        float t = x > l / 2 ? 1.0f - (static_cast<float>(x) - half) / half : static_cast<float>(x) / half;
        w = bezier2(t, 0.18f, e, e);
    }
    // Past the end of its profile (the old length of a growing snake) the curve turns
    // negative, which would turn a ring inside out.
    return std::max(w, 0.0f);
}

void rib_widths(const Snake& snake, const std::optional<MovementRecord>& movement, std::vector<float>& widths) {
    std::size_t len = snake.route.size();
    std::size_t segments = RIBS_PER_CELL * len;
    widths.assign(segments, 0.0f);
    for (std::size_t i = 2; i < segments; ++i) {
        float now = rib_width(i, segments, snake.double_headed);
        if (!movement || !movement->egg) {
            widths[i] = now;
            continue;
        }
        float t = movement->t_offset;
        float old;
        if (*movement->egg == EggType::Shrink) {
            old = rib_width(i, segments + 6, snake.double_headed);
        } else {
            std::size_t limit = t < 0.0f ? 6 * len - 6 : 12;
            std::size_t j = i <= limit ? i : i - 6;
            old = rib_width(j, segments - 6, snake.double_headed);
        }
        widths[i] = std::fabs(t) * old + (1.0f - std::fabs(t)) * now;
    }
}

float is_mouth_open(const Snake& snake, const game::Level& level, bool forward, float t_offset) {
    const std::vector<Vec2>& route = snake.route;
    auto len = static_cast<std::int32_t>(route.size());
    Vec2 next, here, prev;
    if (forward) {
        next = extraproute(route, len);
        here = extraproute(route, len - 1);
        prev = extraproute(route, len - 2);
    } else {
        if (!snake.double_headed) return 0.0f;
        next = extraproute(route, -1);
        here = route[0];
        prev = extraproute(route, 1);
    }
    bool on = level.egg_at(here).has_value();
    bool after = level.egg_at(next).has_value();
    bool before = std::any_of(level.consumed_eggs.begin(), level.consumed_eggs.end(),
                              [&](const game::ConsumedEgg& e) { return e.cell == prev; });
    if (on) return 1.0f;
    if (after && before) return 1.0f;
    if (after) return 1.0f - std::fabs(t_offset);
    if (before) return std::fabs(t_offset);
    return 0.0f;
}

}  // namespace quillmoor::snake_rendering
