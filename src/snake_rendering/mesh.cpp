#include "snake_rendering/mesh.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include <glm/geometric.hpp>

#include "env_rendering/board_geometry.hpp"
#include "snake_rendering/skin.hpp"
#include "snake_rendering/spine.hpp"
#include "util/math.hpp"

namespace quillmoor::snake_rendering {

namespace {

constexpr float PI = 3.14159265f;
constexpr Rgb MOUTH = {214, 166, 171};
constexpr Rgb FANG = {255, 255, 255};
constexpr Rgb RATTLE_TIP = {204, 196, 183};
constexpr Rgb RATTLE_BASE = {154, 142, 122};

// A ring of zero width has no direction to face; it gets a zero normal, not NaN.
glm::vec3 normalize_or_zero(glm::vec3 v) {
    float length = glm::length(v);
    return length > 0.0f ? v / length : glm::vec3(0.0f);
}

glm::vec3 lerp(glm::vec3 p, glm::vec3 q, float f) { return p + (q - p) * f; }

std::vector<SpineFrame>& spine_scratch() {
    static std::vector<SpineFrame> list;
    return list;
}

std::vector<float>& widths_scratch() {
    static std::vector<float> list;
    return list;
}

// The tube vertex at rib `segment` (forward) or `segment` + 1, tube point `point`.
struct TubePoint {
    glm::vec3 position;
    glm::vec3 normal;
};

class SnakeMesh {
public:
    SnakeMesh(const Snake& snake, std::size_t snake_index, const game::Level& level,
              const std::optional<MovementRecord>& movement, std::vector<Vertex>& output)
        : snake(snake), level(level), movement(movement), output(output) {
        t_offset = movement ? movement->t_offset : 0.0f;
        len = snake.route.size();
        segments = RIBS_PER_CELL * len;
        front_open = is_mouth_open(snake, level, true, t_offset);
        back_open = is_mouth_open(snake, level, false, t_offset);
        spine.clear();
        for (std::size_t i = 0; i < segments; ++i) spine.push_back(snakepoint(snake, i, mouth_open(i), movement));
        rib_widths(snake, movement, widths);
        skin = env_rendering::is_reunion(level) ? reunion_color(snake_index) : snake_color(snake.kind, level.setting);
        eyes = eye_color(skin);
    }

    void build() {
        for (std::size_t segment = 2; segment + 3 <= segments; ++segment) {
            for (std::size_t point = 0; point < 12; ++point) {
                if (skin == Color::Rattle && segment <= 4) {
                    rattle_ring(segment, point);
                } else {
                    body_quad(segment, point);
                }
            }
        }
        if (front_open > 0.0f) {
            for (std::size_t s = segments - 5; s <= segments - 3; ++s) mouth(s);
            fangs(segments - 3, true);
        }
        if (back_open > 0.0f) {
            for (std::size_t s = 2; s <= 4; ++s) mouth(s);
            fangs(3, false);
        }
    }

private:
    // How far the mouth is open at a rib: the front head's over the last cell, the back
    // head's over the first.
    float mouth_open(std::size_t rib) const {
        if (rib >= segments - 6) return front_open;
        return rib <= 5 ? back_open : 0.0f;
    }

    TubePoint vertex(std::size_t segment, std::size_t point, bool forward) const {
        std::size_t rib = forward ? segment : segment + 1;
        float m = mouth_open(rib);
        const SpineFrame& frame = spine[rib];
        float w = widths[rib] + egg_bulge(rib);
        float a = static_cast<float>(point) * PI / 6.0f + static_cast<float>(rib) * PI / 12.0f;
        // The tube is 0.7 times as high as it is wide; an open mouth stretches it up to a
        // vertical radius of one cell.
        glm::vec3 offset =
            frame.normal * (std::cos(a) * w) + frame.up * (std::sin(a) * 0.7f * (w * (1.0f - m) + m / 0.7f));
        return {frame.loc + offset + frame.up * (0.7f * w), normalize_or_zero(offset)};
    }

    // Swallowed eggs widen the ribs over the cell where they were eaten, less and less as
    // their countdown runs out.
    float egg_bulge(std::size_t rib) const {
        if (rib < 6 || rib > 6 * len - 6) return 0.0f;
        float frib = static_cast<float>(rib) + 6.0f * t_offset;
        if (movement && movement->egg == EggType::Grow) {
            if ((t_offset < 0.0f && rib <= 6 * len - 12) || (t_offset > 0.0f && rib >= 12)) {
                frib = static_cast<float>(rib);
            }
        }
        Vec2 cell = extraproute(snake.route, util::saturate_cast<std::int32_t>(frib) / 6);
        float old_length = static_cast<float>(len);
        if (movement && movement->egg == EggType::Grow) old_length -= 1.0f;
        if (movement && movement->egg == EggType::Shrink) old_length += 1.0f;
        float t = std::fabs(t_offset);
        float extra = 0.0f;
        for (const game::ConsumedEgg& egg : level.consumed_eggs) {
            if (egg.cell != cell) continue;
            float b = std::sqrt(1.0f - std::fabs(std::fmod(frib, 6.0f) - 3.0f) / 3.0f);
            float count = static_cast<float>(egg.count);
            float old_width = (count + 1.0f) / old_length * b * 0.2f;
            float new_width = count / static_cast<float>(len) * b * 0.2f;
            extra += old_width * t + new_width * (1.0f - t);
        }
        return extra;
    }

    // The outer, inner, outer slices of an eye cut from `apex` across the edge p to q.
    void eye(glm::vec3 apex, glm::vec3 p, glm::vec3 q) {
        glm::vec3 e = lerp(p, q, 0.4f);
        glm::vec3 f = lerp(p, q, 0.6f);
        push_tri(output, apex, p, e, eyes.first);
        push_tri(output, apex, e, f, eyes.second);
        push_tri(output, apex, f, q, eyes.first);
    }

    // Corner normals bent away from the triangle's average, so each scale looks domed.
    void domed(const TubePoint& a, const TubePoint& b, const TubePoint& c, Rgb color, const std::array<Rgb, 3>& baries) {
        glm::vec3 mean = (a.normal + b.normal + c.normal) / 3.0f;
        auto bend = [&](glm::vec3 n) { return normalize_or_zero(n + 0.75f * (n - mean)); };
        push_tri_bary(output, a.position, bend(a.normal), b.position, bend(b.normal), c.position, bend(c.normal),
                      color, baries);
    }

    void body_quad(std::size_t segment, std::size_t point) {
        TubePoint a = vertex(segment, point, true);
        TubePoint b = vertex(segment, point, false);
        TubePoint c = vertex(segment, point + 1, true);
        TubePoint d = vertex(segment, point + 1, false);
        Rgb color1 = color(skin, segment, point, true, segments, snake.double_headed);
        Rgb color2 = color(skin, segment, point, false, segments, snake.double_headed);
        std::size_t np = norm_point(segment, point);

        if (segment == segments - 4 && np == 1) {
            eye(c.position, a.position, b.position);
        } else if (segment == segments - 4 && np == 4) {
            eye(a.position, b.position, c.position);
        } else {
            domed(a, b, c, color1, {NO_OUTLINE, NO_OUTLINE, NO_OUTLINE});
        }

        // Only the second triangle carries outlines: along c-d, along the diagonal c-b and
        // in the corner at c, which draws the scales.
        if (snake.double_headed && segment == 3 && np == 3) {
            eye(b.position, d.position, c.position);
        } else if (snake.double_headed && segment == 3 && np == 0) {
            eye(d.position, c.position, b.position);
        } else {
            domed(c, b, d, color2, {BARY_Z, BARY_X, BARY_Y});
        }
    }

    // The rattle: puffy rings from the light tip to the darker base, replacing the tube
    // over the first three segments.
    void rattle_ring(std::size_t segment, std::size_t point) {
        TubePoint a = vertex(segment, point, true);
        TubePoint b = vertex(segment, point, false);
        TubePoint c = vertex(segment, point + 1, true);
        TubePoint d = vertex(segment, point + 1, false);
        auto seg = static_cast<float>(segment);
        Rgb color_a = util::clerp((2.0f * seg - 4.0f) / 5.0f, RATTLE_TIP, RATTLE_BASE);
        Rgb color_b = util::clerp((2.0f * seg - 3.0f) / 5.0f, RATTLE_TIP, RATTLE_BASE);
        float bulginess = std::clamp(0.8f / static_cast<float>(segments), 0.01f, 0.04f);

        auto rattle_points = [&](std::size_t i, bool backwards) {
            const TubePoint& x = backwards ? b : c;
            const TubePoint& y = backwards ? d : a;
            const TubePoint& z = backwards ? c : b;
            float f = static_cast<float>(i) / 6.0f;
            float g = (seg - 2.0f + (backwards ? 1.0f - f : f)) / 2.0f;
            float bulge = bulginess * (1.0f + 0.2f * (1.0f - g)) * (i % 3 == 0 ? 0.5f : 1.0f);
            // Where the rattle meets the body it lies flush.
            if (segment == 4 && ((!backwards && i == 6) || (backwards && i == 0))) bulge = 0.0f;
            glm::vec3 xn = lerp(x.normal, z.normal, f);
            glm::vec3 yn = lerp(y.normal, z.normal, f);
            return std::pair{StripPoint{lerp(x.position, z.position, f) + xn * bulge, xn},
                             StripPoint{lerp(y.position, z.position, f) + yn * bulge, yn}};
        };
        // Kept on the stack: this runs for every rattle quad on every animated frame.
        auto strip = [&](std::size_t from, bool backwards, Rgb color) {
            std::array<StripPoint, 8> points;
            for (std::size_t k = 0; k < 4; ++k) {
                std::tie(points[2 * k], points[2 * k + 1]) = rattle_points(from + k, backwards);
            }
            push_tri_strip(output, color, points);
        };
        strip(0, false, color_a);
        strip(3, false, color_b);
        strip(0, true, color_b);
        strip(3, true, color_a);
    }

    // The pink inside of the open mouth between ribs s and s + 1.
    void mouth(std::size_t s) {
        // (right, left) edge of the plate at a rib, from the closed mouth's spine.
        auto edges = [&](std::size_t rib) {
            SpineFrame f = snakepoint(snake, rib, 0.0f, movement);
            glm::vec3 centre = f.loc + f.up * 0.1f;
            glm::vec3 half = f.normal * rib_width(rib, segments, snake.double_headed);
            return std::pair{centre + half, centre - half};
        };
        auto [right0, left0] = edges(s);
        auto [right1, left1] = edges(s + 1);
        push_tri(output, right0, right1, left0, MOUTH);
        push_tri(output, left0, right1, left1, MOUTH);
    }

    void fangs(std::size_t segment, bool forward) {
        SpineFrame here = snakepoint(snake, segment, 0.0f, movement);
        SpineFrame tip = snakepoint(snake, forward ? segment + 1 : segment - 1, 0.0f, movement);
        if (!forward) {
            here.normal = -here.normal;
            tip.normal = -tip.normal;
        }
        float m = forward ? front_open : back_open;
        glm::vec3 z(0.0f, 0.0f, 0.1f * (1.0f - m) + 0.55f * m);
        glm::vec3 up(0.0f, 0.0f, 1.0f);
        std::array<Rgb, 3> plain = {NO_OUTLINE, NO_OUTLINE, NO_OUTLINE};
        push_tri_bary(output, here.loc + here.normal * 0.1f + z, up, here.loc + here.normal * 0.15f + z, up,
                      tip.loc + tip.normal * 0.125f + z, up, FANG, plain);
        push_tri_bary(output, here.loc - here.normal * 0.15f + z, up, here.loc - here.normal * 0.1f + z, up,
                      tip.loc - tip.normal * 0.125f + z, up, FANG, plain);
    }

    const Snake& snake;
    const game::Level& level;
    const std::optional<MovementRecord>& movement;
    std::vector<Vertex>& output;
    float t_offset;
    std::size_t len;
    std::size_t segments;
    float front_open;
    float back_open;
    // Process-wide scratch lists, one mesh being built at a time: animated frames rebuild
    // every snake, and must not allocate.
    std::vector<SpineFrame>& spine = spine_scratch();
    std::vector<float>& widths = widths_scratch();
    Color skin;
    std::pair<Rgb, Rgb> eyes;
};

}  // namespace

void snake_vertices(const Snake& snake, std::size_t snake_index, const game::Level& level,
                    const std::optional<MovementRecord>& movement, std::vector<Vertex>& output) {
    if (snake.route.empty()) return;
    SnakeMesh(snake, snake_index, level, movement, output).build();
}

void push_tri(std::vector<Vertex>& output, glm::vec3 a, glm::vec3 b, glm::vec3 c, Rgb color) {
    glm::vec3 n = normalize_or_zero(glm::cross(b - a, c - a));
    output.push_back({a, n, color, NO_OUTLINE});
    output.push_back({b, n, color, NO_OUTLINE});
    output.push_back({c, n, color, NO_OUTLINE});
}

void push_tri_bary(std::vector<Vertex>& output, glm::vec3 a, glm::vec3 an, glm::vec3 b, glm::vec3 bn, glm::vec3 c,
                   glm::vec3 cn, Rgb color, const std::array<Rgb, 3>& baries) {
    output.push_back({a, an, color, baries[0]});
    output.push_back({b, bn, color, baries[1]});
    output.push_back({c, cn, color, baries[2]});
}

void push_tri_strip(std::vector<Vertex>& output, Rgb color, std::span<const StripPoint> points) {
    for (std::size_t i = 0; i + 2 < points.size(); ++i) {
        const StripPoint& w0 = points[i];
        const StripPoint& w1 = i % 2 == 0 ? points[i + 1] : points[i + 2];
        const StripPoint& w2 = i % 2 == 0 ? points[i + 2] : points[i + 1];
        output.push_back({w0.first, w0.second, color, NO_OUTLINE});
        output.push_back({w1.first, w1.second, color, NO_OUTLINE});
        output.push_back({w2.first, w2.second, color, NO_OUTLINE});
    }
}

}  // namespace quillmoor::snake_rendering
