// SPDX-FileCopyrightText: 2026 The exchange-menu authors
// SPDX-License-Identifier: MIT

// Runs the built menu program as a separate process, as a script would: all of
// the input on its standard input, then the end of input; or with a standard
// input that cannot be read, or a standard output that cannot be written.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#if !defined(EXCHANGE_MENU_PATH) || !defined(EXCHANGE_MENU_EMULATOR)
#error "EXCHANGE_MENU_PATH must name the built program, and EXCHANGE_MENU_EMULATOR what runs it"
#endif

// The command that starts the program under test: the program itself, or,
// when it is built for another machine, the emulator that runs it and its
// arguments, then the program.
inline std::vector<std::string> menuCommand()
{
    std::vector<std::string> command{EXCHANGE_MENU_EMULATOR};
    command.emplace_back(EXCHANGE_MENU_PATH);
    return command;
}

struct Session {
    std::string output; // all it wrote to standard output
    std::string errors; // all it wrote to standard error
    int exitCode = -1;  // -1 unless it exited by itself
    bool timedOut = false;
};

// What the program is given as its standard input.
enum class Input {
    Script,      // a pipe that delivers the input, then ends
    StalledPipe, // a non-blocking pipe that delivers the input, then stays open and empty
    Closed,      // none: closed on POSIX systems, no handle on Windows
    Directory,   // a directory, which reads as an error rather than as data
    WriteOnly,   // a null device opened for writing only, as nohup leaves it
};

// Where the program's standard output goes. What reaches a sink that cannot
// be written is lost, so a session's output is empty there.
enum class Output {
    Pipe,       // a pipe that is read to its end
    ClosedPipe, // a pipe whose reading end is closed before the program starts,
                // with SIGPIPE ignored on POSIX systems, as Windows has none
    ReadOnly,   // the null device opened for reading only, which refuses writes
};

// Waits at most `limit` for the program to end; one still running then is killed.
Session runSession(const std::vector<std::string> &command, const std::string &input,
                   std::chrono::milliseconds limit, Input given = Input::Script,
                   Output sink = Output::Pipe);

// Whether a program started with no standard input finds none. Something
// loaded into every program before it starts (a preloaded library, such as
// libfaketime) may open a file, which then takes the free descriptor 0, and
// the program reads that file instead.
bool startsWithoutInput();
