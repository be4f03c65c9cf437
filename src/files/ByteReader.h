// Bounded reading of a binary file held in memory: every read checks that its bytes are there and
// throws TByteReaderEnd otherwise, so a reader never walks past the end on a lying length or count.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace pg {

class TByteReaderEnd : public std::runtime_error
{
public:
    TByteReaderEnd() : std::runtime_error("the file ends early") {}
};

class TByteReader
{
public:
    explicit TByteReader(const QByteArray& bytes, qsizetype begin = 0, qsizetype end = -1)
        : m_data(reinterpret_cast<const unsigned char*>(bytes.constData())), m_pos(begin),
          m_end(end < 0 ? bytes.size() : end)
    {}

    qsizetype Pos() const { return m_pos; }
    qsizetype Left() const { return m_end - m_pos; }
    bool AtEnd() const { return m_pos >= m_end; }
    void Need(qint64 count) const
    {
        if (count < 0 || count > Left())
            throw TByteReaderEnd();
    }
    void Skip(qint64 count)
    {
        Need(count);
        m_pos += qsizetype(count);
    }
    // A reader over the next count bytes; this one moves past them.
    TByteReader Sub(qint64 count)
    {
        Need(count);
        TByteReader sub(*this);
        sub.m_end = m_pos + qsizetype(count);
        m_pos = sub.m_end;
        return sub;
    }
    // The next count bytes, in place; valid while the bytes the reader was made on are.
    const unsigned char* Take(qint64 count)
    {
        Need(count);
        const unsigned char* bytes = m_data + m_pos;
        m_pos += qsizetype(count);
        return bytes;
    }
    bool StartsWith(const char* text) const
    {
        const std::size_t length = std::strlen(text);
        return qsizetype(length) <= Left() && std::memcmp(m_data + m_pos, text, length) == 0;
    }
    QByteArray Bytes(qint64 count) { return QByteArray(reinterpret_cast<const char*>(Take(count)), qsizetype(count)); }
    std::uint8_t Byte()
    {
        Need(1);
        return m_data[m_pos++];
    }
    std::uint16_t WordBE()
    {
        Need(2);
        const std::uint16_t value = std::uint16_t((m_data[m_pos] << 8) | m_data[m_pos + 1]);
        m_pos += 2;
        return value;
    }
    std::uint16_t WordLE()
    {
        Need(2);
        const std::uint16_t value = std::uint16_t(m_data[m_pos] | (m_data[m_pos + 1] << 8));
        m_pos += 2;
        return value;
    }
    std::uint32_t LongBE()
    {
        const std::uint32_t high = WordBE();
        return (high << 16) | WordBE();
    }
    std::uint32_t LongLE()
    {
        const std::uint32_t low = WordLE();
        return low | (std::uint32_t(WordLE()) << 16);
    }
    float SingleBE()
    {
        const std::uint32_t bits = LongBE();
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

private:
    const unsigned char* m_data;
    qsizetype m_pos;
    qsizetype m_end;
};

} // namespace pg
