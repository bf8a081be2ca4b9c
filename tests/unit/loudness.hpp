#pragma once
// Loudness of decoded sound, as broadcast meters measure it (ITU-R BS.1770): each channel
// K-weighted (a high shelf for the head, a high-pass below the bass), mean squares over
// 400 ms blocks every 100 ms, summed over the channels, in LUFS. Only tests measure
// sound, so this lives with them.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace quillmoor::testing {

// Planar channels of samples in -1..1.
using Channels = std::vector<std::vector<double>>;

// A second-order filter section, direct form II transposed.
struct Biquad {
    double b0, b1, b2, a1, a2;

    std::vector<double> run(const std::vector<double>& x) const {
        std::vector<double> y(x.size());
        double z1 = 0.0, z2 = 0.0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            double out = b0 * x[i] + z1;
            z1 = b1 * x[i] - a1 * out + z2;
            z2 = b2 * x[i] - a2 * out;
            y[i] = out;
        }
        return y;
    }
};

// The K-weighting filters, designed for `rate`.
inline std::vector<double> k_weighted(const std::vector<double>& x, double rate) {
    double k = std::tan(std::numbers::pi * 1681.974450955533 / rate);
    double q = 0.7071752369554196;
    double vh = std::pow(10.0, 3.999843853973347 / 20.0);
    double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q + k * k;
    Biquad shelf{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    k = std::tan(std::numbers::pi * 38.13547087602444 / rate);
    q = 0.5003270373238773;
    a0 = 1.0 + k / q + k * k;
    Biquad high_pass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    return high_pass.run(shelf.run(x));
}

inline double lufs(double mean_square) { return -0.691 + 10.0 * std::log10(std::max(mean_square, 1e-20)); }

// The K-weighted mean square, summed over the channels, of every `window` seconds long
// stretch, one every `hop` seconds; a sound shorter than a window is one window, padded
// with silence.
inline std::vector<double> window_powers(const Channels& channels, double rate, double window, double hop) {
    const auto size = static_cast<std::size_t>(window * rate);
    const auto step = static_cast<std::size_t>(hop * rate);
    std::vector<std::vector<double>> weighted;
    for (const auto& c : channels) weighted.push_back(k_weighted(c, rate));
    const std::size_t length = weighted.front().size();
    std::vector<double> powers;
    for (std::size_t start = 0; start == 0 || start + size <= length; start += step) {
        double power = 0.0;
        for (const auto& c : weighted) {
            double sum = 0.0;
            for (std::size_t i = start; i < std::min(start + size, length); ++i) sum += c[i] * c[i];
            power += sum / static_cast<double>(size);
        }
        powers.push_back(power);
    }
    return powers;
}

// The meter's 400 ms blocks, one every 100 ms.
inline std::vector<double> block_powers(const Channels& channels, double rate) {
    return window_powers(channels, rate, 0.4, 0.1);
}

// Integrated loudness, with the absolute (-70 LUFS) and relative (-10 LU) gates.
inline double integrated_loudness(const Channels& channels, double rate) {
    std::vector<double> powers = block_powers(channels, rate);
    auto gated_mean = [&](double threshold) {
        double sum = 0.0;
        int count = 0;
        for (double p : powers) {
            if (lufs(p) > threshold) {
                sum += p;
                ++count;
            }
        }
        return count > 0 ? sum / count : 0.0;
    };
    return lufs(gated_mean(lufs(gated_mean(-70.0)) - 10.0));
}

// The two channels of a stereo sound played as one on both speakers.
inline Channels folded_to_mono(const Channels& stereo) {
    std::vector<double> mono(stereo[0].size());
    for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5 * (stereo[0][i] + stereo[1][i]);
    return {mono, mono};
}

}  // namespace quillmoor::testing
