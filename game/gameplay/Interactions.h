#pragma once
// All contact between gameplay objects, decided in one pass over every pair of
// alive objects, earlier against later, by their kinds.

void resolveInteractions();
// The same pass as the rules are written, every alive object against every later alive one: the
// reference the pass above is checked and measured against.
void resolveInteractionsEveryPair();
