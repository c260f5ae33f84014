#pragma once

#include <QtCore/QByteArray>

#include <cstddef>

// zlib streams (RFC 1950: two-byte header, deflate data, Adler-32 check), which the HTTP layer sends
// as request bodies with the content coding "deflate". Despite what older callers call them, there is
// no gzip header. Any thread may call these.

// The bytes compressed at zlib's default level; a null array when zlib fails.
QByteArray compressedDataWithBytes(const char* bytes, std::size_t length);
QByteArray compressedDataWithData(const QByteArray& data);

// The bytes a zlib stream expands to; a null array (and one error line) when the stream is damaged,
// cut short or empty. A stream that stops before its end is a failure, not a shorter success: a
// request body or cached file cut in transit must never pass for a complete one.
QByteArray dataWithCompressedBytes(const char* bytes, std::size_t length);
QByteArray dataWithCompressedData(const QByteArray& data);
