// Little-endian words in byte buffers.
#pragma once

#include <cstdint>
#include <vector>

// The result is signed: bytes FF FF give -1.
inline std::int16_t le16(const std::uint8_t* p)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

// Only the low 16 bits are kept: 258 is stored as 02 01.
inline void put_le16(std::vector<std::uint8_t>& out, int value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}
