// The two music tracks: the level's driving loop in A minor and the menu's laid-back groove in
// F major. Both are 16 bars of 16 steps, rendered into buffers that wrap around, so every tail
// (a ringing chord, an echo, the room) at the end spills into the start and the loop is seamless.
#include "Instruments.h"
#include "Sounds.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace sounds {

namespace {

using dsp::Audio;

struct Note {
    double step;    // within the bar
    double length;  // steps
    double pitch;   // MIDI note
};

class Track {
public:
    Track(int stepFrames, int steps, double swing)
        : stepFrames_(stepFrames), frames_(static_cast<size_t>(stepFrames) * steps), swing_(swing),
          drums(dsp::stereo(frames_)), bass(dsp::stereo(frames_)), chords(dsp::stereo(frames_)),
          lead(dsp::stereo(frames_))
    {
    }

    // Frame of a step counted from the start; odd sixteenths are pushed late by the swing.
    long frameAt(double step) const
    {
        const double whole = std::floor(step);
        const bool odd = static_cast<long>(whole) % 2 != 0;
        return static_cast<long>(std::floor((step + (odd ? swing_ : 0.0)) * stepFrames_ + 0.5));
    }
    double seconds(double steps) const { return steps * stepFrames_ / dsp::SampleRate; }
    size_t frames() const { return frames_; }

    void add(Audio& bus, double step, const Audio& sound, double gain, double pan)
    {
        dsp::mixWrapped(bus, frameAt(step), sound, gain, pan);
    }
    void addKick(double step, const Audio& sound, double gain)
    {
        add(drums, step, sound, gain, 0.0);
        kickFrames_.push_back(frameAt(step));
    }

    // The gain that ducks the bass and chords under each kick, as a pumping side-chain does.
    std::vector<double> duck(double depth, double seconds) const
    {
        std::vector<double> gain(frames_, 1.0);
        const size_t length = static_cast<size_t>(seconds * dsp::SampleRate);
        for (long start : kickFrames_) {
            for (size_t d = 0; d < length; ++d) {
                const double x = static_cast<double>(d) / static_cast<double>(length);
                const double g = 1.0 - depth * (1.0 - x) * (1.0 - x);
                double& slot = gain[(static_cast<size_t>(start) + d) % frames_];
                slot = std::fmin(slot, g);
            }
        }
        return gain;
    }

private:
    int stepFrames_;
    size_t frames_;
    double swing_;
    std::vector<long> kickFrames_;

public:
    Audio drums, bass, chords, lead;
};

struct Mix {
    double drums, bass, chords, lead;
    double duckDepth, duckSeconds;
    double drumsVerb, chordsVerb, leadVerb;
    double chordsEcho, leadEcho;
    int echoSteps;
    double echoFeedback;
    double roomSize, roomDamping;
};

// Sums the buses through the side-chain, the echo and the room. The effects run over the loop
// twice and only the second pass is kept: by then their state holds the tails of the loop's own
// end, which is what follows the last frame when the game loops the track.
Audio mixdown(const Track& track, const Mix& mix, int stepFrames)
{
    const size_t frames = track.frames();
    const std::vector<double> duck = track.duck(mix.duckDepth, mix.duckSeconds);
    dsp::Reverb room(mix.roomSize, mix.roomDamping);
    dsp::PingPongDelay echo(static_cast<size_t>(mix.echoSteps * stepFrames), mix.echoFeedback, 3500.0);
    Audio out = dsp::stereo(frames);
    dsp::OnePole dcLeft, dcRight;  // keeps the kick's and the pulses' offset out of the mix
    dcLeft.set(20.0);
    dcRight.set(20.0);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t f = 0; f < frames; ++f) {
            double send[2][2];
            double dry[2];
            for (int c = 0; c < 2; ++c) {
                const size_t i = 2 * f + c;
                const double drums = track.drums.samples[i] * mix.drums;
                const double bass = track.bass.samples[i] * mix.bass * (0.5 + 0.5 * duck[f]);
                const double chords = track.chords.samples[i] * mix.chords * duck[f];
                const double lead = track.lead.samples[i] * mix.lead;
                dry[c] = drums + bass + chords + lead;
                send[0][c] = drums * mix.drumsVerb + chords * mix.chordsVerb + lead * mix.leadVerb;
                send[1][c] = chords * mix.chordsEcho + lead * mix.leadEcho;
            }
            double verbL, verbR, echoL, echoR;
            room.run(send[0][0], send[0][1], &verbL, &verbR);
            echo.run(send[1][0], send[1][1], &echoL, &echoR);
            const double left = dcLeft.highpass(dry[0] + verbL + echoL);
            const double right = dcRight.highpass(dry[1] + verbR + echoR);
            if (pass == 1) {
                out.samples[2 * f] = left;
                out.samples[2 * f + 1] = right;
            }
        }
    }
    return out;
}

// Level loop: 16 steps of 5168 frames (128 BPM), 16 bars = 30.0 s.
constexpr int LevelStep = 5168;

const std::vector<double> Am = {60, 64, 69}, F = {60, 65, 69}, C = {60, 64, 67}, G = {59, 62, 67},
                          Dm = {62, 65, 69}, E = {59, 64, 68};

}  // namespace

Audio levelLoop()
{
    Track track(LevelStep, 16 * 16, 0.0);
    const std::vector<double>* chords[16] = {&Am, &F, &C, &G, &Am, &F, &C, &G,
                                             &Dm, &F, &C, &G, &Dm, &F, &G, &E};
    const double roots[16] = {45, 41, 48, 43, 45, 41, 48, 43, 50, 41, 48, 43, 50, 41, 43, 40};

    const Audio kick = inst::kick(1.0, 48.0, 0.16);
    const Audio clap = inst::clap(0.9, 11);
    const Audio snare = inst::snare(0.8, 190.0, 12);
    const Audio closedHat = inst::hat(0.8, 0.025, 13);
    const Audio openHat = inst::hat(0.7, 0.12, 14);
    const Audio crash = inst::cymbal(0.55, 3.0, 15);
    const Audio shaker = inst::shaker(0.7, 16);
    dsp::Random feel(17);

    for (int bar = 0; bar < 16; ++bar) {
        const double b = bar * 16.0;
        const bool fill = bar == 15 || bar == 7;
        // Four on the floor, a clap on two and four, sixteenth hats with open ones on the off-beats.
        for (int beat = 0; beat < 4; ++beat) {
            if (!(bar == 15 && beat == 3)) {
                track.addKick(b + beat * 4, kick, 1.0);
            }
        }
        track.add(track.drums, b + 4, clap, 0.8, 0.05);
        track.add(track.drums, b + 12, clap, 0.8, 0.05);
        track.add(track.drums, b + 4, snare, 0.35, 0.0);
        track.add(track.drums, b + 12, snare, 0.35, 0.0);
        for (int s = 0; s < 16; ++s) {
            const double touch = 0.9 + 0.2 * feel.unit();  // no two hits quite alike
            if (s % 4 == 2) {
                track.add(track.drums, b + s, openHat, 0.55 * touch, 0.3);
            } else {
                const double accent = s % 2 == 1 ? 0.75 : 0.45;
                track.add(track.drums, b + s, closedHat, accent * touch, -0.3);
            }
            // The second half lifts with a shaker between the hats.
            if (bar >= 8 && s % 2 == 1) {
                track.add(track.drums, b + s, shaker, 0.35 * touch, 0.5);
            }
        }
        if (bar == 0 || bar == 8) {
            track.add(track.drums, b, crash, 0.7, 0.4);
        }
        if (fill) {
            // A snare roll that climbs into the next section.
            const int from = bar == 15 ? 8 : 12;
            for (int s = from; s < 16; ++s) {
                const Audio hit =
                    inst::snare(0.45 + 0.5 * (s - from) / (16.0 - from), 200.0 + 6.0 * s, 100 + s);
                track.add(track.drums, b + s, hit, 0.7, (s % 2 ? 0.2 : -0.2));
            }
        }
        if (bar == 15) {
            track.addKick(b + 14, kick, 0.8);
        }
        if (bar == 7 || bar == 15) {
            track.add(track.drums, b + 8, inst::riser(0.5, track.seconds(8.0), 300 + bar), 1.0, 0.0);
        }

        // Bass: a driving, syncopated figure around the root.
        const double r = roots[bar];
        const Note bassLine[] = {{0, 1.6, r},      {2, 0.8, r + 12}, {3, 0.8, r},
                                 {6, 0.8, r + 12}, {8, 1.6, r},      {10, 0.8, r + 12},
                                 {11, 0.8, r},     {14, 0.8, r + 7}, {15, 0.8, r + 12}};
        for (const Note& n : bassLine) {
            const double cutoff = 380.0 + 220.0 * ((bar % 4) / 3.0);
            track.add(track.bass, b + n.step, inst::synthBass(n.pitch, track.seconds(n.length), 0.9, cutoff),
                      0.9, 0.0);
        }

        // Chords: off-beat stabs over a soft pad.
        const std::vector<double>& chord = *chords[bar];
        for (int s : {2, 6, 10, 14}) {
            track.add(track.chords, b + s, inst::stab(chord, track.seconds(1.0), 0.8, 200 + bar * 16 + s),
                      0.55, s % 8 == 2 ? -0.35 : 0.35);
        }
        track.add(track.chords, b, inst::pad(chord, track.seconds(15.5), 0.7, 400 + bar), 0.38, 0.0);
    }

    // An arpeggio through the chord tones in the first and last four bars.
    for (int bar : {0, 1, 2, 3, 12, 13, 14, 15}) {
        const std::vector<double>& chord = *chords[bar];
        const double order[8] = {chord[0] + 12, chord[1] + 12, chord[2] + 12, chord[1] + 12,
                                 chord[0] + 24, chord[2] + 12, chord[1] + 12, chord[2] + 12};
        for (int s = 0; s < 16; ++s) {
            const double pitch = order[s % 8];
            const Audio pluck =
                inst::stab({pitch}, track.seconds(0.5), 0.5 + 0.2 * (s % 4 == 0), 600 + bar * 16 + s);
            track.add(track.lead, bar * 16.0 + s, pluck, 0.3, s % 2 ? 0.5 : -0.5);
        }
    }

    // The lead melody, bars 5 to 16.
    const std::vector<std::vector<Note>> melody = {
        {{0, 3, 76}, {3, 1, 74}, {4, 2, 72}, {6, 2, 74}, {8, 3, 76}, {11, 1, 79}, {12, 4, 76}},
        {{0, 3, 77}, {3, 1, 76}, {4, 2, 72}, {6, 2, 69}, {8, 6, 72}},
        {{0, 3, 76}, {3, 1, 74}, {4, 2, 72}, {6, 2, 74}, {8, 2, 76}, {10, 2, 79}, {12, 4, 81}},
        {{0, 3, 79}, {3, 1, 77}, {4, 2, 76}, {6, 2, 74}, {8, 4, 71}, {12, 2, 74}, {14, 2, 71}},
        {{0, 2, 81}, {2, 2, 77}, {4, 2, 74}, {6, 2, 77}, {8, 3, 81}, {11, 1, 79}, {12, 4, 77}},
        {{0, 2, 72}, {2, 2, 77}, {4, 2, 81}, {6, 4, 84}, {10, 2, 81}, {12, 4, 79}},
        {{0, 3, 79}, {3, 1, 76}, {4, 4, 72}, {8, 2, 76}, {10, 2, 79}, {12, 2, 76}, {14, 2, 74}},
        {{0, 6, 74}, {6, 2, 71}, {8, 4, 74}, {12, 4, 79}},
        {{0, 2, 81}, {2, 2, 77}, {4, 2, 74}, {6, 2, 77}, {8, 3, 81}, {11, 1, 79}, {12, 4, 77}},
        {{0, 2, 72}, {2, 2, 77}, {4, 2, 81}, {6, 4, 84}, {10, 2, 86}, {12, 4, 84}},
        {{0, 3, 83}, {3, 1, 81}, {4, 4, 79}, {8, 4, 74}, {12, 4, 79}},
        {{0, 6, 80}, {6, 2, 76}, {8, 4, 80}, {12, 2, 83}, {14, 2, 80}},
    };
    double previous = 76;
    for (size_t m = 0; m < melody.size(); ++m) {
        const double b = (4 + m) * 16.0;
        for (const Note& n : melody[m]) {
            const Audio note = inst::pulseLead(n.pitch, previous, track.seconds(n.length - 0.3), 0.8);
            track.add(track.lead, b + n.step, note, 0.5, 0.0);
            previous = n.pitch;
        }
    }

    const Mix mix = {1.0, 0.75, 1.8, 1.0, 0.55, 0.22, 0.05, 0.25, 0.3, 0.08, 0.3, 3, 0.35, 0.82, 0.3};
    return mixdown(track, mix, LevelStep);
}

namespace {

// Menu: 16 steps of 6615 frames (100 BPM), 16 bars = 38.4 s, sixteenths swung.
constexpr int MenuStep = 6615;

}  // namespace

Audio menuMusic()
{
    Track track(MenuStep, 16 * 16, 0.22);
    const std::vector<double> Fmaj7 = {53, 57, 60, 64}, Dm7 = {53, 57, 60, 62}, Gm7 = {55, 58, 62, 65},
                              C9 = {52, 55, 58, 62}, Bbmaj7 = {53, 57, 58, 62}, Am7 = {55, 57, 60, 64};
    const std::vector<double>* chords[16] = {&Fmaj7,  &Dm7, &Gm7, &C9, &Fmaj7,  &Dm7, &Gm7, &C9,
                                             &Bbmaj7, &Am7, &Gm7, &C9, &Bbmaj7, &Am7, &Dm7, &Gm7};
    const double roots[16] = {41, 38, 43, 36, 41, 38, 43, 36, 46, 45, 43, 36, 46, 45, 38, 43};

    const Audio kick = inst::kick(0.9, 52.0, 0.2);
    const Audio snare = inst::snare(0.75, 170.0, 21);
    const Audio ghost = inst::snare(0.25, 180.0, 22);
    const Audio hat = inst::hat(0.9, 0.03, 23);
    const Audio shaker = inst::shaker(0.8, 24);
    dsp::Random feel(25);

    for (int bar = 0; bar < 16; ++bar) {
        const double b = bar * 16.0;
        // A relaxed boom-bap: kick on one, the and of two and three; snare on two and four.
        track.addKick(b + 0, kick, 1.0);
        track.addKick(b + 7, kick, 0.6);
        track.addKick(b + 10, kick, 0.85);
        if (bar % 2 == 1) {
            track.addKick(b + 15, kick, 0.45);
        }
        track.add(track.drums, b + 4, snare, 0.8, 0.05);
        track.add(track.drums, b + 12, snare, 0.8, 0.05);
        track.add(track.drums, b + 9, ghost, 0.6, 0.1);
        if (bar % 4 == 3) {
            track.add(track.drums, b + 14, ghost, 0.7, 0.1);
        }
        for (int s = 0; s < 16; ++s) {
            track.add(track.drums, b + s, hat, (s % 2 ? 0.45 : 0.8) * (0.85 + 0.3 * feel.unit()), -0.35);
        }
        for (int s : {2, 6, 10, 14}) {
            track.add(track.drums, b + s, shaker, 0.5, 0.45);
        }

        // Bass: root, a pickup and a walk towards the next chord. The last bar turns around
        // through C on its second half, back to the F of the first bar.
        const bool turnaround = bar == 15;
        const double r = roots[bar];
        const double next = roots[(bar + 1) % 16];
        const Note walk[] = {
            {0, 5.5, r}, {7, 1.5, r + 7}, {10, 3.5, r}, {14, 1.5, next + (next > r ? -1 : 1)}};
        const Note turn[] = {{0, 5.5, r}, {6, 1.5, r + 7}, {8, 5.5, 36}, {14, 1.5, 40}};
        for (const Note& n : turnaround ? turn : walk) {
            track.add(track.bass, b + n.step, inst::roundBass(n.pitch, track.seconds(n.length), 0.9), 1.0,
                      0.0);
        }

        // Electric piano: the chord on one, pushed again on the and of three.
        const std::vector<double>& chord = *chords[bar];
        if (turnaround) {
            track.add(track.chords, b, inst::electricPiano(chord, track.seconds(7.0), 0.75), 0.9, -0.15);
            track.add(track.chords, b + 8, inst::electricPiano(C9, track.seconds(7.0), 0.65), 0.8, 0.15);
        } else {
            track.add(track.chords, b, inst::electricPiano(chord, track.seconds(9.0), 0.75), 0.9, -0.15);
            track.add(track.chords, b + 10, inst::electricPiano(chord, track.seconds(5.5), 0.55), 0.7, 0.15);
        }
    }

    // A flute melody in bars 5-8 and 13-16, a vibraphone line in bars 9-12.
    const std::vector<std::vector<Note>> flute = {
        {{0, 2, 72}, {2, 2, 76}, {4, 6, 79}, {10, 2, 77}, {12, 4, 76}},
        {{0, 6, 74}, {6, 2, 72}, {8, 8, 69}},
        {{0, 2, 70}, {2, 2, 74}, {4, 4, 77}, {8, 2, 79}, {10, 2, 77}, {12, 4, 74}},
        {{0, 8, 76}, {8, 4, 72}, {12, 4, 70}},
    };
    const std::vector<std::vector<Note>> answer = {
        {{0, 2, 77}, {2, 2, 81}, {4, 4, 79}, {8, 4, 77}, {12, 4, 74}},
        {{0, 6, 76}, {6, 2, 72}, {8, 8, 79}},
        {{0, 4, 77}, {4, 2, 76}, {6, 2, 74}, {8, 4, 72}, {12, 4, 69}},
        {{0, 4, 70}, {4, 4, 72}, {8, 2, 74}, {10, 6, 76}},
    };
    for (int m = 0; m < 4; ++m) {
        for (const Note& n : flute[m]) {
            track.add(track.lead, (4 + m) * 16.0 + n.step,
                      inst::flute(n.pitch, track.seconds(n.length - 0.2), 0.7, 30 + m), 0.55, 0.1);
        }
        for (const Note& n : answer[m]) {
            track.add(track.lead, (12 + m) * 16.0 + n.step,
                      inst::flute(n.pitch, track.seconds(n.length - 0.2), 0.7, 40 + m), 0.55, 0.1);
        }
    }
    const Note vibes[] = {{0, 8, 81},  {8, 8, 77},  {16, 8, 79}, {24, 8, 76}, {32, 8, 77},
                          {40, 8, 74}, {48, 4, 76}, {52, 4, 79}, {56, 8, 82}};
    for (const Note& n : vibes) {
        track.add(track.lead, 8 * 16.0 + n.step, inst::vibraphone(n.pitch, 2.6, 0.7), 0.5, -0.2);
    }

    const Mix mix = {1.0, 0.6, 1.7, 1.0, 0.3, 0.2, 0.06, 0.35, 0.4, 0.12, 0.22, 3, 0.3, 0.88, 0.45};
    return mixdown(track, mix, MenuStep);
}

}  // namespace sounds
