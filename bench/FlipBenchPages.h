/*
 * Builds a view tree whose look depends only on a seed and a size, so repeated runs draw the same
 * content. benchPage lays out labels and image views in points and has benchPicture paint the two
 * bitmaps. Nothing is cached: each call paints its pictures anew, so call it outside timed code.
 */
#pragma once

// A magazine-like page for the flip benchmarks: a headline, columns of text and two pictures.
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

inline std::shared_ptr<platform::Image> benchPicture(int seed, QSize pixels)
{
    // The new image's pixels are uninitialised; the gradient below covers them all.
    QImage image(pixels, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, pixels.width(), pixels.height());
    // The remainder keeps hues within 0 to 359 as long as seed is not negative: seed 7 gives 371,
    // which wraps to 11.
    g.setColorAt(0, QColor::fromHsv((seed * 53) % 360, 160, 220));
    g.setColorAt(1, QColor::fromHsv((seed * 53 + 120) % 360, 200, 120));
    p.fillRect(image.rect(), g);
    for (int i = 0; i < 40; ++i)
        p.fillRect((i * 97 + seed * 13) % pixels.width(), (i * 61) % pixels.height(), 60, 30,
            QColor::fromHsv((i * 37 + seed) % 360, 120, 230));
    p.end();
    return platform::Image::create(image, 2);
}

inline std::shared_ptr<platform::View> benchPage(int seed, platform::Size size)
{
    using namespace platform;
    auto page = View::create(Rect(0, 0, size.width, size.height));
    page->setBackgroundColor(Color::white(0.97f, 1));
    auto headline = Label::create(Rect(40, 30, size.width - 80, 60));
    headline->setFont(Font::boldSystemFont(34));
    headline->setText(QStringLiteral("Page %1: the morning's stories, folded like paper").arg(seed));
    page->addSubview(headline);
    // The 120 is two margins of 40 and two gaps of 20; a width of 1024 leaves about 301 for each
    // column.
    const float columnWidth = (size.width - 120) / 3;
    QString body;
    for (int i = 0; i < 40; ++i)
        body += QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit %1. ").arg(i + seed);
    for (int c = 0; c < 3; ++c) {
        auto column = Label::create(Rect(40 + c * (columnWidth + 20), 110, columnWidth, size.height - 150));
        column->setFont(Font::systemFont(15));
        column->setNumberOfLines(0);
        column->setText(body);
        page->addSubview(column);
    }
    // Spans the first two columns and their gap, and is added after them so that it covers their
    // text. Its bitmap has two pixels to the point, matching the scale benchPicture sets.
    auto picture = ImageView::create(Rect(40, 110, columnWidth * 2 + 20, 260));
    picture->setImage(benchPicture(seed, QSize(int(columnWidth * 4 + 40), 520)));
    page->addSubview(picture);
    // Lines up with the third column and ends 40 above the page's bottom: at height 768 it runs
    // from 508 to 728.
    auto small = ImageView::create(Rect(size.width - 40 - columnWidth, size.height - 260, columnWidth, 220));
    small->setImage(benchPicture(seed + 7, QSize(int(columnWidth * 2), 440)));
    page->addSubview(small);
    return page;
}
