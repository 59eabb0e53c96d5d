#pragma once

#include <QByteArray>

#include <cstdint>
#include <cstring>

// Reads typed values off the front of a fuzz input, so that a target can build records and pick operations from
// one byte string. Past the end every read gives zeros and empty bytes, so any input is a complete program.
class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    bool atEnd() const { return m_at >= m_size; }

    uint8_t byte() { return atEnd() ? 0 : m_data[m_at++]; }

    bool flag() { return byte() & 1; }

    int32_t int32()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | byte();
        int32_t out;
        std::memcpy(&out, &value, sizeof out);
        return out;
    }

    int64_t int64()
    {
        const uint64_t high = uint32_t(int32());
        const uint64_t value = high << 32 | uint32_t(int32());
        int64_t out;
        std::memcpy(&out, &value, sizeof out);
        return out;
    }

    // A length byte, then up to that many bytes (fewer at the end of the input).
    QByteArray bytes()
    {
        const size_t wanted = byte();
        const size_t left = m_size - m_at;
        const size_t length = wanted < left ? wanted : left;
        const QByteArray out(reinterpret_cast<const char *>(m_data + m_at), int(length));
        m_at += length;
        return out;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_at = 0;
};
