#pragma once
// What the WMF and EMF readers share: the metafiles' little-endian fields and the largest
// drawing either of them makes.

#include <QtEndian>

namespace platform::metafile {

// Per side of the drawing at 96 per inch; a larger one is refused, not drawn.
inline constexpr double kMaxPixels = 20000;

inline quint16 LeU16(const uchar* p)
{
    return qFromLittleEndian<quint16>(p);
}
inline qint16 LeS16(const uchar* p)
{
    return qFromLittleEndian<qint16>(p);
}
inline quint32 LeU32(const uchar* p)
{
    return qFromLittleEndian<quint32>(p);
}
inline qint32 LeS32(const uchar* p)
{
    return qFromLittleEndian<qint32>(p);
}

} // namespace platform::metafile
