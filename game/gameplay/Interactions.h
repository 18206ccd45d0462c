#pragma once
// All contact between gameplay objects, decided in one pass over every pair of
// alive objects, earlier against later, by their kinds.

struct ChannelSlot;

// The slot of the last squelch and which squelch comes next, for the whole
// program run.
extern ChannelSlot* slowSoundChannel;
extern bool slowSoundAlternate;

void resolveInteractions();

// The squelch state back to its program-start value.
void resetInteractionState();
