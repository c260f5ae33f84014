/*
 * Serves a small fixed table of picture ads in turn, together with the pictures, the film and the
 * tracking addresses that the answers point to. A query takes the next number from a shared
 * counter, and adsAnswer turns it into a table index and writes that index into the picture and
 * film addresses. When those addresses are fetched, the index leads back to the same table entry,
 * and the picture is drawn afresh for each request. The sizes and the headline's place are used
 * both in the answer and in the drawing, so the two must change together.
 */
#include "DemoAdEndpoints.h"

#include "DemoRequest.h"

#include <QtCore/QBuffer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

#include <atomic>

namespace {

// One ad of the table. The colours from and to are the ends of the picture's gradient, from the
// top left corner to the bottom right.
struct DemoAd {
    const char* identifier;
    const char* headline;
    const char* line;
    QColor from;
    QColor to;
    const char* button;
    const char* clickPath; // on the service, or a command of the reader's own
    bool hasVideo = false; // its button plays the ad's film (/v1/ads/video/N)
};

// An ad's position here is its number in the creative and video addresses, counted from 0. The
// table must not be empty, since the index is taken modulo its size. The film page is the same for
// any entry with hasVideo set, and it draws the ferry line's name.
const DemoAd kDemoAds[] = {
    { "demo-ad-lantern", "Lantern Coffee", "Roasted on Tuesdays. Gone by Friday.", QColor(120, 60, 20),
        QColor(230, 170, 90), "Find a shop", "/articles/lantern-coffee" },
    { "demo-ad-harbour", "Harbour Line Ferries", "The slow way across, with a view.", QColor(10, 50, 110),
        QColor(90, 170, 220), "Watch the crossing", "/articles/harbour-line", true },
    { "demo-ad-guide", "More to read", "Explore the sections people are following this week.",
        QColor(40, 40, 40), QColor(200, 40, 60), "Open the guide", "tessary://showContentGuide" },
};

// Counts the answered ad queries across all clients. The server may run handlers on several
// threads at once, so the count is atomic and two queries never take the same turn.
std::atomic<int>& demoAdQueries()
{
    static std::atomic<int> count { 0 };
    return count;
}

QJsonArray demoAdFrame(double x, double y, double w, double h)
{
    return QJsonArray { x, y, w, h };
}

} // namespace

int DemoAdEndpoints::adCount()
{
    return static_cast<int>(std::size(kDemoAds));
}

// Landscape is the portrait size with its sides swapped, so a phone's 750 x 1334 becomes 1334 x
// 750.
QSize DemoAdEndpoints::creativeSize(bool landscape, bool phone)
{
    const QSize portrait = phone ? QSize(750, 1334) : QSize(768, 1024);
    return landscape ? portrait.transposed() : portrait;
}

QByteArray DemoAdEndpoints::adsAnswer(const QString& baseURL, int n, bool phone)
{
    // The remainder of a negative number is negative in C++, so the size is added and the
    // remainder taken again: with three ads, -1 gives -1, then 2, then 2. This keeps the index in
    // range even after the query counter wraps past the largest int.
    const int index = ((n % adCount()) + adCount()) % adCount();
    const DemoAd& ad = kDemoAds[index];
    const QString creative = QStringLiteral("%1/v1/ads/creative/%2/").arg(baseURL).arg(index);
    // The form goes into the query, after .png, because the picture's route matches on the path
    // alone.
    const QString form = phone ? QStringLiteral(".png?form=phone") : QStringLiteral(".png");
    const QSize portrait = creativeSize(false, phone);
    const QSize landscape = creativeSize(true, phone);
    const QString path = QString::fromLatin1(ad.clickPath);
    const QString click = path.startsWith(QLatin1Char('/')) ? baseURL + path : path;
    // Left open at "event=", so that the event's name can be appended for the impression and click
    // addresses below.
    const QString track
        = QStringLiteral("%1/v1/ads/track?ad=%2&event=").arg(baseURL, QString::fromLatin1(ad.identifier));
    QJsonObject object {
        { QStringLiteral("identifier"), QString::fromLatin1(ad.identifier) },
        { QStringLiteral("type"), QStringLiteral("image") },
        { QStringLiteral("minPagesBeforeShown"), 2 },
        { QStringLiteral("impressionValue"),
            QStringLiteral("imp-%1").arg(QString::fromLatin1(ad.identifier)) },
        { QStringLiteral("portraitImage"),
            QJsonObject { { QStringLiteral("url"), creative + QStringLiteral("portrait") + form },
                { QStringLiteral("width"), portrait.width() },
                { QStringLiteral("height"), portrait.height() } } },
        { QStringLiteral("landscapeImage"),
            QJsonObject { { QStringLiteral("url"), creative + QStringLiteral("landscape") + form },
                { QStringLiteral("width"), landscape.width() },
                { QStringLiteral("height"), landscape.height() } } },
        // The headline is a hot spot in either orientation.
        { QStringLiteral("hotspots"),
            QJsonArray {
                QJsonObject { { QStringLiteral("frame"), demoAdFrame(40, 120, portrait.width() - 80, 200) },
                    { QStringLiteral("orientation"), QStringLiteral("portrait") },
                    { QStringLiteral("clickURL"), click },
                    { QStringLiteral("clickValue"), QStringLiteral("hotspot") } },
                QJsonObject { { QStringLiteral("frame"), demoAdFrame(40, 80, landscape.width() - 80, 200) },
                    { QStringLiteral("orientation"), QStringLiteral("landscape") },
                    { QStringLiteral("clickURL"), click },
                    { QStringLiteral("clickValue"), QStringLiteral("hotspot") } } } },
        { QStringLiteral("buttons"),
            QJsonArray { QJsonObject { { QStringLiteral("title"), QString::fromLatin1(ad.button) },
                { QStringLiteral("clickURL"), click }, { QStringLiteral("videoSupported"), ad.hasVideo },
                { QStringLiteral("clickValue"), QStringLiteral("button") } } } },
        { QStringLiteral("impressionTrackingURLs"), QJsonArray { track + QStringLiteral("impression") } },
        { QStringLiteral("clickTrackingURLs"), QJsonArray { track + QStringLiteral("click") } },
    };
    // The film's address is present only for an ad that has one, the same condition under which
    // the video route answers with a page.
    if (ad.hasVideo)
        object.insert(
            QStringLiteral("videoURL"), QStringLiteral("%1/v1/ads/video/%2").arg(baseURL).arg(index));
    return QJsonDocument(QJsonObject { { QStringLiteral("ads"), QJsonArray { object } } })
        .toJson(QJsonDocument::Compact);
}

QImage DemoAdEndpoints::creative(int index, bool landscape, bool phone)
{
    // Wraps the index as adsAnswer does, so a direct caller may pass any turn number.
    const DemoAd& ad = kDemoAds[((index % adCount()) + adCount()) % adCount()];
    const QSize size = creativeSize(landscape, phone);
    const int width = size.width();
    const int height = size.height();
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, ad.from);
    gradient.setColorAt(1, ad.to);
    // A new QImage holds undefined pixels, so the gradient has to cover the whole picture before
    // anything else is drawn.
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 40));
    // Both radii come from the width, which keeps the shape a circle in either orientation. At a
    // width of 750 the centre is at 562.5 and the radius is 262.5, so the right side runs off the
    // picture.
    painter.drawEllipse(QPointF(width * 0.75, height * 0.7), width * 0.35, width * 0.35);
    // The circle was drawn with no pen; text needs one to show.
    painter.setPen(Qt::white);
    QFont headline(QStringLiteral("DejaVu Serif"));
    headline.setPixelSize(landscape ? 72 : 64);
    headline.setBold(true);
    painter.setFont(headline);
    // The same tops as the hot spot frames in adsAnswer. Those are 200 high, so they cover the
    // headline's 160 and the first 40 of the line below it.
    const int top = landscape ? 80 : 120;
    // Long words wrap within the picture's margins rather than run past its side.
    painter.drawText(QRect(40, top, width - 80, 160), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
        QString::fromLatin1(ad.headline));
    QFont line(QStringLiteral("DejaVu Sans"));
    line.setPixelSize(30);
    painter.setFont(line);
    painter.drawText(QRect(40, top + 160, width - 80, 80),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, QString::fromLatin1(ad.line));
    QFont mark(QStringLiteral("DejaVu Sans"));
    mark.setPixelSize(18);
    painter.setFont(mark);
    painter.drawText(
        QRect(40, height - 60, 200, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Advertisement"));
    // Painting ends before the image is handed back, so no painter is still active on it.
    painter.end();
    return image;
}

void DemoAdEndpoints::install(httplib::Server& server, DemoContext&, const QString& baseURL, bool serveAds)
{
    // The handler runs long after install returns, so it holds its own copy of the base address.
    server.Get(
        "/v1/ads/query", [baseURL, serveAds](const httplib::Request& request, httplib::Response& response) {
            // True only when the value starts with "iphone", in lower case; a request without a
            // device counts as a tablet.
            const bool phone = request.get_param_value("device").rfind("iphone", 0) == 0;
            // With ads turned off the counter is not touched, and the answer is an empty list.
            const QByteArray body = serveAds ? adsAnswer(baseURL, demoAdQueries().fetch_add(1), phone)
                                             : QByteArray(R"({"ads":[]})");
            response.set_content(body.toStdString(), "application/json");
        });
    server.Get(R"(/v1/ads/creative/(\d{1,3})/(portrait|landscape)\.png)",
        [](const httplib::Request& request, httplib::Response& response) {
            // The pattern allows at most three digits, so the conversion cannot overflow. An index
            // past the table is answered with 404 here, although creative itself would wrap it
            // round.
            const int index = std::stoi(request.matches[1].str());
            if (index < 0 || index >= adCount()) {
                response.status = 404;
                return;
            }
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            creative(
                index, request.matches[2].str() == "landscape", request.get_param_value("form") == "phone")
                .save(&buffer, "PNG");
            response.set_content(png.toStdString(), "image/png");
        });
    // The ad's film: a page that draws a ferry crossing on a loop, so the reader's player has
    // something to play without a video file.
    server.Get(
        R"(/v1/ads/video/(\d{1,3}))", [](const httplib::Request& request, httplib::Response& response) {
            const int index = std::stoi(request.matches[1].str());
            // The range is tested first, so the table is read only with a valid index.
            if (index < 0 || index >= adCount() || !kDemoAds[index].hasVideo) {
                response.status = 404;
                return;
            }
            // The boat's place follows from the frame time in milliseconds: on a page 1000 wide it
            // goes from -100 to 1100 in 48 seconds, then starts over. Setting the canvas size in
            // each frame also clears it.
            response.set_content(R"(<!doctype html><html><body style="margin:0;background:#000">
<canvas id="c" style="width:100vw;height:100vh;display:block"></canvas>
<script>
const c = document.getElementById('c'), g = c.getContext('2d');
function frame(t) {
  c.width = innerWidth; c.height = innerHeight;
  const w = c.width, h = c.height, x = ((t / 40) % (w + 200)) - 100;
  g.fillStyle = '#5aaadc'; g.fillRect(0, 0, w, h * 0.6);
  g.fillStyle = '#0a326e'; g.fillRect(0, h * 0.6, w, h * 0.4);
  g.fillStyle = '#fff'; g.fillRect(x, h * 0.6 - 40, 160, 40); g.fillRect(x + 40, h * 0.6 - 70, 60, 30);
  g.font = 'bold 48px serif'; g.fillText('Harbour Line Ferries', 40, 80);
  requestAnimationFrame(frame);
}
requestAnimationFrame(frame);
</script></body></html>)",
                "text/html");
        });
    // One handler for both routes: it answers an empty object whatever the parameters are.
    const auto accept = [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{}", "application/json");
    };
    server.Get("/v1/ads/report", accept);
    server.Get("/v1/ads/track", accept);
}
