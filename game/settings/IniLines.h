#pragma once
// Reading the game's small "name = value" files (settings.ini, records.ini): every read is bounded
// by the length given, and what is wrong is told in one line, line by line.

#include <cstddef>
#include <functional>
#include <string>

// The text without the spaces and tabs at either end.
std::string trimmed(const std::string& text);

// Calls `each` with the number and the trimmed text of every line that is neither empty nor a
// comment (# or ;), a line ending in CR LF as one ending in LF.
void forEachIniLine(const char* text, size_t length,
                    const std::function<void(int line, const std::string& content)>& each);

// The problems of one file as one line in `said`: the first few by line, then how many more, so
// that a damaged file cannot flood standard error.
struct IniProblems {
    std::string* said;
    int count = 0;

    void add(int line, const std::string& what);
    // Adds how many were not named; call once, after the last line.
    void finish();
};
