// Little-endian binary stream functions: integers of 1, 2 and 4 bytes, floats, bools, strings.
#pragma once

#include <cstdint>
#include <cstring>
#include <istream>
#include <ostream>
#include <string>
#include <type_traits>

namespace IOUtils
{

//! Writes the low N bytes of value, lowest byte first
template<int N, typename T>
void WriteBinary(T value, std::ostream& ostr)
{
    static_assert(N == 1 || N == 2 || N == 4, "width is 1, 2 or 4 bytes");
    static_assert(std::is_integral<T>::value, "integral values only");
    uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < N; ++i)
    {
        ostr.put(static_cast<char>(bits & 0xFF));
        bits >>= 8;
    }
}

//! Reads N bytes, lowest first, as a value of T; a signed T is sign-extended from N bytes.
//! A byte that cannot be read counts as 0; the failure shows in the stream's state.
template<int N, typename T>
T ReadBinary(std::istream& istr)
{
    static_assert(N == 1 || N == 2 || N == 4, "width is 1, 2 or 4 bytes");
    static_assert(std::is_integral<T>::value, "integral values only");
    uint32_t bits = 0;
    for (int i = 0; i < N; ++i)
    {
        int c = istr.get();
        uint32_t byte = c == std::char_traits<char>::eof() ? 0u : static_cast<uint32_t>(c & 0xFF);
        bits |= byte << (8 * i);
    }
    if (std::is_signed<T>::value && N < 4)
    {
        const uint32_t sign = 1u << (8 * N - 1);
        if (bits & sign)
            bits |= ~((sign << 1) - 1);
    }
    int64_t wide = std::is_signed<T>::value ? static_cast<int64_t>(static_cast<int32_t>(bits))
                                            : static_cast<int64_t>(bits);
    return static_cast<T>(wide);
}

//! The IEEE single-precision bit pattern, lowest byte first
inline void WriteBinaryFloat(float value, std::ostream& ostr)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    WriteBinary<4, uint32_t>(bits, ostr);
}

inline float ReadBinaryFloat(std::istream& istr)
{
    uint32_t bits = ReadBinary<4, uint32_t>(istr);
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

//! One byte: 1 for true, 0 for false
inline void WriteBinaryBool(bool value, std::ostream& ostr)
{
    WriteBinary<1, uint8_t>(value ? 1 : 0, ostr);
}

//! Any non-zero byte is true
inline bool ReadBinaryBool(std::istream& istr)
{
    return ReadBinary<1, uint8_t>(istr) != 0;
}

//! One length byte, then the bytes (no terminator). A string longer than 255 bytes is cut
//! so that the record always reads back.
inline void WriteBinaryString(const std::string& value, std::ostream& ostr)
{
    size_t length = value.size() > 255 ? 255 : value.size();
    WriteBinary<1, uint8_t>(static_cast<uint8_t>(length), ostr);
    ostr.write(value.data(), static_cast<std::streamsize>(length));
}

inline std::string ReadBinaryString(std::istream& istr)
{
    size_t length = ReadBinary<1, uint8_t>(istr);
    std::string value(length, '\0');
    istr.read(&value[0], static_cast<std::streamsize>(length));
    if (!istr)
        value.resize(static_cast<size_t>(istr.gcount() < 0 ? 0 : istr.gcount()));
    return value;
}

} // namespace IOUtils
