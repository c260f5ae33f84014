#include "foundation/ZlibCompression.h"

#include "platform/base/Format.h"
#include "platform/base/Logger.h"

#include <zlib.h>

#include <limits>

namespace {

// Output grows by this much per inflate call.
constexpr qsizetype kChunk = 128 * 1024;

} // namespace

QByteArray compressedDataWithBytes(const char* bytes, std::size_t length)
{
    if (!bytes && length > 0)
        return QByteArray();
    if (length > std::numeric_limits<uLong>::max() / 2)
        return QByteArray();
    uLongf capacity = compressBound(static_cast<uLong>(length));
    QByteArray out(static_cast<qsizetype>(capacity), Qt::Uninitialized);
    static const Bytef empty = 0;
    const int ret = compress(reinterpret_cast<Bytef*>(out.data()), &capacity,
        bytes ? reinterpret_cast<const Bytef*>(bytes) : &empty, static_cast<uLong>(length));
    if (ret != Z_OK)
        return QByteArray();
    out.truncate(static_cast<qsizetype>(capacity));
    return out;
}

QByteArray compressedDataWithData(const QByteArray& data)
{
    return compressedDataWithBytes(data.constData(), static_cast<std::size_t>(data.size()));
}

QByteArray dataWithCompressedBytes(const char* bytes, std::size_t length)
{
    z_stream stream {};
    static const Bytef empty = 0;
    stream.next_in = bytes ? reinterpret_cast<Bytef*>(const_cast<char*>(bytes)) : const_cast<Bytef*>(&empty);
    stream.avail_in = static_cast<uInt>(bytes ? length : 0);
    if (length > std::numeric_limits<uInt>::max()) {
        TS_LOG_ERROR(QStringLiteral("ret != Z_OK"));
        return QByteArray();
    }
    if (inflateInit(&stream) != Z_OK) {
        TS_LOG_ERROR(QStringLiteral("ret != Z_OK"));
        return QByteArray();
    }
    QByteArray out;
    int ret = Z_OK;
    // Inflate straight into the result, one chunk of room at a time, until the stream says it is
    // complete (its Adler-32 check included). Running out of input first means the stream was cut.
    while (ret != Z_STREAM_END) {
        const qsizetype produced = out.size();
        out.resize(produced + kChunk);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        stream.avail_out = static_cast<uInt>(kChunk);
        ret = inflate(&stream, Z_NO_FLUSH);
        out.resize(produced + (kChunk - static_cast<qsizetype>(stream.avail_out)));
        if (ret == Z_OK)
            continue;
        if (ret == Z_STREAM_END)
            break;
        // Z_BUF_ERROR here means no progress was possible: the input ended before the stream did.
        TS_LOG_ERROR(platform::format("inflate: ret != Z_OK %d", ret));
        inflateEnd(&stream);
        return QByteArray();
    }
    inflateEnd(&stream);
    if (out.isNull())
        out = QByteArray("", 0);
    return out;
}

QByteArray dataWithCompressedData(const QByteArray& data)
{
    return dataWithCompressedBytes(data.constData(), static_cast<std::size_t>(data.size()));
}
