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


def melody(bars, beat, wave, gain, release):
    """Notes of bars written as note names, "-" holding the note before for another beat."""
    notes = []
    for bar in bars:
        toks = bar.split()
        i = 0
        while i < len(toks):
            length = 1
            while i + length < len(toks) and toks[i + length] == "-":
                length += 1
            notes.append(note(NOTES[toks[i]], beat * length, wave, gain, beat * length * release))
            i += length
    return notes


def looped(parts, effects, ring):
    """A tune that loops without a seam: its parts (chains of notes, each exactly one time round) are
    mixed, `ring` seconds of silence are added for the effects (a reverb, an echo) to ring into, and
    what rings past the end is laid over the start, as the tune's end rings into its next time round.
    So the file starts sounding and ends still sounding, sample for sample where its start goes on."""
    steps = []
    names = []
    for k, part in enumerate(parts):
        names.append("part%d.wav" % k)
        steps += [chain(part), ["mv", "final.wav", names[-1]]]
    return steps + [
        ["@sox", "-m"] + names + ["mix.wav"],
        ["@sox", "mix.wav", "wet.wav", "pad", "0", "%.3f" % ring] + effects,
        ["@sox", "wet.wav", "body.wav", "trim", "0", "-%.3f" % ring],
        ["@sox", "wet.wav", "ring.wav", "trim", "-%.3f" % ring],
        ["@sox", "-m", "-v", "1", "body.wav", "-v", "1", "ring.wav", "loop.wav"],
        ["@sox", "loop.wav", "final.wav", "norm", "-3"]]


def tune():
    """A cheerful looping tune: 16 bars at 150 bpm, melody over an oom-pah bass and a chime, in a small
    room (25.6 s)."""
    beat = 60.0 / 150
    melody_bars = [
        "E5 G5 C6 G5", "A5 G5 E5 -", "F5 A5 D6 A5", "G5 - - -",
        "E5 G5 C6 E6", "D6 C6 A5 -", "F5 E5 D5 G5", "C5 - - -",
        "A5 A5 G5 E5", "F5 - A5 -", "G5 G5 E5 C5", "D5 - - -",
        "E5 G5 C6 G5", "A5 C6 E6 D6", "C6 B5 D6 B5", "C6 - G5 -",
    ]
    chords = ["C", "C", "F", "G", "C", "F", "G", "C", "F", "F", "C", "G", "C", "F", "G", "C"]
    roots = {"C": ("C3", "G3"), "F": ("F3", "C4"), "G": ("G3", "D4")}
    bass = []
    for c in chords:
        lo, hi = roots[c]
        for k in range(4):
            bass.append(note(NOTES[lo if k % 2 == 0 else hi], beat, "sine", -6, beat * 0.8))
    chime = []
    for c in chords:
        chime.append(["synth", "%.3f" % (beat * 3), "sine", "1", "gain", "-90"])
        chime.append(note(NOTES[roots[c][1]] * 4, beat, "sine", -22, beat * 0.9))
    return looped([melody(melody_bars, beat, "triangle", -9, 0.7), bass, chime], ["reverb", "25", "50", "40"], 1.5)


def day_tune():
    """The levels' second day tune, so a long play does not hear one tune over and over: 16 bars in G at
    120 bpm, a bright melody over a plucked bass that walks on the off-beats (32 s)."""
    beat = 60.0 / 120
    melody_bars = [
        "G4 B4 D5 B4", "C5 E5 D5 -", "B4 D5 G5 D5", "E5 - D5 -",
        "C5 E5 G5 E5", "D5 B4 G4 -", "A4 B4 C5 A4", "D5 - - -",
        "G4 B4 D5 G5", "F#5 E5 D5 -", "E5 G5 F#5 E5", "D5 - B4 -",
        "C5 E5 A5 G5", "F#5 D5 E5 F#5", "G5 D5 B4 A4", "G4 - D5 -",
    ]
    chords = ["G", "C", "G", "C", "C", "G", "Am", "D", "G", "D", "C", "G", "Am", "D", "G", "G"]
    roots = {"G": ("G2", "D3"), "C": ("C3", "G3"), "D": ("D3", "A3"), "Am": ("A2", "E3")}
    bass = []
    for c in chords:
        lo, hi = roots[c]
        for k in range(4):
            bass.append(note(NOTES[lo if k % 2 == 0 else hi], beat, "pluck", -7 if k % 2 == 0 else -11, beat * 0.9))
    # a soft high answer on the last beat of every other bar
    bell = []
    for i, c in enumerate(chords):
        rest = beat * (3 if i % 2 else 4)
        bell.append(["synth", "%.3f" % rest, "sine", "1", "gain", "-90"])
        if i % 2:
            bell.append(note(NOTES[roots[c][0]] * 8, beat, "sine", -24, beat * 0.95))
    return looped([melody(melody_bars, beat, "triangle", -9, 0.6), bass, bell],
                  ["lowpass", "6000", "reverb", "30", "50", "50"], 2.0)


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
    bass = []
    for c in chords:
        lo, hi = roots[c]
        bass.append(note(NOTES[lo], beat * 2, "sine", -9, beat * 1.8))
        bass.append(note(NOTES[hi], beat, "sine", -14, beat * 0.9))
    return looped([melody(melody_bars, beat, "sine", -8, 0.9), bass], ["lowpass", "3000", "reverb", "40", "50", "60"],
                  3.0)


# Every voice line: (file, where the game speaks it, words). The praise lines are drawn at random by
# the reward effects; each instruction is spoken once by its screen when the words it says appear
# there, and a step's line again when the stuck hint first points at that step. The words are a small
# child's: the action and the thing it is done with or to.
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
    ("m_say_age.mp3", "Scene_Age", "How old are you? Tap your number!"),
    ("m_say_bonus.mp3", "Scene_DailyBonus", "A present for you! Tap the green button!"),
    ("m_say_exit.mp3", "Scene_Home exit popup", "Do you want to stop playing?"),
    ("m_say_buy.mp3", "purchase popup", "Do you want it? Tap the green button!"),
    ("m_say_store.mp3", "coin store", "You need more coins! Tap the video!"),
    ("m_say_complete.mp3", "level-complete popup", "All done! Tap the arrow to play more!"),
    ("m_say_next.mp3", "done button", "Tap the arrow!"),
    ("m_say_get_toothpaste.mp3", "Scene_Collect_Things", "Tap the toothpaste!"),
    ("m_say_brush_color.mp3", "Scene_Collect_Things", "Pick a color for the toothbrush!"),
    ("m_say_get_coins.mp3", "Scene_Collect_Things", "Tap the coins!"),
    ("m_say_stones.mp3", "Scene_Collect_Things", "Put the stones in the machine!"),
    ("m_say_comb.mp3", "Scene_WakeUp Scene_Doctor_Treatment", "Drag the comb to her hair!"),
    ("m_say_brush_teeth.mp3", "Scene_WakeUp", "Brush her teeth!"),
    ("m_say_medicine.mp3", "Scene_WakeUp", "Pour the little bottles into the big one!"),
    ("m_say_dose.mp3", "Scene_WakeUp", "Give her the medicine!"),
    ("m_say_wand.mp3", "Scene_WakeUp", "Choose a magic wand!"),
    ("m_say_bag.mp3", "Scene_WakeUp", "Put the stickers on the bag!"),
    ("m_say_scissors.mp3", "Scene_Doctor_Treatment", "Cut the ropes with the scissors!"),
    ("m_say_soap.mp3", "Scene_Doctor_Treatment", "Rub the soap on the dirt!"),
    ("m_say_tissue.mp3", "Scene_Doctor_Treatment", "Wipe the dirt with the tissue!"),
    ("m_say_cloth.mp3", "Scene_Open_House", "Wipe the dirt with the cloth!"),
    ("m_say_vase.mp3", "Scene_Open_House", "Put the flowers in the vase!"),
    ("m_say_lock.mp3", "Scene_Open_House", "Open the lock with a key!"),
    ("m_say_toffee.mp3", "Scene_Sleeping_Section", "Give her the toffee!"),
    ("m_say_tooth.mp3", "Scene_Sleeping_Section", "Now give her the tooth!"),
    ("m_say_lamp.mp3", "Scene_Sleeping_Section", "Fix the lamp! Put the pieces back!"),
    ("m_say_lamp_back.mp3", "Scene_Sleeping_Section", "Tap the lamp to put it back!"),
    ("m_say_pillow.mp3", "Scene_Sleeping_Section", "Tap the pillow and pick a wand!"),
    ("m_say_toys.mp3", "Scene_Sleeping_Section", "Put the toys in their places!"),
    ("m_say_toothpaste.mp3", "Scene_ToothPaste", "Let's make toothpaste! Pour in the oil!"),
    ("m_say_oil.mp3", "Scene_ToothPaste", "Pour the oil in the bowl!"),
    ("m_say_tube.mp3", "Scene_ToothPaste", "Pour the tube in the bowl!"),
    ("m_say_mint.mp3", "Scene_ToothPaste", "Drop in the mint leaf!"),
    ("m_say_clove.mp3", "Scene_ToothPaste", "Drop in the cloves!"),
    ("m_say_spoon.mp3", "Scene_ToothPaste", "Mix it with the spoon!"),
    ("m_say_coins.mp3", "Scene_Collect_Coin", "Catch the coins!"),
    ("m_say_goodnight.mp3", "Scene_Goodnight", "Time to rest! See you tomorrow!"),
]
VOICES += levels.voices()  # each level's first line, from its row in defs/Levels.h

# The voice: Festival's HTS US English female voice, a little slower than it reads (children listen),
# as it speaks: lifting it (pitch and formants together) made it young but hard to make out. Its
# lowest rumble is cut, a little warmth added around 250 Hz and presence around 3 kHz, so it sounds
# near and clear; the silence Festival leaves around a line is cut, so a line starts on its moment.
VOICE_RATE = 0.92
VOICE_PITCH_CENTS = 0
# A line starts this many seconds after its call and keeps a little room after its last sound.
VOICE_LEAD = 0.02
VOICE_TAIL = 0.1


def scheme_string(words):
    return '"%s"' % words.replace("\\", "\\\\").replace('"', '\\"')


def voice(words):
    say = ('(begin (voice_cmu_us_slt_arctic_hts)'
           ' (set! hts_engine_params (append hts_engine_params (list (list "-r" %s))))'
           ' (utt.save.wave (utt.synth (Utterance Text %s)) "v.wav" (quote riff)))' % (VOICE_RATE, scheme_string(words)))
    lift = ["pitch", str(VOICE_PITCH_CENTS)] if VOICE_PITCH_CENTS else []
    # from the first 2 ms above -55 dB (low enough to keep a soft "h" or "f"); the same from the end
    trim = ["silence", "1", "0.002", "-55d", "reverse", "silence", "1", "0.002", "-55d", "reverse"]
    return [["@festival", "-b", say],
            ["@sox", "v.wav"] + RATE + ["final.wav", "highpass", "90"] + lift +
            ["equalizer", "250", "1q", "1.5", "equalizer", "3000", "1.5q", "3", "norm", "-3"] + trim +
            ["pad", str(VOICE_LEAD), str(VOICE_TAIL)]]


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
    out.append(("m_day.mp3", "music", day_tune()))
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
