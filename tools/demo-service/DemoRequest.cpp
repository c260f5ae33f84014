/*
 * Reads parameters, path numbers and bodies from an HTTP request and writes JSON answers. The
 * checking readers do not answer by themselves: they record a problem on the object and return an
 * empty result, so a handler can read all it needs and then look for a problem once. The static
 * functions at the end need no DemoRequest object.
 */
#include "DemoRequest.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

DemoRequest::DemoRequest(const httplib::Request& request)
    : request_(request)
    , body_(request.body)
{
}

// For a handler that has taken the body through a content reader, in which case httplib leaves
// request.body empty.
DemoRequest::DemoRequest(const httplib::Request& request, std::string body)
    : request_(request)
    , body_(std::move(body))
{
}

// A name may be sent several times, and all its values are returned. An absent name gives an empty
// list.
QStringList DemoRequest::values(const char* name) const
{
    QStringList list;
    const auto range = request_.params.equal_range(name);
    for (auto it = range.first; it != range.second; ++it)
        list << QString::fromStdString(it->second);
    return list;
}

QString DemoRequest::value(const char* name) const
{
    const QStringList list = values(name);
    return list.isEmpty() ? QString() : list.first();
}

bool DemoRequest::has(const char* name) const
{
    return request_.params.count(name) > 0;
}

// An absent parameter gives nullopt with no problem recorded, and a bad one gives nullopt with a
// problem, so callers need the problem to tell the two apart. A parameter that is present but
// empty counts as bad.
std::optional<quint32> DemoRequest::unsignedValue(const char* name, quint32 max)
{
    if (!has(name))
        return std::nullopt;
    const QString text = value(name);
    bool ok = false;
    const qulonglong number = text.toULongLong(&ok, 10);
    // toULongLong accepts a leading plus, so that is refused here. Parsing in 64 bits lets the
    // range check see numbers too large for quint32 before the cast.
    if (!ok || text.startsWith(QLatin1Char('+')) || number > max) {
        setProblem(QStringLiteral("\"%1\" is not a number from 0 to %2").arg(QLatin1String(name)).arg(max));
        return std::nullopt;
    }
    return static_cast<quint32>(number);
}

// Match 0 is the whole path, and the pattern's groups start at 1. A group the pattern does not
// have gives nullopt without a problem. 4294967295 is the largest number accepted.
std::optional<quint32> DemoRequest::pathUnsigned(int match)
{
    if (match >= static_cast<int>(request_.matches.size()))
        return std::nullopt;
    const QString text = QString::fromStdString(request_.matches[match].str());
    bool ok = false;
    const qulonglong number = text.toULongLong(&ok, 10);
    if (!ok || text.startsWith(QLatin1Char('+')) || number > 0xffffffffu) {
        setProblem(QStringLiteral("the user id in the path is not a number"));
        return std::nullopt;
    }
    return static_cast<quint32>(number);
}

// A parameter sent with an empty value counts as missing too. The empty text is still returned, so
// the caller has to check for the problem before using it.
QString DemoRequest::required(const char* name)
{
    const QString text = value(name);
    if (text.isEmpty())
        setProblem(QStringLiteral("\"%1\" is missing").arg(QLatin1String(name)));
    return text;
}

std::optional<std::string> DemoRequest::readBody(const httplib::ContentReader& reader, std::size_t max)
{
    std::string body;
    const bool read = reader([&body, max](const char* data, std::size_t length) {
        body.append(data, length);
        // Returning false stops the transfer, so an oversized body is held only up to the chunk
        // that crosses the limit. With a max of 10, two chunks of 6 stop at 12, while a body of
        // exactly 10 passes.
        return body.size() <= max;
    });
    // A broken transfer and a body that is too long both give nullopt. An empty body gives an
    // empty string instead.
    if (!read || body.size() > max)
        return std::nullopt;
    return body;
}

// The 400 is sent both as the HTTP status and inside the JSON, and the problem text fills both
// message fields.
void DemoRequest::answerBad(httplib::Response& response, const QString& problem)
{
    const QJsonObject error { { QStringLiteral("success"), false }, { QStringLiteral("errorcode"), 400 },
        { QStringLiteral("errormessage"), problem }, { QStringLiteral("displaymessage"), problem } };
    answerJSON(response, QJsonDocument(error).toJson(QJsonDocument::Compact).toStdString(), 400);
}

void DemoRequest::answerJSON(httplib::Response& response, const std::string& json, int status)
{
    response.status = status;
    response.set_content(json, "application/json");
}
