/*
 * Cuts a text into numbered, trimmed lines and gathers complaints about them in one string. A
 * parser calls IniProblems::add from its forEachIniLine callback and finish once the lines are
 * through.
 */
#include "settings/IniLines.h"

#include <cstring>

namespace {

// Problems told in full; later ones are just counted.
constexpr int NamedProblems = 4;

}  // namespace

std::string trimmed(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return "";
    }
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

void forEachIniLine(const char* text, size_t length,
                    const std::function<void(int line, const std::string& content)>& each)
{
    size_t start = 0;
    int line = 0;
    while (start < length) {
        const char* end = static_cast<const char*>(std::memchr(text + start, '\n', length - start));
        size_t stop = end ? static_cast<size_t>(end - text) : length;
        std::string content(text + start, stop - start);
        // Steps over the LF. A last line without one leaves start at length + 1, which ends the
        // loop as well.
        start = stop + 1;
        // Counted before blank lines and comments are skipped, so the numbers match those of a
        // text editor.
        ++line;
        if (!content.empty() && content.back() == '\r') {
            content.pop_back();
        }
        content = trimmed(content);
        if (content.empty() || content[0] == '#' || content[0] == ';') {
            continue;
        }
        each(line, content);
    }
}

void IniProblems::add(int line, const std::string& what)
{
    ++count;
    if (count > NamedProblems) {
        return;
    }
    if (!said->empty()) {
        *said += "; ";
    }
    *said += "line " + std::to_string(line) + ": " + what;
}

void IniProblems::finish()
{
    // Six problems give four named ones and then "; 2 more".
    if (count > NamedProblems) {
        *said += "; " + std::to_string(count - NamedProblems) + " more";
    }
}
