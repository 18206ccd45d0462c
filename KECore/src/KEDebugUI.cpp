// The debug interface, fed from the engine's own input, window and clock state rather than from
// window events.

#include "KEDebugUI.h"

#include "EngineState.h"
#include "KEFrameClock.h"
#include "KEGraphicsOGL.h"
#include "KEInput.h"
#include "KEWindow.h"
#include "Platform/Platform.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

ImGuiContext* debugUI = nullptr;
bool debugUIFrameOpen = false;

// The library would write its layout file itself, at every exit, with a plain open: a FIFO there
// kept the game from ever exiting, a link there had its target overwritten, and a full disk left
// the file empty. So the library has no file name; the engine reads the layout once, bounded, and
// writes it back through the settings' atomic writer (0600, never through a link or into a FIFO),
// and only when it changed.
constexpr size_t MaxDebugUISettingsBytes = 1 << 20;
constexpr const char* DebugUISettingsName = "imgui.ini";

// The layout file lives in the user's settings folder, not in whatever folder the game was started
// from; without a settings folder the layout is not kept.
char debugUISettingsPath[4096];
bool debugUIKeepsLayout = false;
std::string debugUILoadedLayout;

void LoadDebugUISettings()
{
    std::vector<uint8_t> text;
    if (debugUIKeepsLayout) {
        PlatformReadFile(debugUISettingsPath, MaxDebugUISettingsBytes, &text);
    }
    debugUILoadedLayout.assign(text.begin(), text.end());
    ImGui::LoadIniSettingsFromMemory(debugUILoadedLayout.c_str(), debugUILoadedLayout.size());
}

void SaveDebugUISettings()
{
    if (!debugUIKeepsLayout) {
        return;
    }
    size_t size = 0;
    const char* text = ImGui::SaveIniSettingsToMemory(&size);
    if (debugUILoadedLayout.compare(0, std::string::npos, text, size) == 0) {
        return;
    }
    if (WriteSettingsFile(DebugUISettingsName, text, size)) {
        debugUILoadedLayout.assign(text, size);
    }
}

// The character a key adds to the debug interface's text input in the frame it goes down; 0 for
// none.
unsigned TypedCharacter(int code, bool upperCase)
{
    switch (code) {
    case 8:
    case 37:
    case 38:
    case 39:
    case 40:
    case 46:
        return 0;
    case 106:
        return '*';
    case 107:
    case 187:
        return '+';
    case 109:
    case 189:
        return '-';
    case 110:
    case 190:
        return '.';
    case 111:
        return '/';
    case 186:
        return ';';
    case 188:
        return ',';
    default:
        break;
    }
    if (code >= 'A' && code <= 'Z') {
        return upperCase ? static_cast<unsigned>(code) : static_cast<unsigned>(code - 'A' + 'a');
    }
    if (code >= 96 && code <= 105) {
        return static_cast<unsigned>('0' + (code - 96));
    }
    return static_cast<unsigned>(code);
}

}  // namespace

void DebugUIInit()
{
    DebugUIShutdown();
    debugUI = ImGui::CreateContext();
    ImGui::SetCurrentContext(debugUI);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    debugUIKeepsLayout =
        SettingsFilePath(DebugUISettingsName, debugUISettingsPath, sizeof(debugUISettingsPath));
    LoadDebugUISettings();
    // The engine's key states are indexed by Windows virtual-key code.
    io.KeyMap[ImGuiKey_Tab] = 9;
    io.KeyMap[ImGuiKey_LeftArrow] = 37;
    io.KeyMap[ImGuiKey_RightArrow] = 39;
    io.KeyMap[ImGuiKey_UpArrow] = 38;
    io.KeyMap[ImGuiKey_DownArrow] = 40;
    io.KeyMap[ImGuiKey_PageUp] = 33;
    io.KeyMap[ImGuiKey_PageDown] = 34;
    io.KeyMap[ImGuiKey_Home] = 36;
    io.KeyMap[ImGuiKey_End] = 35;
    io.KeyMap[ImGuiKey_Delete] = 46;
    io.KeyMap[ImGuiKey_Backspace] = 8;
    io.KeyMap[ImGuiKey_Enter] = 13;
    io.KeyMap[ImGuiKey_Escape] = 27;
    io.KeyMap[ImGuiKey_A] = 65;
    io.KeyMap[ImGuiKey_C] = 67;
    io.KeyMap[ImGuiKey_V] = 86;
    io.KeyMap[ImGuiKey_X] = 88;
    io.KeyMap[ImGuiKey_Y] = 89;
    io.KeyMap[ImGuiKey_Z] = 90;

#ifdef __EMSCRIPTEN__
    ImGui_ImplOpenGL3_Init("#version 300 es");
#else
    ImGui_ImplOpenGL3_Init("#version 330");
#endif
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    // The font atlas lives on the GPU now.
    io.Fonts->ClearTexData();
    debugUIFrameOpen = false;
}

void DebugUIShutdown()
{
    if (debugUI == nullptr) {
        return;
    }
    if (debugUIFrameOpen) {
        ImGui::EndFrame();
        debugUIFrameOpen = false;
    }
    SaveDebugUISettings();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(debugUI);
    debugUI = nullptr;
}

void DebugUIKeepNoLayout()
{
    debugUIKeepsLayout = false;
}

void DebugUIFrameBegin()
{
    if (debugUI == nullptr) {
        return;
    }
    ImGui::SetCurrentContext(debugUI);
    if (debugUIFrameOpen) {
        // A frame that was never rendered is closed so that the new one can start.
        ImGui::EndFrame();
    }
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(std::max(engineWindow.clientWidth, 0)),
                            static_cast<float>(std::max(engineWindow.clientHeight, 0)));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    // The library refuses a frame without a positive duration.
    io.DeltaTime = engineClock.frameTime > 0.0 ? static_cast<float>(engineClock.frameTime) : 1.0f / 60.0f;

    if (engineInput.mouseInWindow) {
        io.MousePos = ImVec2(static_cast<float>(engineInput.mouseClientX),
                             static_cast<float>(engineInput.mouseClientY));
    } else {
        io.MousePos = ImVec2(-1.0f, -1.0f);
    }
    io.MouseDown[0] = engineInput.mouseButtonStates[0] != 0;
    io.MouseDown[1] = engineInput.mouseButtonStates[1] != 0;
    io.MouseWheel = engineInput.mouseWheel;

    for (int code = 0; code < 256; ++code) {
        io.KeysDown[code] = engineInput.keyStates[code] != 0;
    }
    io.KeyCtrl = engineInput.keyStates[17] != 0;
    io.KeyShift = engineInput.keyStates[16] != 0;

    bool upperCase = PlatformIsCapsLockOn() || io.KeyShift;
    for (int code = 0; code < 256; ++code) {
        if (engineInput.keyStates[code] != KeyStateTriggered) {
            continue;
        }
        unsigned character = TypedCharacter(code, upperCase);
        if (character != 0) {
            io.AddInputCharacter(character);
        }
    }

    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    debugUIFrameOpen = true;
}

void DebugUIRender()
{
    FlushQuads();
    if (debugUI == nullptr || !debugUIFrameOpen) {
        return;
    }
    ImGui::SetCurrentContext(debugUI);
    ImGui::Render();
    debugUIFrameOpen = false;
    // With no window open there is nothing to draw, and the backend would only set the GL state
    // up for its draws and put it back, every frame.
    ImDrawData* drawData = ImGui::GetDrawData();
    if (drawData != nullptr && drawData->TotalVtxCount > 0) {
        ImGui_ImplOpenGL3_RenderDrawData(drawData);
    }
}
