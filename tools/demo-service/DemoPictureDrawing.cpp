/*
 * Paints pictures from a seed and icons from a service name, with no image files involved.
 * Positions and sizes are fractions of the requested width, height or shorter side, so one seed
 * keeps its composition when drawn at another size. Layers go from back to front: gradient, discs,
 * then hills.
 */
#include "DemoPictureDrawing.h"

#include <QtCore/QHash>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <random>

QImage DemoPictureDrawing::draw(const DemoPicture& picture, int width, int height)
{
    std::mt19937 random(picture.seed);
    // Every call takes the next number of the seeded sequence, so adding, removing or moving a
    // call changes all that is drawn after it.
    auto unit = [&] { return std::uniform_real_distribution<double>(0.0, 1.0)(random); };
    const double hue = unit();
    const QColor top = QColor::fromHsvF(hue, 0.55, 0.85);
    // The second hue lies 0.12 to 0.32 further round the colour circle. fmod brings it back into
    // the range fromHsvF accepts: 0.9 + 0.22 becomes 0.12.
    const QColor bottom = QColor::fromHsvF(std::fmod(hue + 0.12 + unit() * 0.2, 1.0), 0.75, 0.35);

    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, width * unit(), height);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    // A new QImage has undefined pixels, so this fill must cover the whole picture before the
    // translucent shapes are blended onto it.
    painter.fillRect(image.rect(), gradient);

    // Soft shapes: hills along the bottom and a few discs, so no two pictures look alike.
    const int side = std::min(width, height);
    for (int i = 0; i < 5; ++i) {
        QColor c = QColor::fromHsvF(std::fmod(hue + 0.5 * unit(), 1.0), 0.4, 0.95);
        c.setAlphaF(0.18 + 0.2 * unit());
        painter.setPen(Qt::NoPen);
        painter.setBrush(c);
        // For a picture of 200 by 100 the radius lies between 8 and 38 pixels. Discs may run over
        // the edges, where they are clipped.
        const double r = side * (0.08 + 0.3 * unit());
        painter.drawEllipse(QPointF(width * unit(), height * unit() * 0.7), r, r);
    }
    QPainterPath hills(QPointF(0, height));
    // Gives 3, 4 or 5 stretches. The loop below includes both ends, so three stretches over a
    // width of 300 put points at x 0, 100, 200 and 300, and the ridge reaches both sides.
    const int bumps = 3 + static_cast<int>(unit() * 3);
    for (int i = 0; i <= bumps; ++i)
        hills.lineTo(QPointF(width * i / double(bumps), height * (0.62 + 0.2 * unit())));
    hills.lineTo(QPointF(width, height));
    hills.closeSubpath();
    QColor hillColour = bottom.darker(140);
    hillColour.setAlphaF(0.85);
    painter.setBrush(hillColour);
    painter.drawPath(hills);

    return image;
}

QImage DemoPictureDrawing::serviceIcon(const QString& service, int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // The rounded corners are never painted, so they have to be cleared to transparent first.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The explicit hash seed keeps Qt's per-process random one out of the result, so a service's
    // colour does not change from run to run. Two services can still land on the same one of the
    // 360 hues.
    painter.setBrush(QColor::fromHsvF(double(qHash(service, 11) % 360) / 360.0, 0.6, 0.75));
    const double radius = side * 0.22;
    painter.drawRoundedRect(QRectF(0, 0, side, side), radius, radius);
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawEllipse(QPointF(side / 2.0, side / 2.0), side * 0.22, side * 0.22);
    return image;
}
