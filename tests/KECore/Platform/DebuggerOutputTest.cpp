// The OpenGL error lines reach a debugger attached to the game. Only Windows has a debugger output
// of its own; on Linux a debugger reads standard output, which the renderer's tests check.
#ifdef _WIN32

#include "Platform/Platform.h"

#include <gtest/gtest.h>

#include <string>
#include <windows.h>

namespace {

const char* const Line = "GL_INVALID_ENUM - KEGraphicsOGL/Device.cpp:42\n";

// The test starts its own program again as a debugger's child, which writes the line; the parent
// collects what the child sends to the debugger until the child ends.
TEST(DebuggerOutput, ReachesADebuggerAttachedToTheGame)
{
    if (std::getenv("KILN_DEBUGGER_CHILD") != nullptr) {
        PlatformDebugOutput(Line);
        return;
    }
    char program[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(nullptr, program, MAX_PATH), 0u);
    std::string command =
        std::string("\"") + program + "\" --gtest_filter=DebuggerOutput.ReachesADebuggerAttachedToTheGame";
    ASSERT_TRUE(SetEnvironmentVariableA("KILN_DEBUGGER_CHILD", "1"));
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION child = {};
    BOOL started = CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, DEBUG_ONLY_THIS_PROCESS,
                                  nullptr, nullptr, &startup, &child);
    SetEnvironmentVariableA("KILN_DEBUGGER_CHILD", nullptr);
    ASSERT_TRUE(started);

    std::string received;
    bool ended = false;
    DEBUG_EVENT event;
    while (!ended && WaitForDebugEvent(&event, 60000)) {
        DWORD status = DBG_CONTINUE;
        switch (event.dwDebugEventCode) {
        case OUTPUT_DEBUG_STRING_EVENT: {
            const OUTPUT_DEBUG_STRING_INFO& info = event.u.DebugString;
            std::string text(info.nDebugStringLength, '\0');
            SIZE_T read = 0;
            if (!info.fUnicode &&
                ReadProcessMemory(child.hProcess, info.lpDebugStringData, &text[0], text.size(), &read)) {
                text.resize(read);
                // The length counts the terminating zero.
                received += text.c_str();
            }
            break;
        }
        case EXCEPTION_DEBUG_EVENT:
            // The loader's breakpoint at the start is the debugger's to take; any other exception
            // is the child's own.
            if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT) {
                status = DBG_EXCEPTION_NOT_HANDLED;
            }
            break;
        case CREATE_PROCESS_DEBUG_EVENT:
            CloseHandle(event.u.CreateProcessInfo.hFile);
            break;
        case LOAD_DLL_DEBUG_EVENT:
            CloseHandle(event.u.LoadDll.hFile);
            break;
        case EXIT_PROCESS_DEBUG_EVENT:
            ended = true;
            break;
        default:
            break;
        }
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
    }
    EXPECT_TRUE(ended) << "the child did not end";
    DWORD exitCode = 1;
    GetExitCodeProcess(child.hProcess, &exitCode);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(received, Line);
}

}  // namespace

#endif
