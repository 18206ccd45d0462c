#pragma once
// What the journal's three parts share: the dispatch of every reading (PlatformJournal.cpp), the
// recording (PlatformRecording.cpp) and the playback (PlatformPlayback.cpp).

#include "Platform.h"

#include <cstddef>
#include <cstdint>

// Frames are counted by the engine's event pumps: a frame begins with the first poll after the
// pump of the frame before it ended. The recording and the playback count from their own start.
// The dispatch counts them; the recording and the playback only read the count.
inline int pumpsBegun = 0;

// Opens the journal that the game's JOURNAL_RECORD or JOURNAL_PLAY variable names, if any.
bool JournalStartFromEnvironment();
// Ends recording and playback and returns to the live readings.
void JournalShutdown();

// ---- Recording ----------------------------------------------------------------------------------

// A record of the given tag and payload into the recording, when one runs.
void Record(uint8_t tag, const uint8_t* payload, size_t size);
void RecordWord(uint8_t tag, uint64_t value);
void RecordFlag(uint8_t tag, bool value);
// Bytes that follow a record's fixed payload (a settings file's text).
void RecordBytes(const uint8_t* bytes, size_t size);
// Ends a frame's event pump: the check of every byte since the last one, and the recording onto
// the disk, so that a crash keeps the frames before it.
void RecordPumpEnd();

// ---- Playback -----------------------------------------------------------------------------------

// The playback's readings, installed as the source while a journal is played back.
PlatformSource* PlaybackReadings();
// Opens a journal for playback; false, with the platform error saying why, when it cannot be
// opened or is not a journal. The last
// playback's shortfall is forgotten either way.
bool PlaybackOpen(const char* path);
// The path of the journal opened last.
const char* PlaybackPath();
// Closes the journal; the playback is no longer ended.
void PlaybackStop();
bool PlaybackEnded();
bool PlaybackFellShort();
// The user closed the window: whatever the session reads afterwards differs for that reason.
void PlaybackClosedByUser();
// The session is over: checks that the replay has read every record up to the journal's end.
void PlaybackFinish();
