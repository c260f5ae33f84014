#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// A multipart/form-data body (RFC 7578) under one fixed boundary: parts are appended one after
// another, each closed by the delimiter, and finalizing turns the last delimiter into the closing
// one. Names and file names are written with their quotes and line breaks escaped, so a name can
// never start a header or a part of its own.
inline const QString kTSHTTPPostBodyBoundary = QStringLiteral("-----FIELD_BOUNDARY-----");

void ts_appendHTTPPostBodyValue(QByteArray& body, const QString& value, const QString& key);
void ts_appendHTTPPostBodyFileData(QByteArray& body, const QByteArray& data, const QString& fileName,
    const QString& mimeType, const QString& key);
void ts_finalizeHTTPBody(QByteArray& body);
