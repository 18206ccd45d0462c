#pragma once
// A run shown in one line of images: a label, then its points, rooms cleared and time played
// ("Best run  34 points  5 rooms  5:12"), centred on the screen.

struct RunRecord;
struct Texture;

struct RecordTextures {
    Texture* digits[10];
    Texture* colon;
    Texture* thisRun;
    Texture* newBest;
    Texture* best;
    Texture* point;
    Texture* points;
    Texture* room;
    Texture* rooms;
};

void loadRecordTextures(RecordTextures& textures);
void unloadRecordTextures(RecordTextures& textures);

// Adds the line's objects, centred on x 0 at height y, in the given layer.
void addRecordLine(const RecordTextures& textures, Texture* label, const RunRecord& run, float y,
                   float layer);
