#pragma once
// Building blocks of the synthesiser. Every function here uses only IEEE arithmetic (+ - * /,
// sqrt, floor) and seeded generators, never the C library's sin, exp or pow: those may differ in
// their last bit between builds (a value folded by the compiler against one computed at run
// time), and the committed sounds must come out byte for byte the same from any build.

#include <cstdint>
#include <string>
#include <vector>

namespace dsp {

constexpr double Pi = 3.14159265358979323846;
constexpr double TwoPi = 2.0 * Pi;
constexpr int SampleRate = 44100;

// sin(2 pi x): x in turns, any value.
double sinTurns(double x);
inline double cosTurns(double x)
{
    return sinTurns(x + 0.25);
}
double expo(double x);
double tanh(double x);
double exp2(double x);
// Frequency of a MIDI note number (69 = A4 = 440 Hz); fractional notes bend between semitones.
double noteHz(double note);
// Linear gain of a level in decibels.
double dbGain(double db);

// Audio: interleaved frames of one or two channels.
struct Audio {
    int channels = 1;
    std::vector<double> samples;
    size_t frames() const { return samples.size() / static_cast<size_t>(channels); }
};

Audio mono(double seconds);
Audio stereo(size_t frames);

// A fixed-seed generator, so that noise is the same on every run.
class Random {
public:
    explicit Random(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    uint32_t next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [-1, 1).
    double bipolar() { return static_cast<double>(next() >> 8) / 8388608.0 - 1.0; }
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 8) / 16777216.0; }

private:
    uint32_t state_;
};

// A state-variable filter with trapezoidal integration: stable at any cut-off, so it can sweep.
class Svf {
public:
    void set(double hz, double q);
    // Advances one sample; the three outputs stay readable until the next call.
    void run(double in);
    double low = 0, band = 0, high = 0;

private:
    double g_ = 0, k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// One-pole smoothing filter: lowpass() and the rest as highpass().
class OnePole {
public:
    void set(double hz);
    double lowpass(double in)
    {
        state_ += a_ * (in - state_);
        return state_;
    }
    double highpass(double in) { return in - lowpass(in); }

private:
    double a_ = 1.0, state_ = 0.0;
};

// A two-pole resonator: a formant of a voice, a mode of a body.
class Resonator {
public:
    void set(double hz, double bandwidthHz);
    double run(double in);

private:
    double a1_ = 0, a2_ = 0, gain_ = 0, y1_ = 0, y2_ = 0;
};

// Band-limited oscillators (polyBLEP): phase in turns advanced by hz / SampleRate each sample.
class Osc {
public:
    explicit Osc(double phase = 0.0) : phase_(phase) {}
    double saw(double hz);
    double pulse(double hz, double width);
    double sine(double hz);
    double triangle(double hz);
    double phase() const { return phase_; }

private:
    double advance(double hz);
    double phase_;
};

// Attack-decay-sustain-release envelope sampled at time t for a note held `gate` seconds.
double adsr(double t, double gate, double attack, double decay, double sustain, double release);

// A stereo effect: a feedback delay whose echoes alternate between the two sides.
class PingPongDelay {
public:
    PingPongDelay(size_t delayFrames, double feedback, double toneHz);
    void run(double inL, double inR, double* outL, double* outR);

private:
    std::vector<double> left_, right_;
    size_t pos_ = 0;
    double feedback_;
    OnePole toneL_, toneR_;
};

// A small room: parallel damped combs into series allpasses per side.
class Reverb {
public:
    Reverb(double size, double damping);
    void run(double inL, double inR, double* outL, double* outR);

private:
    struct Comb {
        std::vector<double> line;
        size_t pos = 0;
        double store = 0;
    };
    struct Allpass {
        std::vector<double> line;
        size_t pos = 0;
    };
    std::vector<Comb> combs_[2];
    std::vector<Allpass> allpasses_[2];
    double feedback_, damping_;
};

// Mixes a mono sound into `bus` from frame `start` on, panned (-1 left .. 1 right) with
// equal power. Frames past the end wrap around to the start, so a loop's tails flow into its
// beginning.
void mixWrapped(Audio& bus, long start, const Audio& sound, double gain, double pan);

// Level figures in dBFS: RMS, peak, and loudness, the RMS through the ear's weighting (a
// high shelf that counts the presence range more, a high-pass that counts deep bass less; the
// K-weighting of loudness meters). For short effects the RMS and the loudness are taken over
// the part of the sound louder than one hundredth of its peak, so a trailing silence does not
// lower them. Both channels count alike, as the game plays a mono effect on both speakers.
struct Levels {
    double rmsDb;
    double peakDb;
    double loudnessDb;
    double seconds;
};
Levels measure(const Audio& audio, bool activeOnly);

// Brings a sound to a target loudness, then rounds off every peak above the knee so that none
// reaches the ceiling. The curve has no memory, so a loop stays seamless through it.
void master(Audio& audio, double targetLoudnessDb, double ceilingDb, bool activeOnly);

// Short fades at both ends so that an effect starts and stops without a click.
void fadeEdges(Audio& audio, double inSeconds, double outSeconds);

// 16-bit PCM WAV. False when the file cannot be written.
bool writeWav(const std::string& path, const Audio& audio);

}  // namespace dsp
