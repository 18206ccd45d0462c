#pragma once
// Every sound the game plays, each rendered from nothing but code and fixed seeds.

#include "Dsp.h"

namespace sounds {

// Music: stereo loops whose last sample flows into the first.
dsp::Audio levelLoop();
dsp::Audio menuMusic();

// Effects: mono one-shots.
dsp::Audio noteReflected();    // bright bell chime: the shield sends a note back
dsp::Audio enemyHurt();        // a male grunt: a returned note hits an enemy
dsp::Audio playerHurt();       // a female cry: Alex takes a hit
dsp::Audio playerStunned();    // a wobbling, detuned guitar: Alex is stunned
dsp::Audio gumSquelchHeavy();  // a deep, meaty squelch on gum
dsp::Audio gumSquelchLight();  // a thin, slimy squelch on gum
dsp::Audio shockwave();        // a power-chord riff: the shockwave is released
dsp::Audio loseJingle();       // a falling guitar line for the lose screen

}  // namespace sounds
