/*
 * Renders band instruments by direct synthesis. A typical renderer sizes a mono buffer from its
 * decay, gate or length, then walks it sample by sample, mixing oscillators or seeded noise,
 * filtering the mix and shaping it with an envelope computed from the sample's time. Oscillators,
 * filters and random generators are locals, so nothing carries over between calls and equal
 * arguments and seeds repeat the same sound. The plucked string differs by feeding a delay line
 * back into itself, and the amplifier reworks an existing buffer in place. Within a loop the order
 * matters: a filter is run first and its outputs are read afterwards.
 */
#include "Instruments.h"

#include <cmath>

namespace inst {

using dsp::adsr;
using dsp::expo;
using dsp::noteHz;
using dsp::Osc;
using dsp::Random;
using dsp::SampleRate;
using dsp::sinTurns;

namespace {

constexpr double Dt = 1.0 / SampleRate;

// Time is computed from the index rather than summed, so rounding errors don't build up over a
// long note.
double timeOf(size_t i)
{
    return static_cast<double>(i) * Dt;
}

// Cents of detune as a frequency ratio.
double cents(double c)
{
    // 1200 cents make an octave, so 1200 gives 2.0, 0 gives 1.0 and 9 gives about 1.0052.
    return dsp::exp2(c / 1200.0);
}

}  // namespace

Audio kick(double velocity, double endHz, double decaySeconds)
{
    // Four decay times bring the envelope down to e^-4, about 2 percent, before the buffer ends.
    Audio out = dsp::mono(decaySeconds * 4.0);
    double phase = 0.0;
    Random noise(77);
    dsp::OnePole clickFilter;
    clickFilter.set(3000.0);
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const double t = timeOf(i);
        // The pitch starts 155 Hz above endHz and falls in two stages. With endHz at 48 it starts
        // at 203 Hz and is near 90 Hz after 30 ms.
        const double hz = endHz + 115.0 * expo(-t / 0.03) + 40.0 * expo(-t / 0.005);
        // The phase is summed in turns because the frequency changes; multiplying the current hz
        // by t would bend the pitch wrongly.
        phase += hz * Dt;
        const double body = sinTurns(phase) * expo(-t / decaySeconds) * (1.0 - expo(-t / 0.0007));
        const double click = clickFilter.lowpass(noise.bipolar()) * expo(-t / 0.003) * 0.6;
        // Velocity scales after the tanh, so a softer hit is quieter but has the same distortion.
        out.samples[i] = velocity * dsp::tanh(1.6 * (body + click));
    }
    return out;
}

Audio snare(double velocity, double bodyHz, uint32_t seed)
{
    Audio out = dsp::mono(0.45);
    Random noise(seed);
    dsp::Svf band;
    band.set(4200.0, 0.6);
    dsp::OnePole lowCut;
    lowCut.set(900.0);
    Osc tone, overtone(0.25);
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const double t = timeOf(i);
        // Both body tones share this factor, so they stay 1.6 apart while falling from 1.5 times
        // their final pitch. A bodyHz of 190 starts at 285 Hz.
        const double drop = 1.0 + 0.5 * expo(-t / 0.01);
        const double body =
            (tone.sine(bodyHz * drop) + 0.5 * overtone.sine(bodyHz * 1.6 * drop)) * expo(-t / 0.045);
        band.run(noise.bipolar());
        const double rattle = lowCut.highpass(band.band + 0.35 * band.high) * expo(-t / 0.075);
        // The last factor is zero at the first sample and rises within a few milliseconds, which
        // avoids a hard edge at the start.
        out.samples[i] = velocity * dsp::tanh(1.2 * (0.55 * body + 1.1 * rattle)) * (1.0 - expo(-t / 0.0005));
    }
    return out;
}

Audio clap(double velocity, uint32_t seed)
{
    Audio out = dsp::mono(0.4);
    Random noise(seed);
    dsp::Svf band;
    band.set(1300.0, 1.4);
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const double t = timeOf(i);
        // Three hands a few milliseconds apart, then the room.
        double env = 0.0;
        for (int hand = 0; hand < 3; ++hand) {
            // The hands start at 0, 11 and 22 ms; a negative u means this hand hasn't struck yet,
            // and its exponential would exceed 1.
            const double u = t - hand * 0.011;
            if (u >= 0.0) {
                // Taking the maximum instead of the sum keeps the envelope at or below 1 and lets
                // each strike jump back to its full level.
                env = std::fmax(env, expo(-u / 0.006));
            }
        }
        if (t > 0.022) {
            // The room starts with the third hand at 0.7 but decays far more slowly, so it takes
            // over about 2.3 ms later.
            env = std::fmax(env, 0.7 * expo(-(t - 0.022) / 0.09));
        }
        band.run(noise.bipolar());
        out.samples[i] = velocity * 1.6 * band.band * env;
    }
    return out;
}

Audio hat(double velocity, double decaySeconds, uint32_t seed)
{
    // Five decay times leave under 1 percent of the envelope at the end; a decay of 0.025 gives
    // 0.135 s.
    Audio out = dsp::mono(decaySeconds * 5.0 + 0.01);
    Random noise(seed);
    // Six square partials at inharmonic ratios give the metal; noise gives the air.
    const double ratios[] = {1.0, 1.3420, 1.2312, 1.6532, 1.9523, 2.1523};
    Osc partials[6];
    dsp::Svf band, high;
    band.set(9500.0, 1.2);
    high.set(7000.0, 0.7);
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const double t = timeOf(i);
        double metal = 0.0;
        for (int p = 0; p < 6; ++p) {
            metal += partials[p].pulse(370.0 * ratios[p], 0.5);
        }
        band.run(metal * 0.12 + noise.bipolar() * 0.8);
        // The second filter works on the first one's band output, thinning out what remains of the
        // low square fundamentals, which lie between 370 and about 796 Hz.
        high.run(band.band);
        const double env = expo(-t / decaySeconds) * (1.0 - expo(-t / 0.0004));
        out.samples[i] = velocity * high.high * env * 1.4;
    }
    return out;
}

Audio cymbal(double velocity, double seconds, uint32_t seed)
{
    Audio out = dsp::mono(seconds);
    Random noise(seed);
    const double ratios[] = {1.0, 1.4471, 1.6170, 1.9265, 2.5028, 2.6637};
    Osc partials[6];
    dsp::Svf band, high;
    band.set(7000.0, 0.5);
    high.set(4500.0, 0.7);
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const double t = timeOf(i);
        double metal = 0.0;
        for (int p = 0; p < 6; ++p) {
            metal += partials[p].pulse(523.0 * ratios[p], 0.5);
        }
        band.run(metal * 0.15 + noise.bipolar());
        high.run(band.band + 0.4 * band.high);
        // The decay follows the requested length, so the envelope always ends near 3 percent
        // (e^-3.57), whatever `seconds` is.
        const double env = expo(-t / (seconds * 0.28)) * (1.0 - expo(-t / 0.001));
        out.samples[i] = velocity * high.high * env;
    }
    return out;
}

Audio shaker(double velocity, uint32_t seed)
{
    Audio out = dsp::mono(0.12);
    Random noise(seed);
    dsp::Svf band;
    band.set(6500.0, 1.0);
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const double t = timeOf(i);
        // The slow rise against the decay puts the peak about 15 ms in, at roughly 0.43, so the
        // sound swells instead of clicking.
        const double env = (1.0 - expo(-t / 0.012)) * expo(-t / 0.03);
        band.run(noise.bipolar());
        out.samples[i] = velocity * band.band * env * 1.5;
    }
    return out;
}

Audio riser(double velocity, double seconds, uint32_t seed)
{
    // The extra 50 ms hold the fade after the peak, which is five of its 10 ms decay times.
    Audio out = dsp::mono(seconds + 0.05);
    Random noise(seed);
    dsp::Svf band;
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const double t = timeOf(i);
        const double x = std::fmin(t / seconds, 1.0);
        // The cutoff moves, so the filter is set again for each sample. Squaring x saves most of
        // the sweep for the end: 400 Hz at the start, 2650 halfway, 9400 at the peak.
        band.set(400.0 + 9000.0 * x * x, 1.5);
        band.run(noise.bipolar());
        const double env = x * x * (t < seconds ? 1.0 : expo(-(t - seconds) / 0.01));
        out.samples[i] = velocity * band.band * env;
    }
    return out;
}

Audio synthBass(double note, double gate, double velocity, double cutoffHz)
{
    Audio out = dsp::mono(gate + 0.12);
    const double hz = noteHz(note);
    Osc saw, sub, saw2(0.37);
    dsp::Svf filter;
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const double t = timeOf(i);
        // Velocity opens the filter as well as raising the level. At cutoffHz 380 and velocity 0.9
        // the cutoff starts at 2720 Hz and is near 1240 after 60 ms.
        filter.set(cutoffHz + 2600.0 * velocity * expo(-t / 0.06), 1.4);
        const double raw =
            0.55 * saw.saw(hz) + 0.35 * saw2.saw(hz * cents(9.0)) + 0.55 * sub.pulse(hz * 0.5, 0.5);
        filter.run(raw);
        const double env = adsr(t, gate, 0.002, 0.12, 0.72, 0.025);
        // The envelope comes after the tanh, so the note fades without losing its saturation.
        out.samples[i] = velocity * dsp::tanh(1.8 * filter.low) * env;
    }
    return out;
}

Audio roundBass(double note, double gate, double velocity)
{
    Audio out = dsp::mono(gate + 0.25);
    const double hz = noteHz(note);
    Osc fundamental, upper(0.1);
    dsp::OnePole tone;
    tone.set(1100.0);
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const double t = timeOf(i);
        const double env = adsr(t, gate, 0.004, 0.35, 0.55, 0.08);
        // The octave tone starts 1.8 times as strong and settles within about 0.1 s, which forms
        // the pluck.
        const double thumb = 1.0 + 0.8 * expo(-t / 0.03);
        const double raw = fundamental.sine(hz) + 0.35 * thumb * upper.triangle(hz * 2.0);
        // The lowpass follows the tanh so that it also softens the harmonics the clipping adds.
        out.samples[i] = velocity * tone.lowpass(dsp::tanh(1.4 * raw)) * env;
    }
    return out;
}

// Needs at least one note, because the sum is divided by the number of oscillators.
Audio stab(const std::vector<double>& notes, double gate, double velocity, uint32_t seed)
{
    Audio out = dsp::mono(gate + 0.35);
    Random random(seed);
    std::vector<Osc> oscs;
    std::vector<double> hz;
    for (double note : notes) {
        for (double detune : {-9.0, 8.0}) {
            // `oscs` and `hz` grow together and share an index; each note adds one voice 9 cents
            // flat and one 8 cents sharp, so a triad has six.
            oscs.emplace_back(random.unit());
            hz.push_back(noteHz(note) * cents(detune));
        }
    }
    dsp::Svf filter;
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const double t = timeOf(i);
        filter.set(700.0 + 4200.0 * velocity * expo(-t / 0.08), 0.9);
        double sum = 0.0;
        for (size_t o = 0; o < oscs.size(); ++o) {
            sum += oscs[o].saw(hz[o]);
        }
        // Dividing by the voice count keeps the level in bounds as chords get larger.
        filter.run(sum / static_cast<double>(oscs.size()));
        out.samples[i] = velocity * filter.low * adsr(t, gate, 0.002, 0.14, 0.25, 0.06) * 1.8;
    }
    return out;
}

// Works like the stab with three voices per note, a slow attack and a long release; `notes` must
// not be empty here either.
Audio pad(const std::vector<double>& notes, double gate, double velocity, uint32_t seed)
{
    Audio out = dsp::mono(gate + 0.8);
    Random random(seed);
    std::vector<Osc> oscs;
    std::vector<double> hz;
    for (double note : notes) {
        for (double detune : {-13.0, -2.0, 11.0}) {
            oscs.emplace_back(random.unit());
            hz.push_back(noteHz(note) * cents(detune));
        }
    }
    dsp::Svf filter;
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const double t = timeOf(i);
        // sinTurns takes turns, so the cutoff drifts between 400 and 1400 Hz once every 4 seconds,
        // starting from 900.
        filter.set(900.0 + 500.0 * sinTurns(t * 0.25), 0.7);
        double sum = 0.0;
        for (size_t o = 0; o < oscs.size(); ++o) {
            sum += oscs[o].saw(hz[o]);
        }
        filter.run(sum / static_cast<double>(oscs.size()));
        out.samples[i] = velocity * filter.low * adsr(t, gate, 0.12, 0.6, 0.8, 0.35) * 1.6;
    }
    return out;
}

// Two-operator phase modulation for each note, with `hz` and the three phase vectors sharing the
// note's index. The result is divided by the note count, so `notes` must not be empty.
Audio electricPiano(const std::vector<double>& notes, double gate, double velocity)
{
    Audio out = dsp::mono(gate + 0.6);
    std::vector<double> hz;
    for (double note : notes) {
        hz.push_back(noteHz(note));
    }
    std::vector<double> carrier(hz.size(), 0.0), modulator(hz.size(), 0.0), tine(hz.size(), 0.0);
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const double t = timeOf(i);
        // The index sets how bright the tone is: at velocity 0.75 it falls from 2.25 to 0.45, so
        // harder notes start brighter and then mellow.
        const double index = 0.45 + 2.4 * velocity * expo(-t / 0.3);
        double sum = 0.0;
        for (size_t n = 0; n < hz.size(); ++n) {
            modulator[n] += hz[n] * Dt;
            carrier[n] += hz[n] * Dt;
            tine[n] += hz[n] * 14.0 * Dt;
            // The index is in radians while sinTurns expects turns, hence the division. Modulator
            // and carrier run at the same rate, which keeps the sidebands on the note's harmonics.
            const double mod = sinTurns(modulator[n]) * index / dsp::TwoPi;
            sum += sinTurns(carrier[n] + mod);
            if (t < 0.15) {  // the tine's ping is gone after a few of its decay times
                sum += 0.07 * expo(-t / 0.02) * sinTurns(tine[n]);
            }
        }
        const double env = adsr(t, gate, 0.003, 1.4, 0.35, 0.18);
        // The tremolo only lowers the level, moving between 0.88 and 1.0.
        const double tremolo = 1.0 - 0.12 * (0.5 + 0.5 * sinTurns(t * 4.5));
        out.samples[i] = velocity * sum / static_cast<double>(hz.size()) * env * tremolo;
    }
    return out;
}

Audio pulseLead(double note, double fromNote, double gate, double velocity)
{
    Audio out = dsp::mono(gate + 0.2);
    Osc a, b(0.3);
    dsp::Svf filter;
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const double t = timeOf(i);
        const double glide = expo(-t / 0.018);
        // The vibrato waits 0.16 s and then grows from zero depth, so the pitch doesn't jump when
        // it sets in.
        const double vibrato = t > 0.16 ? 0.22 * (1.0 - expo(-(t - 0.16) / 0.15)) * sinTurns(t * 5.6) : 0.0;
        // Gliding in note numbers makes the slide even in pitch. From 74 to 76 it starts at 74 and
        // reaches about 75.26 after 18 ms; equal notes give no glide.
        const double pitch = note + (fromNote - note) * glide + vibrato;
        const double hz = noteHz(pitch);
        const double raw = 0.6 * a.pulse(hz, 0.32) + 0.4 * b.saw(hz * cents(7.0));
        filter.set(1500.0 + 3800.0 * expo(-t / 0.25), 1.1);
        filter.run(raw);
        out.samples[i] = velocity * filter.low * adsr(t, gate, 0.004, 0.25, 0.78, 0.07);
    }
    return out;
}

Audio flute(double note, double gate, double velocity, uint32_t seed)
{
    Audio out = dsp::mono(gate + 0.3);
    Osc one, two, three;
    Random noise(seed);
    dsp::Svf breath;
    // The breath noise is centred an octave above the written note and stays there while the
    // vibrato moves the tone.
    breath.set(noteHz(note) * 2.0, 2.0);
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const double t = timeOf(i);
        const double vibrato = t > 0.2 ? 0.13 * (1.0 - expo(-(t - 0.2) / 0.2)) * sinTurns(t * 5.0) : 0.0;
        const double hz = noteHz(note + vibrato);
        breath.run(noise.bipolar());
        const double tone = one.sine(hz) + 0.18 * two.sine(hz * 2.0) + 0.05 * three.sine(hz * 3.0);
        const double env = adsr(t, gate, 0.05, 0.3, 0.85, 0.12);
        out.samples[i] = velocity * (tone + 0.35 * breath.band) * env;
    }
    return out;
}

Audio vibraphone(double note, double seconds, double velocity)
{
    Audio out = dsp::mono(seconds);
    const double hz = noteHz(note);
    Osc one, four, ten;
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const double t = timeOf(i);
        const double tremolo = 1.0 - 0.25 * (0.5 + 0.5 * sinTurns(t * 5.5));
        const double strike = 1.0 - expo(-t / 0.001);
        // The upper partials die at fixed rates while the fundamental's decay scales with
        // `seconds`: for 2.6 s it is 0.91 s.
        const double v = one.sine(hz) * expo(-t / (seconds * 0.35)) +
                         0.25 * four.sine(hz * 4.0) * expo(-t / 0.25) +
                         0.08 * ten.sine(hz * 10.0) * expo(-t / 0.04);
        out.samples[i] = velocity * v * tremolo * strike;
    }
    return out;
}

Audio bell(double note, double seconds, double velocity, double brightness)
{
    Audio out = dsp::mono(seconds);
    const double hz = noteHz(note);
    const double ratios[] = {1.0, 2.005, 3.01, 4.17, 5.43, 6.79};
    const double levels[] = {1.0, 0.55, 0.38, 0.3, 0.22, 0.15};
    Osc partials[6];
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const double t = timeOf(i);
        double sum = 0.0;
        for (int p = 0; p < 6; ++p) {
            // Partials close to half the sample rate are left out, since above it they would fold
            // back as false low tones.
            if (hz * ratios[p] > SampleRate * 0.45) {
                continue;
            }
            // Brightness leaves the fundamental alone and scales the others by 0.4 to 1.4.
            const double level = p == 0 ? levels[0] : levels[p] * (0.4 + brightness);
            // Higher partials fade faster, the sixth 6.5 times as fast as the first.
            sum += level * partials[p].sine(hz * ratios[p]) * expo(-t * (1.0 + 1.1 * p) / (seconds * 0.3));
        }
        out.samples[i] = velocity * sum * (1.0 - expo(-t / 0.0015)) * 0.5;
    }
    return out;
}

// `pitchAt` is called once before the loop and once per sample, so it must hold a callable. Its
// period in samples must stay well above one and below the ring's size.
Audio pluckedString(const std::function<double(double)>& pitchAt, double seconds, double gate,
                    double velocity, double brightness, uint32_t seed)
{
    Audio out = dsp::mono(seconds);
    constexpr size_t Ring = 8192;
    std::vector<double> line(Ring, 0.0);
    Random noise(seed);
    dsp::OnePole pickTone;
    pickTone.set(800.0 + 7000.0 * brightness);
    const double firstPeriod = SampleRate / noteHz(pitchAt(0.0));
    double previous = 0.0;
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const double t = timeOf(i);
        // The two-sample average in the loop delays by half a sample, so the line is read that
        // much later to keep the string in tune.
        const double delay = SampleRate / noteHz(pitchAt(t)) - 0.5;
        // Adding Ring keeps the position positive before the unsigned cast and vanishes in the
        // modulo. At 44100 Hz, note frequency 110 and i = 1000, read is about 8791.59, which
        // blends slots 599 and 600.
        const double read = static_cast<double>(i) + static_cast<double>(Ring) - delay;
        const size_t whole = static_cast<size_t>(read);
        const double part = read - static_cast<double>(whole);
        const double a = line[whole % Ring];
        const double b = line[(whole + 1) % Ring];
        const double delayed = a + (b - a) * part;
        // The loop's lowpass: the average of two neighbours, plus a loss that grows once muted.
        const double loss = t < gate ? 0.996 : 0.9;
        double y = loss * 0.5 * (delayed + previous);
        previous = delayed;
        // Noise enters for the first period only; from then on the loop recirculates it. Velocity
        // scales just this burst, and the linear loop carries that level through.
        if (static_cast<double>(i) < firstPeriod) {
            y += pickTone.lowpass(noise.bipolar()) * velocity;
        }
        line[i % Ring] = y;
        out.samples[i] = y;
    }
    return out;
}

// The filters start fresh on each call and run straight through the samples, so pass a whole mono
// sound, not pieces of it.
void amplifier(Audio& audio, double drive, double toneHz)
{
    dsp::OnePole lowCut, cabinet1, cabinet2;
    lowCut.set(90.0);
    cabinet1.set(toneHz);
    cabinet2.set(toneHz);
    dsp::Resonator body;
    body.set(1600.0, 900.0);
    for (double& s : audio.samples) {
        // Lows are cut before the clipper so that they don't dominate the distortion.
        const double clipped = dsp::tanh(drive * lowCut.highpass(s));
        const double shaped = cabinet2.lowpass(cabinet1.lowpass(clipped));
        // The resonator is fed the clipped signal directly, so its emphasis doesn't depend on the
        // cabinet's `toneHz`.
        s = shaped + 1.5 * body.run(clipped);
    }
}

}  // namespace inst
