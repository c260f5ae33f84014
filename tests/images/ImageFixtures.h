/*
 * Draws test pictures in memory, encodes them as JPEG, PNG or GIF and serves them from a loopback
 * server, so that image tests need no files on disk. The encoders all start from the same drawn
 * picture, and the server class keeps the encoded bytes beside the routes that deliver them. Its
 * routes also cover an empty body, a missing picture, a redirect, a stalled answer and a chunked
 * one. A separate counter hooks into the logger and counts assertion failures for as long as it
 * exists.
 */
#pragma once

#include "support/LoopbackServer.h"

#include "platform/base/Logger.h"
#include "platform/graphics/ImageDestination.h"

#include <QtCore/QBuffer>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <optional>
#include <string>
#include <vector>

namespace imagestest {

// A picture with a gradient and a mark in its top-left quarter, so that scaled copies differ from
// flat colour and orientation shows.
inline QImage testPicture(int width, int height, QColor base = QColor(40, 120, 200))
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(base);
    QPainter painter(&image);
    // The added 1 keeps the mark at least a pixel wide and high: a width of 1 gives 1 / 4 + 1 = 1,
    // and a picture of 300 by 200 gets a mark of 76 by 51.
    painter.fillRect(0, 0, width / 4 + 1, height / 4 + 1, QColor(230, 40, 40));
    return image;
}

inline QByteArray encode(const QImage& image, const char* format, int quality = 90)
{
    QByteArray bytes;
    // The buffer writes straight into `bytes`, so they are complete once the image has been saved.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

inline QByteArray jpegData(int width, int height)
{
    return encode(testPicture(width, height), "JPEG");
}
inline QByteArray pngData(int width, int height)
{
    return encode(testPicture(width, height), "PNG");
}

// Removes every frame's graphic control block, so that the frames carry no delay at all.
inline QByteArray withoutGraphicControlBlocks(QByteArray gif)
{
    const QByteArray marker("\x21\xF9\x04", 3);
    // A block is 8 bytes long: the 3 of the marker, 4 of data, as the marker's last byte says, and
    // a closing zero. The search goes on from the same position because the rest of the data has
    // moved up into the gap.
    for (qsizetype at = gif.indexOf(marker); at >= 0; at = gif.indexOf(marker, at))
        gif.remove(at, 8);
    return gif;
}

// A GIF of `delays.size()` frames of distinct colours; a missing delay leaves that frame's control
// block out (only all or none can be left out).
inline QByteArray gifData(int width, int height, std::vector<std::optional<double>> delays,
    std::optional<std::uint32_t> loopCount = 0u)
{
    QByteArray bytes;
    auto destination = platform::ImageDestination::createWithData(
        &bytes, platform::ImageType::GIF, static_cast<int>(delays.size()));
    platform::ImageDestination::Properties file;
    // Passing nullopt leaves the loop count unset, which differs from the default of 0.
    file.gifLoopCount = loopCount;
    destination->setProperties(file);
    bool anyMissing = false;
    for (std::size_t i = 0; i < delays.size(); ++i) {
        platform::ImageDestination::Properties frame;
        // A missing delay is written as 0.1 for now; it disappears with the control blocks at the
        // end.
        frame.gifDelayTime = delays[i].value_or(0.1);
        // One missing delay is enough to strip the blocks of all frames: { 0.5, nullopt } yields
        // two frames without a delay, and the 0.5 is lost.
        anyMissing = anyMissing || !delays[i];
        // The hue moves on by 97 degrees a frame: 0, 97, 194, 291, then 388 % 360 = 28. It comes
        // back to 0 at frame 360, so shorter animations do not repeat a hue.
        destination->addImage(
            testPicture(width, height, QColor::fromHsv(int(i * 97 % 360), 200, 200)), frame);
    }
    // The data is read after this call, once the destination has finished writing it.
    destination->finalize();
    return anyMissing ? withoutGraphicControlBlocks(bytes) : bytes;
}

inline std::string str(const QByteArray& bytes)
{
    return bytes.toStdString();
}

// The pictures of the image tests, served from a loopback server.
class ImageServer {
public:
    // The pictures are encoded in the initializer list, so they are ready when the body registers
    // the routes.
    ImageServer()
        : large(jpegData(2048, 1536))
        , wide(jpegData(2000, 1500))
        , png(pngData(300, 200))
        , smallPng(pngData(200, 150))
        , thin(pngData(1, 500))
        , gif(gifData(60, 40, { 0.1, 0.1, 0.1 }, 0u))
        , gifTwice(gifData(60, 40, { 0.1, 0.1, 0.1 }, 2u))
    {
        server.serve("/large.jpg", str(large), "image/jpeg");
        server.serve("/wide.jpg", str(wide), "image/jpeg");
        server.serve("/image.png", str(png), "image/png");
        server.serve("/thin.png", str(thin), "image/png");
        server.serve("/small.png", str(smallPng), "image/png");
        server.serve("/empty.jpg", std::string(), "image/jpeg");
        server.serve("/missing.jpg", "not here", "text/plain", 404);
        server.serve("/anim.gif", str(gif), "image/gif");
        server.serve("/twice.gif", str(gifTwice), "image/gif");
        // JPEG data behind a GIF name and content type, for code that has to cope with a label
        // that does not fit the bytes.
        server.serve("/jpeg.gif", str(large), "image/gif");
        server.serveRedirect("/moved.jpg", "/wide.jpg");
        server.serveStalled("/delayed.jpg", str(wide), false);
        // Copied into the handler and again into the provider, because the provider is still
        // called after the handler has returned.
        const std::string body = str(large);
        server.server().Get("/chunked.jpg", [body](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider(
                "image/jpeg", [body](std::size_t offset, httplib::DataSink& sink) {
                    // `offset` is the number of bytes already sent, so reaching the size means
                    // that the body is complete and the stream is closed.
                    if (offset >= body.size()) {
                        sink.done();
                        return true;
                    }
                    // Sends at most 16384 bytes a call; a body of 40000 would go out as 16384,
                    // 16384 and 7232.
                    const std::size_t length = std::min<std::size_t>(16384, body.size() - offset);
                    return sink.write(body.data() + offset, length);
                });
        });
    }

    platform::URL url(const QString& path) const { return server.url(path); }

    testsupport::LoopbackServer server;
    QByteArray large;
    QByteArray wide;
    QByteArray png;
    QByteArray smallPng;
    QByteArray thin;
    QByteArray gif;
    QByteArray gifTwice;
};

// Counts the non-fatal assertions made while it lives.
class AssertionCounter {
public:
    AssertionCounter()
    {
        // The hook keeps a pointer to this object, so the destructor has to clear it before the
        // object goes away.
        platform::Logger::setAssertionHook([this](const platform::AssertionFailure&) { ++count; });
    }
    ~AssertionCounter() { platform::Logger::setAssertionHook(nullptr); }
    // A copy would not be the object the hook counts into, and its destructor would clear the hook
    // while the first counter is still in use.
    AssertionCounter(const AssertionCounter&) = delete;
    AssertionCounter& operator=(const AssertionCounter&) = delete;
    int count = 0;
};

} // namespace imagestest
