#!/usr/bin/env python3
"""Renders the music and the effects into ../BGM and ../SE, then measures the Ogg files.

    render.py [NAME ...]     render all sounds, or the named ones
    render.py --measure      only measure

Exits with 1 when a sound peaks too high, misses its loudness or clicks at its loop point. Needs abc2midi, fluidsynth
with the FluidR3 sound font (or $SOUND_FONT), sox, oggenc and ffmpeg; building the game needs none of them.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
from array import array
from pathlib import Path
from typing import NamedTuple

SOURCE = Path(__file__).resolve().parent
SOUND_FONT = os.environ.get("SOUND_FONT", "/usr/share/sounds/sf2/FluidR3_GM.sf2")
RATE = 44100
PEAK_LIMIT = -1.0  # dBTP
LOUDNESS_TOLERANCE = 1.5  # LU

# LUFS: over the whole piece for music, over the loudest 400 ms for an effect. What is heard often is softer.
MUSIC, FAINT, SOFT, NORMAL, FANFARE = -21, -29, -25, -21, -17

PIECES = ["home01_bgm", "play01_bgm", "boss01_bgm"]


class Effect(NamedTuple):
    """The mix of the tune of the same name in effects.abc, if there is one, and the sox `layers`."""

    loudness: float
    seconds: float
    layers: tuple = ()


def burst(wave, seconds, shape="", attack=0.002, level=0, at=0):
    """The sox effects for a `wave` that swells for `attack` seconds and dies away, peaking at `level` dB."""
    decay = seconds - attack
    return (f"synth {seconds} {wave} gain -12 {shape} fade t {attack} {seconds} {decay:.3f} "
            f"fade q 0 {seconds} {decay:.3f} gain -n {level - 1} pad {at}")


def patter(wave, seconds, shape, times):
    """A run of bursts, each softer than the one before."""
    return tuple(burst(wave, seconds, shape, level=-2 * i, at=at) for i, at in enumerate(times))


EFFECTS = {
    "se_select": Effect(SOFT, 0.25),
    "se_decide": Effect(NORMAL, 0.6),
    "se_cancel": Effect(NORMAL, 0.4),
    "se_focus": Effect(FAINT, 0.12),
    "se_miss": Effect(NORMAL, 0.95),
    "se_itemget": Effect(NORMAL, 0.9),
    "se_coin": Effect(SOFT, 0.5),
    "se_cure": Effect(NORMAL, 1.1),
    "se_register": Effect(NORMAL, 0.9, patter("whitenoise", 0.04, "bandpass 3000 1q", (0, 0.05, 0.1))),
    "se_achieve": Effect(FANFARE, 1.5),
    "se_earn": Effect(FANFARE, 1.4),
    "se_chest": Effect(NORMAL, 1.4, (burst("sawtooth 48/95", 0.3, "bandpass 900 3q", attack=0.15, level=-3),)),
    "se_hit": Effect(SOFT, 0.28, (burst("pinknoise", 0.12, "bandpass 1100 0.7q"), burst("sine 260/70", 0.14))),
    "se_hit_lite": Effect(FAINT, 0.12, (burst("pinknoise", 0.07, "bandpass 1900 1q"), burst("sine 480/190", 0.09))),
    "se_hit_sword": Effect(SOFT, 0.3, (burst("whitenoise", 0.13, "bandpass 4200 1q"),
                                       burst("sine 300/110", 0.09, level=-4))),
    "se_hit_arrow": Effect(FAINT, 0.24, (burst("whitenoise", 0.03, "highpass 2500", level=-4),
                                         burst("triangle 230/190", 0.22, "tremolo 38 90", level=-6))),
    "se_attack_sword": Effect(FAINT, 0.22, (burst("pinknoise", 0.13, "bandpass 3200 1.5q", attack=0.07),
                                            burst("pinknoise", 0.16, "bandpass 1400 1.5q", attack=0.05, at=0.05))),
    "se_shot_bow": Effect(FAINT, 0.3, (burst("whitenoise", 0.2, "bandpass 5000 3q", attack=0.04, level=-8),)),
    "se_shot_mag": Effect(FAINT, 0.45, (burst("sine 500/1700", 0.2, "tremolo 30 50", level=-6),)),
    "se_shot_mag_fire": Effect(SOFT, 0.7, (burst("pinknoise", 0.7, "lowpass 1100 tremolo 19 45", attack=0.08),
                                           burst("sine 90/220", 0.3, attack=0.04, level=-9),
                                           *patter("whitenoise", 0.012, "highpass 2500", (0.13, 0.21, 0.34, 0.4)))),
    "se_shot_mag_lightning": Effect(NORMAL, 0.85, (burst("whitenoise", 0.3, "highpass 1200 tremolo 47 90"),
                                                   burst("sawtooth 2400/110", 0.2, "lowpass 5000", level=-6),
                                                   burst("brownnoise", 0.75, "lowpass 450 tremolo 11 50", at=0.08))),
    "se_shot_mag_wind": Effect(SOFT, 0.95, tuple(
        burst("pinknoise", 0.55, f"bandpass {pitch} 6q", attack=0.22, at=0.13 * i)
        for i, pitch in enumerate((550, 800, 1150, 750)))),
    "se_shot_mag_ice": Effect(SOFT, 0.8, (burst("whitenoise", 0.45, "highpass 6000 tremolo 26 80", level=-7),)),
    "se_shot_mag_aura": Effect(SOFT, 1.1),
    "se_break_grass": Effect(SOFT, 0.32, patter("whitenoise", 0.13, "bandpass 3600 0.8q", (0, 0.04, 0.11, 0.17))),
    "se_break_stone": Effect(SOFT, 0.55, (burst("sine 150/55", 0.16),
                                          *patter("pinknoise", 0.09, "bandpass 900 0.6q", (0, 0.07, 0.17, 0.3)))),
    "se_break_papers": Effect(SOFT, 0.45, (burst("whitenoise", 0.2, "bandpass 2100 1q tremolo 70 95", attack=0.1),
                                           burst("whitenoise", 0.28, "highpass 3000 tremolo 17 95", at=0.16,
                                                 level=-5))),
    "se_voice_dragon": Effect(FANFARE, 1.5, (
        burst("sawtooth 150/62", 1.5, "tremolo 31 70 overdrive 18 equalizer 650 2q 9 lowpass 2200", attack=0.2),
        burst("sawtooth 221/88", 1.3, "tremolo 23 60 bandpass 1000 1q", attack=0.25, level=-4),
        burst("pinknoise", 1.4, "bandpass 850 1q tremolo 27 60", attack=0.15, level=-2))),
    "se_explosion": Effect(NORMAL, 1.1, (burst("brownnoise", 1.1, "lowpass 800 overdrive 12"),
                                         burst("pinknoise", 0.35, "lowpass 3500"), burst("sine 130/38", 0.5))),
    "se_dont_move": Effect(SOFT, 0.35),
    "se_landing": Effect(FAINT, 0.16, (burst("sine 300/130", 0.08),)),
    "se_move1": Effect(FAINT, 0.12, (burst("sine 380/820", 0.11, attack=0.015),)),
    "se_move2": Effect(SOFT, 0.26, (burst("triangle 260/900", 0.25, "tremolo 28 60", attack=0.02),)),
    "se_move3": Effect(SOFT, 0.4, (burst("pinknoise", 0.25, "bandpass 2400 2q", attack=0.12, level=-9),)),
    "jingle_victory": Effect(FANFARE, 3.8),
    "jingle_failed": Effect(FANFARE, 3.9),
}


def run(*command):
    result = subprocess.run([str(word) for word in command], capture_output=True)
    if result.returncode != 0:
        sys.exit(f"{command[0]} failed:\n{(result.stdout + result.stderr).decode(errors='replace')}")
    return result


def sox(*arguments):
    """Runs sox with repeatable noise, so that a sound renders the same every time."""
    return run("sox", "-R", *arguments)


def play(abc, tune, wav):
    """Plays a tune of an ABC file on the sound font."""
    midi = wav.with_suffix(".mid")
    complaints = re.findall(r"^(?:Error|Warning).*", run("abc2midi", abc, tune, "-o", midi).stdout.decode(), re.M)
    if complaints:
        sys.exit(f"{abc.name}, tune {tune}:\n" + "\n".join(complaints))
    run("fluidsynth", "-ni", "-g", 0.4, "-r", RATE, "-O", "float", "-o", "synth.dynamic-sample-loading=1",
        "-F", wav, SOUND_FONT, midi)


def loop_frames(abc):
    """The length of a piece, from its metre (in quarters), its tempo and the bar lines of its first voice."""
    text = abc.read_text()
    beats = int(re.search(r"^M:(\d+)/4", text, re.M)[1])
    tempo = int(re.search(r"^Q:1/4=(\d+)", text, re.M)[1])
    bars = re.split(r"^V:", text, flags=re.M)[1].count("|")
    return round(bars * beats * 60 / tempo * RATE)


def mix_piece(name, work):
    """Folds what still rings after the last bar into the first, so that the end runs on into the start."""
    abc = SOURCE / f"{name}.abc"
    dry, wet, tail, mix = (work / f"{stage}.wav" for stage in ("dry", "wet", "tail", "mix"))
    end = f"{loop_frames(abc)}s"
    play(abc, 1, dry)
    sox(dry, wet, "pad", 0, 4, "highpass", 35, "reverb", 40, 50, 70)
    sox(wet, tail, "trim", end)
    sox("-m", wet, tail, mix, "trim", 0, end)
    return mix


def mix_effect(name, work):
    effect = EFFECTS[name]
    abc = SOURCE / "effects.abc"
    stems = []
    if tune := re.search(rf"^X:(\d+)\nT:{name}$", abc.read_text(), re.M):
        play(abc, tune[1], work / "dry.wav")
        stems.append(work / "tune.wav")
        sox(work / "dry.wav", stems[-1], "remix", "-", "gain", "-n", -1)
    for layer in effect.layers:
        stems.append(work / f"layer{len(stems)}.wav")
        sox("-r", RATE, "-c", 1, "-n", stems[-1], *layer.split())
    mix = work / "mix.wav"
    sox(*(["-m"] if len(stems) > 1 else []), *stems, mix, "gain", -3, "highpass", 40, "pad", 0, effect.seconds,
        "fade", "h", 0.001, effect.seconds, effect.seconds * 0.3)
    return mix


def levels(path, is_music):
    """The loudness in LUFS and the true peak in dBTP, as heard on two speakers."""
    spread = "" if is_music else "pan=stereo|c0=c0|c1=c0,adelay=400:all=1,apad=pad_dur=0.5,"
    log = run("ffmpeg", "-nostats", "-i", path, "-af", f"{spread}ebur128=peak=true", "-f", "null", "-").stderr.decode()
    if is_music:
        loudness = float(re.findall(r"I: +(\S+) LUFS", log)[-1])
    else:
        loudness = max(float(value) for value in re.findall(r" M: *(-?\d+\.\d)", log))
    return loudness, float(re.findall(r"Peak: +(\S+) dBFS", log)[-1])


def loop_join(path):
    """The step from the last frame to the first over the largest step within 10 ms of it. A click is above 1."""
    samples = array("f", sox(path, "-t", "f32", "-").stdout)
    reach = RATE // 100
    ratios = []
    for channel in (samples[0::2], samples[1::2]):
        around = channel[-reach:] + channel[:reach]
        steps = [abs(b - a) for a, b in zip(around, around[1:])]
        join = steps.pop(reach - 1)
        ratios.append(join / max(steps))
    return max(ratios)


def ogg_path(name):
    return SOURCE.parent / ("BGM" if name in PIECES else "SE") / f"{name}.ogg"


def target_loudness(name):
    return MUSIC if name in PIECES else EFFECTS[name].loudness


def render(name):
    is_music = name in PIECES
    with tempfile.TemporaryDirectory() as folder:
        work = Path(folder)
        mix = mix_piece(name, work) if is_music else mix_effect(name, work)
        loudness, _ = levels(mix, is_music)
        sox(mix, "-b", 16, work / "master.wav", "gain", target_loudness(name) - loudness)
        ogg_path(name).parent.mkdir(exist_ok=True)
        run("oggenc", "-q", 4, "--serial", 1, "-o", ogg_path(name), work / "master.wav")


def measure(name):
    """Prints a sound's figures and returns whether they are within bounds."""
    path = ogg_path(name)
    loudness, peak = levels(path, name in PIECES)
    line = f"{name:22} {float(run('soxi', '-D', path).stdout):6.2f} s {loudness:6.1f} LUFS {peak:6.1f} dBTP"
    is_good = peak <= PEAK_LIMIT and abs(loudness - target_loudness(name)) <= LOUDNESS_TOLERANCE
    if name in PIECES:
        join = loop_join(path)
        line += f"  join {join:.2f}"
        is_good = is_good and join <= 1
    print(line if is_good else f"{line}  OUT OF BOUNDS")
    return is_good


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("names", nargs="*", default=[*PIECES, *EFFECTS], metavar="NAME")
    parser.add_argument("--measure", action="store_true")
    arguments = parser.parse_args()
    if unknown := set(arguments.names) - {*PIECES, *EFFECTS}:
        parser.error(f"no such sound: {', '.join(sorted(unknown))}")
    if not arguments.measure:
        for name in arguments.names:
            render(name)
    return 0 if all([measure(name) for name in arguments.names]) else 1


if __name__ == "__main__":
    sys.exit(main())
