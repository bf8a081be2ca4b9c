#pragma once
// Packs board states of one board into short keys and back, for the searches: per snake
// its length, its tail cell and one 2-bit step per further cell; then the eggs still
// lying, as a bit set over the starting egg list (one egg per cell, so an egg is known
// by its cell). Digestion only changes the drawing, so it is not part of the key.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/level.hpp"

namespace quillmoor::solver {

// Packs and unpacks states of one board.
class Codec {
public:
    explicit Codec(const game::Level& start) : base(start) { base.consumed_eggs.clear(); }

    std::string encode(const game::Level& level) const {
        std::string key;
        key.reserve(64);
        for (const game::Snake& snake : level.snakes) add_snake(snake, key);
        add_eggs(level, key);
        return key;
    }

    // One snake as `encode` packs it.
    static void add_snake(const game::Snake& snake, std::string& key) {
        key.push_back(static_cast<char>(snake.route.size()));
        if (snake.route.empty()) return;
        key.push_back(static_cast<char>((snake.route[0].x & 15) | (snake.route[0].y << 4)));
        unsigned acc = 0;
        int bits = 0;
        for (std::size_t i = 1; i < snake.route.size(); ++i) {
            acc |= static_cast<unsigned>(dir_of(snake.route[i] - snake.route[i - 1])) << bits;
            bits += 2;
            if (bits == 8) {
                key.push_back(static_cast<char>(acc));
                acc = 0;
                bits = 0;
            }
        }
        if (bits) key.push_back(static_cast<char>(acc));
    }

    // The eggs still lying, as `encode` packs them.
    void add_eggs(const game::Level& level, std::string& key) const {
        std::uint64_t eggs = 0;
        for (const game::Egg& egg : level.eggs) {
            for (std::size_t i = 0; i < base.eggs.size(); ++i) {
                if (base.eggs[i].cell == egg.cell) eggs |= std::uint64_t{1} << i;
            }
        }
        for (int i = 0; i < 8 && (eggs >> (8 * i)); ++i) key.push_back(static_cast<char>(eggs >> (8 * i)));
    }

    // A key as `encode` gives it, or one padded with zero bytes.
    game::Level decode(std::string_view key) const {
        game::Level level = base;
        std::size_t at = 0;
        for (game::Snake& snake : level.snakes) {
            std::size_t length = static_cast<unsigned char>(key[at++]);
            snake.route.clear();
            if (length == 0) continue;
            auto packed = static_cast<unsigned char>(key[at++]);
            util::Vec2 cell(packed & 15, packed >> 4);
            snake.route.push_back(cell);
            for (std::size_t i = 1; i < length; i += 4) {
                auto steps = static_cast<unsigned char>(key[at++]);
                for (std::size_t j = 0; j < 4 && i + j < length; ++j) {
                    cell = cell + game::STEPS[(steps >> (2 * j)) & 3];
                    snake.route.push_back(cell);
                }
            }
        }
        std::uint64_t eggs = 0;
        for (int i = 0; i < 8 && at < key.size(); ++i, ++at) {
            eggs |= std::uint64_t{static_cast<unsigned char>(key[at])} << (8 * i);
        }
        level.eggs.clear();
        for (std::size_t i = 0; i < base.eggs.size(); ++i) {
            if (eggs >> i & 1) level.eggs.push_back(base.eggs[i]);
        }
        return level;
    }

    // The longest key of a state of this board, for keys of a fixed width.
    std::size_t max_key_size() const {
        std::size_t grow = 0;
        for (const game::Egg& egg : base.eggs) grow += egg.type == game::EggType::Grow;
        std::size_t size = (base.eggs.size() + 7) / 8;
        for (const game::Snake& snake : base.snakes) size += 2 + (snake.route.size() + grow - 1 + 3) / 4;
        return size;
    }

private:
    static int dir_of(util::Vec2 step) {
        for (int i = 0; i < 4; ++i) {
            if (game::STEPS[i] == step) return i;
        }
        return -1;
    }

    game::Level base;
};

}  // namespace quillmoor::solver
