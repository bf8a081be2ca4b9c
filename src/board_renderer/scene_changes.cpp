#include "board_renderer/scene_changes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat2x2.hpp>
#include <glm/matrix.hpp>

namespace quillmoor::board_renderer {

namespace {

// What the CPU's transforms may be off by, against the GPU's, in pixels or texels.
constexpr float MARGIN = 1.0f;
// A lookup reads the texel under its point and the eight around it.
constexpr float LOOKUP_REACH = 1.0f;
// How far from a triangle a pixel's centre may lie and still be shaded for it: the
// corner of a pixel whose sample lies on the triangle's edge.
constexpr float CENTRE_REACH = 0.75f;

glm::vec3 position_of(const snake_rendering::Vertex& v) { return v.position; }
glm::vec3 position_of(const env_rendering::Vertex& v) { return v.position; }
glm::vec3 position_of(const glm::vec3& v) { return v; }

// Bit for bit: a vertex the GPU gets unchanged gives the same fragments.
bool same_bits(const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool same(const snake_rendering::Vertex& a, const snake_rendering::Vertex& b) {
    return same_bits(a.position, b.position) && same_bits(a.normal, b.normal) && a.color == b.color &&
           a.bary == b.bary;
}
bool same(const env_rendering::Vertex& a, const env_rendering::Vertex& b) {
    return same_bits(a.position, b.position) && same_bits(a.normal, b.normal) && a.color == b.color;
}

glm::vec2 apply(const glm::mat4& m, glm::vec3 p) {
    glm::vec4 q = m * glm::vec4(p, 1.0f);
    return glm::vec2(q) / q.w;
}

Box bounds(const glm::vec2 (&p)[3]) {
    return {std::min({p[0].x, p[1].x, p[2].x}), std::min({p[0].y, p[1].y, p[2].y}),
            std::max({p[0].x, p[1].x, p[2].x}), std::max({p[0].y, p[1].y, p[2].y})};
}

template <typename V>
void mark_triangle(const V* corners, const SceneMaps& maps, TileMask& pixels, TileMask& texels) {
    glm::vec2 pixel[3], texel[3];
    for (int k = 0; k < 3; ++k) {
        pixel[k] = apply(maps.pixels, position_of(corners[k]));
        texel[k] = apply(maps.texels, position_of(corners[k]));
    }
    pixels.mark(bounds(pixel), MARGIN);
    texels.mark(bounds(texel), MARGIN);
}

template <typename V>
void mark_changed_list(std::span<const V> before, std::span<const V> after, const SceneMaps& maps, TileMask& pixels,
                       TileMask& texels) {
    std::size_t old_triangles = before.size() / 3, new_triangles = after.size() / 3;
    for (std::size_t t = 0; t < std::max(old_triangles, new_triangles); ++t) {
        const V* was = t < old_triangles ? &before[3 * t] : nullptr;
        const V* now = t < new_triangles ? &after[3 * t] : nullptr;
        if (was && now && same(was[0], now[0]) && same(was[1], now[1]) && same(was[2], now[2])) continue;
        if (was) mark_triangle(was, maps, pixels, texels);
        if (now) mark_triangle(now, maps, pixels, texels);
    }
}

// The texels per pixel of the triangle's plane, from its corners: the size of the map
// from pixel offsets to texel offsets. A triangle of no area on screen has no fragments.
float spread(const Receiver& r) {
    glm::vec2 p1 = r.pixel[1] - r.pixel[0], p2 = r.pixel[2] - r.pixel[0];
    glm::vec2 t1 = r.texel[1] - r.texel[0], t2 = r.texel[2] - r.texel[0];
    float det = p1.x * p2.y - p1.y * p2.x;
    if (det == 0.0f) return std::numeric_limits<float>::quiet_NaN();
    // J = T P^-1, and its Frobenius norm bounds how far a pixel step moves the lookup.
    glm::mat2 pixel_edges(p1, p2), texel_edges(t1, t2);
    glm::mat2 j = texel_edges * glm::inverse(pixel_edges);
    float norm = std::sqrt(glm::dot(j[0], j[0]) + glm::dot(j[1], j[1]));
    return std::isfinite(norm) ? norm : std::numeric_limits<float>::infinity();
}

template <typename V>
void add_receiver_list(std::span<const V> vertices, const SceneMaps& maps, std::vector<Receiver>& out) {
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
        Receiver r;
        for (int k = 0; k < 3; ++k) {
            r.pixel[k] = apply(maps.pixels, position_of(vertices[i + k]));
            r.texel[k] = apply(maps.texels, position_of(vertices[i + k]));
        }
        r.texels = bounds(r.texel);
        r.pixels = bounds(r.pixel);
        r.spread = spread(r);
        out.push_back(r);
    }
}

// A corner of a clipped receiver: where the light sees it, and where the camera does.
struct Corner {
    glm::vec2 texel;
    glm::vec2 pixel;
};

// The corners on the inside of one edge of a box; linear in both maps, so the clipped
// polygon is exactly the triangle's part inside, even for a triangle the light sees edge-on.
template <typename Inside>
std::size_t clip(const Corner* in, std::size_t count, Corner* out, Inside distance) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Corner& a = in[i];
        const Corner& b = in[(i + 1) % count];
        float da = distance(a.texel), db = distance(b.texel);
        if (da >= 0.0f) out[n++] = a;
        if ((da >= 0.0f) != (db >= 0.0f)) {
            float s = da / (da - db);
            out[n++] = {a.texel + (b.texel - a.texel) * s, a.pixel + (b.pixel - a.pixel) * s};
        }
    }
    return n;
}

// Marks the pixels of the part of `r` whose texels fall in `area`.
void mark_part(const Receiver& r, Box area, TileMask& pixels) {
    // Each of the four clips adds at most one corner to the triangle's three.
    std::array<Corner, 8> a, b;
    for (int k = 0; k < 3; ++k) a[k] = {r.texel[k], r.pixel[k]};
    std::size_t n = 3;
    n = clip(a.data(), n, b.data(), [&](glm::vec2 t) { return t.x - area.x0; });
    n = clip(b.data(), n, a.data(), [&](glm::vec2 t) { return area.x1 - t.x; });
    n = clip(a.data(), n, b.data(), [&](glm::vec2 t) { return t.y - area.y0; });
    n = clip(b.data(), n, a.data(), [&](glm::vec2 t) { return area.y1 - t.y; });
    if (n == 0) return;
    Box box{a[0].pixel.x, a[0].pixel.y, a[0].pixel.x, a[0].pixel.y};
    for (std::size_t k = 1; k < n; ++k) {
        box.x0 = std::min(box.x0, a[k].pixel.x), box.y0 = std::min(box.y0, a[k].pixel.y);
        box.x1 = std::max(box.x1, a[k].pixel.x), box.y1 = std::max(box.y1, a[k].pixel.y);
    }
    pixels.mark(box, MARGIN);
}

bool overlaps(Box a, Box b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }

}  // namespace

SceneMaps scene_maps(const glm::mat4& proj, const glm::mat4& light_proj, graphics::Resolution drawable,
                     int shadow_map_size) {
    // Clip space -1..1 onto 0..size, as the viewport does.
    auto onto = [](float w, float h) {
        return glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(w / 2.0f, h / 2.0f, 0.0f)),
                          glm::vec3(w / 2.0f, h / 2.0f, 1.0f));
    };
    auto size = static_cast<float>(shadow_map_size);
    return {onto(static_cast<float>(drawable[0]), static_cast<float>(drawable[1])) * proj, onto(size, size) * light_proj};
}

void mark_changed(std::span<const snake_rendering::Vertex> before, std::span<const snake_rendering::Vertex> after,
                  const SceneMaps& maps, TileMask& pixels, TileMask& texels) {
    mark_changed_list(before, after, maps, pixels, texels);
}

void mark_changed(std::span<const env_rendering::Vertex> before, std::span<const env_rendering::Vertex> after,
                  const SceneMaps& maps, TileMask& pixels, TileMask& texels) {
    mark_changed_list(before, after, maps, pixels, texels);
}

void add_receivers(std::span<const snake_rendering::Vertex> vertices, const SceneMaps& maps,
                   std::vector<Receiver>& out) {
    add_receiver_list(vertices, maps, out);
}

void add_receivers(std::span<const env_rendering::Vertex> vertices, const SceneMaps& maps, std::vector<Receiver>& out) {
    add_receiver_list(vertices, maps, out);
}

void add_receivers(std::span<const glm::vec3> corners, const SceneMaps& maps, std::vector<Receiver>& out) {
    add_receiver_list(corners, maps, out);
}

void touching_runs(std::span<const Receiver> receivers, Box Receiver::*box, Rect area, std::size_t gap,
                   std::vector<graphics::VertexRun>& out) {
    out.clear();
    Box grown{static_cast<float>(area.x) - MARGIN, static_cast<float>(area.y) - MARGIN,
              static_cast<float>(area.x + area.width) + MARGIN, static_cast<float>(area.y + area.height) + MARGIN};
    for (std::size_t t = 0; t < receivers.size(); ++t) {
        const Box& b = receivers[t].*box;
        // A corner off the maps (not finite) leaves the spread infinite.
        bool finite = std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1) &&
                      !std::isinf(receivers[t].spread);
        if (finite && !overlaps(b, grown)) continue;
        if (!out.empty() && out.back().first + out.back().count + 3 * gap >= 3 * t) {
            out.back().count = 3 * (t + 1) - out.back().first;
        } else {
            out.push_back({3 * t, 3});
        }
    }
}

void mark_shadowed(std::span<const Receiver> receivers, const TileMask& texels, TileMask& pixels) {
    if (texels.empty()) return;
    const std::vector<Rect>& changed = texels.rects();
    Rect all = texels.bounds();
    // A point reads the changed texels when it lies within the lookup's reach of them.
    float reach = LOOKUP_REACH + MARGIN;
    Box near_any{static_cast<float>(all.x) - reach, static_cast<float>(all.y) - reach,
                 static_cast<float>(all.x + all.width) + reach, static_cast<float>(all.y + all.height) + reach};
    for (const Receiver& r : receivers) {
        if (std::isnan(r.spread)) continue;
        if (std::isinf(r.spread)) {
            // A sliver: its lookups may land on any texel, so the whole triangle.
            pixels.mark(r.pixels, MARGIN);
            continue;
        }
        float off = r.spread * CENTRE_REACH;
        float grown = reach + off;
        if (!overlaps(r.texels, {near_any.x0 - off, near_any.y0 - off, near_any.x1 + off, near_any.y1 + off})) {
            continue;
        }
        for (const Rect& rect : changed) {
            Box area{static_cast<float>(rect.x) - grown, static_cast<float>(rect.y) - grown,
                     static_cast<float>(rect.x + rect.width) + grown, static_cast<float>(rect.y + rect.height) + grown};
            if (overlaps(r.texels, area)) mark_part(r, area, pixels);
        }
    }
}

}  // namespace quillmoor::board_renderer
