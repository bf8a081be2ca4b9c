#!/usr/bin/python3
"""Synthesises the fifteen sound effects into assets/sounds/NN_name.wav.

Run by hand (python3-numpy): python3 tools/assets/make_effects.py
Every clip is built from noise, resonators, filters and envelopes; a fixed seed per clip
makes the output repeatable. NN is the effect's value in src/audio/effect.hpp, and each
clip's channel count, rate, sample size and length are the ones the game expects.
"""
import pathlib
import wave

import numpy as np

OUT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "sounds"


# --- building blocks -------------------------------------------------------------------

def timeline(rate, seconds):
    n = int(round(rate * seconds))
    return np.arange(n) / rate


def noise(rng, n):
    return rng.uniform(-1.0, 1.0, n)


def svf(x, rate, cutoff, q, mode):
    """State-variable filter (trapezoidal) with a cutoff that may change per sample."""
    cutoff = np.broadcast_to(np.asarray(cutoff, dtype=float), x.shape)
    g = np.tan(np.pi * np.clip(cutoff, 10.0, rate * 0.45) / rate)
    k = 1.0 / q
    a1 = 1.0 / (1.0 + g * (g + k))
    a2 = g * a1
    a3 = g * a2
    ic1 = ic2 = 0.0
    out = np.empty_like(x)
    for i in range(len(x)):
        v3 = x[i] - ic2
        v1 = a1[i] * ic1 + a2[i] * v3
        v2 = ic2 + a2[i] * ic1 + a3[i] * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if mode == "low":
            out[i] = v2
        elif mode == "band":
            out[i] = v1 * k
        else:
            out[i] = x[i] - k * v1 - v2
    return out


def lowpass(x, rate, cutoff, q=0.707):
    return svf(x, rate, cutoff, q, "low")


def bandpass(x, rate, centre, q):
    return svf(x, rate, centre, q, "band")


def highpass(x, rate, cutoff, q=0.707):
    return svf(x, rate, cutoff, q, "high")


def phase(freq, rate):
    """Running phase (radians) of a frequency that may change per sample."""
    return 2.0 * np.pi * np.cumsum(np.broadcast_to(freq, freq.shape)) / rate


def ad_env(t, attack, decay_rate):
    """Linear attack, exponential decay."""
    env = np.where(t < attack, t / max(attack, 1e-6), np.exp(-(t - attack) * decay_rate))
    return env


def fade_tail(x, rate, seconds=0.012):
    """A short fade so that every clip ends at silence without a click."""
    n = min(len(x), int(rate * seconds))
    x = x.copy()
    x[len(x) - n:] *= np.linspace(1.0, 0.0, n) ** 2
    return x


def fade_head(x, rate, seconds=0.0015):
    n = min(len(x), int(rate * seconds))
    x = x.copy()
    x[:n] *= np.linspace(0.0, 1.0, n)
    return x


def onset(t, start, seconds=0.002):
    """0 before `start`, rising smoothly to 1 over a few milliseconds: a late part enters without a click."""
    return np.clip((t - start) / seconds, 0.0, 1.0) ** 2


def bursts(rng, t, rate_hz, jitter, width):
    """A train of short clicks, `rate_hz` per second with some timing jitter."""
    out = np.zeros_like(t)
    step = 1.0 / rate_hz
    pos = 0.0
    while pos < t[-1]:
        out += np.exp(-((t - pos) / width) ** 2) * rng.uniform(0.6, 1.0)
        pos += step * rng.uniform(1.0 - jitter, 1.0 + jitter)
    return out


def write(name, rate, bits, channels, peak):
    """Writes the clip: channels is one array (mono) or a pair (left, right)."""
    chans = [channels] if isinstance(channels, np.ndarray) else list(channels)
    chans = [fade_tail(fade_head(c, rate), rate) for c in chans]
    m = max(np.max(np.abs(c)) for c in chans)
    chans = [c * (peak / m) for c in chans]
    frames = np.stack(chans, axis=1)
    with wave.open(str(OUT / f"{name}.wav"), "wb") as w:
        w.setnchannels(len(chans))
        w.setsampwidth(bits // 8)
        w.setframerate(rate)
        if bits == 8:
            data = np.clip(np.round(frames * 127.0 + 128.0), 0, 255).astype(np.uint8)
        else:
            data = np.clip(np.round(frames * 32767.0), -32767, 32767).astype("<i2")
        w.writeframes(data.tobytes())


# --- the clips -------------------------------------------------------------------------

def slither(name, seconds, seed, centre, scale_rate, sweep):
    """Scales dragged over sand: band-limited hiss, chopped by the scales, swelling and fading."""
    rate = 44100
    rng = np.random.default_rng(seed)
    t = timeline(rate, seconds)
    u = t / seconds
    hiss = bandpass(noise(rng, len(t)), rate, centre * (1.0 + sweep * (u - 0.5)), 1.4)
    scales = 0.45 + 0.55 * lowpass(bursts(rng, t, scale_rate, 0.35, 0.004), rate, 300.0)
    body = lowpass(noise(rng, len(t)), rate, 700.0) * 0.35
    env = np.sin(np.pi * u) ** 0.8 * (1.0 - 0.3 * u)
    write(name, rate, 16, (hiss * scales + body) * env, 0.55)


def swallow():
    """A wet click, then a gulp: a noise-excited resonance gliding up through a throat formant."""
    rate = 44100
    rng = np.random.default_rng(3)
    t = timeline(rate, 0.22)
    click = highpass(noise(rng, len(t)), rate, 1500.0) * np.exp(-t * 300.0) * 0.5
    t2 = np.clip(t - 0.05, 0.0, None)
    start = onset(t, 0.05, 0.006)
    excite = noise(rng, len(t)) * start * np.exp(-t2 * 14.0)
    freq = 220.0 + 520.0 * (1.0 - np.exp(-t2 * 25.0))
    gulp = bandpass(excite, rate, freq, 6.0) * 2.0 + bandpass(excite, rate, freq * 2.4, 8.0) * 0.8
    tone = np.sin(phase(freq * 0.5, rate)) * start * np.exp(-t2 * 22.0) * 0.25
    thump = np.sin(phase(np.full_like(t, 95.0), rate)) * start * np.exp(-t2 * 35.0) * 0.35
    write("03_swallow", rate, 16, click + gulp + tone + thump, 0.7)


def cough():
    """A throaty burst: noise through vowel formants, a rough glottal buzz, quick decay."""
    rate = 44100
    rng = np.random.default_rng(4)
    t = timeline(rate, 0.20)
    env = ad_env(t, 0.008, 16.0) * (1.0 + 0.6 * np.exp(-((t - 0.035) / 0.012) ** 2))
    pitch = 150.0 - 60.0 * t / 0.2
    buzz = np.sign(np.sin(phase(pitch, rate))) + noise(rng, len(t)) * 0.6
    voiced = sum(bandpass(buzz, rate, f, q) * g for f, q, g in ((650, 5.0, 1.0), (1100, 6.0, 0.7), (2600, 8.0, 0.35)))
    breath = bandpass(noise(rng, len(t)), rate, 3200.0, 1.5) * 0.15
    write("04_cough", rate, 16, lowpass((voiced + breath) * env, rate, 5000.0), 0.7)


def poof():
    """A soft puff of air: noise whose lowpass opens at once and then closes, fading out."""
    rate = 11025
    rng = np.random.default_rng(5)
    t = timeline(rate, 0.16)
    cutoff = 300.0 + 3200.0 * np.exp(-t * 22.0)
    puff = lowpass(noise(rng, len(t)), rate, cutoff, 0.9)
    low = lowpass(noise(rng, len(t)), rate, 180.0) * 1.5
    env = ad_env(t, 0.012, 20.0)
    write("05_poof", rate, 8, (puff + low) * env, 0.8)


def undo():
    """A rewind: a whoosh and a gliding tone falling an octave, panning from right to left."""
    rate = 44100
    rng = np.random.default_rng(6)
    t = timeline(rate, 0.61)
    u = t / 0.61
    freq = 880.0 * 2.0 ** (-1.2 * u)
    tone = np.sin(phase(freq, rate) + 1.2 * np.sin(phase(freq * 1.5, rate))) * 0.4
    whoosh = bandpass(noise(rng, len(t)), rate, 3000.0 * 2.0 ** (-2.0 * u), 2.5)
    env = np.sin(np.pi * u ** 0.6) ** 1.5
    mono = (tone + whoosh) * env
    pan = 0.5 + 0.4 * np.cos(np.pi * u)  # right to left
    write("06_undo", rate, 16, (mono * np.sqrt(1.0 - pan), mono * np.sqrt(pan)), 0.6)


def reset():
    """A long rewind of the whole board: a spiralling whoosh falling, then rising to a soft landing."""
    rate = 44100
    rng = np.random.default_rng(7)
    t = timeline(rate, 1.41)
    u = t / 1.41
    centre = 600.0 + 3400.0 * (0.5 + 0.5 * np.cos(2.0 * np.pi * u))
    whoosh_l = bandpass(noise(rng, len(t)), rate, centre, 3.0)
    whoosh_r = bandpass(noise(rng, len(t)), rate, centre * 1.08, 3.0)
    freq = 300.0 * 2.0 ** (1.5 * np.cos(np.pi * u))
    wobble = 1.0 + 0.5 * np.sin(2.0 * np.pi * 9.0 * t)
    tone = np.sin(phase(freq, rate)) * 0.25 * wobble
    chime_t = np.clip(t - 1.0, 0.0, None)
    chime = sum(np.sin(phase(np.full_like(t, f), rate)) * a for f, a in ((523.25, 0.5), (784.0, 0.3), (1046.5, 0.2)))
    chime = chime * onset(t, 1.0, 0.004) * np.exp(-chime_t * 9.0) * 0.5
    env = np.clip(u / 0.04, 0.0, 1.0) * np.clip((0.8 - u) / 0.3, 0.0, 1.0) ** 1.2
    spin = 0.5 + 0.45 * np.sin(2.0 * np.pi * 2.5 * t)
    left = (whoosh_l * env + tone * env) * np.sqrt(spin) + chime
    right = (whoosh_r * env + tone * env) * np.sqrt(1.0 - spin) + chime
    write("07_reset", rate, 16, (left, right), 0.6)


def splash():
    """Something dropped into water: a bright noise burst, its body, then a few bubbles."""
    rate = 44100
    rng = np.random.default_rng(8)
    t = timeline(rate, 0.23)
    burst = bandpass(noise(rng, len(t)), rate, 2800.0, 0.9) * ad_env(t, 0.004, 28.0)
    body = lowpass(noise(rng, len(t)), rate, 900.0) * ad_env(t, 0.01, 22.0) * 0.8
    bubbles = np.zeros_like(t)
    for start, f0 in ((0.03, 700.0), (0.06, 1000.0), (0.09, 850.0), (0.12, 1300.0), (0.15, 950.0)):
        tt = np.clip(t - start, 0.0, None)
        f = f0 * (1.0 + 1.5 * tt / 0.04)
        bubbles += np.sin(phase(f, rate) - phase(f, rate)[int(start * rate)]) * onset(t, start) * np.exp(-tt * 60.0) * 0.3
    write("08_splash", rate, 16, burst + body + bubbles, 0.75)


def thud():
    """A dull knock against a wall: a low body falling in pitch, the short ring of the wall
    it hits and a muffled contact click. The wall's ring and the click sit above 200 Hz,
    so the knock is still heard on small speakers that give nothing of the body."""
    rate = 44100
    rng = np.random.default_rng(9)
    t = timeline(rate, 0.17)
    freq = 55.0 + 90.0 * np.exp(-t * 40.0)
    body = np.sin(phase(freq, rate)) * np.exp(-t * 28.0)
    wall = sum(np.sin(phase(np.full_like(t, f), rate)) * g for f, g in ((310.0, 0.9), (640.0, 0.5), (1150.0, 0.25)))
    wall = wall * np.exp(-t * 45.0)
    knock_l = bandpass(noise(rng, len(t)), rate, 900.0, 1.2) * np.exp(-t * 70.0) * 2.2
    knock_r = bandpass(noise(rng, len(t)), rate, 900.0, 1.2) * np.exp(-t * 70.0) * 2.2
    write("09_thud", rate, 16, (body + wall + knock_l, body + wall + knock_r), 0.85)


def rattle():
    """A rattlesnake's tail: a fast buzz of dry clicks, swelling, steady, then dying away.
    The buzz is over after about half a second, like the other short cues, and the clip
    keeps its length with silence; its dense, bright sound needs a lower peak than the
    other effects to sound as loud as they do."""
    rate = 44100
    rng = np.random.default_rng(10)
    t = timeline(rate, 1.13)
    env = np.clip(t / 0.06, 0.0, 1.0) * np.clip((0.6 - t) / 0.35, 0.0, 1.0) ** 1.5
    sides = []
    for ch in range(2):
        clicks = bursts(rng, t, 52.0 + 3.0 * ch, 0.08, 0.0018)
        grit = highpass(noise(rng, len(t)), rate, 3500.0)
        shaped = bandpass(grit * clicks, rate, 6500.0, 1.2) + bandpass(grit * clicks, rate, 3000.0, 3.0) * 0.5
        sides.append(np.tanh(2.0 * shaped / np.max(np.abs(shaped))) * env)
    write("10_rattle", rate, 16, sides, 0.6)


def button(name, seconds, seed, modes, decay, click_gain):
    """A plastic push button: a contact click and the short ring of its housing."""
    rate = 48000
    rng = np.random.default_rng(seed)
    t = timeline(rate, seconds)
    click = highpass(noise(rng, len(t)), rate, 2000.0) * np.exp(-t * 900.0) * click_gain
    ring = sum(np.sin(phase(np.full_like(t, f), rate)) * g for f, g in modes) * np.exp(-t * decay)
    left = click + ring
    right = click * 0.9 + ring * 0.95
    write(name, rate, 16, (left, right), 0.7)


def gate_open():
    """A stone gate sliding up: grinding noise with a rising resonance, and a light latch at the end."""
    rate = 44100
    rng = np.random.default_rng(13)
    t = timeline(rate, 0.18)
    u = t / 0.18
    grind = bandpass(noise(rng, len(t)) * (0.6 + 0.4 * np.sin(2 * np.pi * 70 * t)), rate, 500.0 + 1400.0 * u, 4.0)
    env = np.clip(u / 0.1, 0.0, 1.0) * (1.0 - 0.5 * u)
    t2 = np.clip(t - 0.13, 0.0, None)
    latch = np.sin(phase(np.full_like(t, 1800.0), rate)) * onset(t, 0.13) * np.exp(-t2 * 120.0) * 0.4
    write("13_gate_open", rate, 16, grind * env + latch, 0.7)


def gate_close():
    """The gate sliding back down: grinding noise with a falling resonance, ending in a heavy clunk."""
    rate = 44100
    rng = np.random.default_rng(14)
    t = timeline(rate, 0.18)
    u = t / 0.18
    grind = bandpass(noise(rng, len(t)) * (0.6 + 0.4 * np.sin(2 * np.pi * 55 * t)), rate, 1600.0 - 1200.0 * u, 4.0)
    env = np.clip(u / 0.08, 0.0, 1.0) * np.clip((0.75 - u) / 0.1, 0.0, 1.0)
    t2 = np.clip(t - 0.12, 0.0, None)
    clunk_f = 70.0 + 60.0 * np.exp(-t2 * 50.0)
    clunk = (np.sin(phase(clunk_f, rate)) + lowpass(noise(rng, len(t)), rate, 900.0) * 0.6) * onset(t, 0.12, 0.001) * np.exp(-t2 * 45.0)
    write("14_gate_close", rate, 16, grind * env * 2.5 + clunk, 0.8)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    slither("00_slither0", 0.20, 100, 3200.0, 38.0, 0.5)
    slither("01_slither1", 0.23, 101, 2300.0, 27.0, -0.4)
    slither("02_slither2", 0.19, 102, 4400.0, 48.0, 0.2)
    swallow()
    cough()
    poof()
    undo()
    reset()
    splash()
    thud()
    rattle()
    button("11_button_up", 0.10, 11, ((1450.0, 0.5), (2900.0, 0.25), (4100.0, 0.12)), 70.0, 0.7)
    button("12_button_down", 0.07, 12, ((620.0, 0.6), (1240.0, 0.3), (2300.0, 0.15)), 90.0, 1.0)
    gate_open()
    gate_close()


if __name__ == "__main__":
    main()
