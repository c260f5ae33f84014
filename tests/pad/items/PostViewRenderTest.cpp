/*
 * Renders whole post views to bitmaps and looks at the pixels, to prove that picture, title and
 * excerpt are really drawn and not merely given frames. Each case fixes a box, a picture size and
 * a text that lead to one layout style, which is asserted first so that a changed choice of style
 * is not mistaken for a drawing error.
 */
#include "PostViewTestSupport.h"

#include "foundation/ImageUtility.h"
#include "images/TSImageView.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSLabel.h"
#include "platform/graphics/Image.h"

#include <QtCore/QDir>
#include <QtGui/QColor>

#include <gtest/gtest.h>

namespace {

const QString kText = QStringLiteral(
    "The city's new library opened its doors on Saturday to a queue that reached around the block. "
    "Inside, readers found six floors of open shelves, a rooftop reading garden and a children's wing "
    "built around an old oak that the architects refused to cut down. The building replaces a branch "
    "that had served the neighbourhood for ninety years and had grown too small for its visitors. "
    "Librarians expect twice as many visitors in the first year as the old branch ever had.");

const QString kTitle = QStringLiteral("A new library opens with a queue around the block");
const QString kCJKTitle = QStringLiteral("市の新しい図書館が開館、行列は街区を一周");
const QString kCJKText = QStringLiteral(
    "土曜日、市の新しい図書館が開館し、入口には街区を一周する行列ができた。館内には六つの階に開架書棚が並び、"
    "屋上には読書庭園、そして建築家たちが切ることを拒んだ古い樫の木を囲むように子ども向けの棟が造られている"
    "。");

// Counts pixels with a lightness below 100 of 255. The rectangle is read as whole pixels, so it
// must lie inside the bitmap and the bitmap must be at one pixel per point. Fractions are cut off:
// from y = 10.7 with height 20.6, rows 10 to 30 are read.
int darkPixels(const QImage& image, const platform::Rect& rect)
{
    int dark = 0;
    for (int y = int(rect.origin.y); y < int(rect.origin.y + rect.size.height); ++y)
        for (int x = int(rect.origin.x); x < int(rect.origin.x + rect.size.width); ++x)
            if (QColor(image.pixel(x, y)).lightness() < 100)
                ++dark;
    return dark;
}

// The arrangement a reader sees: a picture on top, the title under it and the excerpt below, all
// drawn. Set TESSARY_UI_RENDER_DIR to keep the picture.
TEST(PostViewRender, PictureTitleAndTextAreDrawn)
{
    struct Case {
        const char* file;
        QString title;
        QString text;
        platform::Size size;
        std::uint32_t imageWidth, imageHeight;
        TSPostView::LayoutStyle style;
    } cases[] = {
        { "post-view-image-on-top", kTitle, kText + QStringLiteral(" ") + kText, { 360, 560 }, 1024, 768,
            TSPostView::LayoutStyle::ImageOnTop },
        { "post-view-image-wrap", kTitle, kText + QStringLiteral(" ") + kText, { 700, 600 }, 1024, 400,
            TSPostView::LayoutStyle::ImageWrap },
        { "post-view-cjk-image-wrap", kCJKTitle, kCJKText.repeated(6), { 700, 600 }, 1024, 400,
            TSPostView::LayoutStyle::ImageWrap },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The leading 0 is the generated text length, since each case brings its own title and
        // text.
        auto post = postviewtest::makePost({ 0, c.imageWidth, c.imageHeight, c.title, c.text });
        auto view = postviewtest::makePostView(post, c.size);
        // An opaque white ground gives the checks their meaning: whatever is not white or is dark
        // must have been drawn by a part of the view.
        view->setBackgroundColor(platform::Color::white(1, 1));
        ASSERT_EQ(view->unselectedLayoutStyle(), c.style);
        view->layoutIfNeeded();
        const auto picture = ts_imageNamed(QStringLiteral("ipad-landscape-page1-small.jpg"));
        ASSERT_TRUE(picture);
        // Set after layout and straight on the image view, so the drawing needs no remote image.
        // The post's stated size, not this file's, has already decided the arrangement.
        view->imageView()->setStaticImage(picture);

        const auto image = view->snapshotImage(1, true);
        ASSERT_TRUE(image);
        const QImage bitmap = image->uprightBitmap();
        // Saved before the pixel checks, so the picture is there to look at when one of them
        // fails.
        if (const QString dir = qEnvironmentVariable("TESSARY_UI_RENDER_DIR"); !dir.isEmpty()) {
            QDir().mkpath(dir);
            bitmap.save(dir + QStringLiteral("/") + QString::fromLatin1(c.file) + QStringLiteral(".png"));
        }
        const auto imageFrame = view->imageView()->frame();
        // Samples the centre of the picture's frame, away from its edges, where a neighbour or
        // rounding could change the colour.
        const QColor middle(bitmap.pixel(int(imageFrame.origin.x + imageFrame.size.width / 2),
            int(imageFrame.origin.y + imageFrame.size.height / 2)));
        EXPECT_NE(middle, QColor(Qt::white)) << "the picture is drawn";
        // The limits are low floors, not measured counts, so differences in fonts or smoothing do
        // not matter, while an empty label still fails.
        EXPECT_GT(darkPixels(bitmap, view->titleLabel()->frame()), 50) << "the title is drawn";
        EXPECT_GT(darkPixels(bitmap, view->fullTextView()->frame()), 200) << "the excerpt is drawn";
    }
}

} // namespace
