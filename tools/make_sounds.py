#!/usr/bin/env python3
"""Synthesises every sound of the game into assets/sounds as small 16-bit mono WAV files.

Nothing is recorded or downloaded: each clip is built here from oscillators, noise and
envelopes, so the sounds can be tuned and rebuilt with one command:

    python3 tools/make_sounds.py [output directory]

The output is deterministic (fixed seeds), so re-running it leaves the checked-in files alone
unless this script changed.
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050
TAU = 2.0 * math.pi


# ---- building blocks ---------------------------------------------------------------------

def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def add_into(buffer, part, at, gain=1.0, wrap=False):
    """Adds `part` into `buffer` from sample `at`; with wrap, tails run on from the start."""
    n = len(buffer)
    for i, v in enumerate(part):
        j = at + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buffer[j] += v * gain


def envelope(count, attack, decay, sustain, release):
    """ADSR over `count` samples, the release taken from the end."""
    a = max(1, int(attack * RATE))
    d = max(1, int(decay * RATE))
    r = max(1, int(release * RATE))
    out = []
    for i in range(count):
        if i < a:
            level = i / a
        elif i < a + d:
            level = 1.0 - (1.0 - sustain) * (i - a) / d
        else:
            level = sustain
        left = count - i
        if left < r:
            level *= left / r
        out.append(level)
    return out


def poly_blep(t, dt):
    # Rounds off the steps of naive square waves so high notes do not alias into hiss.
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def pulse(freq, seconds, duty=0.5, vibrato=0.0, vibrato_delay=0.15):
    count = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(count):
        t = i / RATE
        f = freq
        if vibrato and t > vibrato_delay:
            f *= 1.0 + vibrato * math.sin(TAU * 5.5 * t)
        dt = f / RATE
        v = 1.0 if phase < duty else -1.0
        v += poly_blep(phase, dt)
        shifted = (phase - duty) % 1.0
        v -= poly_blep(shifted, dt)
        out.append(v)
        phase = (phase + dt) % 1.0
    return out


def triangle(freq, seconds):
    count = int(seconds * RATE)
    out = []
    phase = 0.0
    dt = freq / RATE
    for _ in range(count):
        out.append(4.0 * abs(phase - 0.5) - 1.0)
        phase = (phase + dt) % 1.0
    return out


def sine(freq, seconds, phase=0.0):
    return [math.sin(TAU * freq * i / RATE + phase) for i in range(int(seconds * RATE))]


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * RATE))]


def lowpass(samples, cutoff):
    """One-pole low-pass; `cutoff` may be a number or a function of the sample index."""
    out = []
    y = 0.0
    for i, x in enumerate(samples):
        c = cutoff(i) if callable(cutoff) else cutoff
        k = 1.0 - math.exp(-TAU * c / RATE)
        y += k * (x - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [x - l for x, l in zip(samples, low)]


def shaped(samples, env):
    return [s * e for s, e in zip(samples, env)]


def decay_env(count, seconds):
    return [math.exp(-i / (seconds * RATE)) for i in range(count)]


def fade_edges(samples, fade_in=0.002, fade_out=0.01):
    n = len(samples)
    a = max(1, int(fade_in * RATE))
    b = max(1, int(fade_out * RATE))
    out = list(samples)
    for i in range(min(a, n)):
        out[i] *= i / a
    for i in range(min(b, n)):
        out[n - 1 - i] *= i / b
    return out


def make_loop(samples, seconds, overlap=0.25):
    """Cuts a seamless loop of `seconds` from a longer take by cross-fading its tail over its head."""
    n = int(seconds * RATE)
    m = int(overlap * RATE)
    body = samples[:n]
    tail = samples[n:n + m]
    for i in range(len(tail)):
        w = i / m
        body[i] = body[i] * w + tail[i] * (1.0 - w)
    return body


def normalise(samples, peak=0.89):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


def write_wav(path, samples):
    frames = bytearray()
    for s in samples:
        frames += struct.pack("<h", int(round(max(-1.0, min(1.0, s)) * 32767)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


# ---- drums ---------------------------------------------------------------------------------

def kick():
    n = int(0.32 * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 48.0 + 110.0 * math.exp(-t * 28.0)
        phase += TAU * f / RATE
        out.append(math.sin(phase) * math.exp(-t * 9.0))
    return fade_edges(out, 0.0005, 0.02)


def snare(rng):
    n = int(0.22 * RATE)
    body = [math.sin(TAU * 185.0 * i / RATE) * math.exp(-i / (0.04 * RATE)) for i in range(n)]
    rattle = shaped(highpass(noise(0.22, rng), 1200.0), decay_env(n, 0.06))
    return fade_edges([0.55 * b + 0.8 * r for b, r in zip(body, rattle)], 0.0005, 0.02)


def hat(rng, open_hat=False):
    seconds = 0.2 if open_hat else 0.05
    n = int(seconds * RATE)
    sizzle = highpass(noise(seconds, rng), 6000.0)
    return fade_edges(shaped(sizzle, decay_env(n, seconds / 3.5)), 0.0005, 0.01)


# ---- music ---------------------------------------------------------------------------------

MAJOR = [0, 2, 4, 5, 7, 9, 11]
CHORDS = {"maj": [0, 4, 7], "min": [0, 3, 7]}


def scale_note(key, degree):
    octave, step = divmod(degree, 7)
    return key + 12 * octave + MAJOR[step]


def chord_degrees(root_degree):
    return [root_degree, root_degree + 2, root_degree + 4]


def compose_melody(rng, progression, bars_per_phrase, rhythms):
    """Scale-degree melody, one list of (start eighth, length eighths, degree) per bar.

    Strong beats land on chord tones, the rest move by step; phrases repeat with a changed
    ending so the tune is easy to remember.
    """
    def phrase(bars, rhythm, start_degree, end_on_root):
        notes = []
        degree = start_degree
        for b, root in enumerate(bars):
            tones = chord_degrees(root)
            bar = []
            for k, (start, length) in enumerate(rhythm):
                strong = start % 4 == 0
                if strong:
                    # The chord tone nearest to where the tune is.
                    choices = [t + 7 * o for t in tones for o in (0, 1)]
                    degree = min(choices, key=lambda c: (abs(c - degree), rng.random()))
                else:
                    degree += rng.choice([-1, 1, 1, 2, -2])
                degree = max(4, min(13, degree))
                if end_on_root and b == len(bars) - 1 and k == len(rhythm) - 1:
                    degree = 7
                bar.append((start, length, degree))
            notes.append(bar)
        return notes

    out = []
    for p in range(0, len(progression), bars_per_phrase):
        bars = progression[p:p + bars_per_phrase]
        rhythm = rhythms[(p // bars_per_phrase) % len(rhythms)]
        if p // bars_per_phrase % 2 == 0:
            state = rng.getstate()
            first = phrase(bars, rhythm, 9, False)
            rng.setstate(state)
            out.extend(first)
        else:
            # The answer: the call again with a new last bar landing home.
            again = [list(bar) for bar in out[-bars_per_phrase:]]
            ending = phrase(bars[-1:], rhythm, again[-1][-1][2], True)
            out.extend(again[:-1] + ending)
    return out


def render_song(seed, key, bpm, progression, rhythms, swing_hats=False, lead_duty=0.25,
                bars_per_phrase=4, half_time=False):
    rng = random.Random(seed)
    eighth = 60.0 / bpm / 2.0
    length = len(progression) * 8 * eighth
    total = int(round(length * RATE))
    lead = [0.0] * total
    harmony = [0.0] * total
    bass = [0.0] * total
    drums = [0.0] * total

    def at(eighths):
        return int(round(eighths * eighth * RATE))

    melody = compose_melody(rng, progression, bars_per_phrase, rhythms)
    for b, bar in enumerate(melody):
        for start, notes_len, degree in bar:
            seconds = notes_len * eighth * 0.92
            tone = pulse(midi_hz(scale_note(key, degree) + 12), seconds, lead_duty, vibrato=0.006)
            add_into(lead, shaped(tone, envelope(len(tone), 0.004, 0.09, 0.65, 0.05)),
                     at(b * 8 + start), 1.0, wrap=True)

    arp_rng = random.Random(seed + 1)
    arp_pattern = arp_rng.choice([[0, 1, 2, 1], [0, 2, 1, 2], [0, 1, 2, 3]])
    for b, root in enumerate(progression):
        degrees = chord_degrees(root) + [root + 7]
        # Arpeggio in sixteenths: the chiptune way of playing chords with one voice.
        for s in range(16):
            note = scale_note(key, degrees[arp_pattern[s % 4]])
            tone = pulse(midi_hz(note), eighth * 0.45, 0.5)
            add_into(harmony, shaped(tone, envelope(len(tone), 0.002, 0.05, 0.3, 0.02)),
                     at(b * 8 + s * 0.5), 1.0, wrap=True)
        # Bass: root in eighths with an octave hop on the off-beats.
        root_note = scale_note(key, root) - 24
        for e in range(8):
            note = root_note + (12 if e % 2 else 0)
            tone = triangle(midi_hz(note), eighth * 0.85)
            add_into(bass, shaped(tone, envelope(len(tone), 0.003, 0.1, 0.7, 0.03)),
                     at(b * 8 + e), 1.0, wrap=True)

    k, sn = kick(), snare(rng)
    closed, opened = hat(rng), hat(rng, True)
    for b in range(len(progression)):
        base = b * 8
        kicks = [0, 4] if half_time else [0, 2, 4, 6]
        if not half_time and b % 4 == 3:
            kicks = [0, 2, 4, 5, 6]
        for e in kicks:
            add_into(drums, k, at(base + e), 1.0, wrap=True)
        for e in ([4] if half_time else [2, 6]):
            add_into(drums, sn, at(base + e), 0.75, wrap=True)
        if b % 4 == 3:  # a small fill into the next phrase
            for e in (7.0, 7.5):
                add_into(drums, sn, at(base + e), 0.5, wrap=True)
        for e in range(8):
            offset = 0.12 if (swing_hats and e % 2) else 0.0
            add_into(drums, opened if e == 7 else closed, at(base + e + offset), 0.5, wrap=True)

    bass = lowpass(bass, 900.0)
    lead = lowpass(lead, 5000.0)  # takes the edge off the pulse wave up high
    mix = [0.30 * l + 0.13 * h + 0.42 * bs + 0.55 * d
           for l, h, bs, d in zip(lead, harmony, bass, drums)]
    return normalise(mix, 0.85)


def songs():
    # Progressions as scale degrees of the chord roots (0 = I, 4 = V, 5 = vi, 3 = IV, ...).
    straight = [[(0, 2), (2, 1), (3, 1), (4, 2), (6, 2)],
                [(0, 1), (1, 1), (2, 2), (4, 1), (5, 1), (6, 2)]]
    driving = [[(0, 1), (1, 1), (2, 1), (3, 1), (4, 2), (6, 2)],
               [(0, 3), (3, 1), (4, 1), (5, 1), (6, 2)]]
    laid_back = [[(0, 3), (3, 1), (4, 2), (6, 2)],
                 [(1, 2), (3, 1), (4, 3), (7, 1)]]
    return {
        # 144 bpm, 12 bars: exactly 20 s.
        "music 0": render_song(11, 60, 144, [0, 4, 5, 3] * 3, straight),
        # 192 bpm, 16 bars: 20 s, quicker and brighter.
        "music 1": render_song(23, 62, 192, [0, 3, 4, 3, 0, 5, 3, 4] * 2, driving,
                               lead_duty=0.125),
        # 96 bpm, 8 bars: 20 s, half-time drums, swung hats.
        "music 2": render_song(37, 57, 96, [0, 5, 3, 4, 0, 5, 1, 4], laid_back,
                               swing_hats=True, half_time=True, bars_per_phrase=4),
    }


# ---- sound effects -------------------------------------------------------------------------

def chime(notes, gap, ring, gain=1.0):
    """Bell-like notes: a sine with a quieter fifth-octave partial, long soft decay."""
    total = silence(gap * (len(notes) - 1) + ring)
    for i, note in enumerate(notes):
        f = midi_hz(note)
        n = int(ring * RATE)
        tone = [(math.sin(TAU * f * j / RATE) + 0.35 * math.sin(TAU * 2.0 * f * j / RATE) +
                 0.12 * math.sin(TAU * 3.01 * f * j / RATE)) * math.exp(-j / (ring * 0.3 * RATE))
                for j in range(n)]
        add_into(total, fade_edges(tone, 0.002, 0.02), int(i * gap * RATE), gain)
    return total


def click():
    n = int(0.07 * RATE)
    tone = [math.sin(TAU * (1800.0 - 9000.0 * j / RATE) * j / RATE) * math.exp(-j / (0.012 * RATE))
            for j in range(n)]
    return normalise(fade_edges(tone, 0.0005, 0.01), 0.7)


def coin():
    # The classic two-step pickup: a short note, then a fourth up, held.
    first = pulse(midi_hz(83), 0.07, 0.5)
    second = pulse(midi_hz(88), 0.28, 0.5)
    second = shaped(second, [math.exp(-j / (0.09 * RATE)) for j in range(len(second))])
    return normalise(fade_edges(first + second, 0.001, 0.02), 0.6)


def checkpoint():
    return normalise(chime([76, 81, 88], 0.09, 0.9), 0.8)


def finish():
    # Fanfare: a rising triad, then a held major chord with a trill on top.
    total = silence(2.4)
    notes = [(0.0, 0.14, 67), (0.15, 0.14, 72), (0.30, 0.14, 76), (0.45, 0.5, 79)]
    for start, seconds, note in notes:
        tone = pulse(midi_hz(note), seconds, 0.25, vibrato=0.008, vibrato_delay=0.1)
        add_into(total, shaped(tone, envelope(len(tone), 0.005, 0.06, 0.7, 0.05)),
                 int(start * RATE), 0.45)
    for note in (72, 76, 79, 84):
        tone = pulse(midi_hz(note), 1.35, 0.5, vibrato=0.005)
        add_into(total, shaped(tone, envelope(len(tone), 0.01, 0.3, 0.5, 0.6)),
                 int(1.0 * RATE), 0.16)
    bass = triangle(midi_hz(48), 1.35)
    add_into(total, shaped(bass, envelope(len(bass), 0.01, 0.2, 0.8, 0.5)), int(1.0 * RATE), 0.5)
    rng = random.Random(5)
    add_into(total, kick(), int(1.0 * RATE), 0.8)
    add_into(total, snare(rng), int(0.45 * RATE), 0.4)
    return normalise(fade_edges(total, 0.002, 0.1), 0.85)


def finish_loop():
    # A bright, soft arpeggio that can repeat under the results screen.
    total = [0.0] * int(2.0 * RATE)
    chords = [[60, 64, 67, 72], [65, 69, 72, 77], [67, 71, 74, 79], [60, 64, 67, 72]]
    step = 2.0 / 32
    for c, chord in enumerate(chords):
        for s in range(8):
            note = chord[[0, 1, 2, 3, 2, 1, 2, 3][s]] + 12
            tone = triangle(midi_hz(note), step * 1.8)
            add_into(total, shaped(tone, envelope(len(tone), 0.003, 0.1, 0.2, 0.1)),
                     int((c * 8 + s) * step * RATE), 0.5, wrap=True)
        low = triangle(midi_hz(chord[0] - 12), 0.48)
        add_into(total, shaped(low, envelope(len(low), 0.01, 0.15, 0.6, 0.1)),
                 int(c * 0.5 * RATE), 0.5, wrap=True)
    return normalise(total, 0.5)


def crash():
    rng = random.Random(8)
    n = int(1.1 * RATE)
    bang = lowpass(noise(1.1, rng), lambda i: 300.0 + 5000.0 * math.exp(-i / (0.15 * RATE)))
    bang = shaped(bang, [math.exp(-i / (0.28 * RATE)) for i in range(n)])
    thump = [math.sin(TAU * (40.0 + 60.0 * math.exp(-i / (0.05 * RATE))) * i / RATE) *
             math.exp(-i / (0.12 * RATE)) for i in range(n)]
    # Bits of glass and metal tinkling after the hit.
    debris = silence(1.1)
    for _ in range(14):
        start = rng.uniform(0.05, 0.7)
        f = rng.uniform(2500.0, 6000.0)
        ping = [math.sin(TAU * f * j / RATE) * math.exp(-j / (0.02 * RATE))
                for j in range(int(0.12 * RATE))]
        add_into(debris, ping, int(start * RATE), rng.uniform(0.05, 0.15))
    mix = [1.0 * b + 0.9 * t + d for b, t, d in zip(bang, thump, debris)]
    return normalise(fade_edges(mix, 0.0005, 0.1), 0.9)


def nitro():
    # A steady jet roar with a slow flutter, cut into a loop.
    rng = random.Random(13)
    take = 1.8
    roar = lowpass(noise(take, rng), lambda i: 1400.0 + 500.0 * math.sin(TAU * 3.0 * i / RATE))
    hiss = highpass(noise(take, rng), 4000.0)
    rumble = [math.sin(TAU * 70.0 * i / RATE) * 0.3 for i in range(int(take * RATE))]
    mix = [r * 1.6 + h * 0.25 + u for r, h, u in zip(roar, hiss, rumble)]
    return normalise(make_loop(mix, 1.5, 0.3), 0.55)


def slow_motion():
    # A deep swoosh that falls in pitch: the world slowing down.
    rng = random.Random(21)
    seconds = 1.6
    n = int(seconds * RATE)
    sweep = lowpass(noise(seconds, rng), lambda i: 3000.0 * math.exp(-i / (0.45 * RATE)) + 150.0)
    body = []
    phase = 0.0
    for i in range(n):
        f = 220.0 * math.exp(-i / (0.6 * RATE)) + 45.0
        phase += TAU * f / RATE
        body.append(math.sin(phase))
    env = [min(1.0, i / (0.25 * RATE)) * math.exp(-max(0, i - 0.25 * RATE) / (0.45 * RATE))
           for i in range(n)]
    mix = [(2.0 * s + 0.6 * b) * e for s, b, e in zip(sweep, body, env)]
    return normalise(fade_edges(mix, 0.005, 0.1), 0.8)


def parked():
    # A happy little jingle: up the major scale, a bounce, home.
    total = silence(1.5)
    notes = [(0.0, 72), (0.1, 76), (0.2, 79), (0.3, 84), (0.5, 79), (0.62, 84)]
    for start, note in notes:
        length = 0.8 if start >= 0.6 else 0.12
        tone = pulse(midi_hz(note), length, 0.25)
        add_into(total, shaped(tone, envelope(len(tone), 0.003, 0.08, 0.5, 0.3 if length > 0.5 else 0.03)),
                 int(start * RATE), 0.5)
    add_into(total, chime([96], 0.0, 0.7), int(0.62 * RATE), 0.25)
    return normalise(fade_edges(total, 0.002, 0.05), 0.8)


def race_loop():
    # Wind over the track, gusting slowly; sits under the music while driving.
    rng = random.Random(34)
    take = 3.5
    n = int(take * RATE)
    wind = lowpass(noise(take, rng), lambda i: 500.0 + 350.0 * math.sin(TAU * 0.5 * i / RATE))
    wind = lowpass(wind, 1200.0)
    gust = [0.7 + 0.3 * math.sin(TAU * i / (3.0 * RATE)) for i in range(n)]
    return normalise(make_loop(shaped(wind, gust), 3.0, 0.5), 0.3)


def prop():
    # Knocking over a prop: a hollow thud and a short clatter.
    rng = random.Random(55)
    n = int(0.45 * RATE)
    thud = [math.sin(TAU * (90.0 + 140.0 * math.exp(-i / (0.02 * RATE))) * i / RATE) *
            math.exp(-i / (0.07 * RATE)) for i in range(n)]
    clatter = shaped(highpass(noise(0.45, rng), 900.0), [math.exp(-i / (0.05 * RATE)) for i in range(n)])
    knock = silence(0.45)
    for t in (0.06, 0.13, 0.19):
        add_into(knock, [math.sin(TAU * 420.0 * j / RATE) * math.exp(-j / (0.015 * RATE))
                         for j in range(int(0.08 * RATE))], int(t * RATE), 0.4)
    mix = [t + 0.5 * c + k for t, c, k in zip(thud, clatter, knock)]
    return normalise(fade_edges(mix, 0.0005, 0.05), 0.8)


def whoosh():
    rng = random.Random(89)
    seconds = 0.4
    n = int(seconds * RATE)
    air = lowpass(noise(seconds, rng), lambda i: 400.0 + 3000.0 * math.sin(math.pi * i / n))
    env = [math.sin(math.pi * i / n) ** 2 for i in range(n)]
    return normalise(shaped(air, env), 0.6)


def engine():
    """The car's engine: a firing pulse train that loops seamlessly and stays smooth when the
    game plays it from three-quarters to nearly twice its pitch."""
    seconds = 1.0
    fire = 56.0  # firings per second at pitch 1: whole cycles of it and of its half in the loop
    n = int(seconds * RATE)
    rng = random.Random(144)
    cycles = int(fire * seconds)
    # Each firing a little different in strength, the same pattern every loop.
    strength = [0.8 + 0.2 * rng.random() for _ in range(cycles)]
    out = []
    for i in range(n):
        t = i / RATE
        cycle_pos = t * fire
        c = int(cycle_pos) % cycles
        local = (cycle_pos - int(cycle_pos)) / fire  # seconds since this firing
        bang = strength[c] * math.exp(-local * 90.0) * math.sin(TAU * 210.0 * local)
        body = (math.sin(TAU * fire * t) + 0.5 * math.sin(TAU * 2 * fire * t + 0.4) +
                0.25 * math.sin(TAU * 3 * fire * t + 1.1) + 0.35 * math.sin(TAU * 0.5 * fire * t))
        out.append(0.8 * bang + 0.45 * body)
    # A little intake noise, looped by cross-fading, then smoothed so high pitches stay warm.
    air = make_loop(lowpass(noise(seconds + 0.2, rng), 700.0), seconds, 0.2)
    mix = [o + 0.6 * a for o, a in zip(out, air)]
    # Smooth with the filter running over the loop twice, so its start matches its end.
    warm = lowpass(mix + mix, 2200.0)[n:]
    # Quieter than the music at full throttle: it plays all the time under everything else.
    return normalise(warm, 0.5)


def effects():
    return {
        "engine": engine(),
        "click": click(),
        "whoosh": whoosh(),
        "checkpoint": checkpoint(),
        "coin": coin(),
        "crash": crash(),
        "finish": finish(),
        "finish loop": finish_loop(),
        "nitro": nitro(),
        "slow motion": slow_motion(),
        "parked": parked(),
        "race loop": race_loop(),
        "prop": prop(),
    }


def file_name(clip):
    # The same rule the game's sound bank uses to find a clip's file.
    return clip.lower().replace(" ", "_") + ".wav"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "sounds")
    os.makedirs(out_dir, exist_ok=True)
    clips = {}
    clips.update(effects())
    clips.update(songs())
    total = 0
    for clip, samples in clips.items():
        path = os.path.join(out_dir, file_name(clip))
        write_wav(path, samples)
        size = os.path.getsize(path)
        total += size
        print(f"{file_name(clip):18s} {len(samples) / RATE:6.3f} s {size / 1024:7.1f} KiB")
    print(f"total {total / 1024 / 1024:.2f} MiB")


if __name__ == "__main__":
    main()
