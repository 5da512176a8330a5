// Little-endian fields for the file formats the generators write.
#pragma once

#include <QByteArray>
#include <cstdint>

inline void Put8(QByteArray& out, uint8_t v) { out.append(char(v)); }

inline void Put16(QByteArray& out, uint16_t v) {
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

inline void Put32(QByteArray& out, uint32_t v) {
    Put16(out, uint16_t(v & 0xFFFF));
    Put16(out, uint16_t(v >> 16));
}
