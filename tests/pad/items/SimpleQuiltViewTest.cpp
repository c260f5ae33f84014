/*
 * Checks how a quilt view divides its bounds among images, by the shape of the view and the shapes
 * of the images. The first test asks framesForImages for the cells alone and compares them with a
 * table. The second goes through setImages and a layout pass, and follows the image views as the
 * number of images falls and rises again.
 */
#include "ItemViewsATestSupport.h"

#include "images/TSImageView.h"
#include "items/TSSimpleQuiltView.h"
#include "model/TSRemoteImage.h"

#include <cmath>

using namespace itemviewsa;
using platform::Rect;

namespace {

std::shared_ptr<TSRemoteImage> imageOfSize(std::uint32_t width, std::uint32_t height)
{
    // The counter runs on across tests, so two images of the same size still differ in their URL.
    static int serial = 0;
    auto image = std::make_shared<TSRemoteImage>();
    image->setLargeURLString(QStringLiteral("https://images.invalid/%1.jpg").arg(++serial));
    image->setWidth(width);
    image->setHeight(height);
    return image;
}

std::vector<std::shared_ptr<TSRemoteImage>> images(const std::vector<std::pair<int, int>>& sizes)
{
    std::vector<std::shared_ptr<TSRemoteImage>> result;
    for (const auto& [w, h] : sizes)
        result.push_back(imageOfSize(std::uint32_t(w), std::uint32_t(h)));
    return result;
}

bool near(const Rect& a, const Rect& b)
{
    // The tolerance is for cells whose size has no exact float value, such as a third of a strip.
    return std::fabs(a.minX() - b.minX()) < 0.01f && std::fabs(a.minY() - b.minY()) < 0.01f
        && std::fabs(a.width() - b.width()) < 0.01f && std::fabs(a.height() - b.height()) < 0.01f;
}

using SimpleQuiltViewTest = ItemViewsTest;

TEST_F(SimpleQuiltViewTest, CellsByViewShapeAndImageShapes)
{
    const std::pair<int, int> square { 100, 100 };
    const std::pair<int, int> wide { 400, 300 };
    const std::pair<int, int> tall { 300, 400 };
    struct Row {
        const char* name;
        Rect bounds;
        float margin;
        std::vector<std::pair<int, int>> sizes;
        // One entry for each image, in order; an empty one means that the image gets no cell.
        std::vector<std::optional<Rect>> cells;
    };
    // Three cells in 400 points have two gaps of 4 between them, which leaves 392 / 3, about
    // 130.67 points for each.
    const float third = (400 - 8) / 3.0f;
    // Two cells with a gap of 4 in 300 points are (300 - 4) / 2 = 148 wide, and the second starts
    // at 152. In 301 points the half is 148.5, which becomes 149, so the second runs from 153 to
    // 302, one point past the edge. A 1000 by 300 image in front takes a full row and leaves two
    // cells below it, where four squares would all have had a place.
    for (const Row& row : std::vector<Row> {
             { "one image fills", Rect(0, 0, 300, 200), 4, { wide }, { Rect(0, 0, 300, 200) } },
             { "four in a square", Rect(0, 0, 300, 300), 4, { square, square, square, square },
                 { Rect(0, 0, 148, 148), Rect(152, 0, 148, 148), Rect(0, 152, 148, 148),
                     Rect(152, 152, 148, 148) } },
             { "cells round up past the edge", Rect(0, 0, 301, 301), 4, { square, square, square, square },
                 { Rect(0, 0, 149, 149), Rect(153, 0, 149, 149), Rect(0, 153, 149, 149),
                     Rect(153, 153, 149, 149) } },
             { "oblong strip of three", Rect(0, 0, 400, 200), 4, { square, square, square, square, square },
                 { Rect(0, 0, third, 200), Rect(third + 4, 0, third, 200),
                     Rect(2 * (third + 4), 0, third, 200), std::nullopt, std::nullopt } },
             { "portrait strip", Rect(0, 0, 200, 400), 4, { square, square },
                 { Rect(0, 0, 200, 198), Rect(0, 202, 200, 198) } },
             { "panorama first: three at most", Rect(0, 0, 300, 300), 4,
                 { { 1000, 300 }, square, square, square },
                 { Rect(0, 0, 300, 148), Rect(0, 152, 148, 148), Rect(152, 152, 148, 148), std::nullopt } },
             { "wide then tall", Rect(0, 0, 300, 300), 4, { wide, tall },
                 { Rect(0, 0, 300, 148), Rect(0, 152, 148, 148) } },
             { "wide then wide", Rect(0, 0, 300, 300), 4, { wide, wide },
                 { Rect(0, 0, 300, 148), Rect(0, 152, 300, 148) } },
             { "tall then tall", Rect(0, 0, 300, 300), 4, { tall, tall },
                 { Rect(0, 0, 148, 300), Rect(152, 0, 148, 300) } },
             { "tall then wide", Rect(0, 0, 300, 300), 4, { tall, wide },
                 { Rect(0, 0, 148, 300), Rect(152, 0, 148, 148) } },
             { "tall first of three", Rect(0, 0, 300, 300), 4, { tall, square, square },
                 { Rect(0, 0, 148, 300), Rect(152, 0, 148, 148), Rect(152, 152, 148, 148) } },
         }) {
        SCOPED_TRACE(row.name);
        auto quilt = std::make_shared<TSSimpleQuiltView>(row.bounds);
        quilt->setInnerMargin(row.margin);
        // The frames are looked up by the address of each image, so this vector has to keep the
        // images alive through the checks.
        const auto given = images(row.sizes);
        const auto frames = quilt->framesForImages(given);
        for (std::size_t i = 0; i < given.size(); ++i) {
            SCOPED_TRACE(i);
            const auto found = frames.find(given[i].get());
            // Checks both directions, a missing cell and one too many, and stops before an absent
            // frame is read.
            ASSERT_EQ(found != frames.end(), row.cells[i].has_value());
            if (row.cells[i]) {
                EXPECT_TRUE(near(found->second, *row.cells[i]))
                    << found->second.minX() << "," << found->second.minY() << " " << found->second.width()
                    << "x" << found->second.height();
            }
        }
    }
    EXPECT_TRUE(std::make_shared<TSSimpleQuiltView>(Rect(0, 0, 10, 10))->framesForImages({}).empty());
}

TEST_F(SimpleQuiltViewTest, ImageViewsAreKeptAndHiddenWhenTheirImageGoes)
{
    auto quilt = std::make_shared<TSSimpleQuiltView>(Rect(0, 0, 300, 300));
    quilt->setInnerMargin(4);
    const auto three = images({ { 400, 300 }, { 100, 100 }, { 100, 100 } });
    quilt->setImages(three);
    quilt->layoutIfNeeded();
    ASSERT_EQ(quilt->imageViews().size(), 3u);
    // Kept to show later that the same view comes back, not just one with an equal frame.
    const auto second = quilt->imageViews()[1];

    // The remaining image takes the whole bounds, while the two spare views stay in the list and
    // are hidden.
    quilt->setImages({ three[0] });
    quilt->layoutIfNeeded();
    EXPECT_EQ(quilt->imageViews()[0]->frame(), Rect(0, 0, 300, 300));
    EXPECT_TRUE(quilt->imageViews()[1]->isHidden());
    EXPECT_TRUE(quilt->imageViews()[2]->isHidden());

    quilt->setImages(three);
    quilt->layoutIfNeeded();
    ASSERT_EQ(quilt->imageViews().size(), 3u);
    EXPECT_EQ(quilt->imageViews()[1], second);
    EXPECT_FALSE(second->isHidden());
    // The 400 by 300 image in front fills the upper row, so the second image starts the lower one
    // at 148 + 4 = 152.
    EXPECT_EQ(second->frame(), Rect(0, 152, 148, 148));

    quilt->setImages({});
    quilt->layoutIfNeeded();
    // The views outlast their images even when none is left, so this loop looks at those made
    // earlier.
    for (const auto& view : quilt->imageViews())
        EXPECT_TRUE(view->isHidden());
}

} // namespace
