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
SettingsFileResult LiveReadSettings(const char* fileName, char* text, size_t capacity, size_t* length);
bool LiveWriteSettings(const char* fileName, const char* text, size_t length);
void LiveClosePads();
// Runs the lines that have come in for the virtual pad (the VIRTUAL_PAD variable).
void LiveRunVirtualPadScript();

// Why a file to be written could not be opened at path: a link or something other than a regular
// file found there, else the system's reason for the error.
const char* WhyNotOpened(const char* path, int error);

// Remembers why a platform step failed, for SystemLastError.
void SetPlatformError(const char* format, ...) __attribute__((format(printf, 1, 2)));
