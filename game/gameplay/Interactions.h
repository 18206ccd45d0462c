#pragma once
// All contact between gameplay objects, decided in one pass over every pair of
// alive objects, earlier against later, by their kinds.

struct GameObject;

// The pass: every alive object against every later alive one that some rule pairs it with, until
// a rule takes the earlier one out of play.
void resolveInteractions();
// The rule for one pair, a earlier in the list than b, if there is one.
void resolvePair(GameObject* a, GameObject* b);
