// The effect sounds and the lose jingle. The voices are formant synthesis (a buzzing source
// through the resonances of a vocal tract); the guitars are plucked strings into an overdriven
// amplifier; the squelches are swept, resonant noise with bubbles.
#include "Instruments.h"
#include "Sounds.h"

#include <cmath>
#include <functional>
#include <vector>

namespace sounds {

namespace {

using dsp::Audio;
using dsp::expo;
using dsp::Random;
using dsp::SampleRate;
using dsp::sinTurns;

constexpr double Dt = 1.0 / SampleRate;

void addAt(Audio& into, double seconds, const Audio& sound, double gain)
{
    const size_t start = static_cast<size_t>(seconds * SampleRate);
    for (size_t i = 0; i < sound.samples.size() && start + i < into.samples.size(); ++i) {
        into.samples[start + i] += sound.samples[i] * gain;
    }
}

// A short line from 0 at t0 to 1 at t1.
double ramp(double t, double t0, double t1)
{
    if (t <= t0) {
        return 0.0;
    }
    if (t >= t1) {
        return 1.0;
    }
    return (t - t0) / (t1 - t0);
}

struct Formant {
    double hz, bandwidth, gain;
};

struct VoiceShape {
    double seconds;
    std::function<double(double)> pitchHz;     // of the glottal buzz
    std::function<double(double)> loudness;    // of the buzz
    std::function<double(double)> breath;      // of the breath noise
    std::function<double(double)> tractScale;  // formant frequencies scaled as the mouth opens
    std::vector<Formant> formants;
    uint32_t seed;
};

// Air flow through the vocal folds over one period (phase 0..1): they open smoothly, snap shut,
// and stay closed for the rest of the period (Rosenberg's pulse).
double glottalFlow(double phase)
{
    constexpr double Opening = 0.42, Closing = 0.14;
    if (phase < Opening) {
        return 0.5 * (1.0 - dsp::cosTurns(0.5 * phase / Opening));
    }
    if (phase < Opening + Closing) {
        return dsp::cosTurns(0.25 * (phase - Opening) / Closing);
    }
    return 0.0;
}

Audio voice(const VoiceShape& shape)
{
    Audio out = dsp::mono(shape.seconds);
    Random random(shape.seed);
    double phase = 0.0, lastFlow = 0.0;
    dsp::OnePole tilt, jitter, noiseTone;
    tilt.set(2600.0);
    jitter.set(30.0);
    noiseTone.set(5000.0);
    std::vector<dsp::Resonator> tract(shape.formants.size());
    dsp::OnePole rumbleCut;
    rumbleCut.set(110.0);
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const double t = static_cast<double>(i) * Dt;
        if (i % 32 == 0) {
            const double scale = shape.tractScale(t);
            for (size_t f = 0; f < tract.size(); ++f) {
                tract[f].set(shape.formants[f].hz * scale, shape.formants[f].bandwidth);
            }
        }
        const double wobble = 1.0 + 0.035 * jitter.lowpass(random.bipolar());
        // The flow averaged over the sample (four points) and differenced: what the lips radiate.
        const double step = shape.pitchHz(t) * wobble * Dt;
        double flow = 0.0;
        for (int k = 0; k < 4; ++k) {
            phase += step * 0.25;
            if (phase >= 1.0) {
                phase -= 1.0;
            }
            flow += 0.25 * glottalFlow(phase);
        }
        const double buzz = tilt.lowpass((flow - lastFlow) * 12.0) * shape.loudness(t);
        lastFlow = flow;
        const double air = noiseTone.lowpass(random.bipolar()) * shape.breath(t);
        const double source = buzz + air;
        double sum = 0.0;
        for (size_t f = 0; f < tract.size(); ++f) {
            sum += shape.formants[f].gain * tract[f].run(source);
        }
        out.samples[i] = rumbleCut.highpass(sum);
    }
    return out;
}

// A power chord (root, fifth, octave), strummed down in a few milliseconds.
Audio powerChord(double root, double seconds, double gate, double velocity, uint32_t seed,
                 const std::function<double(double)>& bend)
{
    Audio chord = dsp::mono(seconds);
    const double intervals[] = {0.0, 7.0, 12.0};
    for (int s = 0; s < 3; ++s) {
        const double detune = (s - 1) * 0.04;
        const Audio string =
            inst::pluckedString([&](double t) { return root + intervals[s] + detune + bend(t); }, seconds,
                                gate, velocity, 0.85, seed + static_cast<uint32_t>(s));
        addAt(chord, 0.006 * s, string, 1.0);
    }
    return chord;
}

}  // namespace

Audio noteReflected()
{
    // Short, as a stream of notes sent back rings one chime after another.
    Audio out = dsp::mono(0.45);
    addAt(out, 0.0, inst::bell(88, 0.45, 1.0, 0.7), 1.0);     // E6
    addAt(out, 0.04, inst::bell(95, 0.41, 0.8, 0.8), 1.0);    // B6
    addAt(out, 0.08, inst::bell(100, 0.37, 0.45, 0.9), 1.0);  // E7, the sparkle on top
    dsp::fadeEdges(out, 0.0, 0.03);
    return out;
}

Audio enemyHurt()
{
    // "Ugh!": a low male voice, the pitch kicked up by the blow and falling away into a breath.
    VoiceShape shape;
    shape.seconds = 0.42;
    shape.pitchHz = [](double t) {
        return 118.0 + 42.0 * ramp(t, 0.0, 0.03) * expo(-(t - 0.03) / 0.09) - 18.0 * ramp(t, 0.1, 0.35);
    };
    shape.loudness = [](double t) {
        return ramp(t, 0.0, 0.012) * expo(-t / 0.14) * (1.0 - ramp(t, 0.26, 0.38));
    };
    shape.breath = [](double t) {
        return 0.06 + 0.25 * expo(-t / 0.01) + 0.12 * ramp(t, 0.18, 0.3) * (1.0 - ramp(t, 0.3, 0.42));
    };
    shape.tractScale = [](double t) { return 0.92 + 0.08 * ramp(t, 0.0, 0.05) - 0.05 * ramp(t, 0.2, 0.4); };
    shape.formants = {{640, 80, 1.0}, {1190, 90, 0.7}, {2390, 130, 0.35}, {3300, 220, 0.15}};
    shape.seed = 1412;
    Audio out = voice(shape);
    dsp::fadeEdges(out, 0.002, 0.03);
    return out;
}

Audio playerHurt()
{
    // "Ah!": Alex's cry, higher and brighter, with more breath in it.
    VoiceShape shape;
    shape.seconds = 0.5;
    shape.pitchHz = [](double t) {
        return 320.0 + 90.0 * ramp(t, 0.0, 0.05) * expo(-(t - 0.05) / 0.12) - 70.0 * ramp(t, 0.12, 0.45);
    };
    shape.loudness = [](double t) {
        return ramp(t, 0.0, 0.015) * expo(-t / 0.2) * (1.0 - ramp(t, 0.33, 0.47));
    };
    shape.breath = [](double t) {
        return 0.1 + 0.3 * expo(-t / 0.012) + 0.15 * ramp(t, 0.25, 0.38) * (1.0 - ramp(t, 0.38, 0.5));
    };
    shape.tractScale = [](double t) { return 0.9 + 0.1 * ramp(t, 0.0, 0.06) - 0.06 * ramp(t, 0.25, 0.5); };
    shape.formants = {{900, 90, 1.0}, {1400, 110, 0.75}, {2900, 160, 0.4}, {4000, 260, 0.2}};
    shape.seed = 808;
    Audio out = voice(shape);
    dsp::fadeEdges(out, 0.002, 0.03);
    return out;
}

Audio playerStunned()
{
    // Three notes falling by semitones against their tritone, the last one sagging under the
    // whammy bar and wobbling: the sound of seeing stars.
    Audio out = dsp::mono(1.1);
    const double notes[] = {64, 63, 62};
    for (int n = 0; n < 3; ++n) {
        const double start = n * 0.11;
        const bool last = n == 2;
        const double seconds = last ? 1.1 - start : 0.2;
        auto bend = [last](double t) {
            if (!last) {
                return 0.0;
            }
            return -5.0 * ramp(t, 0.05, 0.7) + 0.7 * ramp(t, 0.08, 0.2) * sinTurns(t * 6.5);
        };
        for (double interval : {0.0, -6.0}) {
            const Audio string = inst::pluckedString([&](double t) { return notes[n] + interval + bend(t); },
                                                     seconds, last ? 0.8 : 0.1, 0.8, 0.8, 90 + n * 3);
            addAt(out, start + (interval < 0 ? 0.005 : 0.0), string, 1.0);
        }
    }
    inst::amplifier(out, 4.0, 3800.0);
    dsp::fadeEdges(out, 0.001, 0.12);
    return out;
}

namespace {

struct SquelchShape {
    double seconds;
    double lowHz, highHz;  // the resonance sweeps up from low to high and falls back
    double q;
    double thumpHz;  // the weight landing in it
    double thump;
    int bubbles;
    double bubbleLowHz, bubbleHighHz;
    uint32_t seed;
};

Audio squelch(const SquelchShape& shape)
{
    Audio out = dsp::mono(shape.seconds);
    Random random(shape.seed);
    dsp::Svf wet;
    double thumpPhase = 0.0;
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const double t = static_cast<double>(i) * Dt;
        const double u = t / shape.seconds;
        // Up fast as the foot sinks in, then slowly down as it pulls out.
        const double sweep = u < 0.25 ? u / 0.25 : 1.0 - (u - 0.25) / 0.75 * 0.8;
        wet.set(shape.lowHz + (shape.highHz - shape.lowHz) * sweep, shape.q);
        wet.run(random.bipolar());
        const double body =
            ramp(t, 0.0, 0.02) * (1.0 - ramp(u, 0.55, 1.0)) * (0.6 + 0.4 * sinTurns(t * 23.0));
        thumpPhase += (shape.thumpHz * (1.0 + 0.8 * expo(-t / 0.015))) * Dt;
        const double thump = sinTurns(thumpPhase) * shape.thump * expo(-t / 0.06) * ramp(t, 0.0, 0.004);
        out.samples[i] = wet.band * body * 2.5 + thump;
    }
    // Bubbles: short resonant chirps that rise as they pop.
    for (int b = 0; b < shape.bubbles; ++b) {
        const double start = shape.seconds * (0.08 + 0.7 * random.unit());
        const double length = 0.018 + 0.03 * random.unit();
        const double from = shape.bubbleLowHz * (0.8 + 0.4 * random.unit());
        const double to = shape.bubbleHighHz * (0.8 + 0.4 * random.unit());
        const double level = 0.35 + 0.5 * random.unit();
        Audio bubble = dsp::mono(length);
        double phase = 0.0;
        for (size_t i = 0; i < bubble.samples.size(); ++i) {
            const double t = static_cast<double>(i) * Dt;
            const double x = t / length;
            phase += (from + (to - from) * x * x) * Dt;
            bubble.samples[i] = sinTurns(phase) * level * sinTurns(0.5 * x);
        }
        addAt(out, start, bubble, 1.0);
    }
    dsp::fadeEdges(out, 0.002, 0.04);
    return out;
}

}  // namespace

Audio gumSquelchHeavy()
{
    return squelch({0.5, 180.0, 900.0, 3.5, 62.0, 0.8, 6, 160.0, 420.0, 1818});
}

Audio gumSquelchLight()
{
    return squelch({0.4, 500.0, 2000.0, 5.0, 110.0, 0.25, 9, 450.0, 1300.0, 66});
}

Audio shockwave()
{
    // A5, A5, C5 and a held D5 that climbs a tone at the end: the release of everything caught.
    Audio out = dsp::mono(1.5);
    const double flat = 0.0;
    auto none = [flat](double) { return flat; };
    addAt(out, 0.0, powerChord(45, 0.2, 0.09, 0.9, 10, none), 1.0);
    addAt(out, 0.12, powerChord(45, 0.2, 0.09, 0.9, 20, none), 1.0);
    addAt(out, 0.24, powerChord(48, 0.2, 0.1, 0.95, 30, none), 1.0);
    addAt(out, 0.36,
          powerChord(50, 1.14, 1.0, 1.0, 40,
                     [](double t) {
                         return 2.0 * ramp(t, 0.55, 0.75) + 0.3 * ramp(t, 0.3, 0.5) * sinTurns(t * 6.0);
                     }),
          1.0);
    inst::amplifier(out, 7.0, 4200.0);
    // The impact under the first chord.
    addAt(out, 0.0, inst::kick(1.0, 40.0, 0.25), 0.9);
    dsp::fadeEdges(out, 0.001, 0.15);
    return out;
}

Audio loseJingle()
{
    // The sad slide down: B flat, A, A flat, then a long G that trembles away.
    Audio out = dsp::mono(3.2);
    const double notes[] = {58, 57, 56, 55};
    for (int n = 0; n < 4; ++n) {
        const double start = n * 0.42;
        const bool last = n == 3;
        const double seconds = last ? 3.2 - start : 0.5;
        auto pitch = [&](double t) {
            const double slide = -0.8 * (1.0 - ramp(t, 0.0, 0.06));
            const double vibrato = last ? 0.45 * ramp(t, 0.3, 0.8) * sinTurns(t * 5.0) : 0.0;
            return notes[n] + slide + vibrato;
        };
        addAt(out, start, inst::pluckedString(pitch, seconds, last ? 1.6 : 0.38, 0.85, 0.55, 500 + n), 1.0);
        addAt(out, start + 0.004,
              inst::pluckedString([&](double t) { return pitch(t) - 12.0; }, seconds, last ? 1.6 : 0.38, 0.6,
                                  0.4, 600 + n),
              0.8);
    }
    inst::amplifier(out, 2.2, 3000.0);
    dsp::fadeEdges(out, 0.001, 0.4);
    return out;
}

}  // namespace sounds
