// SPDX-FileCopyrightText: 2026 The exchange-menu authors
// SPDX-License-Identifier: MIT

// The Windows executable's version resource, read back the way Explorer's
// Properties read it, against the version the project is built as.
#include "widen_windows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>
#include <windows.h>

#if !defined(EXCHANGE_MENU_PATH) || !defined(PROJECT_VERSION) || !defined(PROJECT_DESCRIPTION)
#error "EXCHANGE_MENU_PATH, PROJECT_VERSION and PROJECT_DESCRIPTION must be defined"
#endif

namespace {

// Narrows a resource's UTF-16 text; the texts here are ASCII.
std::string narrowed(const wchar_t *text, size_t length)
{
    std::string narrow;
    for (size_t i = 0; i < length; ++i)
        narrow += text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
    return narrow;
}

class VersionResource : public testing::Test {
protected:
    void SetUp() override
    {
        // Told apart, so that a path Windows cannot open is not taken for an
        // executable without a resource.
        const std::wstring path = widened(EXCHANGE_MENU_PATH);
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE)
            << "cannot open " << EXCHANGE_MENU_PATH << ": error " << GetLastError();
        CloseHandle(file);
        DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
        ASSERT_NE(size, 0u) << "the executable has no version resource (error " << GetLastError()
                            << ")";
        block_.resize(size);
        ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block_.data()));
    }

    const void *value(const std::wstring &path, UINT &length)
    {
        void *found = nullptr;
        length = 0;
        if (!VerQueryValueW(block_.data(), path.c_str(), &found, &length))
            return nullptr;
        return found;
    }

    // A text of the string table that the resource's first translation names.
    std::string text(const wchar_t *name)
    {
        UINT length = 0;
        const auto *translation =
            static_cast<const WORD *>(value(L"\\VarFileInfo\\Translation", length));
        if (translation == nullptr || length < 2 * sizeof(WORD))
            return "(no translation)";
        char table[9];
        std::snprintf(table, sizeof table, "%04X%04X", translation[0], translation[1]);
        const auto *found = static_cast<const wchar_t *>(
            value(L"\\StringFileInfo\\" + widened(table) + L"\\" + name, length));
        if (found == nullptr)
            return "(no " + narrowed(name, std::wcslen(name)) + ")";
        return narrowed(found, length > 0 ? length - 1 : 0); // less its ending NUL
    }

private:
    std::vector<char> block_;
};

TEST_F(VersionResource, NamesTheProgramAndItsVersion)
{
    EXPECT_EQ(text(L"FileVersion"), PROJECT_VERSION);
    EXPECT_EQ(text(L"ProductVersion"), PROJECT_VERSION);
    EXPECT_EQ(text(L"ProductName"), "exchange-menu");
    EXPECT_EQ(text(L"OriginalFilename"), "exchange-menu.exe");
    EXPECT_EQ(text(L"FileDescription"), PROJECT_DESCRIPTION);
}

TEST_F(VersionResource, FixedPartHoldsTheVersionNumbers)
{
    UINT length = 0;
    const auto *fixed = static_cast<const VS_FIXEDFILEINFO *>(value(L"\\", length));
    ASSERT_NE(fixed, nullptr);
    ASSERT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    const std::string numbers = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                                std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                                std::to_string(HIWORD(fixed->dwFileVersionLS));
    EXPECT_EQ(numbers, PROJECT_VERSION);
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

} // namespace
