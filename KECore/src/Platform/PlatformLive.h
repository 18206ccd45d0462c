#pragma once
// The live readings over SDL. Only the journal (PlatformJournal.cpp, and the playback for its
// sleeps) calls them: everything else reaches them through the Platform functions, so that each
// reading can be recorded or replaced.

#include "Platform.h"

// Pumps SDL's queue (which also keeps the device lists current) and returns only the events the
// engine has a use for.
bool LivePollEvent(PlatformEvent* event);
void LiveCursorClientPosition(int* x, int* y);
bool LiveKeyboardFocus();
bool LiveCapsLockOn();

uint64_t LivePerformanceCounter();
uint64_t LivePerformanceFrequency();
int64_t LiveCalendarTime();
void LiveSleepMilliseconds(unsigned milliseconds);

bool LivePadState(int index, PlatformPadState* state);
void LiveClosePads();

// Remembers why a platform step failed, for PlatformLastError.
void SetPlatformError(const char* format, ...) __attribute__((format(printf, 1, 2)));
