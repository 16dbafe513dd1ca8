// String, character, time and colour helpers, malformed UTF-8 included.
#include "common/color.h"
#include "common/misc.h"
#include "common/stringutils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

// Checks string, number-formatting, UTF-8, character-case, file-name, time and colour helpers
// against literal results, and the number-appending functions against the library's formatted
// print. Table-driven tests stream the case name or value into the failure message, so one failing
// row can be told from the others. The tests share no data, but the time tests depend on the
// process-wide TZ variable, which their fixture sets to UTC before each test and puts back
// afterwards.
TEST(StrUtilsTest, ReplaceNeverSearchesInsertedText)
{
    EXPECT_EQ(StrUtils::Replace("a%1b%1", "%1", "12"), "a12b12");
    // The inserted text contains the pattern itself: each of the two letters becomes "aa", giving
    // four. A search resuming at the start of the insertion would find a match again and never
    // end.
    EXPECT_EQ(StrUtils::Replace("aa", "a", "aa"), "aaaa");
    EXPECT_EQ(StrUtils::Replace("abc", "x", "y"), "abc");
}

TEST(StrUtilsTest, FormatGrowsPastItsFirstBuffer)
{
    // With its terminator this text needs 1025 bytes, so it misses a 1024-byte buffer by exactly
    // one.
    const std::string exact(1024, 'x');
    EXPECT_EQ(StrUtils::Format("%s", exact.c_str()), exact);
    const std::string longer(5000, 'y');
    EXPECT_EQ(StrUtils::Format("<%s>%d", longer.c_str(), 7), "<" + longer + ">7");
    EXPECT_EQ(StrUtils::ToString(42), "42");
    bool ok = false;
    EXPECT_EQ(StrUtils::ToString(1.5f, &ok), "1.5");
    EXPECT_TRUE(ok);
}

TEST(StrUtilsTest, AppendedNumbersAreTheBytesOfTheFormattedPrint)
{
    // What a saved game writes: places, rounding of halves (to even, on the binary value),
    // signs, zero, the largest and smallest floats and doubles, and what is no number
    const double values[] = { 0.0, -0.0, 1.0, -1.0, 0.5, 0.125, 0.375, 2.675, 1.005, -1.005, 0.005, -0.005, 0.015,
                              0.025, 1e-7, -1e-7, 123456.785, 1e15 + 0.5, 16777216.0, 3.4028234663852886e38,
                              -3.4028234663852886e38, 1.1754943508222875e-38, 1.401298464324817e-45,
                              1.7976931348623157e308, -1.7976931348623157e308, 4.9406564584124654e-324,
                              static_cast<double>(0.1f), static_cast<double>(-2.675f), static_cast<double>(1.0f / 3.0f),
                              std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity() };
    std::vector<double> cases(std::begin(values), std::end(values));
    // and floats of every exponent, from their bits
    std::mt19937 random(57);
    // The fixed seed gives the same bit patterns on every run, so a failure can be repeated.
    for (int i = 0; i < 20000; ++i)
    {
        const std::uint32_t bits = static_cast<std::uint32_t>(random());
        float value = 0.0f;
        // Copying the bytes reinterprets them without breaking the aliasing rules; subnormals,
        // infinities and NaNs can come out as well.
        std::memcpy(&value, &bits, sizeof(value));
        cases.push_back(value);
    }
    for (const double value : cases)
    {
        // Two places show the rounding of exact halves: 0.125 gives 0.12 and 0.375 gives 0.38.
        // 2.675 is stored slightly below its decimal form, so it gives 2.67.
        for (const int precision : { 0, 2, 9 })
        {
            std::string fixed = "x";
            StrUtils::AppendFixed(fixed, value, precision);
            // Comparing texts also covers NaN, which never equals itself as a number. The leading
            // x shows that the function appends and does not overwrite.
            EXPECT_EQ(fixed, "x" + StrUtils::Format("%.*f", precision, value)) << value;
        }
        std::string general;
        StrUtils::AppendGeneral(general, value, 9);
        EXPECT_EQ(general, StrUtils::Format("%.9g", value)) << value;
    }
    std::string three;
    StrUtils::AppendFixed3(three, " pos=", 1.0, -0.125, 2.5, 2);
    EXPECT_EQ(three, " pos=1.00;-0.12;2.50");
    // The smallest int is written as a subtraction because 2147483648 does not fit an int.
    // Negating that value would overflow, which makes it the hard case for a digit loop.
    for (const int value : { 0, -1, 7, 2147483647, -2147483647 - 1 })
    {
        std::string text = "n=";
        StrUtils::AppendInt(text, value);
        EXPECT_EQ(text, "n=" + StrUtils::Format("%d", value));
    }
}

TEST(StrUtilsTest, Utf8CharacterSizes)
{
    struct Case { const char* name; std::string text; unsigned pos; int size; };
    // The size is what a loop may step over from pos: 0 only at or past the end, at least 1 for a
    // malformed byte, so the loop moves on. A lead byte asking for more than is left gets the
    // rest: E2 wants three bytes, two remain, the answer is 2.
    const Case cases[] = {
        { "ascii", "a", 0, 1 },
        { "two bytes", "\xC3\xA9", 0, 2 },
        { "three bytes", "\xE2\x82\xAC", 0, 3 },
        { "at the end", "\xC3\xA9", 2, 0 },
        { "past the end", "a", 5, 0 },
        { "stray continuation", "\xA9", 0, 1 },
        { "inside a character", "\xE2\x82\xAC", 1, 1 },
        { "cut off by the end", "\xE2\x82", 0, 2 },
        { "four-byte lead", "\xF0\x9F\x98\x80", 0, 4 },
        { "invalid lead", "\xFF" "a", 0, 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrUtils::Utf8CharSizeAt(c.text, c.pos), c.size) << c.name;

    EXPECT_EQ(StrUtils::Utf8StringLength("a\xC3\xA9\xE2\x82\xAC"), 3);
    EXPECT_EQ(StrUtils::Utf8StringLength("\x80\x80\x80"), 3);   // ends, one step per stray byte
    EXPECT_EQ(StrUtils::Utf8StringLength(""), 0);
}

TEST(StrUtilsTest, Utf8AndSixteenBitConversions)
{
    EXPECT_EQ(StrUtils::UnicodeCharToUtf8(0x41), "A");
    EXPECT_EQ(StrUtils::UnicodeCharToUtf8(0xE9), "\xC3\xA9");
    // 0x0800 is the first code that needs three bytes; 0x07FF still fits in two.
    EXPECT_EQ(StrUtils::UnicodeCharToUtf8(0x0800), "\xE0\xA0\x80");
    EXPECT_EQ(StrUtils::UnicodeCharToUtf8(0x20AC), "\xE2\x82\xAC");
    EXPECT_EQ(StrUtils::UnicodeStringToUtf8(u"a\u20AC"), "a\xE2\x82\xAC");

    struct Case { const char* name; std::string bytes; char16_t ch; };
    // One whole character is expected; malformed input gives 0, the same answer as an empty
    // string. The literal "\xC3" "a" is split because a hex escape would otherwise take the letter
    // a as another digit.
    const Case cases[] = {
        { "euro", "\xE2\x82\xAC", 0x20AC },
        { "e acute", "\xC3\xA9", 0xE9 },
        { "ascii", "z", 'z' },
        { "empty", "", 0 },
        { "length does not fit the lead", "\xC3", 0 },
        { "continuation missing", "\xC3" "a", 0 },
        { "stray continuation", "\xA9", 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrUtils::Utf8CharToUnicode(c.bytes), c.ch) << c.name;

    EXPECT_EQ(StrUtils::Utf8StringToUnicode("a\xC3\xA9\xE2\x82\xAC"), u"a\u00E9\u20AC");
    // The two bytes left of the cut-off character become a single zero unit, matching the size of
    // 2 that Utf8CharSizeAt reports for them.
    EXPECT_EQ(StrUtils::Utf8StringToUnicode("a\xE2\x82"), std::u16string(u"a") + char16_t(0));
    EXPECT_EQ(StrUtils::Utf8StringToUnicode("\x80z"), std::u16string(1, 0) + u"z");
}

TEST(StrUtilsTest, Utf8TruncateNeverCutsACharacter)
{
    struct Case { const char* name; std::string text; std::size_t max; std::string kept; };
    // The room is counted in bytes. Cutting a plus the euro sign to 3 would leave E2 82 without
    // its last byte, so the cut moves back to 1. Text that already fits comes back unchanged, even
    // with a broken end.
    const Case cases[] = {
        { "shorter than the room", "abc", 10, "abc" },
        { "ascii cut", "abcdef", 4, "abcd" },
        { "exact fit of a two-byte letter", "a\xC3\xA9", 3, "a\xC3\xA9" },
        { "half a two-byte letter is dropped", "ab\xC3\xA9", 3, "ab" },
        { "two thirds of a three-byte sign are dropped", "a\xE2\x82\xAC", 3, "a" },
        { "no room", "\xD0\x96", 0, "" },
        { "a cut-off character at the end stays as it is", "ab\xE2\x82", 10, "ab\xE2\x82" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrUtils::Utf8Truncate(c.text, c.max), c.kept) << c.name;
}

TEST(CharacterTest, CaseChangesOnlyAsciiLetters)
{
    EXPECT_EQ(GetToUpper('a'), 'A');
    EXPECT_EQ(GetToUpper('Z'), 'Z');
    EXPECT_EQ(GetToUpper('1'), '1');
    EXPECT_EQ(GetToLower('Q'), 'q');
    // Bytes above 127 may be parts of UTF-8 characters, so changing them one at a time would
    // corrupt the text.
    EXPECT_EQ(GetToLower('\xC3'), '\xC3');
    EXPECT_EQ(GetToUpper('\xA9'), '\xA9');
    EXPECT_EQ(GetNoAccent('\xE9'), '\xE9');
}

TEST(FileNameTest, AddExtOnlyWithoutADot)
{
    std::string name = "ground";
    AddExt(name, ".png");
    EXPECT_EQ(name, "ground.png");
    // The name has a dot by now, so a second call must not make it ground.png.png.
    AddExt(name, ".png");
    EXPECT_EQ(name, "ground.png");
    EXPECT_FALSE(CopyFileListToTemp("%user%/x", nullptr, 0));
}

namespace
{

//! Seconds since 1970 of a UTC date and time (the test runs with TZ=UTC)
time_t Utc(int year, int month, int day, int hour, int minute)
{
    std::tm when{};
    // The structure counts years from 1900 and months from 0: March 2014 is stored as 114 and 2.
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    return timegm(&when);
}

// Runs its tests in UTC, so that local time equals the times built by Utc, and leaves the zone as
// it was found.
class TimeTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        hadTz = tz != nullptr;
        // The text is copied because the setenv below may invalidate the pointer getenv returned.
        if (hadTz)
            oldTz = tz;
        setenv("TZ", "UTC", 1);
        // Makes the C library take up the changed variable; not every local time function rereads
        // it by itself.
        tzset();
    }

    void TearDown() override
    {
        // An unset variable is not the same as an empty one, so it is removed again.
        if (hadTz) setenv("TZ", oldTz.c_str(), 1); else unsetenv("TZ");
        tzset();
    }

    bool hadTz = false;
    std::string oldTz;
};

} // namespace

TEST_F(TimeTextTest, TwelveHourAndCleanTexts)
{
    struct Case { const char* name; time_t time; const char* text; const char* clean; };
    // Hours 0 and 12 both print as 12, told apart by am and pm. The clean text runs year, month,
    // day, hour, minute on the 24-hour clock. Years keep two digits: 2101 gives 01 and 1850 gives
    // 50.
    const Case cases[] = {
        { "afternoon", Utc(2014, 3, 15, 14, 5), "03.15.14 02:05 pm", "1403151405" },
        { "after midnight", Utc(2014, 3, 15, 0, 30), "03.15.14 12:30 am", "1403150030" },
        { "noon", Utc(2014, 3, 15, 12, 0), "03.15.14 12:00 pm", "1403151200" },
        { "last century", Utc(1999, 12, 31, 23, 59), "12.31.99 11:59 pm", "9912312359" },
        { "from 2100", Utc(2101, 1, 2, 3, 4), "01.02.01 03:04 am", "0101020304" },
        { "before 1900", Utc(1850, 6, 7, 8, 9), "06.07.50 08:09 am", "5006070809" },
    };
    for (const Case& c : cases)
    {
        char buffer[TIME_TEXT_SIZE];
        TimeToAscii(c.time, buffer, sizeof(buffer));
        EXPECT_STREQ(buffer, c.text) << c.name;
        TimeToAsciiClean(c.time, buffer, sizeof(buffer));
        EXPECT_STREQ(buffer, c.clean) << c.name;
    }
}

TEST_F(TimeTextTest, SmallBufferAndTimeWithoutLocalTime)
{
    // Room for five characters and the terminator: the full text is cut to 03.15 and still ends
    // properly.
    char small[6];
    TimeToAscii(Utc(2014, 3, 15, 14, 5), small, sizeof(small));
    EXPECT_STREQ(small, "03.15");
    // A time so large that it has no broken-down year: an empty text, not a crash.
    char buffer[TIME_TEXT_SIZE] = "untouched";
    TimeToAscii(std::numeric_limits<time_t>::max(), buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "");
}

TEST(ColorTest, RgbToHsvAndBack)
{
    struct Case { const char* name; Gfx::Color rgb; Gfx::ColorHSV hsv; };
    // Hue is a fraction of a full turn. Dark orange has maximum 0.5 and minimum 0, so s is 1, v is
    // 0.5 and the hue is (0.25 / 0.5) / 6 = 1/12. Black must give zeros although its maximum is no
    // usable divisor.
    const Case cases[] = {
        { "red", Gfx::Color(1, 0, 0), Gfx::ColorHSV(0, 1, 1) },
        { "blue", Gfx::Color(0, 0, 1), Gfx::ColorHSV(2.0f / 3.0f, 1, 1) },
        { "black", Gfx::Color(0, 0, 0), Gfx::ColorHSV(0, 0, 0) },
        { "green", Gfx::Color(0, 1, 0), Gfx::ColorHSV(1.0f / 3.0f, 1, 1) },
        { "magenta", Gfx::Color(1, 0, 1), Gfx::ColorHSV(5.0f / 6.0f, 1, 1) },
        { "dark orange", Gfx::Color(0.5f, 0.25f, 0), Gfx::ColorHSV(1.0f / 12.0f, 1, 0.5f) },
    };
    for (const Case& c : cases)
    {
        Gfx::ColorHSV hsv = Gfx::RGB2HSV(c.rgb);
        EXPECT_NEAR(hsv.h, c.hsv.h, 1e-6) << c.name;
        EXPECT_NEAR(hsv.s, c.hsv.s, 1e-6) << c.name;
        EXPECT_NEAR(hsv.v, c.hsv.v, 1e-6) << c.name;
        // Starts from the table's value, not the one just computed, so errors in the two
        // directions cannot cancel out.
        Gfx::Color rgb = Gfx::HSV2RGB(c.hsv);
        EXPECT_NEAR(rgb.r, c.rgb.r, 1e-6) << c.name;
        EXPECT_NEAR(rgb.g, c.rgb.g, 1e-6) << c.name;
        EXPECT_NEAR(rgb.b, c.rgb.b, 1e-6) << c.name;
        EXPECT_EQ(rgb.a, 0.0f) << c.name;
    }
}

TEST(ColorTest, HsvEdgesAreClamped)
{
    Gfx::Color grey = Gfx::HSV2RGB(Gfx::ColorHSV(0.7f, 0.0f, 0.4f));
    EXPECT_FLOAT_EQ(grey.r, 0.4f);
    EXPECT_FLOAT_EQ(grey.b, 0.4f);
    Gfx::Color full = Gfx::HSV2RGB(Gfx::ColorHSV(1.5f, 2.0f, 3.0f));   // 360 degrees, clamped s and v
    // Wrapping 1.5 round would leave 0.5, which is cyan; red shows that the hue stops at a full
    // turn.
    EXPECT_FLOAT_EQ(full.r, 1.0f);
    EXPECT_FLOAT_EQ(full.g, 0.0f);
    EXPECT_FLOAT_EQ(full.b, 0.0f);
    Gfx::Color negative = Gfx::HSV2RGB(Gfx::ColorHSV(-0.5f, 1.0f, 1.0f));   // hue 0
    EXPECT_FLOAT_EQ(negative.r, 1.0f);
    EXPECT_FLOAT_EQ(negative.g, 0.0f);
    EXPECT_EQ(Gfx::RGB2HSV(Gfx::Color(0.3f, 0.3f, 0.3f)).s, 0.0f);
}
