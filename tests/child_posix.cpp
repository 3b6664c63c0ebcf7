// SPDX-FileCopyrightText: 2026 The exchange-menu authors
// SPDX-License-Identifier: MIT

#include "child_posix.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace {

// Reads errno when it throws, so callers whose call returns its error instead of setting errno (as
// posix_spawn does in start) copy it into errno first.
[[noreturn]] void fail(const std::string &what)
{
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Writing to a child that has died must fail with EPIPE, not kill the tests.
void ignoreSigpipe()
{
    // The function-local static runs the lambda once per process, however many children are
    // started; the ignored disposition is then inherited by every spawned program unless setFlags
    // resets it.
    static const bool done = [] { return std::signal(SIGPIPE, SIG_IGN) != SIG_ERR; }();
    (void)done;
}

// Owns the posix_spawn file actions and attributes for one start and destroys both on scope exit;
// copying is deleted because two copies would destroy the same objects twice.
struct Spawn {
    posix_spawn_file_actions_t actions{};
    posix_spawnattr_t attributes{};

    Spawn()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~Spawn()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    Spawn(const Spawn &) = delete;
    Spawn &operator=(const Spawn &) = delete;

    void setFlags(bool keepSigpipeIgnored, bool newSession)
    {
        short flags = 0;
        // An ignored SIGPIPE survives exec, so unless it is to be kept, POSIX_SPAWN_SETSIGDEF puts
        // it back to the default in the child.
        if (!keepSigpipeIgnored) {
            sigset_t defaults;
            sigemptyset(&defaults);
            sigaddset(&defaults, SIGPIPE);
            posix_spawnattr_setsigdefault(&attributes, &defaults);
            flags |= POSIX_SPAWN_SETSIGDEF;
        }
        if (newSession)
            flags |= POSIX_SPAWN_SETSID;
        // Called even when flags is 0, so the attributes always state which of the two behaviours
        // apply.
        posix_spawnattr_setflags(&attributes, flags);
    }

    // Takes the command by value so that data() gives the non-const char pointers argv needs,
    // valid until posix_spawn returns; argv[0] is used as a path, with no PATH search.
    pid_t start(std::vector<std::string> command)
    {
        std::vector<char *> argv;
        for (std::string &word : command)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        int error = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
        if (error != 0) {
            errno = error;
            fail("posix_spawn " + command[0]);
        }
        return pid;
    }
};

// Connects the child's descriptor `target` to `given`, or to a new pipe when
// `given` is -1, or leaves it closed; returns our end of that pipe, or -1.
int connect(Spawn &spawn, int target, int given, int (&opened)[3], int &count)
{
    if (given == closedStream) {
        posix_spawn_file_actions_addclose(&spawn.actions, target);
        return -1;
    }
    // An existing descriptor is only duplicated onto the target; this process keeps ownership of
    // it and no end is returned.
    if (given >= 0) {
        posix_spawn_file_actions_adddup2(&spawn.actions, given, target);
        return -1;
    }
    int ends[2];
    // O_CLOEXEC keeps both ends out of later children; the dup2 onto the target gives the child a
    // copy without that flag, so only the target survives exec.
    if (pipe2(ends, O_CLOEXEC) != 0)
        fail("pipe2");
    // For standard input the child reads ends[0] and we keep ends[1] to write; for output and
    // error it is the other way round.
    bool childReads = target == STDIN_FILENO;
    int childEnd = childReads ? ends[0] : ends[1];
    posix_spawn_file_actions_adddup2(&spawn.actions, childEnd, target);
    opened[count++] = childEnd;
    return childReads ? ends[1] : ends[0];
}

} // namespace

Child startChild(const std::vector<std::string> &command, int in, int out, int err,
                 bool keepSigpipeIgnored)
{
    ignoreSigpipe();
    Spawn spawn;
    spawn.setFlags(keepSigpipeIgnored, false);
    int childEnds[3];
    int count = 0;
    Child child;
    child.input = connect(spawn, STDIN_FILENO, in, childEnds, count);
    child.output = connect(spawn, STDOUT_FILENO, out, childEnds, count);
    child.errors = connect(spawn, STDERR_FILENO, err, childEnds, count);
    child.pid = spawn.start(command);
    // Our copies of the child's ends must close, or a pipe the child writes would never report its
    // end to our reads after the child exits.
    for (int i = 0; i < count; ++i)
        close(childEnds[i]);
    return child;
}

Child startOnTerminal(const std::vector<std::string> &command, const std::string &terminal)
{
    ignoreSigpipe();
    Spawn spawn;
    spawn.setFlags(false, true);
    // Opened after the new session begins, the terminal becomes the child's
    // controlling terminal, as a login shell's would.
    posix_spawn_file_actions_addopen(&spawn.actions, STDIN_FILENO, terminal.c_str(), O_RDWR, 0);
    // File actions run in order, so both duplications copy the terminal just opened on standard
    // input.
    posix_spawn_file_actions_adddup2(&spawn.actions, STDIN_FILENO, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&spawn.actions, STDIN_FILENO, STDERR_FILENO);
    Child child;
    child.pid = spawn.start(command);
    return child;
}

bool writeAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        // Loops because a write may take only part of the data; once the reader has gone it fails
        // with EPIPE instead of killing this process.
        ssize_t wrote = write(fd, data.data(), data.size());
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        data.remove_prefix(static_cast<size_t>(wrote));
    }
    return true;
}

bool readUntil(int fd, std::string &text, const std::function<bool(const std::string &)> &enough,
               Clock::time_point deadline)
{
    while (!enough(text)) {
        // Rounding up turns, say, 0.3 ms left into a 1 ms poll rather than a 0 ms one that would
        // spin until the deadline.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd ready{fd, POLLIN, 0};
        int polled = poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled < 0)
            fail("poll");
        // A timeout goes back to the deadline check above, which then returns false.
        if (polled == 0)
            continue;
        char block[65536];
        ssize_t got = read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) // end of the stream; a terminal whose other side closed says EIO
            return enough(text);
        text.append(block, static_cast<size_t>(got));
    }
    return true;
}

std::string readToEnd(int fd, Clock::time_point deadline)
{
    std::string text;
    readUntil(
        fd, text, [](const std::string &) { return false; }, deadline);
    return text;
}

bool staysQuiet(int fd, std::chrono::milliseconds quiet)
{
    pollfd ready{fd, POLLIN, 0};
    int polled;
    do
        polled = poll(&ready, 1, static_cast<int>(quiet.count()));
    while (polled < 0 && errno == EINTR);
    // poll also reports a closed stream as ready, so a reader that has hung up counts as not
    // quiet, as does a poll error.
    return polled == 0;
}

Ending waitChild(pid_t pid, Clock::time_point deadline)
{
    Ending ending;
    int status = 0;
    for (;;) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR)
            fail("waitpid");
        if (Clock::now() >= deadline) {
            ending.timedOut = true;
            kill(pid, SIGKILL);
            // The blocking wait reaps the killed child, so its status reports SIGKILL and no
            // zombie is left.
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (WIFEXITED(status))
        ending.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        ending.signal = WTERMSIG(status);
    return ending;
}

bool isRunning(pid_t pid)
{
    siginfo_t info{};
    // WNOWAIT leaves the child unreaped for a later waitChild; si_pid stays 0 while it has not
    // ended, and a pid already reaped makes waitid fail, giving false.
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

long peakMemoryKiB(pid_t pid)
{
    // The high-water mark of the program's own memory: unlike the rusage of a
    // reaped child, it leaves out what the child shared with this process
    // before it started the program.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string field;
    // Scans whitespace-separated tokens until the VmHWM: label, whose value follows in kB; a
    // missing file leaves the loop unentered and gives -1.
    while (status >> field) {
        if (field == "VmHWM:") {
            long kib = -1;
            status >> kib;
            return kib;
        }
    }
    return -1;
}
