#pragma once
// xorshift64* pseudo-random generator. The state is set directly by whoever creates one
// and must not be 0 (a zero state stays zero). Same seed, same sequence, on every run.
#include <cstdint>

namespace quillmoor::util {

struct Xorshift {
    std::uint64_t state;

    std::uint64_t next() {
        std::uint64_t s = state;
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        state = s;
        return s * 0x2545F4914F6CDD1DULL;
    }

    // In [0, 1]; 1.0 itself can come out, since values close to 2^64 round up.
    float next_f32() { return static_cast<float>(next()) * 5.421010862427522e-20f; }

    float range(float min, float max) { return min + (max - min) * next_f32(); }

    // A value in [center - half_range, center + half_range].
    float fudge(float center, float half_range) { return ((next_f32() * half_range) * 2.0f + center) - half_range; }
};

}  // namespace quillmoor::util
