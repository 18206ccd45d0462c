// The game binary as the player starts it: the window gets its icons from the data folder, and
// a normal end releases everything before the engine's leak report, which then says nothing.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

std::string run(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return output;
    }
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        output.append(buffer, n);
    }
    pclose(pipe);
    return output;
}

// The exit code, or -1 when the process has not ended within the limit.
int waitForExit(pid_t pid, std::chrono::seconds limit)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

TEST(GameProcess, WindowIconFromTheDataFolderAndASilentShutdown)
{
    char runtime[] = "/tmp/beatmire-main-test-XXXXXX";
    ASSERT_NE(mkdtemp(runtime), nullptr);
    std::string errors = std::string(runtime) + "/stderr";

    pid_t game = fork();
    if (game == 0) {
        int file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, STDERR_FILENO);
        setenv("XDG_RUNTIME_DIR", runtime, 1);
        setenv("XDG_CONFIG_HOME", runtime, 1);
        setenv("BEATMIRE_NO_DIALOGS", "1", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const char* binary = BEATMIRE_BINARY_DIR "/beatmire";
        execl(binary, binary, static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(game, 0);

    // The window of this process (other tests may show windows of the same title meanwhile). The
    // game sets the small icon and then the big one, 32 x 32, which is the one the window keeps:
    // a busy machine can show the window in between.
    const std::string bigIcon = "Icon (32 x 32)";
    std::string icon;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (icon.find(bigIcon) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        // Polled without xdotool's --sync, which would wait for ever if the game never showed a window.
        std::string window =
            run("xdotool search --onlyvisible --pid " + std::to_string(game) + " 2>/dev/null | head -n 1");
        if (!window.empty()) {
            icon = run("xprop -id " + window.substr(0, window.find('\n')) + " _NET_WM_ICON 2>/dev/null");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_NE(icon.find(bigIcon), std::string::npos) << icon;

    kill(game, SIGTERM);
    int exitCode = waitForExit(game, std::chrono::seconds(30));
    if (exitCode < 0) {
        kill(game, SIGKILL);
        waitForExit(game, std::chrono::seconds(5));
    }
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(run("cat '" + errors + "'"), "");
    unlink(errors.c_str());
    rmdir(runtime);
}

}  // namespace
