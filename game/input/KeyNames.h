#pragma once
// Every key and mouse button a thing of play can be bound to, with the word settings.ini keeps it
// by and the name the screens show. Header-only data, so that the image maker draws the same names
// in the same order: a name's place in this table is its place in the names' image.
//
// Missing on purpose: Alt and F11 (Alt+F4 closes the game and F11 turns fullscreen on and off in
// every screen), and the system keys the desktop takes for itself.

#include <cstdint>

struct BindableInput {
    bool mouse;
    uint8_t code;  // a KEInput key code, or MouseLeft, MouseRight, MouseMiddle
    const char* word;
    const char* name;
};

inline constexpr BindableInput BindableInputs[] = {
    {true, 0, "mouse_left", "Left button"},
    {true, 1, "mouse_right", "Right button"},
    {true, 2, "mouse_middle", "Middle button"},
    {false, 'A', "A", "A"},
    {false, 'B', "B", "B"},
    {false, 'C', "C", "C"},
    {false, 'D', "D", "D"},
    {false, 'E', "E", "E"},
    {false, 'F', "F", "F"},
    {false, 'G', "G", "G"},
    {false, 'H', "H", "H"},
    {false, 'I', "I", "I"},
    {false, 'J', "J", "J"},
    {false, 'K', "K", "K"},
    {false, 'L', "L", "L"},
    {false, 'M', "M", "M"},
    {false, 'N', "N", "N"},
    {false, 'O', "O", "O"},
    {false, 'P', "P", "P"},
    {false, 'Q', "Q", "Q"},
    {false, 'R', "R", "R"},
    {false, 'S', "S", "S"},
    {false, 'T', "T", "T"},
    {false, 'U', "U", "U"},
    {false, 'V', "V", "V"},
    {false, 'W', "W", "W"},
    {false, 'X', "X", "X"},
    {false, 'Y', "Y", "Y"},
    {false, 'Z', "Z", "Z"},
    {false, '0', "0", "0"},
    {false, '1', "1", "1"},
    {false, '2', "2", "2"},
    {false, '3', "3", "3"},
    {false, '4', "4", "4"},
    {false, '5', "5", "5"},
    {false, '6', "6", "6"},
    {false, '7', "7", "7"},
    {false, '8', "8", "8"},
    {false, '9', "9", "9"},
    {false, 0x26, "Up", "Up"},
    {false, 0x28, "Down", "Down"},
    {false, 0x25, "Left", "Left"},
    {false, 0x27, "Right", "Right"},
    {false, 0x20, "Space", "Space"},
    {false, 0x1B, "Escape", "Escape"},
    {false, 0x0D, "Enter", "Enter"},
    {false, 0x09, "Tab", "Tab"},
    {false, 0x08, "Backspace", "Backspace"},
    {false, 0x10, "Shift", "Shift"},
    {false, 0x11, "Ctrl", "Ctrl"},
    {false, 0x14, "Caps_Lock", "Caps Lock"},
    {false, 0x2D, "Insert", "Insert"},
    {false, 0x2E, "Delete", "Delete"},
    {false, 0x24, "Home", "Home"},
    {false, 0x23, "End", "End"},
    {false, 0x21, "Page_Up", "Page Up"},
    {false, 0x22, "Page_Down", "Page Down"},
    {false, 0x13, "Pause", "Pause"},
    {false, 0x91, "Scroll_Lock", "Scroll Lock"},
    {false, 0x90, "Num_Lock", "Num Lock"},
    {false, 0x5D, "Menu", "Menu"},
    {false, 0x70, "F1", "F1"},
    {false, 0x71, "F2", "F2"},
    {false, 0x72, "F3", "F3"},
    {false, 0x73, "F4", "F4"},
    {false, 0x74, "F5", "F5"},
    {false, 0x75, "F6", "F6"},
    {false, 0x76, "F7", "F7"},
    {false, 0x77, "F8", "F8"},
    {false, 0x78, "F9", "F9"},
    {false, 0x79, "F10", "F10"},
    {false, 0x7B, "F12", "F12"},
    {false, 0x60, "Num_0", "Num 0"},
    {false, 0x61, "Num_1", "Num 1"},
    {false, 0x62, "Num_2", "Num 2"},
    {false, 0x63, "Num_3", "Num 3"},
    {false, 0x64, "Num_4", "Num 4"},
    {false, 0x65, "Num_5", "Num 5"},
    {false, 0x66, "Num_6", "Num 6"},
    {false, 0x67, "Num_7", "Num 7"},
    {false, 0x68, "Num_8", "Num 8"},
    {false, 0x69, "Num_9", "Num 9"},
    {false, 0x6A, "Num_Multiply", "Num *"},
    {false, 0x6B, "Num_Plus", "Num +"},
    {false, 0x6C, "Num_Comma", "Num ,"},
    {false, 0x6D, "Num_Minus", "Num -"},
    {false, 0x6E, "Num_Period", "Num ."},
    {false, 0x6F, "Num_Divide", "Num /"},
    {false, 0xBA, "Semicolon", ";"},
    {false, 0xBB, "Equals", "="},
    {false, 0xBC, "Comma", ","},
    {false, 0xBD, "Minus", "-"},
    {false, 0xBE, "Period", "."},
    {false, 0xBF, "Slash", "/"},
    {false, 0xC0, "Backquote", "`"},
    {false, 0xDB, "Left_Bracket", "["},
    {false, 0xDC, "Backslash", "\\"},
    {false, 0xDD, "Right_Bracket", "]"},
    {false, 0xDE, "Quote", "'"},
};

inline constexpr int BindableInputCount = sizeof(BindableInputs) / sizeof(BindableInputs[0]);

// The names' image: this many names a row, each in a cell of this many pixels (twice the world
// units the screens draw a name in).
inline constexpr int KeyNameColumns = 8;
inline constexpr int KeyNameCellWidth = 200;
inline constexpr int KeyNameCellHeight = 48;
inline constexpr int KeyNameRows = (BindableInputCount + KeyNameColumns - 1) / KeyNameColumns;
