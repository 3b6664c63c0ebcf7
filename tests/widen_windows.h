// SPDX-FileCopyrightText: 2026 The exchange-menu authors
// SPDX-License-Identifier: MIT

// Windows takes paths in UTF-16 through its wide-character calls; the narrow
// ones read them in the ANSI code page, which cannot name every folder (a
// user called Łukasz has one). Paths here are UTF-8, as the compiler writes
// their literals (MSVC with /utf-8).
#pragma once

#include <stdexcept>
#include <string>
#include <windows.h>

inline std::wstring widened(const std::string &utf8)
{
    if (utf8.empty())
        return std::wstring();
    const int size = static_cast<int>(utf8.size());
    int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (length == 0)
        throw std::runtime_error("not UTF-8: " + utf8);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), length);
    return wide;
}
