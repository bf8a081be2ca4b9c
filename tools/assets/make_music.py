#!/usr/bin/python3
"""Composes the five music loops into assets/music/<setting>.ogg.

Run by hand: python3 tools/assets/make_music.py   (fluidsynth, fluid-soundfont-gm,
vorbis-tools, ffmpeg, python3-numpy)

Each track is a short score written here as MIDI, the loop played three times over.
fluidsynth renders each part with the General MIDI bank at 22050 Hz stereo, and the
parts are mixed: a patch whose right channel is largely out of phase with its left (some
of the bank's stereo pads and chimes) has its right channel turned over, so that the mix
keeps its body when played in mono. One loop is cut from the middle pass, where the
reverb of the pass before rings in, and the first tenth of a second after the cut is
blended into its head so that the end flows into the beginning without a click. Every
loop is brought to the same integrated loudness (ffmpeg's EBU R128 meter), not the same
peak, so that no setting's music is louder than another's; oggenc then encodes it, and
the decoded loop is measured again.
"""
import pathlib
import random
import re
import struct
import subprocess
import tempfile
import wave

import numpy as np

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "music"
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 22050
TPQ = 480  # MIDI ticks per beat
PASSES = 3
CROSSFADE = 0.1  # seconds
DRUMS = 9
LOUDNESS = -15.0  # LUFS, integrated over one loop
LOUDNESS_TOLERANCE = 0.5  # LU either way, after encoding
MAX_MONO_LOSS = 2.0  # LU lost when the two channels are played as one
ANTI_PHASE = -0.3  # a part's left-right correlation below this turns its right channel over

# --- a small score model and a MIDI writer ---------------------------------------------


class Part:
    """One instrument on one MIDI channel: notes as (beat, length in beats, pitch, velocity)."""

    def __init__(self, channel, program, volume=100, pan=64, reverb=60, chorus=0):
        self.channel = channel
        self.program = program
        self.volume = volume
        self.pan = pan
        self.reverb = reverb
        self.chorus = chorus
        self.notes = []

    def note(self, beat, length, pitch, velocity=80):
        self.notes.append((beat, length, pitch, velocity))


def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def track_chunk(events):
    """events: (tick, bytes); sorted with note-offs before note-ons at the same tick."""
    events.sort(key=lambda e: (e[0], (e[1][0] & 0xF0) != 0x80))
    body = b""
    now = 0
    for tick, data in events:
        body += vlq(tick - now) + data
        now = tick
    body += vlq(0) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(body)) + body


def write_midi(path, parts, beats, beat_us):
    tracks = [track_chunk([(0, b"\xff\x51\x03" + beat_us.to_bytes(3, "big"))])]
    for p in parts:
        c = p.channel
        ev = [
            (0, bytes([0xB0 | c, 7, p.volume])),
            (0, bytes([0xB0 | c, 10, p.pan])),
            (0, bytes([0xB0 | c, 91, p.reverb])),
            (0, bytes([0xB0 | c, 93, p.chorus])),
        ]
        if c != DRUMS:
            ev.append((0, bytes([0xC0 | c, p.program])))
        for rep in range(PASSES):
            for beat, length, pitch, vel in p.notes:
                on = round((beat + rep * beats) * TPQ)
                off = round((beat + length + rep * beats) * TPQ)
                ev.append((on, bytes([0x90 | c, pitch, vel])))
                ev.append((max(off, on + 1), bytes([0x80 | c, pitch, 0])))
        tracks.append(track_chunk(ev))
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TPQ)
    path.write_bytes(header + b"".join(tracks))


# --- pitches ---------------------------------------------------------------------------

NOTE = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6,
        "G": 7, "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}


def n(name):
    """'A3' -> 57."""
    pitch, octave = name[:-1], int(name[-1])
    return 12 * (octave + 1) + NOTE[pitch]


def melody(part, start, notes, velocity=80, legato=0.95):
    """notes: 'D5:1 Eb5:0.5 -:1 ...' (a '-' is a rest); returns the beat after the last note,
    which callers check against the loop's length so that a tune never drifts off its bars."""
    beat = start
    for token in notes.split():
        name, length = token.split(":")
        length = float(length)
        if name != "-":
            part.note(beat, length * legato, n(name), velocity)
        beat += length
    return beat


# --- the five tracks -------------------------------------------------------------------


def desert():
    """Hot and dry: a snake charmer's reed over a drone, a plucked sitar and hand drums,
    in the Phrygian dominant mode on D."""
    rng = random.Random(1)
    beats = 24
    drone = Part(0, 48, volume=70, reverb=80)  # string ensemble
    for pitch in ("D3", "A3"):
        drone.note(0, beats, n(pitch), 60)
    reed = Part(1, 111, volume=88, pan=54, reverb=70)  # shanai
    assert beats == melody(reed, 0, "D5:1.5 Eb5:0.5 F#5:1 G5:1 A5:2 G5:0.5 F#5:0.5 Eb5:1 D5:4 "
                    "-:1 A4:0.5 Bb4:0.5 C5:1 Bb4:0.5 A4:0.5 G4:1 F#4:1 Eb4:1 D4:3 -:2", 82)
    sitar = Part(2, 104, volume=80, pan=84, reverb=50)
    pattern = ["D4", "A4", "D5", "A4", "F#4", "A4", "Eb5", "A4"]
    for i in range(beats * 2):
        sitar.note(i * 0.5, 0.45, n(pattern[i % 8]), 62 + (14 if i % 4 == 0 else 0))
    bass = Part(3, 45, volume=90, reverb=30)  # pizzicato strings
    for bar in range(beats // 4):
        root = "D2" if bar % 3 != 2 else "C2"
        bass.note(bar * 4, 1, n(root), 90)
        bass.note(bar * 4 + 2.5, 0.5, n(root), 70)
        bass.note(bar * 4 + 3, 1, n("A2"), 75)
    drums = Part(DRUMS, 0, volume=95, reverb=40)
    for bar in range(beats // 4):
        b = bar * 4
        for beat, pitch, vel in ((0, 64, 100), (1, 63, 70), (1.5, 62, 60), (2, 64, 90), (2.75, 63, 60),
                                 (3, 62, 75), (3.5, 63, 65)):
            drums.note(b + beat, 0.25, pitch, vel - rng.randint(0, 8))
        for k in range(8):
            drums.note(b + k * 0.5, 0.25, 54 if k % 2 else 69, 40 + rng.randint(0, 15))
    return [drone, reed, sitar, bass, drums], beats, 575000


def forest():
    """Green and lively: a flute tune over nylon guitar arpeggios, pizzicato bass, a
    glockenspiel's sparkle and wood blocks, in G major."""
    rng = random.Random(2)
    beats = 32
    chords = [("G3", "B3", "D4", "G2"), ("E3", "G3", "B3", "E2"), ("C3", "E3", "G3", "C2"), ("D3", "F#3", "A3", "D2")]
    guitar = Part(0, 24, volume=85, pan=44, reverb=60)
    bass = Part(1, 45, volume=85, pan=64, reverb=40)
    for ci, (a, b, c, root) in enumerate(chords):
        base = ci * 8
        notes = [a, b, c, b, a, c, b, c]
        for k in range(16):
            guitar.note(base + k * 0.5, 0.9, n(notes[k % 8]) + (12 if k % 8 == 2 else 0), 58 + rng.randint(0, 10))
        for beat in (0, 2, 4, 6):
            bass.note(base + beat, 0.8, n(root) + (7 if beat == 6 else 0), 88)
    flute = Part(2, 73, volume=92, pan=76, reverb=70)
    assert beats == melody(flute, 0, "D5:1 G5:1 A5:1 B5:1.5 A5:0.5 G5:1 E5:1 D5:1 "
                     "E5:1 G5:1 B5:2 A5:1 G5:1 E5:2 "
                     "C5:1 E5:1 G5:1.5 A5:0.5 G5:1 E5:1 C5:2 "
                     "D5:1 F#5:1 A5:1 B5:0.5 A5:0.5 F#5:2 D5:2", 84)
    glock = Part(3, 9, volume=55, pan=96, reverb=90)
    for beat, pitch in ((3.5, "B6"), (11.5, "G6"), (19.5, "E6"), (27.5, "F#6"), (31, "D6")):
        glock.note(beat, 0.5, n(pitch), 70)
    drums = Part(DRUMS, 0, volume=75, reverb=50)
    for beat in range(beats):
        drums.note(beat, 0.2, 76 if beat % 2 == 0 else 77, 60 + rng.randint(0, 12))
        drums.note(beat + 0.5, 0.2, 70, 38 + rng.randint(0, 12))
    return [guitar, bass, flute, glock, drums], beats, 431250


def marsh():
    """Damp and slow: a low clarinet over bassoon and a warm pad in A minor, with guiro
    croaks and soft toms like something moving in the reeds."""
    rng = random.Random(3)
    beats = 16
    chords = [("A3", "C4", "E4", "A2"), ("F3", "A3", "C4", "F2"), ("D3", "F3", "A3", "D2"), ("E3", "G#3", "B3", "E2")]
    pad = Part(0, 89, volume=72, reverb=100, chorus=40)  # warm pad
    bassoon = Part(1, 70, volume=88, pan=54, reverb=60)
    for ci, (a, b, c, root) in enumerate(chords):
        for pitch in (a, b, c):
            pad.note(ci * 4, 4, n(pitch), 58)
        bassoon.note(ci * 4, 1.5, n(root), 80)
        bassoon.note(ci * 4 + 2, 1, n(root) + 7, 68)
        bassoon.note(ci * 4 + 3, 1, n(root) + 12, 62)
    clarinet = Part(2, 71, volume=90, pan=78, reverb=80)
    assert beats == melody(clarinet, 0, "E4:1.5 D4:0.5 C4:1 E4:1 F4:1.5 E4:0.5 C4:2 D4:1 F4:1 A4:1.5 G4:0.5 "
                        "B3:1 G#3:1 -:2", 78)
    drums = Part(DRUMS, 0, volume=85, reverb=70)
    for bar in range(4):
        b = bar * 4
        drums.note(b, 0.5, 45, 70)  # low tom
        drums.note(b + 2.5, 0.5, 45, 50)
        drums.note(b + 1.5, 0.5, 74 if bar % 2 else 73, 75 - rng.randint(0, 15))  # guiro croak
        drums.note(b + 3.25, 0.25, 75, 40 + rng.randint(0, 10))  # claves drip
    return [pad, bassoon, clarinet, drums], beats, 862500


def nuclear():
    """Uneasy and humming: a pulsing synth bass, a sweeping pad over a tritone, crystal
    chimes and the stray ticks of a counter, on C minor."""
    rng = random.Random(4)
    beats = 24
    pad = Part(0, 95, volume=80, reverb=100, chorus=60)  # sweep pad
    chords = [("C3", "Eb3", "G3"), ("C3", "Eb3", "F#3"), ("Ab2", "C3", "Eb3")]
    for ci, chord in enumerate(chords):
        for pitch in chord:
            pad.note(ci * 8, 8, n(pitch), 62)
    bass = Part(1, 38, volume=68, reverb=30)  # synth bass
    roots = ["C2", "C2", "Ab1"]
    for i in range(beats * 2):
        root = n(roots[i // 16])
        bass.note(i * 0.5, 0.3, root + (12 if i % 4 == 3 else 0), 84 if i % 2 == 0 else 64)
    crystal = Part(2, 98, volume=100, pan=90, reverb=110)
    assert beats == melody(crystal, 0, "G5:2 F#5:2 -:2 Eb5:1 D5:1 C5:3 -:1 F#5:2 -:2 Eb6:1 D6:1 C6:2 G5:2 -:2", 96)
    theremin = Part(3, 92, volume=100, pan=34, reverb=100)  # bowed pad, a wavering voice
    assert beats == melody(theremin, 0, "C5:4 B4:4 C5:2 F#5:2 G5:4 Eb5:4 D5:4", 90, legato=1.0)
    drums = Part(DRUMS, 0, volume=70, reverb=20)
    for k in range(beats * 4):
        if rng.random() < 0.35:
            drums.note(k * 0.25, 0.1, 42, 30 + rng.randint(0, 35))  # ticks of a counter
    for bar in range(beats // 4):
        drums.note(bar * 4, 0.5, 35, 70)
        drums.note(bar * 4 + 2, 0.5, 40, 45)
    return [pad, bass, crystal, theremin, drums], beats, 575000


def concrete():
    """Grey and urban: a short groove of electric piano chords, a synth bass line and a
    dry drum kit, on C minor."""
    rng = random.Random(5)
    beats = 16
    piano = Part(0, 4, volume=82, pan=48, reverb=50, chorus=30)  # electric piano
    voicings = [("Eb3", "G3", "Bb3", "D4"), ("C3", "Eb3", "G3", "Bb3"), ("Ab2", "C3", "Eb3", "G3"), ("Bb2", "D3", "F3", "A3")]
    for ci, chord in enumerate(voicings):
        for beat, length, vel in ((0, 1.4, 74), (1.5, 0.4, 60), (2.5, 1.3, 66)):
            for pitch in chord:
                piano.note(ci * 4 + beat, length, n(pitch), vel)
    bass = Part(1, 39, volume=90, reverb=20)  # synth bass 2
    line = ["C2", "C2", "Eb2", "G1", "Ab1", "Ab1", "Bb1", "Bb1"]
    for i, pitch in enumerate(line):
        bass.note(i * 2, 0.9, n(pitch), 92)
        bass.note(i * 2 + 1.5, 0.4, n(pitch) + 12, 70)
    drums = Part(DRUMS, 0, volume=95, reverb=25)
    for bar in range(4):
        b = bar * 4
        for beat in (0, 2.5):
            drums.note(b + beat, 0.25, 36, 100)
        for beat in (1, 3):
            drums.note(b + beat, 0.25, 38, 90)
        for k in range(8):
            drums.note(b + k * 0.5, 0.2, 42, 55 + (15 if k % 2 == 0 else 0) + rng.randint(0, 6))
    drums.note(15.5, 0.25, 39, 70)
    return [piano, bass, drums], beats, 431250


TRACKS = {"desert": desert, "forest": forest, "marsh": marsh, "nuclear": nuclear, "concrete": concrete}

# --- rendering -------------------------------------------------------------------------


def synthesise(path, parts, beats, beat_us, tmp):
    """The parts rendered together, as float stereo frames."""
    mid = tmp / f"{path}.mid"
    raw = tmp / f"{path}.raw"
    write_midi(mid, parts, beats, beat_us)
    subprocess.run(["fluidsynth", "-ni", "-q", "-g", "0.5", "-r", str(RATE), "-O", "float", "-T", "raw",
                    "-F", str(raw), SOUNDFONT, str(mid)], check=True, stdout=subprocess.DEVNULL)
    return np.fromfile(raw, dtype="<f4").reshape(-1, 2).astype(np.float64)


def mix(name, parts, beats, beat_us, tmp):
    """The parts rendered one by one and summed, anti-phase patches turned mono-safe."""
    rendered = [synthesise(f"{name}.{i}", [p], beats, beat_us, tmp) for i, p in enumerate(parts)]
    frames = max(len(r) for r in rendered)
    audio = np.zeros((frames, 2))
    for p, r in zip(parts, rendered):
        if np.corrcoef(r[:, 0], r[:, 1])[0, 1] < ANTI_PHASE:
            r = r * [1.0, -1.0]
        audio[:len(r)] += r
    return audio


def loudness(path, mono=False):
    """Integrated loudness (LUFS) of an audio file; with `mono`, of its channels played as one
    on both speakers."""
    fold = "pan=stereo|c0=0.5*c0+0.5*c1|c1=0.5*c0+0.5*c1," if mono else ""
    out = subprocess.run(["ffmpeg", "-nostats", "-hide_banner", "-i", str(path), "-af", fold + "ebur128",
                          "-f", "null", "-"], check=True, capture_output=True, text=True).stderr
    return float(re.findall(r"I:\s+(-?[\d.]+) LUFS", out)[-1])


def write_wav(path, loop):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(np.round(loop * 32767).astype("<i2").tobytes())


def render(name, compose, tmp):
    parts, beats, beat_us = compose()
    loop_seconds = beats * beat_us / 1e6
    audio = mix(name, parts, beats, beat_us, tmp)
    length = int(round(loop_seconds * RATE))
    fade = int(CROSSFADE * RATE)
    if len(audio) < 2 * length + fade:
        audio = np.concatenate([audio, np.zeros((2 * length + fade - len(audio), 2))])
    loop = audio[length:2 * length].copy()
    # The head of the loop starts as what follows its end and turns into itself.
    w = np.linspace(0.0, 1.0, fade)[:, None]
    loop[:fade] = audio[2 * length:2 * length + fade] * (1.0 - w) + loop[:fade] * w
    loop -= loop.mean(axis=0)
    # Measured at a known peak, then scaled to the common loudness.
    loop *= 0.5 / np.max(np.abs(loop))
    wav = tmp / f"{name}.wav"
    write_wav(wav, loop)
    loop *= 10.0 ** ((LOUDNESS - loudness(wav)) / 20.0)
    write_wav(wav, loop)
    subprocess.run(["oggenc", "-Q", "-q", "3", "--serial", "1", "-o", str(OUT / f"{name}.ogg"), str(wav)], check=True)


def check(name, tmp):
    """Decodes the encoded loop again: it must not clip, the step from its last sample to
    its first must be no larger than the music's own large steps, it must have the common
    loudness and lose little of it in mono. Answers its loudness."""
    raw = tmp / f"{name}.decoded.raw"
    ogg = OUT / f"{name}.ogg"
    subprocess.run(["oggdec", "-Q", "-R", "-o", str(raw), str(ogg)], check=True)
    loop = np.fromfile(raw, dtype="<i2").reshape(-1, 2).astype(np.float64) / 32768.0
    seam = np.max(np.abs(loop[0] - loop[-1]))
    large = np.percentile(np.abs(np.diff(loop, axis=0)), 99)
    peak = np.max(np.abs(loop))
    stereo = loudness(ogg)
    mono = loudness(ogg, mono=True)
    print(f"{name}: {len(loop) / RATE:.3f} s, peak {peak:.3f}, {stereo:.1f} LUFS ({stereo - mono:.1f} LU less "
          f"in mono), seam step {seam:.4f} (1% of steps exceed {large:.4f})")
    assert peak < 0.999 and seam <= large, f"{name}: clipped or clicks at the loop point"
    assert abs(stereo - LOUDNESS) <= LOUDNESS_TOLERANCE, f"{name}: {stereo} LUFS"
    assert stereo - mono <= MAX_MONO_LOSS, f"{name}: loses {stereo - mono} LU in mono"
    return stereo


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    levels = []
    with tempfile.TemporaryDirectory() as d:
        for name, compose in TRACKS.items():
            render(name, compose, pathlib.Path(d))
            levels.append(check(name, pathlib.Path(d)))
    spread = max(levels) - min(levels)
    print(f"loudness spread {spread:.1f} LU")
    assert spread <= 1.0, "the tracks differ in loudness"


if __name__ == "__main__":
    main()
