#pragma once
// The names that are Beatmire's and not the engine's: its environment variables' prefix
// (BEATMIRE_JOURNAL_PLAY, BEATMIRE_NO_DIALOGS, ...), its data folder, where the install puts that
// folder, and the source tree whose data a program inside the build tree uses.

// Hands them to the engine; the entry point, the test harness and the benchmarks call it before
// SystemInit.
void applyGameIdentity();
