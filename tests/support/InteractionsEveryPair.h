#pragma once
// The interaction pass as its rules are written, every alive object against every later alive
// one until a rule takes the earlier one out of play: the reference the game's pass, which
// visits only the pairs some rule applies to, is checked and measured against.

void resolveInteractionsEveryPair();
