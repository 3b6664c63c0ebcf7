// SPDX-FileCopyrightText: 2026 The exchange-menu authors
// SPDX-License-Identifier: MIT

#include "session.h"
#include "widen_windows.h"

#include <stdexcept>
#include <thread>
#include <windows.h>

namespace {

[[noreturn]] void fail(const std::string &what)
{
    throw std::runtime_error(what + ": error " + std::to_string(GetLastError()));
}

// A pipe whose one end the child inherits and whose other end stays ours.
struct Pipe {
    HANDLE read = nullptr;
    HANDLE write = nullptr;

    explicit Pipe(bool childReads)
    {
        SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        if (!CreatePipe(&read, &write, &inheritable, 0))
            fail("CreatePipe");
        if (!SetHandleInformation(childReads ? write : read, HANDLE_FLAG_INHERIT, 0))
            fail("SetHandleInformation");
    }
};

std::string readAll(HANDLE from)
{
    std::string text;
    char block[65536];
    DWORD got = 0;
    while (ReadFile(from, block, sizeof block, &got, nullptr) && got > 0)
        text.append(block, got);
    return text;
}

void writeAll(HANDLE to, const std::string &data)
{
    const char *next = data.data();
    size_t left = data.size();
    while (left > 0) {
        DWORD wrote = 0;
        DWORD chunk = left < 65536 ? static_cast<DWORD>(left) : 65536;
        if (!WriteFile(to, next, chunk, &wrote, nullptr)) // it ended without reading all of it
            return;
        next += wrote;
        left -= wrote;
    }
}

// Opens `path` as a handle the child inherits, with `access` only.
HANDLE openInheritable(const wchar_t *path, DWORD access, DWORD flags)
{
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE handle =
        CreateFileW(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    &inheritable, OPEN_EXISTING, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        fail("CreateFile");
    return handle;
}

} // namespace

Session runSession(const std::vector<std::string> &command, const std::string &input,
                   std::chrono::milliseconds limit, Input given, Output sink)
{
    Pipe in(true), out(false), err(false);
    HANDLE childInput = in.read;
    switch (given) {
    case Input::Script:
        break;
    case Input::StalledPipe: {
        // Written before the program starts, so that it finds the input there
        // and then, the pipe being non-blocking, an error instead of a wait.
        writeAll(in.write, input);
        DWORD noWait = PIPE_READMODE_BYTE | PIPE_NOWAIT;
        if (!SetNamedPipeHandleState(in.read, &noWait, nullptr, nullptr))
            fail("SetNamedPipeHandleState");
        break;
    }
    case Input::Closed:
        childInput = nullptr;
        break;
    case Input::Directory:
        childInput = openInheritable(L".", GENERIC_READ, FILE_FLAG_BACKUP_SEMANTICS);
        break;
    case Input::WriteOnly:
        childInput = openInheritable(L"NUL", GENERIC_WRITE, 0);
        break;
    }

    HANDLE childOutput = out.write;
    switch (sink) {
    case Output::Pipe:
        break;
    case Output::ClosedPipe:
        // Nothing reads it: every write to it fails (ERROR_NO_DATA).
        CloseHandle(out.read);
        out.read = nullptr;
        break;
    case Output::ReadOnly:
        childOutput = openInheritable(L"NUL", GENERIC_READ, 0);
        break;
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childInput;
    startup.hStdOutput = childOutput;
    startup.hStdError = err.write;
    PROCESS_INFORMATION process{};
    std::wstring commandLine;
    for (const std::string &word : command)
        commandLine += (commandLine.empty() ? L"\"" : L" \"") + widened(word) + L"\"";
    auto start = [&] {
        return CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                              nullptr, &startup, &process);
    };
    // Under Wine a new process now and then dies while Wine itself starts it,
    // before the program has run (one start in several hundred, here), and
    // CreateProcess says ERROR_INTERNAL_ERROR. Nothing of the program's was
    // tried, so it is started again, once.
    if (!start() && (GetLastError() != ERROR_INTERNAL_ERROR || !start()))
        fail("CreateProcess " + command.front());
    CloseHandle(process.hThread);
    CloseHandle(in.read);
    if (childInput != in.read && childInput != nullptr)
        CloseHandle(childInput);
    CloseHandle(out.write);
    if (childOutput != out.write)
        CloseHandle(childOutput);
    CloseHandle(err.write);

    Session session;
    std::thread feeder([&] {
        if (given != Input::Script)
            return; // the pipe stays open, and empty, until the program ends
        writeAll(in.write, input);
        CloseHandle(in.write);
    });
    std::thread outputReader([&] {
        if (out.read != nullptr)
            session.output = readAll(out.read);
    });
    std::thread errorReader([&] { session.errors = readAll(err.read); });

    DWORD waited = WaitForSingleObject(process.hProcess, static_cast<DWORD>(limit.count()));
    if (waited != WAIT_OBJECT_0) {
        session.timedOut = true;
        TerminateProcess(process.hProcess, 1);
        // Termination is asynchronous; a program that outlives even this
        // leaves the joins below to the test's own time limit in CTest.
        WaitForSingleObject(process.hProcess, 10000);
    }
    // Its ending closed its ends of the pipes, so these threads finish now.
    feeder.join();
    outputReader.join();
    errorReader.join();
    if (given != Input::Script)
        CloseHandle(in.write);
    if (out.read != nullptr)
        CloseHandle(out.read);
    CloseHandle(err.read);

    DWORD exitCode = 0;
    if (!session.timedOut && GetExitCodeProcess(process.hProcess, &exitCode))
        session.exitCode = static_cast<int>(exitCode);
    CloseHandle(process.hProcess);
    return session;
}

bool startsWithoutInput()
{
    return true; // a null handle stays null: nothing loads into it
}
