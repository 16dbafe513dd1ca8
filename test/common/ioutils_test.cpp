// Little-endian binary streams: round trips, sign extension and a golden record.
#include "common/ioutils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>

// Writes values to a string stream and reads them back, pinning the stored bytes as well as the
// results. The first test compares a whole record with fixed bytes, so a format change that reader
// and writer share would still be noticed. The others cover extreme values, sign extension, input
// that ends early and strings too long for their length byte. Values must be read in the order and
// widths they were written, as the stream holds no type marks.
TEST(IOUtils, GoldenRecordBytes)
{
    // A fixed record: int32 -2, uint16 0xBEEF, int8 -1, float 1.5, bool true, string "ab".
    std::ostringstream out(std::ios::binary);
    IOUtils::WriteBinary<4, int32_t>(-2, out);
    IOUtils::WriteBinary<2, uint16_t>(0xBEEF, out);
    IOUtils::WriteBinary<1, int8_t>(-1, out);
    IOUtils::WriteBinaryFloat(1.5f, out);
    IOUtils::WriteBinaryBool(true, out);
    IOUtils::WriteBinaryString("ab", out);

    // The lowest byte comes first: -2 is 0xFFFFFFFE and 1.5f is 0x3FC00000. The string is preceded
    // by one byte with its length.
    const unsigned char golden[] = {
        0xFE, 0xFF, 0xFF, 0xFF,  // -2
        0xEF, 0xBE,              // 0xBEEF
        0xFF,                    // -1
        0x00, 0x00, 0xC0, 0x3F,  // 1.5f
        0x01,                    // true
        0x02, 'a', 'b',          // "ab"
    };
    EXPECT_EQ(out.str(), std::string(reinterpret_cast<const char*>(golden), sizeof(golden)));

    std::istringstream in(out.str(), std::ios::binary);
    // The extra parentheses keep the macro from splitting its arguments at the comma in the
    // template list.
    EXPECT_EQ((IOUtils::ReadBinary<4, int32_t>(in)), -2);
    EXPECT_EQ((IOUtils::ReadBinary<2, uint16_t>(in)), 0xBEEF);
    EXPECT_EQ((IOUtils::ReadBinary<1, int8_t>(in)), -1);
    EXPECT_EQ(IOUtils::ReadBinaryFloat(in), 1.5f);
    EXPECT_TRUE(IOUtils::ReadBinaryBool(in));
    EXPECT_EQ(IOUtils::ReadBinaryString(in), "ab");
    // Still good after the last value, so the readers took exactly the bytes written and did not
    // look past the end.
    EXPECT_TRUE(in.good());
}

TEST(IOUtils, RoundTripsOfExtremes)
{
    std::ostringstream out(std::ios::binary);
    const int32_t ints[] = { 0, 1, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max() };
    for (int32_t v : ints)
        IOUtils::WriteBinary<4, int32_t>(v, out);
    const int16_t shorts[] = { -32768, 32767, -1 };
    for (int16_t v : shorts)
        IOUtils::WriteBinary<2, int16_t>(v, out);
    const float floats[] = { 0.0f, -0.0f, 3.25e-20f, std::numeric_limits<float>::infinity() };
    for (float v : floats)
        IOUtils::WriteBinaryFloat(v, out);

    std::istringstream in(out.str(), std::ios::binary);
    for (int32_t v : ints)
        EXPECT_EQ((IOUtils::ReadBinary<4, int32_t>(in)), v);
    for (int16_t v : shorts)
        EXPECT_EQ((IOUtils::ReadBinary<2, int16_t>(in)), v);
    for (float v : floats)
    {
        float r = IOUtils::ReadBinaryFloat(in);
        // Bits are compared because -0.0f == 0.0f holds, so a lost sign would pass an ordinary
        // comparison.
        EXPECT_EQ(std::memcmp(&r, &v, 4), 0) << v;
    }
}

TEST(IOUtils, WidthTwoReadSignedOrUnsigned)
{
    std::istringstream in(std::string("\xFF\xFF\xFF\xFF", 4), std::ios::binary);
    // The first argument is the width in the stream, the second the result type, whose sign
    // decides how FF FF widens: -1 or 65535.
    EXPECT_EQ((IOUtils::ReadBinary<2, int32_t>(in)), -1);     // sign-extended from 16 bits
    EXPECT_EQ((IOUtils::ReadBinary<2, uint32_t>(in)), 65535u);
}

TEST(IOUtils, ShortInputReadsZeroAndFailsTheStream)
{
    std::istringstream in(std::string("\x01\x02", 2), std::ios::binary);
    // The two missing bytes count as zero, so 01 02 gives 0x0201; only the stream's state tells a
    // short read from a real value.
    EXPECT_EQ((IOUtils::ReadBinary<4, int32_t>(in)), 0x0201);
    EXPECT_TRUE(in.fail());

    // The length byte promises five characters and three follow; those three are returned and the
    // stream fails. The literal is split because a, b and c are hex digits.
    std::istringstream shortString(std::string("\x05" "abc", 4), std::ios::binary);
    EXPECT_EQ(IOUtils::ReadBinaryString(shortString), "abc");
    EXPECT_TRUE(shortString.fail());
}

TEST(IOUtils, LongStringIsCutToItsLengthByte)
{
    std::ostringstream out(std::ios::binary);
    IOUtils::WriteBinaryString(std::string(300, 'x'), out);
    // One length byte can say 255 at most, so 300 characters are stored as 1 + 255 = 256 bytes.
    EXPECT_EQ(out.str().size(), 256u);
    std::istringstream in(out.str(), std::ios::binary);
    EXPECT_EQ(IOUtils::ReadBinaryString(in), std::string(255, 'x'));
}
