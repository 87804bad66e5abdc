/*
 * Tests the framework's string, path, system and ratio helpers by calling each one with fixed
 * inputs and comparing the results with expected values. The parsing tests seed the output
 * variable with a sentinel, so the value check also shows what a rejected input leaves behind. The
 * PathFiles fixture gives each file test its own temporary folder: the folder is wiped and
 * recreated before the test and removed after it. SystemUtil changes the process-wide user data
 * folder and sets it back to empty at the end.
 */
#include "framework/util/path_util.h"
#include "framework/util/ratio.h"
#include "framework/util/string_util.h"
#include "framework/util/system_util.h"

#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace Kavo {
namespace {

// A sign before a "0x" prefix fails, yet "-x1F" gives -31 and "x1" fails. An empty digit run after
// a prefix or sign ("0x", "-") succeeds with 0. Any stray character, as in "12a" or "0xg", fails.
TEST(StringToInt, ParsesDecimalAndHexAndRejectsTheRest) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    const Case cases[] = {
        {"", false, 0},     {"abc", false, 0},  {"12a", false, 0},   {"-0x10", false, 0}, {"0x", true, 0},
        {"0X10", true, 16}, {"0x1F", true, 31}, {"0xff", true, 255}, {"-x1F", true, -31}, {"-", true, 0},
        {"-42", true, -42}, {"x1", false, 0},   {"12", true, 12},    {"0xg", false, 0},
    };
    for (const Case& c : cases) {
        // Every failing case expects 0, not this 77, so a rejected input must still overwrite the
        // output with 0.
        int value = 77;
        EXPECT_EQ(StringToInt(c.text, &value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    int wrapped = 0;
    EXPECT_TRUE(StringToInt("4294967297", &wrapped)); // 2^32 + 1 wraps to 1
    EXPECT_EQ(wrapped, 1);
}

// Only plain decimals are accepted: digits may be missing on one side of the single dot (".5",
// "-2."). Exponents, a leading space, a '+' sign and a second dot all fail, and each failure
// leaves 0.0 in place of the seeded 9.0.
TEST(StringToDouble, PlainDecimalsOnly) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"1.5", true, 1.5}, {".5", true, 0.5},  {"-2.", true, -2.0}, {"1.2.3", false, 0.0}, {"1e5", false, 0.0},
        {"", false, 0.0},   {" 1", false, 0.0}, {"+1", false, 0.0},  {"3.25", true, 3.25},
    };
    for (const Case& c : cases) {
        double value = 9.0;
        EXPECT_EQ(StringToDouble(c.text, &value), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
}

TEST(FormatThousands, GroupsOfThree) {
    EXPECT_EQ(FormatThousands(0), "0");
    EXPECT_EQ(FormatThousands(999), "999");
    EXPECT_EQ(FormatThousands(1000), "1,000");
    EXPECT_EQ(FormatThousands(1000000), "1,000,000");
    EXPECT_EQ(FormatThousands(1234567), "1,234,567");
    EXPECT_EQ(FormatThousands(2147483647), "2,147,483,647");
    // A negative number gives an empty string rather than a grouped one with a minus sign.
    EXPECT_EQ(FormatThousands(-5), "");
}

TEST(FormatString, ShortAndLongTexts) {
    EXPECT_EQ(FormatString("%d-%s", 12, "ab"), "12-ab");
    // The lengths sit on either side of 160 and 320, plus one far past both. Each output must come
    // back whole at that length, so a long result is never cut short.
    for (int length : {159, 160, 161, 320, 321, 5000}) {
        // For length 160 this is 159 'q' characters plus '!', which is exactly what "%s!" must
        // produce from the 159-character argument.
        std::string expected(static_cast<size_t>(length - 1), 'q');
        expected += '!';
        EXPECT_EQ(FormatString("%s!", std::string(static_cast<size_t>(length - 1), 'q').c_str()), expected) << length;
    }
}

TEST(StringUtil, CaseTrimFindAndWide) {
    EXPECT_EQ(StringToLower("AbC-Z\xC0"), "abc-z\xC0"); // only ASCII letters change
    EXPECT_EQ(StringToUpper("abc-z\xE0"), "ABC-Z\xE0");
    // All six whitespace characters are stripped from both ends while the inner space survives. An
    // all-whitespace input trims to "".
    EXPECT_EQ(StringTrim(" \t\r\n x y \v\f"), "x y");
    EXPECT_EQ(StringTrim(" \t "), "");
    // The result is the index of the first case-insensitive match, or -1. An empty needle matches
    // at 0 in "Hello" but gives -1 in an empty haystack. "aab" finding "ab" at 1 shows that a
    // partial match starting at 0 is dropped and the search resumes one character later.
    EXPECT_EQ(StringFindNoCase("Hello World", "WORLD"), 6);
    EXPECT_EQ(StringFindNoCase("Hello", ""), 0);
    EXPECT_EQ(StringFindNoCase("", ""), -1);
    EXPECT_EQ(StringFindNoCase("abab", "BABX"), -1);
    EXPECT_EQ(StringFindNoCase("aab", "ab"), 1);

    // Each byte becomes one wide character of the same value, and WStringToString reverses this.
    // With 0x0416 in the input, the whole result is empty rather than partly converted.
    std::wstring wide = StringToWString("a\xE9");
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(wide[1], static_cast<wchar_t>(0xE9));
    EXPECT_EQ(WStringToString(wide), "a\xE9");
    EXPECT_EQ(WStringToString(L"ok\x0416"), "");
}

TEST(Paths, FileNameDirAndSlashes) {
    // With the flag set, the extension is cut at the last dot, so ".hidden" becomes "". A dot
    // inside a folder name ("dir.d", "b.c") is ignored. Both '\\' and '/' count as separators.
    EXPECT_EQ(GetFileName(".hidden", true), "");
    EXPECT_EQ(GetFileName("dir.d\\file", true), "file");
    EXPECT_EQ(GetFileName("a/b.c/d", true), "d");
    EXPECT_EQ(GetFileName("x.txt", true), "x");
    EXPECT_EQ(GetFileName("a\\b/c.png"), "c.png");
    EXPECT_EQ(GetFileName("plain"), "plain");
    // Everything before the last separator of either kind is kept. With the flag set, that
    // separator is kept too. With no separator at all the result is "".
    EXPECT_EQ(GetFileDir("a\\b/c.png"), "a\\b");
    EXPECT_EQ(GetFileDir("a\\b/c.png", true), "a\\b/");
    EXPECT_EQ(GetFileDir("c.png", true), "");
    // One trailing separator of either kind is removed, so "/" becomes "".
    EXPECT_EQ(RemoveTrailingSlash("a\\"), "a");
    EXPECT_EQ(RemoveTrailingSlash("/"), "");
    EXPECT_EQ(RemoveTrailingSlash("a"), "a");
    // The flag chooses '\\' over '/'. An empty path stays empty, and a path that already ends in
    // either separator is left as it is.
    EXPECT_EQ(AddTrailingSlash("", true), "");
    EXPECT_EQ(AddTrailingSlash("", false), "");
    EXPECT_EQ(AddTrailingSlash("a", true), "a\\");
    EXPECT_EQ(AddTrailingSlash("a", false), "a/");
    EXPECT_EQ(AddTrailingSlash("a/", true), "a/");
}

TEST(Paths, NormalizePath) {
    struct Case {
        const char* relative;
        const char* base;
        const char* expected;
    };
    // Trace of the first case: "data\\fonts\\" plus "..\\images\\a.png", where ".." drops "fonts"
    // and the rest is appended, giving "data\\images\\a.png". The result uses '/' only when both
    // inputs do.
    const Case cases[] = {
        {"..\\images\\a.png", "data\\fonts\\", "data\\images\\a.png"},
        {".\\z", "c:\\x\\y", "c:\\x\\y\\z"},
        {"d:\\abs\\f", "data\\", "d:\\abs\\f"}, // a drive: unchanged
        {"..\\..\\f", "data", "..\\f"},         // the base empties, the second ".." stays
        {"..\\f", "a\\..\\", "a\\..\\..\\f"},   // a ".." base folder grows
        {"../b/c", "x/y", "x/b/c"},             // '/' only
        {"\\root\\f", "data\\", "\\root\\f"},   // a leading separator
        {"sub/f", "data\\", "data\\sub\\f"},    // separators unified
        {"f", "", "f"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizePath(c.relative, c.base), c.expected) << c.relative << " on " << c.base;
}

class PathFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id plus the test name keep concurrent runs and separate tests from sharing a
        // folder. remove_all first clears anything left by an aborted earlier run.
        mRoot = std::filesystem::path(::testing::TempDir()) /
                ("kavo_path_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(mRoot);
        std::filesystem::create_directories(mRoot);
    }
    // TearDown runs even after a failed assertion, so no test leaves its tree behind.
    void TearDown() override { std::filesystem::remove_all(mRoot); }
    std::filesystem::path mRoot;
};

TEST_F(PathFiles, MkDirDeleteTreeAndDate) {
    const std::string root = mRoot.string();
    // Mixed separators are accepted, and every missing level down to "three" is created.
    MkDir(root + "\\one/two\\three");
    ASSERT_TRUE(std::filesystem::is_directory(mRoot / "one" / "two" / "three"));
    std::ofstream(mRoot / "one" / "a.txt") << "x";
    std::ofstream(mRoot / "one" / "two" / "b.txt") << "y";

    // An existing file gives a date above 1000000000, and a missing one gives 0.
    EXPECT_GT(GetFileDate(root + "/one/a.txt"), 1000000000u);
    EXPECT_EQ(GetFileDate(root + "/one/missing.txt"), 0u);

    // The file is made owner-read-only first, so the others_write bit checked below can only come
    // from the grant. The upper-case spelling of the path still succeeds.
    std::filesystem::permissions(mRoot / "one" / "a.txt", std::filesystem::perms::owner_read);
    EXPECT_TRUE(GrantEveryoneFullAccess(root + "/ONE/A.TXT"));
    auto perms = std::filesystem::status(mRoot / "one" / "a.txt").permissions();
    EXPECT_NE(perms & std::filesystem::perms::others_write, std::filesystem::perms::none);
    EXPECT_FALSE(GrantEveryoneFullAccess(root + "/one/missing.txt"));

    // A nonexistent relative path fails, and a trailing backslash is accepted. The second call
    // fails because the tree is already gone.
    EXPECT_FALSE(DeleteTree("x"));
    EXPECT_TRUE(DeleteTree(root + "/one\\"));
    EXPECT_FALSE(std::filesystem::exists(mRoot / "one"));
    EXPECT_FALSE(DeleteTree(root + "/one")); // nothing left to list
}

TEST(SystemUtil, UserDataFolderAndVersion) {
    // On this platform the 9x check is false and the Vista-or-later check is true.
    EXPECT_FALSE(IsWindows9x());
    EXPECT_TRUE(IsWindowsVistaOrLater());
    // A '/' is appended only when missing, and an empty folder stays empty. The final call also
    // clears the process-wide setting for the tests that follow.
    SetUserDataFolder("/tmp/kavo_user");
    EXPECT_EQ(GetUserDataFolder(), "/tmp/kavo_user/");
    SetUserDataFolder("/tmp/kavo_user/");
    EXPECT_EQ(GetUserDataFolder(), "/tmp/kavo_user/");
    SetUserDataFolder("");
    EXPECT_EQ(GetUserDataFolder(), "");
}

// Both terms are divided by their greatest common divisor, and each sign stays where it was given:
// (-4, 6) becomes (-2, 3) and (4, -6) becomes (2, -3). Ratio(1024, 768) reduces to 4:3.
TEST(Ratio, LowestTermsKeepSigns) {
    EXPECT_EQ(Ratio(1024, 768), Ratio(4, 3));
    EXPECT_EQ(Ratio(1024, 768).mNumerator, 4);
    Ratio r(-4, 6);
    EXPECT_EQ(r.mNumerator, -2);
    EXPECT_EQ(r.mDenominator, 3);
    r.Set(4, -6);
    EXPECT_EQ(r.mNumerator, 2);
    EXPECT_EQ(r.mDenominator, -3);
    // Any numerator over a zero denominator becomes exactly 1/0, including INT32_MIN, whose
    // negation would overflow an int32_t.
    for (int32_t numerator : {7, -5, INT32_MIN}) {
        r.Set(numerator, 0);
        EXPECT_EQ(r, Ratio(1, 0)) << numerator;
        EXPECT_EQ(r.mNumerator, 1);
        EXPECT_EQ(r.mDenominator, 0);
    }
}

} // namespace
} // namespace Kavo
