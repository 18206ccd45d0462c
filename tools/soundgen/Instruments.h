#pragma once
// The instruments of our band. Each call renders one note (or one chord) as a mono sound with
// its full tail; the tracks place and mix them. Notes are MIDI numbers, velocities 0..1.

#include "Dsp.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace inst {

using dsp::Audio;

// Drums.
Audio kick(double velocity, double endHz, double decaySeconds);
Audio snare(double velocity, double bodyHz, uint32_t seed);
Audio clap(double velocity, uint32_t seed);
Audio hat(double velocity, double decaySeconds, uint32_t seed);
Audio cymbal(double velocity, double seconds, uint32_t seed);
Audio shaker(double velocity, uint32_t seed);
// Noise that swells and brightens over `seconds`, leading into the next section.
Audio riser(double velocity, double seconds, uint32_t seed);

// Bass: a filtered saw with a sub octave for the level, a round plucked bass for the menu.
Audio synthBass(double note, double gate, double velocity, double cutoffHz);
Audio roundBass(double note, double gate, double velocity);

// Chords: short saw stabs, a soft pad, and a tine piano.
Audio stab(const std::vector<double>& notes, double gate, double velocity, uint32_t seed);
Audio pad(const std::vector<double>& notes, double gate, double velocity, uint32_t seed);
Audio electricPiano(const std::vector<double>& notes, double gate, double velocity);

// Leads: a pulse lead that glides from the previous note, a breathy flute, a struck bar.
Audio pulseLead(double note, double fromNote, double gate, double velocity);
Audio flute(double note, double gate, double velocity, uint32_t seed);
Audio vibraphone(double note, double seconds, double velocity);
// A bell with inharmonic partials; brightness 0..1 lifts the upper partials.
Audio bell(double note, double seconds, double velocity, double brightness);

// A plucked string (Karplus-Strong) whose pitch may bend over time: pitchAt(t) gives the note at
// t seconds. The string is damped from `gate` seconds on.
Audio pluckedString(const std::function<double(double)>& pitchAt, double seconds, double gate,
                    double velocity, double brightness, uint32_t seed);

// An overdriven amplifier and speaker: drive into a soft clipper, then the cabinet's band.
void amplifier(Audio& audio, double drive, double toneHz);

}  // namespace inst
