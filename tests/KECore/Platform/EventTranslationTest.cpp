/*
 * Pushes made-up events into SDL's queue and checks what PlatformPollEvent turns them into:
 * Windows virtual-key codes, mouse button numbers, a signed wheel amount and a close event. Each
 * test queues its input, drains the queue and compares the results by position, in the order
 * pushed. That needs a running SDL and a queue without other events, so the fixture starts the
 * platform and empties the queue before each test.
 */
#include "Platform/Platform.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

class EventTranslationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failure here skips the test body, but googletest still calls TearDown, so
        // PlatformShutdown also runs after a failed PlatformInit.
        ASSERT_TRUE(PlatformInit()) << SystemLastError();
        PlatformEvent stale;
        // Events raised by the start-up itself would shift the positions and counts that the tests
        // compare.
        while (PlatformPollEvent(&stale)) {
        }
    }
    void TearDown() override { PlatformShutdown(); }

    // Without a scancode the key's position is looked up from the symbol; passing one lets a test
    // imitate another keyboard layout. The ASSERT returns from this helper only, so the calling
    // test goes on after a failed push.
    static void PushKey(Uint32 type, SDL_Keycode symbol, Uint8 repeat = 0,
                        SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN)
    {
        SDL_Event event = {};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat;
        event.key.keysym.sym = symbol;
        event.key.keysym.scancode =
            scancode != SDL_SCANCODE_UNKNOWN ? scancode : SDL_GetScancodeFromKey(symbol);
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    // Input that the translation drops leaves no entry here, which is why the tests check the size
    // before they index.
    static std::vector<PlatformEvent> Drain()
    {
        std::vector<PlatformEvent> events;
        PlatformEvent event;
        while (PlatformPollEvent(&event)) {
            events.push_back(event);
        }
        return events;
    }
};

TEST_F(EventTranslationTest, KeysBecomeWindowsVirtualKeyCodes)
{
    struct Case {
        SDL_Keycode symbol;
        int code;
    };
    // Left and right modifiers share one code, as do Return and keypad Enter. Keypad digits have
    // codes of their own: SDLK_0 gives 0x30, SDLK_KP_0 gives 96.
    const Case cases[] = {
        {SDLK_a, 0x41},          {SDLK_w, 0x57},        {SDLK_z, 0x5A},           {SDLK_0, 0x30},
        {SDLK_9, 0x39},          {SDLK_F1, 0x70},       {SDLK_F4, 0x73},          {SDLK_F11, 0x7A},
        {SDLK_F12, 0x7B},        {SDLK_LEFT, 0x25},     {SDLK_UP, 0x26},          {SDLK_RIGHT, 0x27},
        {SDLK_DOWN, 0x28},       {SDLK_ESCAPE, 0x1B},   {SDLK_RETURN, 0x0D},      {SDLK_KP_ENTER, 0x0D},
        {SDLK_SPACE, 0x20},      {SDLK_TAB, 0x09},      {SDLK_BACKSPACE, 0x08},   {SDLK_DELETE, 0x2E},
        {SDLK_INSERT, 0x2D},     {SDLK_HOME, 0x24},     {SDLK_END, 0x23},         {SDLK_PAGEUP, 0x21},
        {SDLK_PAGEDOWN, 0x22},   {SDLK_LSHIFT, 16},     {SDLK_RSHIFT, 16},        {SDLK_LCTRL, 17},
        {SDLK_RCTRL, 17},        {SDLK_LALT, 18},       {SDLK_RALT, 18},          {SDLK_MODE, 18},
        {SDLK_CAPSLOCK, 0x14},   {SDLK_KP_0, 96},       {SDLK_KP_1, 97},          {SDLK_KP_9, 105},
        {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_PLUS, 107},   {SDLK_KP_MINUS, 109},     {SDLK_KP_PERIOD, 110},
        {SDLK_KP_DIVIDE, 111},   {SDLK_SEMICOLON, 186}, {SDLK_EQUALS, 187},       {SDLK_COMMA, 188},
        {SDLK_MINUS, 189},       {SDLK_PERIOD, 190},    {SDLK_SLASH, 191},        {SDLK_BACKQUOTE, 192},
        {SDLK_LEFTBRACKET, 219}, {SDLK_BACKSLASH, 220}, {SDLK_RIGHTBRACKET, 221}, {SDLK_QUOTE, 222},
    };
    for (const Case& c : cases) {
        // Names the key in a failure message, as all rows share the same checks.
        SCOPED_TRACE(SDL_GetKeyName(c.symbol));
        PushKey(SDL_KEYDOWN, c.symbol);
        PushKey(SDL_KEYUP, c.symbol);
        std::vector<PlatformEvent> events = Drain();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].type, PlatformEventKeyDown);
        EXPECT_EQ(events[0].code, c.code);
        EXPECT_EQ(events[1].type, PlatformEventKeyUp);
        EXPECT_EQ(events[1].code, c.code);
    }
}

TEST_F(EventTranslationTest, LettersOfOtherScriptsKeepTheCodesOfTheirKeys)
{
    // A Cyrillic layout: the W key types U+0446, the 1 key still '1', the D key U+0432.
    PushKey(SDL_KEYDOWN, 0x446, 0, SDL_SCANCODE_W);
    PushKey(SDL_KEYDOWN, 0x432, 0, SDL_SCANCODE_D);
    // 0x22 is the double quote, which some layouts type with Shift and the 2 key. The position
    // decides here and gives '2'.
    PushKey(SDL_KEYDOWN, 0x22, 0, SDL_SCANCODE_2);
    // AZERTY: the key typing 'a' sits where QWERTY has Q; the letter decides, as on Windows.
    PushKey(SDL_KEYDOWN, SDLK_a, 0, SDL_SCANCODE_Q);
    std::vector<PlatformEvent> events = Drain();
    ASSERT_EQ(events.size(), 4u);
    // The virtual-key codes of letters and digits equal their upper-case ASCII values, so
    // character literals serve as expected codes: 'W' is 0x57.
    EXPECT_EQ(events[0].code, 'W');
    EXPECT_EQ(events[1].code, 'D');
    EXPECT_EQ(events[2].code, '2');
    EXPECT_EQ(events[3].code, 'A');
}

TEST_F(EventTranslationTest, RepeatsAndKeysWithoutACodeAreDropped)
{
    PushKey(SDL_KEYDOWN, SDLK_s);
    PushKey(SDL_KEYDOWN, SDLK_s, 1);
    PushKey(SDL_KEYDOWN, SDLK_F13);
    PushKey(SDL_KEYDOWN, SDLK_AUDIOPLAY);
    std::vector<PlatformEvent> events = Drain();
    // Of the four presses only the first comes through: the second is marked as a repeat, and the
    // last two keys have no code.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, 0x53);
}

TEST_F(EventTranslationTest, MouseButtonsWheelAndClose)
{
    // Listed in the order of the engine's numbers, 0 left, 1 right and 2 middle. SDL's own
    // constants put middle before right, so the loop index below would not match them.
    const Uint8 buttons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE, SDL_BUTTON_X1};
    for (Uint8 button : buttons) {
        SDL_Event event = {};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = button;
        event.button.state = SDL_PRESSED;
        SDL_PushEvent(&event);
        // SDL_PushEvent copies the event into the queue, so the same struct can be changed and
        // pushed again.
        event.type = SDL_MOUSEBUTTONUP;
        event.button.state = SDL_RELEASED;
        SDL_PushEvent(&event);
    }
    SDL_Event wheel = {};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.preciseY = 1.0f;
    SDL_PushEvent(&wheel);
    // A flipped wheel reports the other way round; the engine counts away from the user.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    // Only preciseY changes while y stays 1, so the expected -2 shows that the precise value is
    // the one used, with its sign turned by the flipped direction.
    wheel.wheel.preciseY = 2.0f;
    SDL_PushEvent(&wheel);
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);

    std::vector<PlatformEvent> events = Drain();
    // Eleven events went in: eight for the buttons, two for the wheel and one quit. The press and
    // release of the fourth button, X1, are dropped, which leaves nine.
    ASSERT_EQ(events.size(), 9u);
    for (int i = 0; i < 3; ++i) {
        // Each button takes two places: button 1, the right one, is pressed at index 2 and
        // released at index 3.
        EXPECT_EQ(events[2 * i].type, PlatformEventMouseDown);
        EXPECT_EQ(events[2 * i].code, i);
        EXPECT_EQ(events[2 * i + 1].type, PlatformEventMouseUp);
        EXPECT_EQ(events[2 * i + 1].code, i);
    }
    EXPECT_EQ(events[6].type, PlatformEventMouseWheel);
    EXPECT_EQ(events[6].wheel, 1.0f);
    EXPECT_EQ(events[7].wheel, -2.0f);
    EXPECT_EQ(events[8].type, PlatformEventClose);
}

}  // namespace
