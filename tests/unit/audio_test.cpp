// Sound: the embedded clips and tracks, playback, mute and volumes, heard through SDL's
// disk audio driver, which mixes faster than real time, with the final mix tapped after
// every volume has been applied.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/clips.hpp"
#include "audio/currently_playing.hpp"
#include "audio/effect_listener.hpp"
#include "audio/mute.hpp"
#include "loudness.hpp"
#include "util/embedded.hpp"

namespace quillmoor::audio {
namespace {

// What the device has been handed: frames in all, and the loudest sample since `arm`.
std::atomic<std::uint64_t> mixed_frames{0};
std::atomic<int> loudest{0};

constexpr int RATE = 22050;

// A recording of the mix, interleaved stereo, filled while `recorded` is below its size.
std::vector<Sint16> recording(static_cast<std::size_t>(8 * RATE) * 2);
std::atomic<std::size_t> recorded{recording.size()};

void tap(void*, Uint8* stream, int len) {
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    const auto count = static_cast<std::size_t>(len / 2);
    int peak = 0;
    for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    loudest.store(std::max(loudest.load(), peak));
    const std::size_t at = recorded.load();
    if (at < recording.size()) {
        std::copy_n(samples, std::min(count, recording.size() - at), recording.begin() + at);
        recorded.store(at + count);
    }
    mixed_frames += count / 2;
}

class Sound : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        saved_driver = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        auto out = std::filesystem::temp_directory_path() / ("quillmoor-audio-" + std::to_string(getpid()) + ".raw");
        disk_file = out.string();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", disk_file.c_str(), 1);
        // A few milliseconds per buffer: several times faster than real time.
        setenv("SDL_DISKAUDIODELAY", "5", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(RATE, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        Mix_SetPostMix(tap, nullptr);
    }

    static void TearDownTestSuite() {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        Mix_SetPostMix(nullptr, nullptr);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        std::filesystem::remove(disk_file);
        if (saved_driver) {
            setenv("SDL_AUDIODRIVER", saved_driver->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

    void SetUp() override {
        set_effect_listener({});
        set_muted(false);
        Mix_HaltChannel(-1);
    }

    // Starts measuring what the mixer hands the device from now on.
    static void arm() {
        measured_from = mixed_frames.load();
        loudest.store(0);
    }

    // Lets a buffer that was being mixed at the time of the call go by, then arms: what
    // follows is mixed wholly after whatever the test just did.
    static void settle() {
        const std::uint64_t after = mixed_frames.load() + 1024;
        wait_for(after);
        arm();
    }

    // Lets the mixer run until `seconds` of sound have been mixed since `arm`, then answers
    // the loudest sample among them.
    static int heard(double seconds) {
        const auto target = measured_from + static_cast<std::uint64_t>(seconds * RATE);
        wait_for(target);
        EXPECT_GE(mixed_frames.load(), target) << "the mixer stalled";
        return loudest.load();
    }

    static void wait_for(std::uint64_t frames) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (mixed_frames.load() < frames && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Seconds into the track that plays.
    static double position() { return Mix_GetMusicPosition(enabled::currently_playing()->music); }

    // Seconds of sound mixed since `frames` were, and half a second more for the track's
    // decoder, which reads ahead of the mix. The mixer runs several times faster than real
    // time, so a test thread that is kept waiting falls far behind it: a music position is
    // compared with this rather than with a fixed time.
    static double mixed_since(std::uint64_t frames) {
        return static_cast<double>(mixed_frames.load() - frames) / RATE + 0.5;
    }

    static inline std::uint64_t measured_from = 0;
    static inline std::optional<std::string> saved_driver;
    static inline std::string disk_file;
};

struct ClipFormat {
    Effect effect;
    const char* path;
    int channels;
    int rate;
    int bits;
    double seconds;
};

constexpr ClipFormat CLIPS[] = {
    {Effect::Slither0, "sounds/00_slither0.wav", 1, 44100, 16, 0.20},
    {Effect::Slither1, "sounds/01_slither1.wav", 1, 44100, 16, 0.23},
    {Effect::Slither2, "sounds/02_slither2.wav", 1, 44100, 16, 0.19},
    {Effect::Swallow, "sounds/03_swallow.wav", 1, 44100, 16, 0.22},
    {Effect::Cough, "sounds/04_cough.wav", 1, 44100, 16, 0.20},
    {Effect::Poof, "sounds/05_poof.wav", 1, 11025, 8, 0.16},
    {Effect::Undo, "sounds/06_undo.wav", 2, 44100, 16, 0.61},
    {Effect::Reset, "sounds/07_reset.wav", 2, 44100, 16, 1.41},
    {Effect::Splash, "sounds/08_splash.wav", 1, 44100, 16, 0.23},
    {Effect::Thud, "sounds/09_thud.wav", 2, 44100, 16, 0.17},
    {Effect::Rattle, "sounds/10_rattle.wav", 2, 44100, 16, 1.13},
    {Effect::ButtonUp, "sounds/11_button_up.wav", 2, 48000, 16, 0.10},
    {Effect::ButtonDown, "sounds/12_button_down.wav", 2, 48000, 16, 0.07},
    {Effect::GateOpen, "sounds/13_gate_open.wav", 1, 44100, 16, 0.18},
    {Effect::GateClose, "sounds/14_gate_close.wav", 1, 44100, 16, 0.18},
};

TEST_F(Sound, EveryClipHasItsFormatAndItsEffectDecodesToIt) {
    for (const ClipFormat& c : CLIPS) {
        SCOPED_TRACE(c.path);
        auto bytes = util::embedded(c.path);
        SDL_AudioSpec spec;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &spec, &buf, &len),
                  nullptr)
            << SDL_GetError();
        SDL_FreeWAV(buf);
        EXPECT_EQ(spec.channels, c.channels);
        EXPECT_EQ(spec.freq, c.rate);
        EXPECT_EQ(SDL_AUDIO_BITSIZE(spec.format), c.bits);
        const double seconds = double(len) / (c.channels * c.bits / 8) / c.rate;
        EXPECT_NEAR(seconds, c.seconds, 0.005);
        // The chunk holds the clip converted to the device's format; its length shows it
        // is this clip and not a neighbour's.
        const Mix_Chunk* decoded = chunk(c.effect);
        ASSERT_NE(decoded, nullptr);
        EXPECT_NEAR(double(decoded->alen) / 4 / RATE, c.seconds, 0.005);
    }
}

TEST_F(Sound, EveryClipIsAudibleAndNotClipped) {
    for (const ClipFormat& c : CLIPS) {
        SCOPED_TRACE(c.path);
        const Mix_Chunk* decoded = chunk(c.effect);
        const auto* samples = reinterpret_cast<const Sint16*>(decoded->abuf);
        int peak = 0;
        for (Uint32 i = 0; i < decoded->alen / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        EXPECT_GT(peak, 8000);
        EXPECT_LT(peak, 32000);
    }
}

// A decoded chunk (the device's interleaved 16-bit stereo) as two channels in -1..1.
testing::Channels channels_of(const Mix_Chunk* chunk) {
    const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
    const std::size_t frames = chunk->alen / 4;
    testing::Channels out(2, std::vector<double>(frames));
    for (std::size_t f = 0; f < frames; ++f) {
        out[0][f] = samples[2 * f] / 32768.0;
        out[1][f] = samples[2 * f + 1] / 32768.0;
    }
    return out;
}

// The part of a sound that is heard: the 10 ms stretches whose weighted power comes within
// 20 dB of its loudest. Answers their loudness and their total length in seconds.
std::pair<double, double> audible_part(const testing::Channels& sound) {
    const std::vector<double> powers = testing::window_powers(sound, RATE, 0.01, 0.01);
    const double loudest = *std::max_element(powers.begin(), powers.end());
    double sum = 0.0;
    int heard = 0;
    for (double p : powers) {
        if (p >= loudest / 100.0) {
            sum += p;
            ++heard;
        }
    }
    return {testing::lufs(sum / heard), heard * 0.01};
}

TEST(Loudness, AOneKilohertzToneMeasuresAsItsPower) {
    // A sine of amplitude 0.1 in both channels: 2 × 0.005 mean square; the meter's offset
    // takes back what the weighting adds at 1 kHz.
    std::vector<double> tone(3 * RATE);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.1 * std::sin(2.0 * std::numbers::pi * 1000.0 * i / RATE);
    EXPECT_NEAR(testing::integrated_loudness({tone, tone}, RATE), 10.0 * std::log10(0.01), 0.1);
    // Out of phase, the two channels cancel in mono.
    std::vector<double> inverted = tone;
    for (double& v : inverted) v = -v;
    EXPECT_LT(testing::integrated_loudness(testing::folded_to_mono({tone, inverted}), RATE), -70.0);
}

// The five tracks sound equally loud, by integrated loudness rather than by peak, and none
// loses much of it when played in mono (the pads and chimes of a track cancelling out).
TEST_F(Sound, TracksShareOneLoudnessAndKeepItInMono) {
    std::vector<double> levels;
    for (Track t : {Track::OverworldDesert, Track::OverworldForest, Track::OverworldMarsh, Track::OverworldNuclear,
                    Track::OverworldConcrete}) {
        SCOPED_TRACE(static_cast<int>(t));
        std::span<const std::uint8_t> bytes = data(t);
        Mix_Chunk* decoded = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        ASSERT_NE(decoded, nullptr) << Mix_GetError();
        testing::Channels stereo = channels_of(decoded);
        Mix_FreeChunk(decoded);
        const double level = testing::integrated_loudness(stereo, RATE);
        EXPECT_LT(level - testing::integrated_loudness(testing::folded_to_mono(stereo), RATE), 2.0);
        levels.push_back(level);
    }
    EXPECT_LE(*std::max_element(levels.begin(), levels.end()) - *std::min_element(levels.begin(), levels.end()), 1.0);
}

// Every effect is heard about as loud as the others, within 3 LU of their middle; none but
// the restart's long rewind sounds for more than 0.6 s; and the thud of a blocked move has
// a good part of its energy above 200 Hz, where small speakers still play it.
TEST_F(Sound, EffectsShareOneLoudnessAndTheThudCarriesOnSmallSpeakers) {
    std::vector<double> levels;
    for (const ClipFormat& c : CLIPS) {
        auto [level, seconds] = audible_part(channels_of(chunk(c.effect)));
        levels.push_back(level);
        if (c.effect != Effect::Reset) {
            EXPECT_LE(seconds, 0.6) << c.path;
        }
    }
    std::vector<double> sorted = levels;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double middle = sorted[sorted.size() / 2];
    for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_NEAR(levels[i], middle, 3.0) << CLIPS[i].path;

    // A second-order Butterworth high-pass at 200 Hz.
    const double k = std::tan(std::numbers::pi * 200.0 / RATE);
    const double a0 = 1.0 + std::sqrt(2.0) * k + k * k;
    const testing::Biquad above_200{1.0 / a0, -2.0 / a0, 1.0 / a0, 2.0 * (k * k - 1.0) / a0,
                                    (1.0 - std::sqrt(2.0) * k + k * k) / a0};
    const std::vector<double> thud = testing::folded_to_mono(channels_of(chunk(Effect::Thud)))[0];
    const std::vector<double> high = above_200.run(thud);
    double all = 0.0, upper = 0.0;
    for (std::size_t i = 0; i < thud.size(); ++i) {
        all += thud[i] * thud[i];
        upper += high[i] * high[i];
    }
    EXPECT_GT(upper / all, 0.2);
}

TEST_F(Sound, EffectsAreHeardAndANinthAtOnceIsDropped) {
    // Decoding every clip on the first play takes a while; have it done before listening.
    chunk(Effect::Rattle);
    arm();
    enabled::play_effect(Effect::Rattle);
    // The mixer runs faster than real time, so on a loaded machine a fixed stretch after
    // `arm` may pass before the clip starts: listen until the clip has played out.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Mix_Playing(-1) > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    wait_for(mixed_frames.load() + 1024);
    EXPECT_GT(loudest.load(), 1000);
    Mix_HaltChannel(-1);
    for (int i = 0; i < 9; ++i) enabled::play_effect(Effect::Reset);
    EXPECT_EQ(Mix_Playing(-1), 8);
}

TEST_F(Sound, EveryTrackPlaysAndLoops) {
    for (Track t : {Track::OverworldDesert, Track::OverworldForest, Track::OverworldMarsh, Track::OverworldNuclear,
                    Track::OverworldConcrete}) {
        SCOPED_TRACE(static_cast<int>(t));
        enabled::play_music(t);
        arm();
        EXPECT_GT(heard(0.5), 1000);
        EXPECT_EQ(Mix_PlayingMusic(), 1);
    }
    // The concrete track is the shortest: past two of its lengths it still plays, and is heard.
    heard(2.0 * 6.9);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    arm();
    EXPECT_GT(heard(0.5), 1000);
}

TEST_F(Sound, TheShortestTrackLoopsWithoutAJump) {
    constexpr std::size_t LOOP = 152145;  // frames of the concrete track
    Mix_HaltMusic();
    settle();
    recorded.store(0);
    enabled::play_music(Track::OverworldConcrete);
    wait_for(mixed_frames.load() + recording.size() / 2 + 1024);
    ASSERT_GE(recorded.load(), recording.size());
    // The music begins where the silence before it ends.
    const auto first = std::find_if(recording.begin(), recording.end(), [](Sint16 v) { return v != 0; });
    const auto start = static_cast<std::size_t>(first - recording.begin()) / 2 * 2;
    ASSERT_LT(start + 2 * (LOOP + 4096), recording.size());
    auto at = [&](std::size_t frame, int ch) { return static_cast<int>(recording[start + 2 * frame + ch]); };
    // Past its length it starts again, sample for sample.
    for (std::size_t f = 0; f < 4096; ++f) {
        ASSERT_EQ(at(LOOP + f, 0), at(f, 0)) << f;
        ASSERT_EQ(at(LOOP + f, 1), at(f, 1)) << f;
    }
    // And the step from its last sample to its first is no bigger than the music's own.
    std::vector<int> steps;
    for (std::size_t f = 1; f < LOOP; ++f) {
        for (int ch = 0; ch < 2; ++ch) steps.push_back(std::abs(at(f, ch) - at(f - 1, ch)));
    }
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const int large_step = steps[steps.size() * 99 / 100];
    for (int ch = 0; ch < 2; ++ch) EXPECT_LE(std::abs(at(LOOP, ch) - at(LOOP - 1, ch)), large_step) << ch;
}

TEST_F(Sound, AskingForTheTrackThatPlaysStartsItAgain) {
    enabled::play_music(Track::OverworldNuclear);
    arm();
    heard(3.0);
    EXPECT_GT(position(), 2.9);
    const std::uint64_t restarted = mixed_frames.load();
    enabled::play_music(Track::OverworldNuclear);
    EXPECT_LT(position(), mixed_since(restarted));
}

// The shell frees the process-wide music and effects before it shuts the mixer down, so
// that no static destructor reaches into the mixer after SDL has quit.
TEST_F(Sound, ReleaseFreesTheMusicAndTheEffectsAndBothComeBackOnUse) {
    enabled::play_music(Track::OverworldDesert);
    enabled::play_effect(Effect::Thud);
    ASSERT_TRUE(enabled::currently_playing().has_value());
    enabled::release();
    EXPECT_FALSE(enabled::currently_playing().has_value());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_NE(chunk(Effect::Thud), nullptr);
    enabled::play_music(Track::OverworldForest);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    enabled::release();
}

TEST_F(Sound, MutingSilencesMusicAndEffectsUntilUnmuted) {
    enabled::play_music(Track::OverworldForest);
    arm();
    EXPECT_GT(heard(2.0), 1000);
    set_muted(true);
    EXPECT_TRUE(get_muted());
    EXPECT_EQ(Mix_PausedMusic(), 1);
    const double paused_at = position();
    settle();
    // Effects still start, silently, and take their channels; those past eight are dropped.
    enabled::play_effect(Effect::Reset);
    for (const ClipFormat& c : CLIPS) enabled::play_effect(c.effect);
    EXPECT_GE(Mix_Playing(-1), 1);
    EXPECT_EQ(heard(0.5), 0);
    EXPECT_EQ(position(), paused_at);
    const std::uint64_t unmuted = mixed_frames.load();
    set_muted(false);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), enabled::FULL_VOLUME);
    EXPECT_EQ(Mix_Volume(0, -1), enabled::FULL_VOLUME);
    arm();
    EXPECT_GT(heard(0.3), 1000);
    // Resumed where it was paused, not from the beginning.
    const double resumed_at = position();
    EXPECT_GE(resumed_at, paused_at);
    EXPECT_LT(resumed_at, paused_at + mixed_since(unmuted));
}

TEST_F(Sound, MusicStartedWhileMutedStaysSilentThroughBoards) {
    set_muted(true);
    settle();
    enabled::play_music(Track::OverworldDesert);
    // Entering a board and leaving it again must not bring the music back.
    enabled::set_music_volume(enabled::MUSIC_DIMMED);
    enabled::set_music_volume(enabled::FULL_VOLUME);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(heard(0.5), 0);
    set_muted(false);
    arm();
    EXPECT_GT(heard(0.3), 1000);
}

TEST_F(Sound, DimmedMusicIsQuieterThanFull) {
    // Each measured over the first two seconds of the same track.
    enabled::set_music_volume(enabled::FULL_VOLUME);
    settle();
    enabled::play_music(Track::OverworldMarsh);
    const int full = heard(2.0);
    enabled::set_music_volume(enabled::MUSIC_DIMMED);
    settle();
    enabled::play_music(Track::OverworldMarsh);
    const int dimmed = heard(2.0);
    EXPECT_GT(dimmed, 0);
    EXPECT_LT(dimmed, full / 2);
}

TEST_F(Sound, AListenerReceivesEffectsInsteadOfTheMixer) {
    std::vector<Effect> raised;
    set_effect_listener([&](Effect e) { raised.push_back(e); });
    enabled::play_effect(Effect::Splash);
    enabled::play_effect(Effect::Thud);
    EXPECT_EQ(raised, (std::vector<Effect>{Effect::Splash, Effect::Thud}));
    EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
}  // namespace quillmoor::audio
