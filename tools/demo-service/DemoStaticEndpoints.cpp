/*
 * Serves the content that is fetched by plain GET: configuration files, pictures, sounds, article
 * pages, templates, icons and placeholder pages. The route patterns do the first checking, letting
 * through only names and sizes of the expected form, and the handlers then look the thing up or
 * draw it and answer 404 or a bad-request reply when they cannot. Configuration files are also
 * answered with 304 when the caller already holds them. Handlers that need the context hold it by
 * reference, so it must outlive the server.
 */
#include "DemoStaticEndpoints.h"

#include "DemoConfigFiles.h"
#include "DemoPictureDrawing.h"
#include "DemoRequest.h"

#include <QtCore/QBuffer>
#include <QtCore/QCryptographicHash>
#include <QtCore/QJsonArray>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Starts at run time so that a new run of the service counts as a change.
const QByteArray& lastModified()
{
    // Set on the first call and then fixed, since a local static is initialised once even with
    // several threads. It has to stay the same for the run because serveConfig compares it with
    // the date the caller sends back.
    static const QByteArray text = QDateTime::currentDateTimeUtc().toString(Qt::RFC2822Date).toUtf8();
    return text;
}

void serveConfig(DemoContext& context, const httplib::Request& request, httplib::Response& response)
{
    const QString name = QString::fromStdString(request.matches[1].str());
    const auto file = DemoConfigFiles::file(context, name);
    if (!file)
        return DemoRequest::answerJSON(response, R"({"success":false,"errormessage":"no such file"})", 404);
    // The quotes are part of an ETag's value. The tag comes from the file's bytes, so it changes
    // when the content does and survives a restart when it does not.
    const std::string etag = '"'
        + QCryptographicHash::hash(file->first, QCryptographicHash::Sha1).toHex().left(16).toStdString()
        + '"';
    // The marker that tells the updater the answer came from the service and not a captive page.
    response.set_header("X-Tessary-Server", "demo");
    response.set_header("ETag", etag);
    response.set_header("Last-Modified", lastModified().toStdString());
    // The tag decides whenever the caller sends one; the date counts only without it. Otherwise an
    // equal date could hide content that changed during the run. Both are compared as exact text,
    // and anything else gets the full file.
    if (request.get_header_value("If-None-Match") == etag
        || (!request.has_header("If-None-Match")
            && request.get_header_value("If-Modified-Since") == lastModified().toStdString())) {
        response.status = 304;
        return;
    }
    response.set_content(file->first.toStdString(), file->second.toStdString());
}

void serveImage(DemoContext& context, const httplib::Request& request, httplib::Response& response)
{
    const QString key = QString::fromStdString(request.matches[1].str());
    bool okWidth = false;
    bool okHeight = false;
    const int width = QString::fromStdString(request.matches[2].str()).toInt(&okWidth);
    const int height = QString::fromStdString(request.matches[3].str()).toInt(&okHeight);
    // The route allows up to five digits, so 99999 would get this far. The limit is checked before
    // the picture store is asked, which keeps a request from demanding a huge drawing.
    if (!okWidth || !okHeight || width < 1 || height < 1 || width > DemoImageStore::kMaxSide
        || height > DemoImageStore::kMaxSide)
        return DemoRequest::answerBad(response,
            QStringLiteral("a picture is 1 to %1 pixels on each side").arg(DemoImageStore::kMaxSide));
    const auto bytes = context.images->jpeg(key, width, height);
    if (!bytes)
        return DemoRequest::answerJSON(
            response, R"({"success":false,"errormessage":"no such picture"})", 404);
    response.set_header("Cache-Control", "max-age=86400");
    response.set_content(bytes->toStdString(), "image/jpeg");
}

// A sound as long as the story says it is (the reader's player takes the length from the sound
// itself): a short tone that fades, then quiet to the end.
std::string toneWAV(quint32 seed, double seconds)
{
    constexpr int kRate = 8000;
    constexpr int kToneSamples = kRate * 2;
    const double length = seconds > 0 ? std::min(seconds, 3600.0) : 2.0;
    // A length of zero or less counts as 2 seconds, and one above an hour is cut to an hour. The
    // result is never shorter than the tone: 0.5 seconds gives 4000 samples, raised to 16000,
    // while 90 seconds gives 720000.
    const int samples = std::max(kToneSamples, static_cast<int>(std::ceil(length * kRate)));
    std::string wav;
    wav.reserve(44 + samples);
    // Numbers are copied in the machine's own byte order, which is what WAV expects on a
    // little-endian machine.
    auto put32 = [&](quint32 v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](quint16 v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
    wav += "RIFF";
    // The RIFF size leaves out the first 8 bytes of the file, so it is the 44-byte header less 8,
    // plus one byte per sample.
    put32(36 + samples);
    wav += "WAVEfmt ";
    put32(16);
    // The format fields in order: PCM, one channel, sample rate, bytes per second, bytes per
    // frame, bits per sample. The rate appears twice because a mono 8-bit frame is one byte;
    // changing channels or bits means changing the derived fields too.
    put16(1);
    put16(1);
    put32(kRate);
    put32(kRate);
    put16(1);
    put16(8);
    wav += "data";
    put32(samples);
    // One of five pitches from 220 to 440 Hz. A seed of 7 leaves 2, which gives 330 Hz.
    const double pitch = 220.0 + (seed % 5) * 55.0;
    for (int i = 0; i < kToneSamples; ++i) {
        const double fade = 1.0 - double(i) / kToneSamples;
        // Eight-bit WAV samples are unsigned with silence at 128, so the wave swings between 68
        // and 188 at most and narrows as it fades. Halfway through the tone the swing is 30
        // instead of 60.
        wav.push_back(static_cast<char>(128 + 60 * fade * std::sin(2 * M_PI * pitch * i / kRate)));
    }
    // The rest is filled with 128, the silent level, not 0. The subtraction cannot go negative
    // because samples is at least the tone's length.
    wav.append(samples - kToneSamples, static_cast<char>(128));
    return wav;
}

void serveArticle(DemoContext& context, const httplib::Request& request, httplib::Response& response)
{
    const auto item = context.content->item(QString::fromStdString(request.matches[1].str()));
    if (!item)
        return DemoRequest::answerJSON(response, R"({"success":false,"errormessage":"no such item"})", 404);
    // Both values are filled in by one arg call, so a "%2" inside a title stays as text and is not
    // replaced by the author.
    QString html
        = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head><body>"
                         "<h1>%1</h1><p><em>%2</em></p>")
              .arg(item->value(QLatin1String("title")).toString().toHtmlEscaped(),
                  item->value(QLatin1String("author")).toString().toHtmlEscaped());
    // An item without paragraphs gives an empty array and adds nothing. The text and caption
    // follow, each only when the item has that key.
    for (const QJsonValue& p : item->value(QLatin1String("paragraphs")).toArray())
        html += QStringLiteral("<p>%1</p>").arg(p.toString().toHtmlEscaped());
    for (const char* key : { "text", "caption" })
        if (item->contains(QLatin1String(key)))
            html += QStringLiteral("<p>%1</p>")
                        .arg(item->value(QLatin1String(key)).toString().toHtmlEscaped());
    html += QStringLiteral("</body></html>");
    response.set_content(html.toStdString(), "text/html; charset=utf-8");
}

} // namespace

void DemoStaticEndpoints::install(httplib::Server& server, DemoContext& context)
{
    server.Get(R"(/v1/static/([A-Za-z]+\.(?:json|html)))",
        [&context](const httplib::Request& request, httplib::Response& response) {
            serveConfig(context, request, response);
        });
    server.Get(R"(/v1/images/([A-Za-z0-9_-]+)/([0-9]{1,5})x([0-9]{1,5})\.jpg)",
        [&context](const httplib::Request& request, httplib::Response& response) {
            serveImage(context, request, response);
        });
    server.Get(R"(/v1/media/([A-Za-z0-9_-]+)\.wav)",
        [&context](const httplib::Request& request, httplib::Response& response) {
            const QString id = QString::fromStdString(request.matches[1].str());
            const auto item = context.content->item(id);
            if (!item)
                return DemoRequest::answerJSON(
                    response, R"({"success":false,"errormessage":"no such item"})", 404);
            // The fixed hash seed ties the pitch to the id, so a story sounds the same on each
            // request. An item without a duration reads as 0 and gets the two-second tone.
            response.set_content(
                toneWAV(qHash(id, 3), item->value(QLatin1String("duration")).toDouble()), "audio/wav");
        });
    server.Get(R"(/articles/([A-Za-z0-9_-]+))",
        [&context](const httplib::Request& request, httplib::Response& response) {
            serveArticle(context, request, response);
        });
    // What the reader's configuration names on this service when it was started against it: the
    // article template and style sheets, and the help and legal pages.
    server.Get(R"(/templates/([A-Za-z0-9_-]+)\.(html|css))",
        [&context](const httplib::Request& request, httplib::Response& response) {
            // Downloaded like the configuration files, so marked as this service's own answer.
            response.set_header("X-Tessary-Server", "demo");
            // The name matters only for style sheets; any name ending in .html gets the same
            // template.
            if (request.matches[2].str() == "html")
                return response.set_content(
                    DemoConfigFiles::articleTemplate(context).toStdString(), "text/html; charset=utf-8");
            response.set_content(
                DemoConfigFiles::articleStyleSheet(QString::fromStdString(request.matches[1])).toStdString(),
                "text/css; charset=utf-8");
        });
    // The services' icons, named as in the service list: "/services/<id>/icon<size>[-opaque|-gray].png".
    server.Get(R"(/services/([a-z0-9_]+)/icon([0-9]{2,3})(?:-opaque|-gray)?\.png)",
        [](const httplib::Request& request, httplib::Response& response) {
            // The pattern guarantees two or three digits, so stoi can neither fail nor overflow.
            // The -opaque and -gray endings are accepted but not captured, so they return the same
            // picture as the plain name.
            const int side = std::stoi(request.matches[2].str());
            if (side < 16 || side > 256)
                return DemoRequest::answerBad(response, QStringLiteral("an icon is 16 to 256 pixels"));
            QByteArray png;
            QBuffer buffer(&png);
            // The buffer writes straight into png and must be open before the icon is saved to it.
            buffer.open(QIODevice::WriteOnly);
            DemoPictureDrawing::serviceIcon(QString::fromStdString(request.matches[1]), side)
                .save(&buffer, "PNG");
            response.set_header("Cache-Control", "max-age=86400");
            response.set_content(png.toStdString(), "image/png");
        });
    server.Get(R"(/(help|terms|privacy|download|instore)(/[A-Za-z0-9/_-]*)?)",
        [](const httplib::Request& request, httplib::Response& response) {
            // The path is put into the page's title and text, so it is escaped first.
            const QString page = QString::fromStdString(request.path).toHtmlEscaped();
            response.set_content(
                QStringLiteral(
                    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Demo service: %1</title>"
                    "</head><body><h1>Demo service</h1><p>This is where %1 would be.</p></body></html>")
                    .arg(page)
                    .toStdString(),
                "text/html; charset=utf-8");
        });
}
