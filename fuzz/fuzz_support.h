#pragma once

// What every fuzz target shares: the input as the texts the program would receive, and
// the stop when a property that must hold does not.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

// The input as the database hands a stored text out: UTF-8 bytes, decoded.
inline QString utf8Text(const std::uint8_t* data, std::size_t size) {
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The input as UTF-16 code units, lone surrogates and all (an odd last byte is dropped):
// texts that no decoding gives, but that a field may still hold.
inline QString utf16Text(const std::uint8_t* data, std::size_t size) {
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(data[2 * i] | (data[2 * i + 1] << 8)));
    return text;
}

// Stops the run with the property that failed and the values that show it; libFuzzer
// then keeps the input as a crash.
[[noreturn]] inline void fail(const char* property, const QString& detail = {}) {
    std::fprintf(stderr, "\nproperty failed: %s\n%s\n", property, detail.toUtf8().constData());
    std::abort();
}

} // namespace fuzz

// Stops the run when a property does not hold; the detail is only built then.
#define FUZZ_REQUIRE(holds, property, detail)                                                      \
    do {                                                                                           \
        if (!(holds))                                                                              \
            ::fuzz::fail(property, detail);                                                        \
    } while (false)
