// SPDX-FileCopyrightText: 2026 The exchange-menu authors
// SPDX-License-Identifier: MIT

#include "session.h"

#include "child_posix.h"

#include <fcntl.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace {

// A pipe that already holds `input` and is never closed while the program
// runs: once it has read that, a read finds nothing yet, and a non-blocking
// one says so with an error (EAGAIN) instead of waiting.
struct StalledPipe {
    int readEnd = -1;
    int writeEnd = -1;

    explicit StalledPipe(const std::string &input)
    {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0 || fcntl(ends[0], F_SETFL, O_NONBLOCK) != 0 ||
            !writeAll(ends[1], input))
            throw std::runtime_error("cannot make a stalled pipe");
        readEnd = ends[0];
        writeEnd = ends[1];
    }
};

int openOrThrow(const char *path, int flags)
{
    int fd = open(path, flags | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error(std::string("cannot open ") + path);
    return fd;
}

} // namespace

Session runSession(const std::vector<std::string> &command, const std::string &input,
                   std::chrono::milliseconds limit, Input given, Output sink)
{
    auto deadline = Clock::now() + limit;
    int in = -1;       // a new pipe, fed below
    int keptOpen = -1; // ours, closed only once the program has ended
    switch (given) {
    case Input::Script:
        break;
    case Input::StalledPipe: {
        StalledPipe pipe(input);
        in = pipe.readEnd;
        keptOpen = pipe.writeEnd;
        break;
    }
    case Input::Closed:
        in = closedStream;
        break;
    case Input::Directory:
        in = openOrThrow("/", O_RDONLY | O_DIRECTORY);
        break;
    case Input::WriteOnly:
        in = openOrThrow("/dev/null", O_WRONLY);
        break;
    }
    int out = -1; // a new pipe, read below
    switch (sink) {
    case Output::Pipe:
        break;
    case Output::ClosedPipe: {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            throw std::runtime_error("cannot make a pipe");
        close(ends[0]);
        out = ends[1];
        break;
    }
    case Output::ReadOnly:
        out = openOrThrow("/dev/null", O_RDONLY);
        break;
    }
    Child child = startChild(command, in, out, -1, sink == Output::ClosedPipe);
    if (in >= 0)
        close(in);
    if (out >= 0)
        close(out);

    // Feeding and reading at once keeps a program that answers while input is
    // still coming from filling its output pipe and stalling the both of us.
    std::thread feeder([&] {
        if (child.input < 0)
            return;
        writeAll(child.input, input); // it may end without reading it all
        close(child.input);
    });
    Session session;
    std::thread errorReader([&] { session.errors = readToEnd(child.errors, deadline); });
    if (child.output >= 0)
        session.output = readToEnd(child.output, deadline);
    Ending ending = waitChild(child.pid, deadline);
    feeder.join();
    errorReader.join();
    if (child.output >= 0)
        close(child.output);
    close(child.errors);
    if (keptOpen >= 0)
        close(keptOpen);

    session.exitCode = ending.exitCode;
    session.timedOut = ending.timedOut;
    return session;
}

bool startsWithoutInput()
{
    // A shell asked to copy descriptor 0 fails when nothing holds it.
    Child probe = startChild({"/bin/sh", "-c", "exec 3<&0"}, closedStream, -1, -1);
    auto deadline = Clock::now() + std::chrono::seconds(10);
    readToEnd(probe.output, deadline);
    readToEnd(probe.errors, deadline);
    close(probe.output);
    close(probe.errors);
    Ending ending = waitChild(probe.pid, deadline);
    return ending.exitCode != 0;
}
