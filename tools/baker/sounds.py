"""Synthesises the recipes of assets/sounds; sox adds the room and encodes them."""

import json
import math
import operator
import random
import re
from array import array

from .jobs import Job, call, read_json, reading

RATE = 44100
RAW = ["-t", "f32", "-r", RATE, "-c", 1, "-"]
SEMITONES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
RELEASE_SECONDS = 0.02
ROOM_SECONDS = 0.5
LOUDNESS_WINDOW = RATE // 10
LOUDNESS = 0.12
PEAK = 0.8
HEADROOM = 0.25


def jobs(sources):
    voices = read_json(sources / "voices.json")
    planned = []
    for path in sorted(sources.glob("sounds/*.json")):
        with reading(path):
            for name, sound in read_json(path).items():
                tracks = [_track(voices[track["voice"]] | track) for track in sound["tracks"]]
                planned.append(Job(name, _record, json.dumps(sound | {"tracks": tracks}).encode()))
    return planned


def _track(track):
    """Spells the notes out as (seconds, hertz)."""
    start, step = track.get("start", 0), track.get("step", 0)
    steps = [word for word in " ".join(track["notes"]).split() if word != "|"]
    notes = [(start + index * step, _pitch(note))
             for index, chord in enumerate(steps) if chord != "." for note in chord.split("+")]
    return {"partials": [], "noise": 0, "glide": 1, "attack": 0.003, "gain": 1} | track | {"notes": notes}


def _pitch(note):
    match = re.fullmatch(r"([A-G])(#?)(\d)", note)
    if not match:
        raise ValueError(f"'{note}' is not a note")
    return 440 * 2 ** ((SEMITONES[match[1]] + len(match[2])) / 12 + int(match[3]) - 4)


def _record(recipe, path):
    sound = json.loads(recipe)
    samples = _mix(sound["tracks"])
    room = sound.get("room", 0)
    if room:
        samples = _reverberate(samples, room)
    if "loop" in sound:
        samples = _wrap(samples, round(sound["loop"] * RATE))
    else:
        samples = _released(samples)
    gain = min(LOUDNESS * sound.get("level", 1) / _loudness(samples), PEAK / max(map(abs, samples)))
    call(["sox", "-R", *RAW, "-C", 4, path], _bytes(samples, gain))


def _mix(tracks):
    mixed = []
    for track in tracks:
        tones = {pitch: _tone(track, pitch) for pitch in {pitch for _, pitch in track["notes"]}}
        for time, pitch in track["notes"]:
            _add(mixed, tones[pitch], round(time * RATE))
    return mixed


def _add(mixed, samples, start):
    end = start + len(samples)
    mixed.extend([0.0] * (end - len(mixed)))
    mixed[start:end] = map(operator.add, mixed[start:end], samples)


def _tone(voice, pitch):
    count = round(voice["length"] * RATE)
    pitches = [pitch * voice["glide"] ** (index / count) for index in range(count)]
    samples = _hiss(pitches, voice["noise"], voice["decay"]) if voice["noise"] else [0.0] * count
    for ratio, strength, decay in voice["partials"]:
        phase, fade = 0.0, math.exp(-1 / (decay * RATE))
        for index, hertz in enumerate(pitches):
            samples[index] += strength * math.sin(phase)
            phase += math.tau * ratio * hertz / RATE
            strength *= fade
    attack = voice["attack"] * RATE
    shaped = [voice["gain"] * sample * min(1, index / attack) for index, sample in enumerate(samples)]
    return _released(shaped, voice.get("release", RELEASE_SECONDS))


def _hiss(pitches, strength, decay):
    """White noise through a band-pass filter that follows the pitch."""
    source = random.Random(round(pitches[0]))
    fade = math.exp(-1 / (decay * RATE))
    low = band = 0.0
    samples = []
    for hertz in pitches:
        tuning = min(1, 2 * math.sin(math.pi * hertz / RATE))
        low += tuning * band
        band += tuning * (source.uniform(-1, 1) - low - band)
        samples.append(strength * band / math.sqrt(tuning))
        strength *= fade
    return samples


def _released(samples, seconds=RELEASE_SECONDS):
    """Fades the end to silence, so that it does not click."""
    count = min(len(samples), round(seconds * RATE))
    return samples[:-count] + [sample * (1 - (index + 1) / count) for index, sample in enumerate(samples[-count:])]


def _reverberate(samples, room):
    padded = samples + [0.0] * round(ROOM_SECONDS * RATE)
    dry = _bytes(padded, HEADROOM / max(map(abs, samples)))
    return array("f", call(["sox", "-R", *RAW, *RAW, "reverb", room], dry)).tolist()


def _wrap(samples, count):
    """Folds what rings on past the loop's end back over its start, so that the seam cannot be heard."""
    loop = [0.0] * count
    for start in range(0, len(samples), count):
        _add(loop, samples[start:start + count], 0)
    return loop


def _loudness(samples):
    """The root mean square of the loudest tenth of a second."""
    starts = range(0, len(samples), LOUDNESS_WINDOW // 2)
    return max(math.hypot(*samples[start:start + LOUDNESS_WINDOW]) for start in starts) / math.sqrt(LOUDNESS_WINDOW)


def _bytes(samples, gain):
    return array("f", [gain * sample for sample in samples]).tobytes()
