#include "files/AnsiText.h"

#include <QHash>
#include <array>
#include <iconv.h>

namespace pg {

namespace {

// The upper half of Windows-1252 as glibc's iconv knows it, read once: code point per byte
// 0x80..0xFF, and the reverse map for writing.
struct TAnsiTable
{
    std::array<char32_t, 128> Upper{};
    QHash<char32_t, char> Reverse;

    TAnsiTable()
    {
        iconv_t converter = iconv_open("UTF-32LE", "WINDOWS-1252");
        for (int i = 0; i < 128; ++i) {
            const char byte = char(0x80 + i);
            char32_t codePoint = char32_t(0x80 + i); // undefined bytes map to the same control code
            if (converter != reinterpret_cast<iconv_t>(-1)) {
                char in[1] = {byte};
                char* inPtr = in;
                std::size_t inLeft = 1;
                unsigned char out[4] = {};
                char* outPtr = reinterpret_cast<char*>(out);
                std::size_t outLeft = sizeof out;
                iconv(converter, nullptr, nullptr, nullptr, nullptr);
                if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) != std::size_t(-1) && outLeft == 0)
                    codePoint = char32_t(out[0]) | (char32_t(out[1]) << 8) | (char32_t(out[2]) << 16) |
                                (char32_t(out[3]) << 24);
            }
            Upper[std::size_t(i)] = codePoint;
            Reverse.insert(codePoint, byte);
        }
        if (converter != reinterpret_cast<iconv_t>(-1))
            iconv_close(converter);
    }
};

const TAnsiTable& AnsiTable()
{
    static const TAnsiTable table;
    return table;
}

} // namespace

QByteArray StringToAnsi(const QString& text)
{
    const TAnsiTable& table = AnsiTable();
    QByteArray result;
    result.reserve(text.size());
    for (char32_t codePoint : text.toUcs4()) {
        if (codePoint < 0x80)
            result.append(char(codePoint));
        else
            result.append(table.Reverse.value(codePoint, '?'));
    }
    return result;
}

QString AnsiToString(const QByteArray& bytes)
{
    const TAnsiTable& table = AnsiTable();
    std::u32string codePoints;
    codePoints.reserve(std::size_t(bytes.size()));
    for (char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        codePoints.push_back(value < 0x80 ? char32_t(value) : table.Upper[value - 0x80]);
    }
    return QString::fromUcs4(codePoints.data(), qsizetype(codePoints.size()));
}

} // namespace pg
