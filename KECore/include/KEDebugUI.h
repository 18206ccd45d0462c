#pragma once
// The debug interface (Dear ImGui) over the renderer, fed from the engine's own input, window and
// clock state rather than from window events. Game code submits its windows between
// DebugUIFrameBegin and DebugUIRender; the main loop calls both once per frame.

// Creates the interface's context and its OpenGL objects, and reads its settings file once; needs
// the renderer started.
void DebugUIInit();
// Writes the layout back into the settings folder when it changed, and ends the interface.
void DebugUIShutdown();
// For processes that run side by side (tests): the layout file is neither read again nor written.
void DebugUIKeepNoLayout();
// Starts the interface's frame from this frame's input, window size and frame time.
void DebugUIFrameBegin();
// Draws what was submitted since the frame began, over everything drawn before.
void DebugUIRender();
