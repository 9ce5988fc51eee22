"""Recipes of every sound: sox synthesis for the effects and the tunes, Festival's HTS voice for the voice lines."""
import os

import levels

RATE = ["-r", "44100", "-c", "1"]


def sx(*effects):
    """One sox command writing final.wav from synthesis."""
    return [["@sox", "-n"] + RATE + ["final.wav"] + [str(e) for e in effects]]


def chain(parts, tail=()):
    """Notes one after another: parts are lists of sox effect words, joined with ':'."""
    words = []
    for i, p in enumerate(parts):
        if i:
            words.append(":")
        words += [str(x) for x in p]
    return ["@sox", "-n"] + RATE + ["final.wav"] + words + list(tail)


def note(freq, dur, wave="triangle", gain=-8, fade_out=None):
    fo = fade_out if fade_out is not None else dur * 0.6
    return ["synth", "%.3f" % dur, wave, "%.2f" % freq, "fade", "q", "0.005", "%.3f" % dur, "%.3f" % fo, "gain", gain]


NOTES = {}
_names = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]
for octave in range(2, 7):
    for i, n in enumerate(_names):
        NOTES["%s%d" % (n, octave)] = 440.0 * 2 ** ((i - 9) / 12.0 + (octave - 4))


def tune():
    """A cheerful looping tune: 16 bars at 150 bpm, melody over an oom-pah bass (25.6 s)."""
    beat = 60.0 / 150
    melody_bars = [
        "E5 G5 C6 G5", "A5 G5 E5 -", "F5 A5 D6 A5", "G5 - - -",
        "E5 G5 C6 E6", "D6 C6 A5 -", "F5 E5 D5 G5", "C5 - - -",
        "A5 A5 G5 E5", "F5 - A5 -", "G5 G5 E5 C5", "D5 - - -",
        "E5 G5 C6 G5", "A5 C6 E6 D6", "C6 B5 D6 B5", "C6 - G5 -",
    ]
    chords = ["C", "C", "F", "G", "C", "F", "G", "C", "F", "F", "C", "G", "C", "F", "G", "C"]
    roots = {"C": ("C3", "G3"), "F": ("F3", "C4"), "G": ("G3", "D4")}
    mel = []
    for bar in melody_bars:
        toks = bar.split()
        i = 0
        while i < len(toks):
            n = toks[i]
            length = 1
            while i + length < len(toks) and toks[i + length] == "-":
                length += 1
            mel.append(note(NOTES[n], beat * length, "triangle", -9, beat * length * 0.7))
            i += length
    bass = []
    for c in chords:
        lo, hi = roots[c]
        for k in range(4):
            bass.append(note(NOTES[lo if k % 2 == 0 else hi], beat, "sine", -6, beat * 0.8))
    chime = []
    for c in chords:
        chime.append(["synth", "%.3f" % (beat * 3), "sine", "1", "gain", "-90"])
        chime.append(note(NOTES[roots[c][1]] * 4, beat, "sine", -22, beat * 0.9))
    steps = [chain(mel), ["mv", "final.wav", "mel.wav"],
             chain(bass), ["mv", "final.wav", "bass.wav"],
             chain(chime), ["mv", "final.wav", "chime.wav"],
             ["@sox", "-m", "mel.wav", "bass.wav", "chime.wav", "mix.wav"],
             ["@sox", "mix.wav", "final.wav", "norm", "-3"]]
    return steps


def lullaby():
    """The night-time tune: a slow lullaby in 3/4 at 84 bpm, a music-box melody over long soft bass notes,
    with a little reverb (16 bars, 34.3 s)."""
    beat = 60.0 / 84
    melody_bars = [
        "C5 - A4", "F4 G4 A4", "G4 - E4", "C4 - -",
        "D4 E4 F4", "A4 - G4", "F4 E4 D4", "E4 - -",
        "C5 - A4", "A#4 A4 G4", "A4 - F4", "D4 - -",
        "E4 F4 G4", "A4 G4 E4", "F4 - -", "F4 - -",
    ]
    chords = ["F", "F", "C", "C", "A#", "F", "A#", "C", "F", "A#", "F", "A#", "C", "C", "F", "F"]
    roots = {"F": ("F2", "C3"), "C": ("C3", "G3"), "A#": ("A#2", "F3")}
    mel = []
    for bar in melody_bars:
        toks = bar.split()
        i = 0
        while i < len(toks):
            length = 1
            while i + length < len(toks) and toks[i + length] == "-":
                length += 1
            mel.append(note(NOTES[toks[i]], beat * length, "sine", -8, beat * length * 0.9))
            i += length
    bass = []
    for c in chords:
        lo, hi = roots[c]
        bass.append(note(NOTES[lo], beat * 2, "sine", -9, beat * 1.8))
        bass.append(note(NOTES[hi], beat, "sine", -14, beat * 0.9))
    return [chain(mel), ["mv", "final.wav", "mel.wav"],
            chain(bass), ["mv", "final.wav", "bass.wav"],
            ["@sox", "-m", "mel.wav", "bass.wav", "mix.wav"],
            ["@sox", "mix.wav", "final.wav", "lowpass", "3000", "reverb", "40", "50", "60", "norm", "-3"]]


# Every voice line: (file, where the game speaks it, words). The praise lines are drawn at random by
# the reward effects; each instruction is spoken once by its screen when the words it says appear there.
VOICES = [
    ("m_random_1.mp3", "praise", "Yay!"),
    ("m_random_2.mp3", "praise", "Well done!"),
    ("m_random_3.mp3", "praise", "Wow!"),
    ("m_random_4.mp3", "praise", "Super!"),
    ("m_random_5.mp3", "praise", "So pretty!"),
    ("m_random_6.mp3", "praise", "Great job!"),
    ("m_random_7.mp3", "praise", "Amazing!"),
    ("m_random_8.mp3", "praise", "Hooray!"),
    ("m_random_9.mp3", "praise", "Beautiful!"),
    ("m_random_10.mp3", "praise", "You did it!"),
    ("m_happy_2.mp3", "praise", "Yay! I love it!"),
    ("m_say_age.mp3", "Scene_Age", "How old are you?"),
    ("m_say_bonus.mp3", "Scene_DailyBonus", "Daily bonus! A present every day! Tap collect."),
    ("m_say_toothpaste.mp3", "Scene_ToothPaste", "Let's make toothpaste! Pour in the oil."),
    ("m_say_coins.mp3", "Scene_Collect_Coin", "Catch the coins!"),
    ("m_say_medicine.mp3", "Scene_WakeUp", "Mix the medicine!"),
    ("m_say_wand.mp3", "Scene_WakeUp", "Pick a magic wand!"),
    ("m_say_bag.mp3", "Scene_WakeUp", "Decorate the bag!"),
    ("m_say_goodnight.mp3", "Scene_Goodnight", "Time to rest! See you tomorrow!"),
]
VOICES += levels.voices()  # each level's first line, from its row in defs/Levels.h

# The voice: Festival's HTS US English female voice, a little slower than it reads (children listen),
# lifted four semitones (pitch and formants together: a young voice, short of a squeak), with its
# lowest rumble cut and a little presence around 3 kHz so it sounds bright and near.
VOICE_RATE = 0.92
VOICE_PITCH_CENTS = 400


def scheme_string(words):
    return '"%s"' % words.replace("\\", "\\\\").replace('"', '\\"')


def voice(words):
    say = ('(begin (voice_cmu_us_slt_arctic_hts)'
           ' (set! hts_engine_params (append hts_engine_params (list (list "-r" %s))))'
           ' (utt.save.wave (utt.synth (Utterance Text %s)) "v.wav" (quote riff)))' % (VOICE_RATE, scheme_string(words)))
    return [["@festival", "-b", say],
            ["@sox", "v.wav"] + RATE + ["final.wav", "highpass", "90", "pitch", str(VOICE_PITCH_CENTS),
                                        "equalizer", "3000", "1.5q", "3", "norm", "-3", "pad", "0.03", "0.12"]]


def effects():
    e = {}
    e["m_click.mp3"] = sx("synth", "0.07", "sine", "1500:700", "fade", "q", "0.002", "0.07", "0.05", "gain", "-4")
    e["m_btn.mp3"] = sx("synth", "0.18", "sine", "220:660", "fade", "q", "0.005", "0.18", "0.12", "gain", "-3")
    e["m_popUp.mp3"] = [chain([["synth", "0.08", "sine", "500:900", "gain", "-4"],
                               ["synth", "0.14", "sine", "900:1400", "fade", "q", "0", "0.14", "0.1", "gain", "-4"]])]
    # triangle notes through a low-pass: a bright ding without hard harmonics up to the top of hearing
    e["m_coin.mp3"] = [chain([note(988, 0.08, "triangle", -8, 0.02), note(1319, 0.35, "triangle", -8, 0.3)],
                             ["lowpass", "5000"])]
    e["m_drop.mp3"] = sx("synth", "0.16", "sine", "1400:350", "fade", "q", "0.002", "0.16", "0.1", "gain", "-3")
    e["m_flav.mp3"] = sx("synth", "0.5", "whitenoise", "highpass", "4000", "tremolo", "18", "80",
                         "fade", "q", "0.02", "0.5", "0.3", "gain", "-6")
    e["m_flour.mp3"] = sx("synth", "1.2", "pinknoise", "lowpass", "2500", "tremolo", "9", "40",
                          "fade", "q", "0.1", "1.2", "0.5", "gain", "-8")
    e["m_pouring.mp3"] = sx("synth", "1.6", "brownnoise", "bandpass", "900", "600", "tremolo", "7", "50",
                            "fade", "q", "0.15", "1.6", "0.5", "norm", "-4")
    e["m_machine.mp3"] = sx("synth", "2.5", "brownnoise", "synth", "2.5", "sine", "amod", "6", "lowpass", "1200",
                            "fade", "q", "0.2", "2.5", "0.4", "norm", "-5")
    e["m_towel.mp3"] = sx("synth", "0.35", "pinknoise", "bandpass", "3000", "2000",
                          "fade", "h", "0.12", "0.35", "0.2", "norm", "-6")
    e["m_scissors.mp3"] = [chain([["synth", "0.04", "whitenoise", "highpass", "3000", "gain", "-6"],
                                  ["synth", "0.05", "sine", "1", "gain", "-90"],
                                  ["synth", "0.06", "whitenoise", "highpass", "2500", "fade", "q", "0", "0.06", "0.04",
                                   "gain", "-6"]])]
    e["m_wrong.mp3"] = [chain([note(330, 0.18, "square", -16, 0.05), note(247, 0.35, "square", -16, 0.25)],
                              ["lowpass", "2500"])]
    e["m_sparking.mp3"] = [chain([note(NOTES[n], 0.09, "sine", -8, 0.07) for n in ("E6", "G6", "B6", "E6", "G6")] +
                                 [note(NOTES["B6"], 0.5, "sine", -8, 0.45)], ["tremolo", "12", "30"])]
    e["m_select.mp3"] = [chain([note(NOTES[n], 0.12, "triangle", -6, 0.08) for n in ("C5", "E5", "G5")] +
                               [note(NOTES["C6"], 0.5, "triangle", -6, 0.45)])]
    e["m_scene_done.mp3"] = [chain([note(NOTES[n], d, "triangle", -6, d * 0.5) for n, d in
                                    (("C5", 0.15), ("E5", 0.15), ("G5", 0.15), ("C6", 0.3), ("G5", 0.15),
                                     ("C6", 0.9))])]
    return e


def sounds():
    """(name, kind, steps) of every sound; the kind names its loudness in loudness.txt."""
    out = [(name, "effect", steps) for name, steps in effects().items()]
    out.append(("m_bg.mp3", "music", tune()))
    out.append(("m_night.mp3", "music", lullaby()))
    for name, _, words in VOICES:
        out.append((name, "voice", voice(words)))
    return out


def loudness(path=os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "loudness.txt")):
    """The RMS target of each kind and the tolerance, from loudness.txt."""
    levels = {}
    with open(path) as fh:
        for line in fh:
            words = line.split("#")[0].split()
            if words:
                levels[words[0]] = float(words[1])
    return levels


if __name__ == "__main__":
    # "name kind" lines, for the pack check
    for name, kind, _ in sounds():
        print(name, kind)
