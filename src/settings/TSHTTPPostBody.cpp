/*
 * Builds a form body in one byte array that also serves as the state: an empty array means that no
 * part has been written. Append the parts first, then finalize once.
 */
#include "settings/TSHTTPPostBody.h"

namespace {

QByteArray postBodyQuoted(const QString& text)
{
    QString safe = text;
    safe.replace(QLatin1Char('"'), QStringLiteral("%22"));
    safe.replace(QLatin1Char('\r'), QStringLiteral("%0D"));
    safe.replace(QLatin1Char('\n'), QStringLiteral("%0A"));
    return safe.toUtf8();
}

// Only the first part needs an opening delimiter; later parts start after the one that closed the
// part before.
void postBodyOpen(QByteArray& body)
{
    if (body.isEmpty())
        body += "--" + kTSHTTPPostBodyBoundary.toUtf8() + "\r\n";
}

void postBodyDelimit(QByteArray& body)
{
    // The leading line break belongs to the delimiter, not to the value, so file data keeps its
    // exact bytes.
    body += "\r\n--" + kTSHTTPPostBodyBoundary.toUtf8() + "\r\n";
}

} // namespace

void ts_appendHTTPPostBodyValue(QByteArray& body, const QString& value, const QString& key)
{
    postBodyOpen(body);
    body += "Content-Disposition: form-data; name=\"" + postBodyQuoted(key) + "\"\r\n\r\n";
    body += value.toUtf8();
    postBodyDelimit(body);
}

void ts_appendHTTPPostBodyFileData(QByteArray& body, const QByteArray& data, const QString& fileName,
    const QString& mimeType, const QString& key)
{
    postBodyOpen(body);
    const QString name = fileName.isEmpty() ? QStringLiteral("File") : fileName;
    const QString type = mimeType.isEmpty() ? QStringLiteral("application/octet-stream") : mimeType;
    body += "Content-Disposition: form-data; name=\"" + postBodyQuoted(key) + "\"; filename=\""
        + postBodyQuoted(name) + "\"\r\n";
    body += "Content-Type: " + postBodyQuoted(type) + "\r\n\r\n";
    body += data;
    postBodyDelimit(body);
}

void ts_finalizeHTTPBody(QByteArray& body)
{
    if (body.size() < 2 || !body.endsWith("\r\n"))
        return;
    // The trailing line break gives way to two dashes and a new one: a final "--B\r\n" becomes
    // "--B--\r\n". An empty body stays empty.
    body.chop(2);
    body += "--\r\n";
}
