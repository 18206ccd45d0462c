/*
 * Synthesises, filters, mixes, measures and saves sound, with its own sine and exponential at the
 * base. Both read tables filled during static initialisation, so static objects in other units
 * must not rely on them in their constructors. Oscillators, filters, delay and reverb keep state
 * between samples and have to be run once per sample, in order. Sound stays in doubles until
 * writeWav rounds it to 16 bits. The measuring and mastering functions share one active span and
 * one loudness figure, so a target means the same as a reading.
 */
#include "Dsp.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace dsp {

namespace {

constexpr double Ln2 = 0.69314718055994530942;
constexpr double Ln10 = 2.30258509299404568402;

// Correction that smooths a jump of the waveform at phase 0, spread over one step dt on either
// side. Halfway into the step after the jump it gives -0.25, halfway through the step before it
// +0.25, and elsewhere 0.
double polyBlep(double t, double dt)
{
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// x - floor(x) without a library call; exact for |x| below 2^53.
double fraction(double x)
{
    // The cast truncates towards zero, so -2.25 leaves -0.25, and adding 1 gives the wanted 0.75.
    double t = x - static_cast<double>(static_cast<long long>(x));
    if (t < 0.0) {
        t += 1.0;
    }
    return t < 1.0 ? t : 0.0;  // a tiny negative x rounds up to exactly 1
}

// Grows without bound near a quarter turn, so callers must keep x below that; Svf::set stops at
// 0.225.
double tanTurns(double x)
{
    return sinTurns(x) / cosTurns(x);
}

}  // namespace

namespace {

// sin(2 pi x) for x in [-1/4, 1/4]: Taylor series to y^15, below 1e-11.
double sinQuarter(double t)
{
    const double y = TwoPi * t;
    const double y2 = y * y;
    // Evaluated from the highest term down, with coefficients 1/15!, 1/13! and so on in
    // alternating sign; the last multiplication by y restores the odd powers.
    double s = -1.0 / 1307674368000.0;
    s = s * y2 + 1.0 / 6227020800.0;
    s = s * y2 - 1.0 / 39916800.0;
    s = s * y2 + 1.0 / 362880.0;
    s = s * y2 - 1.0 / 5040.0;
    s = s * y2 + 1.0 / 120.0;
    s = s * y2 - 1.0 / 6.0;
    s = s * y2 + 1.0;
    return s * y;
}

// Folds any angle into the range the series is good for. For x = 0.7 the first step gives -0.3 and
// the reflection -0.2, which has the same sine.
double sinExact(double x)
{
    double t = fraction(x);
    if (t >= 0.5) {
        t -= 1.0;
    }
    if (t > 0.25) {
        t = 0.5 - t;
    } else if (t < -0.25) {
        t = -0.5 - t;
    }
    return sinQuarter(t);
}

// One turn of sine in 8192 steps; read with linear interpolation the error stays below 1e-7
// (-140 dB), far under the 16-bit floor, and it is many times quicker than the series.
constexpr int SineSteps = 8192;

struct SineTable {
    // The extra entry closes the turn, so that sinTurns can read index + 1 even from the last
    // step, 8191.
    double value[SineSteps + 1];
    SineTable()
    {
        for (int i = 0; i <= SineSteps; ++i) {
            value[i] = sinExact(static_cast<double>(i) / SineSteps);
        }
    }
};

const SineTable sineTable;

}  // namespace

double sinTurns(double x)
{
    const double position = fraction(x) * SineSteps;
    const int index = static_cast<int>(position);
    const double part = position - index;
    const double a = sineTable.value[index];
    return a + (sineTable.value[index + 1] - a) * part;
}

namespace {

// 2^(j/64) for j = 0..63, from a long series at start-up: a table lookup and a short series on
// the remainder make expo quick enough to run per sample.
struct Exp2Table {
    double value[64];
    Exp2Table()
    {
        for (int j = 0; j < 64; ++j) {
            const double r = j / 64.0 * Ln2;
            double e = 1.0;
            // Nested form of the Taylor series, innermost term first; r stays below ln 2, so
            // twenty terms are ample for a double.
            for (int n = 20; n >= 1; --n) {
                e = 1.0 + e * r / n;
            }
            value[j] = e;
        }
    }
};

const Exp2Table exp2Table;

}  // namespace

// Splits e^x into 2^(whole/64) * e^r. For x = 1, y is 92.33 and whole 92, which is one doubling
// plus table entry 28: 2 * 1.3543 * 1.0036 = 2.7183.
double expo(double x)
{
    // The two limits keep the exponent field built below between 13 and 2032, inside the range of
    // normal doubles. Larger inputs give e^700, smaller ones exactly 0.
    if (x > 700.0) {
        x = 700.0;
    }
    if (x < -700.0) {
        return 0.0;
    }
    const double y = x * (64.0 / Ln2);
    // Adding a million makes the value positive, so the truncating cast rounds negatives correctly
    // too: -2.7 gives -3.
    const long whole = static_cast<long>(y + 1e6 + 0.5) - 1000000;     // round to nearest, no libm
    const double r = (y - static_cast<double>(whole)) * (Ln2 / 64.0);  // |r| <= ln 2 / 128
    const double e = 1.0 + r * (1.0 + r * (0.5 + r * (1.0 / 6.0 + r * (1.0 / 24.0 + r * (1.0 / 120.0)))));
    // Works for negative values as well, as long as the shift below rounds down: whole = -1 gives
    // entry 63 and exponent -1.
    const long index = whole & 63;
    // 2^exponent built from its bits: exact, and quicker than ldexp.
    const uint64_t exponent = static_cast<uint64_t>((whole >> 6) + 1023);
    const uint64_t bits = exponent << 52;
    double scale;
    std::memcpy(&scale, &bits, sizeof(scale));
    return exp2Table.value[index] * e * scale;
}

// Beyond 20 the result is 1 to the last bit of a double, so the quotient need not be computed.
double tanh(double x)
{
    if (x > 20.0) {
        return 1.0;
    }
    if (x < -20.0) {
        return -1.0;
    }
    const double e = expo(2.0 * x);
    return (e - 1.0) / (e + 1.0);
}

double exp2(double x)
{
    return expo(x * Ln2);
}

double noteHz(double note)
{
    return 440.0 * exp2((note - 69.0) / 12.0);
}

double dbGain(double db)
{
    return expo(db * Ln10 / 20.0);
}

Audio mono(double seconds)
{
    Audio audio;
    audio.channels = 1;
    audio.samples.assign(static_cast<size_t>(seconds * SampleRate), 0.0);
    return audio;
}

Audio stereo(size_t frames)
{
    Audio audio;
    audio.channels = 2;
    audio.samples.assign(frames * 2, 0.0);
    return audio;
}

// The cut-off is held below half the sample rate, where the tangent would blow up. Only
// coefficients change and the integrator states stay, so the filter can be retuned between
// samples. q must not be zero.
void Svf::set(double hz, double q)
{
    if (hz < 10.0) {
        hz = 10.0;
    }
    if (hz > SampleRate * 0.45) {
        hz = SampleRate * 0.45;
    }
    g_ = tanTurns(0.5 * hz / SampleRate);
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

// Solves band and low together for the current sample, so the feedback has no delay of a sample in
// it. ic1_ and ic2_ carry the integrators to the next call, and high is what remains of the input.
void Svf::run(double in)
{
    const double v3 = in - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    low = v2;
    band = v1;
    high = in - k_ * v1 - v2;
}

// Until this is called a_ is 1 and lowpass passes its input unchanged. At 110 Hz a_ is about
// 0.0156, so each sample closes that share of the gap.
void OnePole::set(double hz)
{
    a_ = 1.0 - expo(-TwoPi * hz / SampleRate);
}

// The bandwidth sets the pole radius r, which stays below 1 for a positive bandwidth, so the
// ringing dies away. gain_ cancels the response at hz, giving a gain of one there however narrow
// the peak. The past outputs are kept, so voice can retune it while it sounds.
void Resonator::set(double hz, double bandwidthHz)
{
    const double r = expo(-Pi * bandwidthHz / SampleRate);
    const double c = cosTurns(hz / SampleRate);
    a1_ = 2.0 * r * c;
    a2_ = -r * r;
    const double c2 = cosTurns(2.0 * hz / SampleRate);
    gain_ = (1.0 - r) * std::sqrt(1.0 - 2.0 * r * c2 + r * r);
}

double Resonator::run(double in)
{
    const double y = gain_ * in + a1_ * y1_ + a2_ * y2_;
    y2_ = y1_;
    y1_ = y;
    return y;
}

double Osc::advance(double hz)
{
    const double dt = hz / SampleRate;
    phase_ += dt;
    if (phase_ >= 1.0) {
        phase_ -= std::floor(phase_);
    }
    return dt;
}

double Osc::saw(double hz)
{
    const double dt = hz / SampleRate;
    // At phase 0 the plain ramp is -1 and the correction -1, so the sample lands on 0, midway
    // through the jump.
    const double value = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt);
    advance(hz);
    return value;
}

double Osc::pulse(double hz, double width)
{
    const double dt = hz / SampleRate;
    double value = phase_ < width ? 1.0 : -1.0;
    // The rise is at phase 0 and the fall at width; the second phase is shifted so that the fall
    // also lies at 0. With width 0.25, phase 0.25 becomes fraction(1.0) = 0.
    value += polyBlep(phase_, dt) - polyBlep(fraction(phase_ + 1.0 - width), dt);
    value -= 2.0 * width - 1.0;  // a narrow pulse would otherwise carry an offset
    advance(hz);
    return value;
}

double Osc::sine(double hz)
{
    const double value = sinTurns(phase_);
    advance(hz);
    return value;
}

double Osc::triangle(double hz)
{
    // Runs from 1 at phase 0 to -1 at 0.5 and back. It has corners but no jumps, so it goes
    // without polyBlep.
    const double value = 4.0 * std::fabs(phase_ - 0.5) - 1.0;
    advance(hz);
    return value;
}

// decay and release are time constants, not lengths: after that many seconds about 37% of the
// distance is left. Neither may be zero, while an attack of zero starts at full level.
double adsr(double t, double gate, double attack, double decay, double sustain, double release)
{
    if (t < 0.0) {
        return 0.0;
    }
    auto held = [&](double u) {
        if (u < attack) {
            return u / attack;
        }
        return sustain + (1.0 - sustain) * expo(-(u - attack) / decay);
    };
    if (t < gate) {
        return held(t);
    }
    // Release starts from the level reached at the gate, so a note let go halfway through its
    // attack fades from 0.5 without a jump.
    return held(gate) * expo(-(t - gate) / release);
}

// delayFrames must be at least 1, since run reads the lines at once and wraps by their size.
PingPongDelay::PingPongDelay(size_t delayFrames, double feedback, double toneHz)
    : left_(delayFrames, 0.0), right_(delayFrames, 0.0), feedback_(feedback)
{
    toneL_.set(toneHz);
    toneR_.set(toneHz);
}

void PingPongDelay::run(double inL, double inR, double* outL, double* outR)
{
    const double l = left_[pos_];
    const double r = right_[pos_];
    // The input enters the left line only, and each line is fed from the other. The first echo is
    // therefore on the left after one delay, the next on the right after two, softer by the
    // feedback and duller by the filter. The outputs hold echoes without the dry sound.
    left_[pos_] = 0.5 * (inL + inR) + toneL_.lowpass(r) * feedback_;
    right_[pos_] = toneR_.lowpass(l) * feedback_;
    pos_ = (pos_ + 1) % left_.size();
    *outL = l;
    *outR = r;
}

// A size from 0 to 1 maps to a comb feedback of 0.7 to 0.98, below the 1 at which the tail would
// no longer die. The right side's lines are 23 samples longer, so the two sides differ although
// both get the same input.
Reverb::Reverb(double size, double damping) : feedback_(0.7 + 0.28 * size), damping_(damping)
{
    const size_t combLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    const size_t allpassLengths[] = {556, 441, 341, 225};
    for (int side = 0; side < 2; ++side) {
        const size_t spread = side == 0 ? 0 : 23;
        for (size_t length : combLengths) {
            Comb comb;
            comb.line.assign(length + spread, 0.0);
            combs_[side].push_back(comb);
        }
        for (size_t length : allpassLengths) {
            Allpass allpass;
            allpass.line.assign(length + spread, 0.0);
            allpasses_[side].push_back(allpass);
        }
    }
}

void Reverb::run(double inL, double inR, double* outL, double* outR)
{
    const double in = (inL + inR) * 0.015;
    double out[2];
    for (int side = 0; side < 2; ++side) {
        double sum = 0.0;
        for (Comb& comb : combs_[side]) {
            const double y = comb.line[comb.pos];
            // A lowpass inside the loop: each pass takes more from the high frequencies, so the
            // tail darkens as it fades.
            comb.store = y * (1.0 - damping_) + comb.store * damping_;
            comb.line[comb.pos] = in + comb.store * feedback_;
            if (++comb.pos == comb.line.size()) {
                comb.pos = 0;
            }
            sum += y;
        }
        for (Allpass& allpass : allpasses_[side]) {
            const double buffered = allpass.line[allpass.pos];
            allpass.line[allpass.pos] = sum + buffered * 0.5;
            if (++allpass.pos == allpass.line.size()) {
                allpass.pos = 0;
            }
            sum = buffered - sum;
        }
        out[side] = sum;
    }
    *outL = out[0];
    *outR = out[1];
}

void mixWrapped(Audio& bus, long start, const Audio& sound, double gain, double pan)
{
    const long frames = static_cast<long>(bus.frames());
    // Leaves before the modulo below, which would divide by zero on an empty bus.
    if (frames == 0) {
        return;
    }
    const double angle = (pan + 1.0) * 0.125;  // turns: 0 hard left, 0.25 hard right
    const double gainL = gain * cosTurns(angle);
    const double gainR = gain * sinTurns(angle);
    // The second modulo brings a negative start into range: -30 in a bus of 100 frames becomes 70.
    long frame = ((start % frames) + frames) % frames;
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        bus.samples[2 * frame] += sound.samples[i] * gainL;
        bus.samples[2 * frame + 1] += sound.samples[i] * gainR;
        if (++frame == frames) {
            frame = 0;
        }
    }
}

namespace {

// The bounds count samples, not frames, so in a stereo sound either end may fall on any channel.
struct Span {
    size_t first, last;  // samples, last exclusive
    double peak;
};

Span activeSpan(const Audio& audio, bool activeOnly)
{
    double peak = 0.0;
    for (double s : audio.samples) {
        peak = std::fmax(peak, std::fabs(s));
    }
    Span span{0, audio.samples.size(), peak};
    if (!activeOnly || peak == 0.0) {
        return span;
    }
    // 40 dB under the peak. Just the ends are trimmed, so quiet passages between loud ones still
    // count, and the peak sample itself keeps the span from becoming empty.
    const double floor = peak * 0.01;
    while (span.first < span.last && std::fabs(audio.samples[span.first]) < floor) {
        ++span.first;
    }
    while (span.last > span.first && std::fabs(audio.samples[span.last - 1]) < floor) {
        --span.last;
    }
    return span;
}

double rmsOf(const Audio& audio, const Span& span)
{
    double sum = 0.0;
    for (size_t i = span.first; i < span.last; ++i) {
        sum += audio.samples[i] * audio.samples[i];
    }
    return span.last > span.first ? std::sqrt(sum / static_cast<double>(span.last - span.first)) : 0.0;
}

// The coefficients are already divided by a0, and the history starts at zero, so each channel
// needs an instance of its own.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x)
    {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The RMS of the K-weighted signal, each channel filtered on its own.
double loudnessOf(const Audio& audio, const Span& span)
{
    const size_t channels = static_cast<size_t>(audio.channels);
    double sum = 0.0;
    for (size_t c = 0; c < channels; ++c) {
        // The shelf: +4 dB above about 1.7 kHz.
        double k = tanTurns(0.5 * 1681.974450955533 / SampleRate);
        const double q = 0.7071752369554196;
        const double vh = dbGain(3.999843853973347);
        const double vb = dbGain(3.999843853973347 * 0.4996667741545416);
        double a0 = 1.0 + k / q + k * k;
        Biquad shelf{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                     2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
        // The high-pass below about 38 Hz.
        k = tanTurns(0.5 * 38.13547087602444 / SampleRate);
        const double hq = 0.5003270373238773;
        a0 = 1.0 + k / hq + k * k;
        Biquad highPass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / hq + k * k) / a0};
        // The filters run from the start of the channel, even ahead of the span, so that their
        // history is right when the summing begins.
        for (size_t i = c; i < span.last; i += channels) {
            const double y = highPass.run(shelf.run(audio.samples[i]));
            if (i >= span.first) {
                sum += y * y;
            }
        }
    }
    return span.last > span.first ? std::sqrt(sum / static_cast<double>(span.last - span.first)) : 0.0;
}

}  // namespace

Levels measure(const Audio& audio, bool activeOnly)
{
    const Span span = activeSpan(audio, activeOnly);
    auto db = [](double v) { return v > 0.0 ? 20.0 * std::log10(v) : -120.0; };
    return {db(rmsOf(audio, span)), db(span.peak), db(loudnessOf(audio, span)),
            static_cast<double>(audio.frames()) / SampleRate};
}

void master(Audio& audio, double targetLoudnessDb, double ceilingDb, bool activeOnly)
{
    const double loudness = loudnessOf(audio, activeSpan(audio, activeOnly));
    // A silent sound is left as it is; the gain would otherwise be a division by zero.
    if (loudness == 0.0) {
        return;
    }
    const double gain = dbGain(targetLoudnessDb) / loudness;
    const double ceiling = dbGain(ceilingDb);
    const double knee = ceiling * 0.8;
    for (double& s : audio.samples) {
        const double v = s * gain;
        const double magnitude = std::fabs(v);
        if (magnitude <= knee) {
            s = v;
            continue;
        }
        // The curve leaves the knee with slope 1, so there is no corner. With a ceiling of 1 the
        // knee is 0.8, and a magnitude of 1.2 becomes 0.8 + 0.2 * tanh(2) = 0.993. The gain was
        // set before this and is not corrected after it.
        const double rounded = knee + (ceiling - knee) * tanh((magnitude - knee) / (ceiling - knee));
        s = v < 0.0 ? -rounded : rounded;
    }
}

void fadeEdges(Audio& audio, double inSeconds, double outSeconds)
{
    const size_t frames = audio.frames();
    const size_t in = static_cast<size_t>(inSeconds * SampleRate);
    const size_t out = static_cast<size_t>(outSeconds * SampleRate);
    for (size_t f = 0; f < frames; ++f) {
        double g = 1.0;
        if (f < in) {
            g = static_cast<double>(f) / static_cast<double>(in);
        }
        // The last frame gets exactly 0. Where the two fades overlap the smaller gain wins, and a
        // fade of zero length never reaches its division.
        if (frames - f <= out) {
            g = std::fmin(g, static_cast<double>(frames - 1 - f) / static_cast<double>(out));
        }
        for (int c = 0; c < audio.channels; ++c) {
            audio.samples[f * audio.channels + c] *= g;
        }
    }
}

bool writeWav(const std::string& path, const Audio& audio)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const uint32_t dataBytes = static_cast<uint32_t>(audio.samples.size() * 2);
    const uint16_t channels = static_cast<uint16_t>(audio.channels);
    const uint32_t rate = SampleRate;
    std::vector<uint8_t> bytes;
    // Splitting by shifts writes the low byte first, as WAV requires, whatever the byte order of
    // the machine.
    auto u16 = [&](uint32_t v) {
        bytes.push_back(static_cast<uint8_t>(v & 0xFF));
        bytes.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    };
    auto u32 = [&](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    auto tag = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    tag("RIFF");
    // 36 is what follows this field before the samples: 4 bytes of WAVE, 24 of the format chunk
    // and 8 of the data header.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(channels);
    u32(rate);
    u32(rate * channels * 2);
    u16(channels * 2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (double s : audio.samples) {
        // Rounds to the nearest step, so 0.5 becomes 16384. The limits below keep an overshoot
        // from wrapping round to the opposite sign.
        double v = std::floor(s * 32767.0 + 0.5);
        if (v > 32767.0) {
            v = 32767.0;
        }
        if (v < -32768.0) {
            v = -32768.0;
        }
        u16(static_cast<uint32_t>(static_cast<int32_t>(v)) & 0xFFFF);
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Buffered bytes may fail to reach the disk until the close, so its result counts too. It
    // comes first in the condition so that the file is closed even after a short write.
    return std::fclose(file) == 0 && ok;
}

}  // namespace dsp
