#pragma once
// All contact between gameplay objects, decided in one pass over every pair of
// alive objects, earlier against later, by their kinds.

struct ChannelSlot;

// The slot of the last squelch and which squelch comes next, for the whole
// program run.
extern ChannelSlot* slowSoundChannel;
extern bool slowSoundAlternate;

void resolveInteractions();
// The same pass as the rules are written, every alive object against every later alive one: the
// reference the pass above is checked and measured against.
void resolveInteractionsEveryPair();

// Every effect play reports the slot it was handed: a slot the last squelch played on, handed out
// again, answers for the new sound, so the squelch is over.
void noteEffectSlotTaken(ChannelSlot* slot);

// The squelch state back to its program-start value.
void resetInteractionState();
