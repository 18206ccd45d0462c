// The real game binary started as separate processes: the single-instance guard, the start-up
// failure report and the exit code of a replay.

#include "Platform/Platform.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const char* GameBinary()
{
    return BEATMIRE_BINARY_DIR "/beatmire";
}

struct Child {
    pid_t pid = -1;
    int stderrPipe = -1;
};

// Starts the game with the given variables set ("NAME=value") or removed ("NAME"), through the
// given command when there is one (the game's path is added to its arguments). Its standard
// error is kept for reading when asked for, else discarded.
Child Start(const std::vector<std::string>& environment, bool keepErrors = true,
            const std::vector<std::string>& through = {})
{
    int pipeEnds[2];
    Child child;
    if (pipe(pipeEnds) != 0) {
        return child;
    }
    child.pid = fork();
    if (child.pid == 0) {
        if (keepErrors) {
            dup2(pipeEnds[1], STDERR_FILENO);
        } else {
            int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
        }
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        for (const std::string& entry : environment) {
            size_t equals = entry.find('=');
            if (equals == std::string::npos) {
                unsetenv(entry.c_str());
            } else {
                setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
            }
        }
        std::vector<char*> arguments;
        for (const std::string& argument : through) {
            arguments.push_back(const_cast<char*>(argument.c_str()));
        }
        arguments.push_back(const_cast<char*>(GameBinary()));
        arguments.push_back(nullptr);
        execvp(arguments[0], arguments.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    child.stderrPipe = pipeEnds[0];
    return child;
}

// The exit code, or -1 when the process has not ended within the time given.
int WaitForExit(const Child& child, std::chrono::seconds limit)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        pid_t done = waitpid(child.pid, &status, WNOHANG);
        if (done == child.pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

std::string ReadAll(int file)
{
    std::string text;
    char buffer[512];
    ssize_t n;
    while ((n = read(file, buffer, sizeof(buffer))) > 0) {
        text.append(buffer, static_cast<size_t>(n));
    }
    close(file);
    return text;
}

// What the process writes to standard error up to its first line end, or all it wrote when it
// ends or the time runs out before that.
std::string ReadFirstLine(int file, std::chrono::seconds limit)
{
    std::string text;
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        struct pollfd wait = {file, POLLIN, 0};
        if (poll(&wait, 1, 100) <= 0) {
            continue;
        }
        char c;
        if (read(file, &c, 1) != 1) {
            break;
        }
        text.push_back(c);
    }
    return text;
}

// True once the process holds an flock on the file. The kernel's lock table is read rather than
// the lock tried: trying takes the lock for a moment, and a game starting in that moment would
// take itself for a second instance.
bool HoldsLock(pid_t pid, const std::string& path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        return false;
    }
    FILE* locks = std::fopen("/proc/locks", "r");
    if (locks == nullptr) {
        return false;
    }
    bool held = false;
    char line[256];
    while (!held && std::fgets(line, sizeof(line), locks) != nullptr) {
        // "1: FLOCK  ADVISORY  WRITE 8442 fe:00:10953540 0 EOF"
        char kind[16];
        long owner = 0;
        unsigned long long inode = 0;
        if (std::sscanf(line, "%*d: %15s %*s %*s %ld %*x:%*x:%llu", kind, &owner, &inode) == 3) {
            held = std::strcmp(kind, "FLOCK") == 0 && owner == pid && inode == info.st_ino;
        }
    }
    std::fclose(locks);
    return held;
}

// True once the process turns the signal into a close request (the game's event handling has
// started); before that the signal would end it outright.
bool Catches(pid_t pid, int signal)
{
    FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (status == nullptr) {
        return false;
    }
    unsigned long long caught = 0;
    char line[256];
    while (std::fgets(line, sizeof(line), status) != nullptr) {
        if (std::sscanf(line, "SigCgt: %llx", &caught) == 1) {
            break;
        }
    }
    std::fclose(status);
    return (caught & (1ull << (signal - 1))) != 0;
}

template <typename Condition> bool WaitUntil(Condition condition, std::chrono::seconds limit)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Asks the game to close as its window's close button would, by SIGTERM or another signal that
// ends it the same way, and returns its exit code.
int CloseGame(const Child& game, int signal = SIGTERM)
{
    EXPECT_TRUE(WaitUntil([&] { return Catches(game.pid, signal); }, std::chrono::seconds(60)));
    kill(game.pid, signal);
    int exitCode = WaitForExit(game, std::chrono::seconds(30));
    if (exitCode < 0) {
        kill(game.pid, SIGKILL);
        WaitForExit(game, std::chrono::seconds(5));
    }
    return exitCode;
}

class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/beatmire-runtime-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        runtimeDir = pattern;
    }
    void TearDown() override
    {
        std::string lock = runtimeDir + "/Beatmire.lock";
        unlink(lock.c_str());
        rmdir(runtimeDir.c_str());
    }
    std::string runtimeDir;
};

TEST_F(ProcessTest, SecondStartExitsWithOneBeforeOpeningAWindow)
{
    Child first = Start({"XDG_RUNTIME_DIR=" + runtimeDir}, false);
    ASSERT_GT(first.pid, 0);
    std::string lock = runtimeDir + "/Beatmire.lock";
    EXPECT_TRUE(WaitUntil([&] { return HoldsLock(first.pid, lock); }, std::chrono::seconds(60)));
    struct stat info;
    EXPECT_EQ(stat(lock.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Without a display the second could not open a window at all: it would fail with 2.
    Child second = Start({"XDG_RUNTIME_DIR=" + runtimeDir, "DISPLAY", "WAYLAND_DISPLAY"});
    EXPECT_EQ(WaitForExit(second, std::chrono::seconds(20)), 1);
    EXPECT_EQ(ReadAll(second.stderrPipe), "Beatmire is already running\n");

    // SIGTERM reaches the game as a close request: it shuts down normally.
    EXPECT_EQ(CloseGame(first), 0);
    close(first.stderrPipe);
}

TEST_F(ProcessTest, StartupFailureExitsWithTwoAndOneLineSayingWhat)
{
    // A journal to replay: the game must neither read past it nor overwrite it.
    std::string journal = runtimeDir + "/kept.journal";
    {
        FILE* file = std::fopen(journal.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("KILNJRN2", file);
        std::fclose(file);
    }
    // A FIFO to replay hung the start until a signal came, and then said no reason.
    std::string fifo = runtimeDir + "/fifo.journal";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string noJournal = runtimeDir + "/text.journal";
    std::fclose(std::fopen(noJournal.c_str(), "wb"));
    // A file-size limit of 0 fails the journal's first write as a full disk would.
    std::string cut = runtimeDir + "/cut.journal";
    struct Case {
        std::vector<std::string> environment;
        const char* says;
        std::vector<std::string> through;
    };
    const Case cases[] = {
        {{"SDL_VIDEODRIVER=no-such-driver"}, "SDL could not start", {}},
        // No X server answers: SDL would fall back on a driver that shows nothing.
        {{"DISPLAY=:1023", "WAYLAND_DISPLAY="}, "no display could be opened (DISPLAY=:1023)", {}},
        {{"BEATMIRE_JOURNAL_PLAY=" + runtimeDir + "/missing.journal"},
         "could not be read (No such file or directory)",
         {}},
        {{"BEATMIRE_JOURNAL_PLAY=" + fifo}, "could not be read (it is not a regular file)", {}},
        {{"BEATMIRE_JOURNAL_PLAY=" + noJournal}, "could not be read (it is not a journal)", {}},
        {{"BEATMIRE_JOURNAL_RECORD=" + cut},
         "could not be created (File too large)",
         {"prlimit", "--fsize=0"}},
        {{"BEATMIRE_JOURNAL_PLAY=" + journal,
          "BEATMIRE_JOURNAL_RECORD=" + runtimeDir + "/../" + runtimeDir.substr(5) + "/kept.journal"},
         "cannot be recorded while it is played back",
         {}},
        // Where every write fails, the recording is refused before the game starts, with the reason.
        {{"BEATMIRE_JOURNAL_RECORD=/dev/full"},
         "the journal \"/dev/full\" could not be created (it is not a regular file)",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        std::vector<std::string> environment = c.environment;
        environment.push_back("XDG_RUNTIME_DIR=" + runtimeDir);
        Child game = Start(environment, true, c.through);
        ASSERT_GT(game.pid, 0);
        std::string errors = ReadAll(game.stderrPipe);
        EXPECT_EQ(WaitForExit(game, std::chrono::seconds(20)), 2);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
        EXPECT_EQ(errors.find("Beatmire could not start"), 0u) << errors;
        EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
    }
    struct stat info;
    ASSERT_EQ(stat(journal.c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 8);
    EXPECT_NE(lstat(cut.c_str(), &info), 0) << "a refused journal leaves no empty file";
    unlink(journal.c_str());
    unlink(fifo.c_str());
    unlink(noJournal.c_str());
}

// A file-size limit reached while recording killed the game by SIGXFSZ without a word: the write
// fails instead, as on a full disk, the game plays on and ends with 4.
TEST_F(ProcessTest, AFileSizeLimitEndsTheRecordingAsAFullDiskDoes)
{
    std::string journal = runtimeDir + "/limited.journal";
    Child game = Start(
        {"XDG_RUNTIME_DIR=" + runtimeDir, "SDL_AUDIODRIVER=dummy", "BEATMIRE_JOURNAL_RECORD=" + journal},
        true, {"prlimit", "--fsize=20000"});
    ASSERT_GT(game.pid, 0);
    std::string said = ReadFirstLine(game.stderrPipe, std::chrono::seconds(60));
    EXPECT_NE(said.find("The journal \"" + journal + "\" could not be written (File too large)"),
              std::string::npos)
        << said;
    EXPECT_EQ(CloseGame(game), 4);
    close(game.stderrPipe);
    unlink(journal.c_str());
}

TEST_F(ProcessTest, AnEmptyDebugInterfaceSettingsFileIsHarmlessAndStaysInTheSettingsFolder)
{
    // The settings folder holds an empty layout file; the game starts in a folder of its own.
    std::string folder = runtimeDir + "/beatmire";
    std::string start = runtimeDir + "/start";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(start.c_str(), 0700), 0);
    std::string settings = folder + "/imgui.ini";
    struct stat info;
    FILE* file = std::fopen(settings.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    char saved[PATH_MAX];
    ASSERT_NE(getcwd(saved, sizeof(saved)), nullptr);
    ASSERT_EQ(chdir(start.c_str()), 0);
    Child game = Start({"XDG_RUNTIME_DIR=" + runtimeDir, "XDG_CONFIG_HOME=" + runtimeDir}, false);
    ASSERT_EQ(chdir(saved), 0);
    ASSERT_GT(game.pid, 0);

    // A close request ends the game after its first frame at the earliest, so that frame has
    // run; the library then saves its settings over the empty file, and nothing where it started.
    EXPECT_EQ(CloseGame(game), 0);
    ASSERT_EQ(stat(settings.c_str(), &info), 0);
    EXPECT_GT(info.st_size, 0);
    EXPECT_NE(stat((start + "/imgui.ini").c_str(), &info), 0);
    close(game.stderrPipe);
    unlink(settings.c_str());
    rmdir(start.c_str());
    rmdir(folder.c_str());
}

// The library wrote its layout itself at every exit with a plain open: a FIFO there kept the game
// from exiting, a link had its target overwritten. The layout is written atomically, 0600, and only
// when it changed.
TEST_F(ProcessTest, TheLayoutFileIsNeverWaitedOnNorWrittenThroughAndOnlyWhenChanged)
{
    const std::string folder = runtimeDir + "/beatmire";
    const std::string layout = folder + "/imgui.ini";
    const std::string victim = runtimeDir + "/victim";
    struct Case {
        const char* what;
        std::function<bool()> plant;
    };
    const Case cases[] = {
        {"a FIFO", [&] { return mkfifo(layout.c_str(), 0600) == 0; }},
        {"a link to another file", [&] { return symlink(victim.c_str(), layout.c_str()) == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
        std::FILE* other = std::fopen(victim.c_str(), "wb");
        ASSERT_NE(other, nullptr);
        std::fputs("someone else's", other);
        std::fclose(other);
        ASSERT_TRUE(c.plant());
        struct stat info;
        ino_t written = 0;
        for (int run = 0; run < 2; ++run) {
            Child game = Start({"XDG_RUNTIME_DIR=" + runtimeDir, "XDG_CONFIG_HOME=" + runtimeDir}, false);
            ASSERT_GT(game.pid, 0);
            EXPECT_EQ(CloseGame(game), 0);
            close(game.stderrPipe);
            ASSERT_EQ(lstat(layout.c_str(), &info), 0);
            EXPECT_TRUE(S_ISREG(info.st_mode));
            EXPECT_EQ(info.st_mode & 0777, 0600u);
            if (run == 1) {
                EXPECT_EQ(info.st_ino, written) << "the same layout again is not rewritten";
            }
            written = info.st_ino;
        }
        ASSERT_EQ(stat(victim.c_str(), &info), 0);
        EXPECT_EQ(info.st_size, 14) << "the link's target is untouched";
        unlink(layout.c_str());
        unlink(victim.c_str());
        unlink((runtimeDir + "/beatmire/settings.ini").c_str());
        rmdir(folder.c_str());
    }
}

// Only a lock that another holder keeps stops the start; a lock file that cannot be used never
// stops it, one line says why, and a link planted under the lock's name is never followed.
TEST_F(ProcessTest, OnlyALockHeldElsewhereStopsTheStart)
{
    std::string saved = std::getenv("XDG_RUNTIME_DIR") != nullptr ? std::getenv("XDG_RUNTIME_DIR") : "";
    setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);

    std::string held = runtimeDir + "/Held.lock";
    int holder = open(held.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(AcquireSingleInstance("Held"));
    close(holder);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(AcquireSingleInstance("Held"));
    ReleaseSingleInstance();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    std::string target = runtimeDir + "/elsewhere";
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> plant;
        const char* says;
    };
    const Case cases[] = {
        {"Planted", [&](const std::string& path) { return symlink(target.c_str(), path.c_str()) == 0; },
         "symbolic link"},
        {"Fifo", [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; },
         "not a regular file"},
        {"Folder", [](const std::string& path) { return mkdir(path.c_str(), 0700) == 0; },
         "not a regular file"},
        // A lock file left by another user (one started with sudo, say) cannot be locked here.
        {"Foreign",
         [](const std::string& path) {
             int file = open(path.c_str(), O_RDWR | O_CREAT, 0600);
             close(file);
             return file >= 0 && chown(path.c_str(), getuid() + 1, getgid()) == 0;
         },
         "belongs to another user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = runtimeDir + "/" + c.name + ".lock";
        if (c.plant(path)) {
            testing::internal::CaptureStderr();
            EXPECT_TRUE(AcquireSingleInstance(c.name));
            ReleaseSingleInstance();
            std::string errors = testing::internal::GetCapturedStderr();
            EXPECT_EQ(errors.find("The single-instance lock \"" + path + "\" could not be used ("), 0u)
                << errors;
            EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
            EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
        }
        unlink(path.c_str());
        rmdir(path.c_str());
    }
    struct stat info;
    EXPECT_NE(lstat(target.c_str(), &info), 0);

    EXPECT_FALSE(AcquireSingleInstance("../Planted"));

    if (saved.empty()) {
        unsetenv("XDG_RUNTIME_DIR");
    } else {
        setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    }
    unlink(held.c_str());
}

}  // namespace

TEST_F(ProcessTest, AReplayExitsWithZeroOnlyWhenItReachesTheJournalsEnd)
{
    std::string journal = runtimeDir + "/session.journal";
    Child recorder = Start(
        {"XDG_RUNTIME_DIR=" + runtimeDir, "SDL_AUDIODRIVER=dummy", "BEATMIRE_JOURNAL_RECORD=" + journal},
        false);
    ASSERT_GT(recorder.pid, 0);
    // Some frames in: the journal reaches the disk once per frame.
    EXPECT_TRUE(WaitUntil(
        [&] {
            struct stat info;
            return stat(journal.c_str(), &info) == 0 && info.st_size > 4000;
        },
        std::chrono::seconds(60)));
    ASSERT_EQ(CloseGame(recorder), 0);
    close(recorder.stderrPipe);

    std::vector<char> bytes;
    {
        FILE* file = std::fopen(journal.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        int c;
        while ((c = std::fgetc(file)) != EOF) {
            bytes.push_back(static_cast<char>(c));
        }
        std::fclose(file);
    }
    ASSERT_GT(bytes.size(), 1000u);
    std::vector<char> flipped = bytes;
    for (size_t i = 0; i < 50; ++i) {
        flipped[8 + (i * 7919) % (flipped.size() - 8)] ^= 0x5A;
    }
    struct Case {
        std::vector<char> bytes;
        int exitCode;
    };
    const Case cases[] = {
        {bytes, 0},
        {{bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)}, 3},
        {flipped, 3},
    };
    std::string copy = runtimeDir + "/copy.journal";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bytes.size() << " bytes");
        FILE* file = std::fopen(copy.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(c.bytes.data(), 1, c.bytes.size(), file);
        std::fclose(file);
        Child game = Start(
            {"XDG_RUNTIME_DIR=" + runtimeDir, "SDL_AUDIODRIVER=dummy", "BEATMIRE_JOURNAL_PLAY=" + copy});
        ASSERT_GT(game.pid, 0);
        std::string errors = ReadAll(game.stderrPipe);
        EXPECT_EQ(WaitForExit(game, std::chrono::seconds(60)), c.exitCode);
        if (c.exitCode == 0) {
            EXPECT_EQ(errors, "");
        } else {
            EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
            EXPECT_NE(errors.find("short of the journal's end"), std::string::npos) << errors;
        }
    }
    unlink(copy.c_str());
    unlink(journal.c_str());
}

// A recording that cannot be written to its end (the disk fills, the file reaches the size the
// system allows) says so once, naming the journal and the system's reason, and the game plays on
// and exits with 4.
TEST_F(ProcessTest, ARecordingThatCannotBeWrittenSaysSoAndExitsWithFour)
{
    std::string folder = runtimeDir + "/journals";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    std::string journal = folder + "/session.journal";
    // A filesystem of 4 KiB of its own, mounted where only the game sees it.
    const std::string mountTiny = "mount -t tmpfs -o size=4k tmpfs \"$0\"";
    bool canMount =
        std::system(("unshare -rm sh -c '" + mountTiny + "' " + folder + " 2>/dev/null").c_str()) == 0;
    struct Case {
        const char* what;
        std::vector<std::string> through;
        const char* says;
    };
    const Case cases[] = {
        {"a full disk",
         {"unshare", "-rm", "sh", "-c", mountTiny + " && exec \"$@\"", folder},
         "No space left on device"},
        {"a file size limit",
         {"sh", "-c", "trap '' XFSZ; ulimit -f 8 && exec \"$@\"", "sh"},
         "File too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.through[0] == "unshare" && !canMount) {
            continue;
        }
        Child game = Start(
            {"XDG_RUNTIME_DIR=" + runtimeDir, "SDL_AUDIODRIVER=dummy", "BEATMIRE_JOURNAL_RECORD=" + journal},
            true, c.through);
        ASSERT_GT(game.pid, 0);
        std::string line = ReadFirstLine(game.stderrPipe, std::chrono::seconds(120));
        EXPECT_NE(line.find("The journal \"" + journal + "\" could not be written (" + c.says + ")"),
                  std::string::npos)
            << line;
        EXPECT_EQ(CloseGame(game), 4);
        EXPECT_EQ(ReadAll(game.stderrPipe), "");
        unlink(journal.c_str());
    }
    rmdir(folder.c_str());
}

// SIGTERM, SIGINT and SIGHUP (the terminal closed) each close the game as its close button does:
// it exits with 0, and the journal it records ends in its end record.
TEST_F(ProcessTest, TermIntAndHangUpEachCloseTheGameAndEndItsJournal)
{
    std::string journal = runtimeDir + "/signalled.journal";
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        Child game = Start(
            {"XDG_RUNTIME_DIR=" + runtimeDir, "SDL_AUDIODRIVER=dummy", "BEATMIRE_JOURNAL_RECORD=" + journal});
        ASSERT_GT(game.pid, 0);
        EXPECT_TRUE(WaitUntil(
            [&] {
                struct stat info;
                return stat(journal.c_str(), &info) == 0 && info.st_size > 2000;
            },
            std::chrono::seconds(60)));
        EXPECT_EQ(CloseGame(game, signal), 0);
        EXPECT_EQ(ReadAll(game.stderrPipe), "");
        std::vector<unsigned char> bytes;
        FILE* file = std::fopen(journal.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
            bytes.push_back(static_cast<unsigned char>(c));
        }
        std::fclose(file);
        // The end record: 'Z', the number of frames, the check.
        ASSERT_GT(bytes.size(), 2000u);
        EXPECT_EQ(bytes[bytes.size() - 9], 'Z');
        unlink(journal.c_str());
    }
}

// A copy of the game outside the build tree, started from its own folder without any data: the
// line that says so names each folder it looked in once, and the exit code says the run had no data.
TEST_F(ProcessTest, WithoutDataTheLineNamesEachFolderOnce)
{
    std::string copy = runtimeDir + "/beatmire";
    ASSERT_EQ(std::system(("cp '" + std::string(GameBinary()) + "' '" + copy + "'").c_str()), 0);
    char saved[PATH_MAX];
    ASSERT_NE(getcwd(saved, sizeof(saved)), nullptr);
    // A data folder of someone else's in the working folder (a common name) is passed over, and
    // the line says why; before, it was taken in silence and the game showed a white box.
    const std::string stray = runtimeDir + "/data";
    ASSERT_EQ(mkdir(stray.c_str(), 0700), 0);
    std::fclose(std::fopen((stray + "/notes.txt").c_str(), "wb"));
    ASSERT_EQ(chdir(runtimeDir.c_str()), 0);
    Child game = Start({"XDG_RUNTIME_DIR=" + runtimeDir, "SDL_AUDIODRIVER=dummy"}, true,
                       {"sh", "-c", "exec ./beatmire"});
    ASSERT_EQ(chdir(saved), 0);
    ASSERT_GT(game.pid, 0);
    std::string line = ReadFirstLine(game.stderrPipe, std::chrono::seconds(60));
    EXPECT_EQ(line,
              "No data folder found; looked in " + runtimeDir +
                  "/data (it is not the game's: it has no newlayout.txt), " + runtimeDir +
                  "/../share/beatmire/data (no such folder). The game runs without its images and sounds.\n");
    EXPECT_EQ(CloseGame(game), 5);
    close(game.stderrPipe);
    unlink(copy.c_str());
    unlink((stray + "/notes.txt").c_str());
    rmdir(stray.c_str());
    unlink((runtimeDir + "/imgui.ini").c_str());
}
