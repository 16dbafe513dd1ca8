// UTF-8, UTF-16 and UTF-32 conversions, malformed input, and the clipboard's line ends.
#include "common/clipboard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

//! Takes ownership of a malloc'ed string
template<typename Unit>
std::basic_string<Unit> Take(Unit* text)
{
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value;
    // the null check below then avoids reading through the pointer.
    EXPECT_NE(text, nullptr);
    if (text == nullptr)
        return {};
    // Copies up to the first zero unit, so a conversion that forgets its terminator would read too
    // far here.
    std::basic_string<Unit> result(text);
    std::free(text);
    return result;
}

// Appends the terminating zero, so callers list only the text: { 0xE9 } becomes { 0xE9, 0 }.
std::vector<uint16_t> Units(std::initializer_list<uint16_t> units)
{
    std::vector<uint16_t> result(units);
    result.push_back(0);
    return result;
}

} // namespace

TEST(UtfTest, Utf8ToUtf16)
{
    struct Case { const char* name; const char* utf8; std::u16string utf16; std::size_t size; };
    // Sizes are in bytes and include the two-byte terminator: the emoji is two units plus zero, 3
    // * 2 = 6. Literals such as "\x80" "a" are split because a hex escape would otherwise swallow
    // the following a or b as another digit.
    const Case cases[] = {
        { "emoji becomes a pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00", 6 },
        { "ascii and euro", "a\xE2\x82\xAC", u"a\u20AC", 6 },
        { "empty", "", u"", 2 },
        { "stray continuation", "\x80" "a", u"\uFFFD" "a", 6 },
        { "cut off by the terminator", "a\xE2\x82", u"a\uFFFD", 6 },
        { "beyond Unicode is dropped", "\xF7\xBF\xBF\xBF" "b", u"b", 4 },
    };
    for (const Case& c : cases)
    {
        std::size_t size = 0;
        std::u16string result = Take(reinterpret_cast<char16_t*>(UTF8toUTF16(c.utf8, &size)));
        EXPECT_EQ(result, c.utf16) << c.name;
        EXPECT_EQ(size, c.size) << c.name;
    }
}

// A surrogate without its partner is kept as three bytes instead of being replaced: 0xD83D gives
// ED A0 BD. A high one at the end must not take the terminator for its second half.
TEST(UtfTest, Utf16ToUtf8PairsOnlyHighWithLow)
{
    struct Case { const char* name; std::vector<uint16_t> units; std::string utf8; };
    const std::vector<Case> cases = {
        { "pair", Units({ 0xD83D, 0xDE00 }), "\xF0\x9F\x98\x80" },
        { "high surrogate before the terminator", Units({ 0x41, 0xD83D }), "A\xED\xA0\xBD" },
        { "lone low surrogate", Units({ 0xDE00, 0x42 }), "\xED\xB8\x80" "B" },
        { "low then high is no pair", Units({ 0xDC00, 0xD800 }), "\xED\xB0\x80\xED\xA0\x80" },
        { "two bytes", Units({ 0xE9 }), "\xC3\xA9" },
    };
    for (const Case& c : cases)
    {
        std::size_t size = 0;
        EXPECT_EQ(Take(UTF16toUTF8(c.units.data(), &size)), c.utf8) << c.name;
        // The reported size counts the terminating zero byte as well.
        EXPECT_EQ(size, c.utf8.size() + 1) << c.name;
    }
}

TEST(UtfTest, CountsAndOffsets)
{
    std::vector<uint16_t> pairThenOne = Units({ 0xD83D, 0xDE00, 0x41 });
    // Three units but two characters, as the pair counts once; character 1 therefore starts at
    // unit 2. The offset just past the last character gives null, not the terminator.
    EXPECT_EQ(UTF16CharacterCount(pairThenOne.data()), 2);
    EXPECT_EQ(UTF16CharacterAtOffset(pairThenOne.data(), 1), pairThenOne.data() + 2);
    EXPECT_EQ(UTF16CharacterAtOffset(pairThenOne.data(), 2), nullptr);
    std::vector<uint16_t> loneHigh = Units({ 0xD800 });
    EXPECT_EQ(UTF16CharacterCount(loneHigh.data()), 1);

    // The characters take 1, 2, 3 and 4 bytes and start at bytes 0, 1, 3 and 6, with the
    // terminator at byte 10.
    const char* text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    EXPECT_EQ(UTF8CharacterCount(text), 4);
    EXPECT_EQ(UTF8CharacterAtOffset(text, 2), text + 3);
    EXPECT_EQ(UTF8CharacterAtOffset(text, 4), nullptr);
    EXPECT_EQ(UTF8CharacterAtOffset(text, -1), nullptr);
    // Bytes that cannot start a character count one each, while a sequence cut off by the
    // terminator counts once as a whole.
    EXPECT_EQ(UTF8CharacterCount("\xFF\xFE\x80"), 3);
    EXPECT_EQ(UTF8CharacterCount("\xE2\x82"), 1);

    const char* next = nullptr;
    EXPECT_EQ(UTF8DecodeChar(text + 6, &next), 0x1F600u);
    EXPECT_EQ(next, text + 10);
}

TEST(UtfTest, Utf32RoundTrip)
{
    std::size_t size = 0;
    std::u32string wide = Take(reinterpret_cast<char32_t*>(UTF8toUTF32("a\xF0\x9F\x98\x80", &size)));
    EXPECT_EQ(wide, U"a\U0001F600");
    // Two characters and the terminator at four bytes each: 3 * 4 = 12.
    EXPECT_EQ(size, 12u);
    EXPECT_EQ(utf32len(reinterpret_cast<const uint32_t*>(wide.c_str())), 2u);

    // 0x110000 is one past the last Unicode code point, 0x10FFFF; it is dropped without a
    // replacement character. The null size pointer below shows that the size is optional.
    const uint32_t units[] = { 0x41, 0x110000, 0x20AC, 0 };
    EXPECT_EQ(Take(UTF32toUTF8(units, nullptr)), "A\xE2\x82\xAC");
}

TEST(ClipboardTest, LineEndsAndCarriageReturns)
{
    ASSERT_TRUE(widgetSetClipboardText("one\ntwo \xE2\x82\xAC\n"));
    EXPECT_EQ(Take(widgetGetClipboardText()), "one\ntwo \xE2\x82\xAC\n");
    // Text placed with lone carriage returns comes back without them.
    ASSERT_TRUE(widgetSetClipboardText("a\rb\r\n"));
    EXPECT_EQ(Take(widgetGetClipboardText()), "ab\n");
    // Empty text is valid content and comes back as an empty string, unlike null, which is
    // refused.
    ASSERT_TRUE(widgetSetClipboardText(""));
    EXPECT_EQ(Take(widgetGetClipboardText()), "");
    EXPECT_FALSE(widgetSetClipboardText(nullptr));
}
