#pragma once
// All contact between gameplay objects, decided in one pass over every pair of
// alive objects, earlier against later, by their kinds.

struct ChannelSlot;

// The slot of the last squelch and which squelch comes next, for the whole
// program run.
extern ChannelSlot* slowSoundChannel;
extern bool slowSoundAlternate;

struct GameObject;

// The pass: every alive object against every later alive one that some rule pairs it with, until
// a rule takes the earlier one out of play.
void resolveInteractions();
// The rule for one pair, a earlier in the list than b, if there is one.
void resolvePair(GameObject* a, GameObject* b);

// Every effect play reports the slot it was handed: a slot the last squelch played on, handed out
// again, answers for the new sound, so the squelch is over.
void noteEffectSlotTaken(ChannelSlot* slot);

// The squelch state back to its program-start value.
void resetInteractionState();
