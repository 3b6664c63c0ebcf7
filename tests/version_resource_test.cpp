// The Windows executable's version resource, read back the way Explorer's
// Properties read it, against the version the project is built as.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>
#include <windows.h>

#if !defined(EXCHANGE_MENU_PATH) || !defined(PROJECT_VERSION) || !defined(PROJECT_DESCRIPTION)
#error "EXCHANGE_MENU_PATH, PROJECT_VERSION and PROJECT_DESCRIPTION must be defined"
#endif

namespace {

class VersionResource : public testing::Test {
protected:
    void SetUp() override
    {
        DWORD size = GetFileVersionInfoSizeA(EXCHANGE_MENU_PATH, nullptr);
        ASSERT_NE(size, 0u) << "the executable has no version resource";
        block_.resize(size);
        ASSERT_TRUE(GetFileVersionInfoA(EXCHANGE_MENU_PATH, 0, size, block_.data()));
    }

    const void *value(const std::string &path, UINT &length)
    {
        void *found = nullptr;
        length = 0;
        if (!VerQueryValueA(block_.data(), path.c_str(), &found, &length))
            return nullptr;
        return found;
    }

    // A text of the string table that the resource's first translation names.
    std::string text(const char *name)
    {
        UINT length = 0;
        const auto *translation =
            static_cast<const WORD *>(value("\\VarFileInfo\\Translation", length));
        if (translation == nullptr || length < 2 * sizeof(WORD))
            return "(no translation)";
        char table[9];
        std::snprintf(table, sizeof table, "%04X%04X", translation[0], translation[1]);
        const auto *found = static_cast<const char *>(
            value(std::string("\\StringFileInfo\\") + table + "\\" + name, length));
        if (found == nullptr)
            return std::string("(no ") + name + ")";
        return std::string(found, length > 0 ? length - 1 : 0); // less its ending NUL
    }

private:
    std::vector<char> block_;
};

TEST_F(VersionResource, NamesTheProgramAndItsVersion)
{
    EXPECT_EQ(text("FileVersion"), PROJECT_VERSION);
    EXPECT_EQ(text("ProductVersion"), PROJECT_VERSION);
    EXPECT_EQ(text("ProductName"), "exchange-menu");
    EXPECT_EQ(text("OriginalFilename"), "exchange-menu.exe");
    EXPECT_EQ(text("FileDescription"), PROJECT_DESCRIPTION);
}

TEST_F(VersionResource, FixedPartHoldsTheVersionNumbers)
{
    UINT length = 0;
    const auto *fixed = static_cast<const VS_FIXEDFILEINFO *>(value("\\", length));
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
