// The marsh's wall prop: a clump of thin three-sided reeds, some carrying a cattail.
// Placing the reeds is the costly part, so placements are cached per cell for the run.
#include <unordered_map>

#include "env_rendering/primitives.hpp"
#include "env_rendering/wall_props.hpp"

namespace quillmoor::env_rendering {

namespace {

constexpr float HEIGHT = 1.5f;
constexpr float HWIDTH = 0.03f;
constexpr util::Rgb BOTTOM_COLOR = {154, 200, 22};
constexpr util::Rgb TOP_COLOR = {64, 99, 27};
constexpr std::size_t CATTAIL_SAMPLES = 8;
constexpr util::Rgb CATTAIL_COLOR = {73, 13, 2};
constexpr float CATTAIL_RADIUS = 0.05f;
constexpr float CATTAIL_HEIGHT = 0.3f;
constexpr float CATTAIL_BOTTOM = 0.8f;

// Separations are stored squared so that no root is needed: 0.0049 is a distance of 0.07 between
// reeds, and 0.04 below is 0.2 between cattails.
constexpr float MINIMUM_SEPARATION_SQ = 0.0049f;
constexpr float PADDING = 0.03f;
constexpr float CATTAIL_SEPARATION_SQ = 0.04f;
constexpr float CATTAIL_PADDING = 0.08f;
constexpr int MAX_FAILURES = 10;

float distance_sq(glm::vec2 a, glm::vec2 b) {
    glm::vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

// The static is built on first use. References to its entries survive later insertions, because an
// unordered_map does not move its elements when it rehashes.
std::unordered_map<util::Vec2, std::vector<ReedLocation>>& reed_cache() {
    static std::unordered_map<util::Vec2, std::vector<ReedLocation>> cache;
    return cache;
}

}  // namespace

// Throws random candidates into the cell and keeps those far enough from every reed already kept.
// It stops after ten rejections in a row, so the number of reeds varies from cell to cell.
std::vector<ReedLocation> reed_locations(util::Vec2 cell) {
    auto rng = cell_rand(cell);
    std::vector<ReedLocation> reeds;
    const float limit = 0.5f - PADDING;
    const float cattail_limit = 0.5f - CATTAIL_PADDING;
    int failures = 0;
    while (failures < MAX_FAILURES) {
        // Every attempt is counted as a failure up front and the count is cleared when the reed is
        // accepted, so only consecutive rejections add up.
        ++failures;
        float x = rng.range(-limit, limit);
        float y = rng.range(-limit, limit);
        glm::vec2 candidate{x, y};
        bool apart = true;
        for (const auto& reed : reeds) {
            if (!(distance_sq(candidate, reed.offset) > MINIMUM_SEPARATION_SQ)) {
                apart = false;
                break;
            }
        }
        if (!apart) continue;
        // A cattail needs more room than a bare reed: a candidate at x = 0.45 lies inside the reed
        // limit of 0.47 but outside the cattail limit of 0.42, so it is kept without one.
        // Closeness to a reed that already carries a cattail also rules it out, but never removes
        // the reed itself.
        bool cattail = -cattail_limit < x && x < cattail_limit && -cattail_limit < y && y < cattail_limit;
        for (const auto& reed : reeds) {
            if (reed.cattail && !(distance_sq(candidate, reed.offset) > CATTAIL_SEPARATION_SQ)) cattail = false;
        }
        reeds.push_back({candidate, cattail});
        failures = 0;
    }
    return reeds;
}

// The returned reference points into the cache, so callers must not keep it past the cache's own
// lifetime.
const std::vector<ReedLocation>& reed_locations_memo(util::Vec2 cell) {
    auto& cache = reed_cache();
    auto found = cache.find(cell);
    if (found != cache.end()) return found->second;
    return cache.emplace(cell, reed_locations(cell)).first->second;
}

std::size_t reed_cache_size() { return reed_cache().size(); }

void draw_reeds(util::Vec2 wall, std::vector<Vertex>& vertices) {
    const auto& reeds = reed_locations_memo(wall);
    // Repeats the placement's sequence: reed k leans by what was candidate k's position.
    auto rng = cell_rand(wall);
    glm::vec3 w = wall.as_vec3();
    for (const auto& reed : reeds) {
        glm::vec3 r = w + glm::vec3{reed.offset.x, reed.offset.y, 0.0f};
        // Seen from above, a, b and c run counter-clockwise, so each side triangle below, with the
        // tip as last corner, faces outward.
        glm::vec3 a = r + glm::vec3{-HWIDTH, -0.02f, 0.0f};
        glm::vec3 b = r + glm::vec3{HWIDTH, 0.0f, 0.0f};
        glm::vec3 c = r + glm::vec3{0.0f, 0.05196152f, 0.0f};
        // Both numbers are drawn before the cattail check, so every reed uses up exactly two and
        // the sequence does not depend on which reeds carry cattails.
        float lean_x = rng.fudge(0.0f, 0.05f);
        float lean_y = rng.fudge(0.0f, 0.05f);
        // With z fixed at 1, the lean shifts points sideways without lowering them: a lean of 0.04
        // moves the tip by 0.06 and leaves it at height 1.5.
        glm::vec3 up{lean_x, lean_y, 1.0f};
        glm::vec3 tip = r + HEIGHT * up;
        draw_tri_colored(vertices, a, b, tip, BOTTOM_COLOR, BOTTOM_COLOR, TOP_COLOR);
        draw_tri_colored(vertices, b, c, tip, BOTTOM_COLOR, BOTTOM_COLOR, TOP_COLOR);
        draw_tri_colored(vertices, c, a, tip, BOTTOM_COLOR, BOTTOM_COLOR, TOP_COLOR);
        if (!reed.cattail) continue;

        // All three points are multiples of `up`, at heights 0.8, 1.1 and 0.95, so the cattail
        // sits on the leaning axis of its reed.
        glm::vec3 bottom = r + CATTAIL_BOTTOM * up;
        glm::vec3 top = r + (CATTAIL_BOTTOM + CATTAIL_HEIGHT) * up;
        glm::vec3 middle = r + (CATTAIL_BOTTOM + CATTAIL_HEIGHT / 2.0f) * up;
        auto ring_normal = [](std::size_t k) {
            float angle = util::sample_tau(k, CATTAIL_SAMPLES);
            return glm::vec3{std::cos(angle), std::sin(angle), 0.0f};
        };
        for (std::size_t k = 0; k < CATTAIL_SAMPLES; ++k) {
            // The modulo closes the ring: sample 7 is joined to sample 0.
            std::size_t nk = (k + 1) % CATTAIL_SAMPLES;
            glm::vec3 n_k = ring_normal(k);
            glm::vec3 n_nk = ring_normal(nk);
            glm::vec3 l_k = middle + CATTAIL_RADIUS * n_k;
            glm::vec3 l_nk = middle + CATTAIL_RADIUS * n_nk;
            // The tip normals are averages, deliberately not of unit length.
            glm::vec3 n_tip = (n_k + n_nk) / 2.0f;
            // Each step adds one triangle up to the top and one down to the bottom, forming a
            // double cone. The lower one swaps the ring corners so that it also faces outward.
            vertices.push_back({l_k, n_k, CATTAIL_COLOR});
            vertices.push_back({l_nk, n_nk, CATTAIL_COLOR});
            vertices.push_back({top, n_tip, CATTAIL_COLOR});
            vertices.push_back({l_nk, n_nk, CATTAIL_COLOR});
            vertices.push_back({l_k, n_k, CATTAIL_COLOR});
            vertices.push_back({bottom, n_tip, CATTAIL_COLOR});
        }
    }
}

}  // namespace quillmoor::env_rendering
