/*
 * Pins down the numbers behind item layout: size classes 1 to 3, the aspect ratios each kind of
 * item allows, the tests for a full bleed image and the content frame. Small builders make model
 * items from dictionaries, and tables pair them with the expected answers, often just either side
 * of a limit. BleedingView and Owner replace the view's picture and its delegate's answers, so
 * each rule can be switched alone. Preferences, user defaults and the installed metrics outlive a
 * test, so the fixture puts them back after each one.
 */
#include "foundation/TSPreferences.h"
#include "layout/TSItemViewMetrics.h"
#include "model/TSAudio.h"
#include "model/TSItemFactory.h"
#include "model/TSModelObject.h"
#include "model/TSPicture.h"
#include "model/TSPost.h"
#include "model/TSPromotedActionItem.h"
#include "model/TSRemoteImage.h"
#include "model/TSSectionItem.h"
#include "model/TSStatusUpdate.h"
#include "model/TSVideo.h"
#include "pad/items/TSItemView.h"
#include "pad/items/TSItemViewDelegate.h"
#include "pad/items/TSItemViewSizeMetrics.h"
#include "platform/base/UserDefaults.h"
#include "support/ui/Geometry.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using platform::Rect;
using platform::Size;

// The two entries shared by the item builders below; each adds its own fields before the model
// object is made.
platform::Value::Dictionary record(const QString& type, const QString& id)
{
    platform::Value::Dictionary d;
    d.set(QStringLiteral("type"), type);
    d.set(QStringLiteral("id"), id);
    return d;
}

// Sizes are written even when they are 0, which is how a test gets an image whose size is unknown.
// The size is also part of the URL, so images of different sizes have different addresses.
platform::Value image(std::uint32_t w, std::uint32_t h)
{
    platform::Value::Dictionary d;
    d.set(QStringLiteral("largeURL"), QStringLiteral("https://cdn.example/%1x%2.jpg").arg(w).arg(h));
    d.set(QStringLiteral("original_width"), w);
    d.set(QStringLiteral("original_height"), h);
    return d;
}

// The text is one letter repeated, so its length is exact and can sit right on a limit. With both
// sizes 0 the post has no image at all; with one of them set, as in 0 x 600, it has an image with
// an incomplete size.
std::shared_ptr<TSItem> sizingPost(int textLength, std::uint32_t w = 0, std::uint32_t h = 0,
    const QString& title = QStringLiteral("A title"))
{
    auto d = record(QStringLiteral("post"), QStringLiteral("p"));
    d.set(QStringLiteral("excerptText"), QString(textLength, QLatin1Char('x')));
    d.set(QStringLiteral("title"), title);
    if (w || h)
        d.set(QStringLiteral("inlineImage"), image(w, h));
    return TSModelObject::createWithDictionary<TSPost>(d);
}

// Call it only with a post that was built with an image, since the cast and the image are used
// directly. It returns the same object, so it can wrap a builder call in a table row.
std::shared_ptr<TSItem> avoidingCrop(std::shared_ptr<TSItem> item)
{
    std::dynamic_pointer_cast<TSPost>(item)->inlineImage()->setAvoidCrop(true);
    return item;
}

std::shared_ptr<TSItem> topStory(std::shared_ptr<TSItem> item)
{
    item->setIsTopStory(true);
    return item;
}

// A status update carries its text under "text", where a post uses "excerptText".
std::shared_ptr<TSItem> status(int textLength)
{
    auto d = record(QStringLiteral("status"), QStringLiteral("s"));
    d.set(QStringLiteral("text"), QString(textLength, QLatin1Char('s')));
    return TSModelObject::createWithDictionary<TSStatusUpdate>(d);
}

// The picture is stored under "image", not "inlineImage", and is left out when both sizes are 0.
std::shared_ptr<TSItem> picture(std::uint32_t w, std::uint32_t h)
{
    auto d = record(QStringLiteral("image"), QStringLiteral("i"));
    if (w || h)
        d.set(QStringLiteral("image"), image(w, h));
    return TSModelObject::createWithDictionary<TSPicture>(d);
}

// Gives the item nothing but a type and an id, so the answers for it come from its kind alone.
template <typename T> std::shared_ptr<TSItem> plain(const char* type)
{
    return TSModelObject::createWithDictionary<T>(record(QString::fromLatin1(type), QStringLiteral("x")));
}

class ItemViewSizingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The static is initialized by the first SetUp() in the process, so the item classes are
        // registered once, however many tests run.
        [[maybe_unused]] static const bool registered = [] {
            TSRegisterItemClasses();
            return true;
        }();
    }
    void TearDown() override
    {
        // Removes metrics a test may have installed. This runs after a failed test as well, so one
        // failure does not change the settings of the next.
        TSItemViewMetrics::setShared(nullptr);
        const auto defaults = platform::UserDefaults::standard();
        defaults->setBool(QStringLiteral("DebugFullBleedLayout"), false);
        defaults->setBool(QStringLiteral("DebugForceAvoidCrop"), false);
        TSPreferences::sharedInstance()->setIsLowBandwidth(false);
    }
};

TEST_F(ItemViewSizingTest, SizeClassOfABoxByMeanAndShortSide)
{
    // A class needs both its mean side and its short side. 450 x 650 has mean 550 and is 3; 449 x
    // 700 has the larger mean 574.5, but its short side is just too small, so it is 2. Likewise
    // 259 x 900 drops to 1 while 260 x 440, with mean 350, is 2.
    const struct {
        Size box;
        std::uint32_t size;
    } cases[] = {
        { { 600, 500 }, 3 },
        { { 550, 450 }, 2 }, // mean 500
        { { 549, 551 }, 3 }, // mean 550, short 549
        { { 450, 650 }, 3 },
        { { 449, 700 }, 2 },
        { { 260, 440 }, 2 },
        { { 259, 900 }, 1 },
        { { 300, 390 }, 1 }, // mean 345
        { { 0, 0 }, 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TSItemView::viewSizeForSize(c.box), c.size) << c.box.width << " x " << c.box.height;

    TSItemView view(Rect(0, 0, 600, 500));
    EXPECT_EQ(view.viewSize(), 3u);
    EXPECT_FLOAT_EQ(view.aspectRatio(), 1.2f);
    // The ratio is width over height, 600 / 500 = 1.2 above; a height of 0 has to give 0 instead
    // of a division by zero.
    view.setFrame(Rect(0, 0, 300, 0));
    EXPECT_EQ(view.viewSize(), 1u);
    EXPECT_EQ(view.aspectRatio(), 0.0f);
}

TEST_F(ItemViewSizingTest, LargestSizeClassAnImageMayFill)
{
    // A width of 0 means the size is unknown and sets no limit, even with a height of 900.
    // Otherwise 499 x 499 stops at 2 while 500 x 300 may reach 3, although it is less tall.
    const struct {
        std::uint32_t w, h, size;
    } cases[]
        = { { 0, 0, 3 }, { 0, 900, 3 }, { 239, 2000, 2 }, { 499, 499, 2 }, { 500, 300, 3 }, { 500, 499, 3 } };
    for (const auto& c : cases) {
        auto img = std::make_shared<TSRemoteImage>();
        img->setWidth(c.w);
        img->setHeight(c.h);
        EXPECT_EQ(TSItemView::maximumViewSizeForImage(img), c.size) << c.w << " x " << c.h;
    }
    // No image is treated like one of unknown size: nothing to hold the view back.
    EXPECT_EQ(TSItemView::maximumViewSizeForImage(nullptr), 3u);
}

// Every size and shape answer the page builders hear, by item kind and text.
TEST_F(ItemViewSizingTest, SizeClassesAndAspectRatiosByItemKindAndText)
{
    // Spelled as UTF-8 bytes, so the title does not depend on how the compiler reads the source
    // file.
    const QString japanese = QString::fromUtf8(
        "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae\xe8\xa6\x8b\xe5\x87\xba\xe3\x81\x97");
    // Neighbouring rows isolate one cause. A status update of 151 characters instead of 150 raises
    // the minimum size from 1 to 2, and 51 instead of 50 raises the maximum from 1 to 2. A 200
    // square image on a post of 300 moves both sizes from 1 to 2 and the largest ratio from 0.7 to
    // 1. With a Japanese title that post has minimum 2 and maximum 1: the single answers may
    // contradict each other, and only the combined range settles it.
    const struct {
        const char* name;
        // A function, not a finished item, so each row builds a fresh object that no other row has
        // changed. Rows that capture the title by reference are fine because the loop runs in the
        // same scope.
        std::function<std::shared_ptr<TSItem>()> make;
        std::uint32_t minSize, maxSize;
        float minRatio, maxRatio;
    } cases[] = {
        { "status of 150", [] { return status(150); }, 1, 2, 0.6f, 1.0f },
        { "status of 151", [] { return status(151); }, 2, 2, 0.6f, 1.0f },
        { "status of 50", [] { return status(50); }, 1, 1, 0.6f, 1.0f },
        { "status of 51", [] { return status(51); }, 1, 2, 0.6f, 1.0f },
        { "very short post", [] { return sizingPost(120); }, 1, 1, 0.35f, 0.7f },
        { "very short post, Japanese title", [&] { return sizingPost(120, 0, 0, japanese); }, 1, 1, 0.35f,
            0.7f },
        { "post of 300, Japanese title", [&] { return sizingPost(300, 0, 0, japanese); }, 2, 1, 0.35f, 0.7f },
        { "post of 300", [] { return sizingPost(300); }, 1, 1, 0.35f, 0.7f },
        { "post of 700", [] { return sizingPost(700); }, 1, 2, 0.35f, 1.0f },
        { "post of 1000", [] { return sizingPost(1000); }, 1, 3, 0.35f, 1.0f },
        { "post of 999, image 600 square", [] { return sizingPost(999, 600, 600); }, 2, 3, 0.35f, 1.0f },
        { "post of 999, image 400 square", [] { return sizingPost(999, 400, 400); }, 2, 3, 0.35f, 1.0f },
        { "post of 600, image 200 square", [] { return sizingPost(600, 200, 200); }, 2, 3, 0.35f, 1.0f },
        { "post of 300, image 200 square", [] { return sizingPost(300, 200, 200); }, 2, 2, 0.35f, 1.0f },
        { "post of 300, tall image", [] { return sizingPost(300, 400, 800); }, 2, 3, 0.35f, 0.7f },
        { "post of 600, tall image", [] { return sizingPost(600, 200, 800); }, 2, 3, 0.35f, 1.0f },
        { "post of 600, small image", [] { return sizingPost(600, 100, 200); }, 2, 3, 0.35f, 1.0f },
        { "post of 100, image avoids crop", [] { return avoidingCrop(sizingPost(100, 800, 800)); }, 2, 2,
            0.7f, 1.0f },
        { "post of 150, tall image", [] { return sizingPost(150, 300, 600); }, 2, 3, 0.5f, 0.7f },
        { "post of 150, image without size", [] { return sizingPost(150, 0, 600); }, 2, 3, 0.7f, 1.0f },
        { "top story post of 300", [] { return topStory(sizingPost(300)); }, 1, 1, 0.35f, 0.7f },
        { "top story post of 700", [] { return topStory(sizingPost(700)); }, 2, 2, 0.35f, 1.0f },
        { "top story very short post", [] { return topStory(sizingPost(100)); }, 1, 1, 0.35f, 0.7f },
        { "square picture", [] { return picture(1000, 950); }, 1, 3, 0.65f, 1.0f },
        { "wide picture", [] { return picture(1000, 600); }, 1, 3, 0.6f, 1.0f },
        { "small picture", [] { return picture(300, 200); }, 1, 2, 0.6f, 1.0f },
        { "picture without image", [] { return picture(0, 0); }, 1, 3, 0.6f, 1.0f },
        { "video", [] { return plain<TSVideo>("video"); }, 1, 3, 0.7f, 1.0f },
        { "audio", [] { return plain<TSAudio>("audio"); }, 1, 3, 0.7f, 1.0f },
        { "section item", [] { return plain<TSSectionItem>("section"); }, 1, 2, 0.7f, 1.0f },
        { "promoted action", [] { return plain<TSPromotedActionItem>("promotedAction"); }, 2, 2, 0.85f,
            1.0f },
        { "no item", [] { return std::shared_ptr<TSItem>(); }, 1, 3, 0.45f, 1.0f },
    };
    for (const auto& c : cases) {
        const auto item = c.make();
        // Names the row in a failure message; the four checks below share their lines across the
        // whole table.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TSItemView::minimumViewSizeForItem(item), c.minSize);
        EXPECT_EQ(TSItemView::maximumViewSizeForItem(item), c.maxSize);
        EXPECT_FLOAT_EQ(TSItemView::minimumAspectRatioForItem(item), c.minRatio);
        EXPECT_FLOAT_EQ(TSItemView::maximumAspectRatioForItem(item), c.maxRatio);
    }
}

TEST_F(ItemViewSizingTest, TopStoryNeedsRoomToGrowAndIsNeverAnAlbumPicture)
{
    // The same text length is used three times: without a mark it is no top story, with the flag
    // it is, and with only a top story text it is too.
    EXPECT_FALSE(TSItemView::shouldShowItemAsTopStory(sizingPost(700)));
    EXPECT_TRUE(TSItemView::shouldShowItemAsTopStory(topStory(sizingPost(700))));
    // The flag is left unset here, so the text alone has to be enough.
    auto withText = sizingPost(700);
    withText->setTopStoryText(QStringLiteral("Popular"));
    EXPECT_TRUE(TSItemView::shouldShowItemAsTopStory(withText));
    // A status update of 50 characters is capped at small: no pill.
    EXPECT_FALSE(TSItemView::shouldShowItemAsTopStory(topStory(status(50))));
    EXPECT_FALSE(TSItemView::shouldShowItemAsTopStory(nullptr));
}

// The installed answers reach the page builders, and their one consistent range raises the capped
// maximum of a short post with a Japanese title to its minimum.
TEST_F(ItemViewSizingTest, InstalledMetricsAnswerThePageBuilders)
{
    const QString japanese = QString::fromUtf8("\xe6\x97\xa5\xe6\x9c\xac");
    // From here on the static calls of TSItemViewMetrics are answered by this object, until
    // TearDown() takes it out again.
    TSItemViewMetrics::setShared(std::make_shared<TSItemViewSizeMetrics>());
    // Asked one by one, such a post gives minimum 2 and maximum 1. The range must lift the maximum
    // to 2, not lower the minimum, and leave the ratios 0.35 to 0.7 alone.
    const auto range = TSItemViewMetrics::sizeRangeForItem(sizingPost(300, 0, 0, japanese));
    EXPECT_EQ(range.minimumViewSize, 2u);
    EXPECT_EQ(range.maximumViewSize, 2u);
    EXPECT_FLOAT_EQ(range.minimumAspectRatio, 0.35f);
    EXPECT_FLOAT_EQ(range.maximumAspectRatio, 0.7f);

    // Here minimum 1 and maximum 2 already agree, so the cap from the 300 wide image must come
    // through unchanged.
    const auto pictureRange = TSItemViewMetrics::sizeRangeForItem(picture(300, 200));
    EXPECT_EQ(pictureRange.maximumViewSize, 2u);
}

TEST_F(ItemViewSizingTest, FullBleedImageTests)
{
    const auto sized = [](std::uint32_t w, std::uint32_t h) {
        auto img = std::make_shared<TSRemoteImage>();
        img->setWidth(w);
        img->setHeight(h);
        return img;
    };
    const auto imagePtr = sized(1000, 800);
    // Refers into the object held by imagePtr, which therefore has to stay in scope for the checks
    // below.
    const auto& image = *imagePtr;
    const Size box { 700, 560 };
    // 700 x 560 has the image's own ratio of 1.25 and is smaller than it, so neither enlarging nor
    // cropping stands in the way.
    EXPECT_TRUE(TSItemView::shouldTryImageForFullBleed(&image, box, false));
    // Filling 1100 x 880 enlarges it by 1.1: still fine on a full page; 1300 wide is 1.3.
    EXPECT_TRUE(TSItemView::shouldTryImageForFullBleed(&image, Size { 1100, 880 }, true));
    EXPECT_FALSE(TSItemView::shouldTryImageForFullBleed(&image, Size { 1300, 1040 }, true));
    EXPECT_TRUE(TSItemView::shouldTryImageForFullBleed(&image, Size { 1300, 1040 }, false));
    // Twice the image's size is too much even for a box that is not a full page, where 1.3 was
    // still accepted.
    EXPECT_FALSE(TSItemView::shouldTryImageForFullBleed(&image, Size { 2000, 1600 }, false));
    // Aspect: 1.25 against a square box differs by 0.25, fine for a box only.
    EXPECT_TRUE(TSItemView::shouldLayoutFullBleedWithImageAspectRatio(1.25f, Size { 600, 600 }, false));
    EXPECT_FALSE(TSItemView::shouldLayoutFullBleedWithImageAspectRatio(1.25f, Size { 600, 600 }, true));
    // The box is 0.5 wide for its height, 0.75 away from the image's 1.25, which is too far for a
    // box as well.
    EXPECT_FALSE(TSItemView::shouldLayoutFullBleedWithImageAspectRatio(1.25f, Size { 300, 600 }, false));
    // A box without height has no ratio and must be refused, not divided by.
    EXPECT_FALSE(TSItemView::shouldLayoutFullBleedWithImageAspectRatio(0.5f, Size { 600, 0 }, false));

    // The same size and box as the first accepted case, so only the graphic flag can cause the
    // refusal; the image that avoids cropping below works the same way.
    const auto graphic = sized(1000, 800);
    graphic->setGraphic(true);
    EXPECT_FALSE(TSItemView::shouldTryImageForFullBleed(graphic.get(), box, false));
    const auto uncroppable = sized(1000, 800);
    uncroppable->setAvoidCrop(true);
    EXPECT_FALSE(TSItemView::shouldTryImageForFullBleed(uncroppable.get(), box, false));
    EXPECT_FALSE(TSItemView::shouldTryImageForFullBleed(sized(0, 0).get(), box, false));
    EXPECT_FALSE(TSItemView::shouldTryImageForFullBleed(nullptr, box, false));
}

// A view with a picture to bleed, and an owner whose answers the test chooses.
class BleedingView : public TSItemView {
public:
    using TSItemView::TSItemView;
    // Both overrides read a field on every call, so a test can change the picture or the card
    // after the view exists.
    std::shared_ptr<TSRemoteImage> fullBleedImage() const override { return image; }
    bool shouldShowSocialCardView() const override { return socialCard; }
    std::shared_ptr<TSRemoteImage> image;
    bool socialCard = false;
};

class Owner : public TSItemViewDelegate {
public:
    // An empty optional means the owner has no opinion and the view's own rules decide; true or
    // false is a definite answer. Both fields start empty.
    std::optional<bool> allowFullBleedLayoutForItemView(TSItemView&) override { return allow; }
    std::optional<bool> forceFullBleedLayoutForItemView(TSItemView&) override { return force; }
    Rect itemViewFooterFrame(TSItemView&) override { return Rect(0, 980, 768, 44); }
    bool itemViewShouldUseDarkStyle(TSItemView&) override { return true; }
    std::optional<bool> allow, force;
};

TEST_F(ItemViewSizingTest, FullBleedToTheTop)
{
    // 700 x 600 is size class 3 with a ratio of about 1.17, and the 1000 x 850 image has about
    // 1.18, so each rule is met until the test breaks one.
    auto view = std::make_shared<BleedingView>(Rect(0, 0, 700, 600));
    view->image = std::make_shared<TSRemoteImage>();
    view->image->setWidth(1000);
    view->image->setHeight(850);
    const Rect box(0, 0, 700, 600);
    EXPECT_TRUE(view->shouldLayoutFullBleedToTopWithFrame(box));
    EXPECT_EQ(view->fullBleedImageOriginalSize(), Size(1000, 850));

    // Boxes that never qualify: too far right, medium, too oblong.
    EXPECT_FALSE(view->shouldLayoutFullBleedToTopWithFrame(Rect(120, 0, 600, 600)));
    // Mean 500 makes this box size class 2, and a full bleed to the top needs the large one.
    EXPECT_FALSE(view->shouldLayoutFullBleedToTopWithFrame(Rect(0, 0, 500, 500)));
    EXPECT_FALSE(view->shouldLayoutFullBleedToTopWithFrame(Rect(0, 0, 1000, 400)));

    auto owner = std::make_shared<Owner>();
    view->setDelegate(owner);
    owner->allow = false;
    EXPECT_FALSE(view->shouldLayoutFullBleedToTopWithFrame(box));
    // The refusal in allow is still set and this box was turned down above for its position, so
    // force outranks both the owner's other answer and the view's rules.
    owner->force = true;
    EXPECT_TRUE(view->shouldLayoutFullBleedToTopWithFrame(Rect(120, 0, 600, 600)));
    // Both answers go back to empty, so the refusals that follow have causes of their own.
    owner->allow.reset();
    owner->force.reset();

    // Low bandwidth only with the debug setting.
    TSPreferences::sharedInstance()->setIsLowBandwidth(true);
    EXPECT_FALSE(view->shouldLayoutFullBleedToTopWithFrame(box));
    platform::UserDefaults::standard()->setBool(QStringLiteral("DebugFullBleedLayout"), true);
    EXPECT_TRUE(view->shouldLayoutFullBleedToTopWithFrame(box));
    // The debug setting lifts the low bandwidth rule only; an owner that refuses is still obeyed.
    owner->allow = false;
    EXPECT_FALSE(view->shouldLayoutFullBleedToTopWithFrame(box));
    owner->allow.reset();
    // Undone here and not just in TearDown(), because the later checks in this test need a box
    // that would otherwise qualify.
    TSPreferences::sharedInstance()->setIsLowBandwidth(false);
    platform::UserDefaults::standard()->setBool(QStringLiteral("DebugFullBleedLayout"), false);

    platform::UserDefaults::standard()->setBool(QStringLiteral("DebugForceAvoidCrop"), true);
    EXPECT_FALSE(view->shouldLayoutFullBleedToTopWithFrame(box));
    platform::UserDefaults::standard()->setBool(QStringLiteral("DebugForceAvoidCrop"), false);

    auto item = sizingPost(700);
    item->setDisableFullBleed(true);
    view->setItem(item);
    EXPECT_FALSE(view->shouldLayoutFullBleedToTopWithFrame(box));
    // A fresh item without the flag, so that being selected is the one reason left for the next
    // refusal.
    view->setItem(sizingPost(700));
    view->setSelected(true);
    EXPECT_FALSE(view->shouldLayoutFullBleedToTopWithFrame(box));
    view->setSelected(false);

    // The image's size is read once for the view's life.
    view->image->setWidth(100);
    view->image->setHeight(100);
    EXPECT_EQ(view->fullBleedImageOriginalSize(), Size(1000, 850));
}

TEST_F(ItemViewSizingTest, ContentInsetsAndFrame)
{
    auto view = std::make_shared<BleedingView>(Rect(0, 0, 800, 1000));
    // The default inset is 16 on each side: 800 - 32 = 768 and 1000 - 32 = 968.
    EXPECT_TRUE(testsupport::near(view->contentFrame(), Rect(16, 16, 768, 968)));
    view->setSelected(true);
    view->socialCard = true;
    // Selected and with a social card, the insets are 36 left and right, 60 at the top and 1000 -
    // 60 - 850 = 90 at the bottom.
    EXPECT_TRUE(testsupport::near(view->contentFrame(), Rect(36, 60, 728, 850)));

    view->setSelected(false);
    view->socialCard = false;
    // The order is top, left, bottom, right, so the width is 800 - 20 - 40 = 740 and the height
    // 1000 - 10 - 30 = 960.
    view->setUnselectedContentInset(platform::EdgeInsets(10, 20, 30, 40));
    // Makes no difference yet, as there is no delegate to give a footer frame.
    view->setLayoutFullBleedToBottomUnselected(true);
    EXPECT_TRUE(testsupport::near(view->contentFrame(), Rect(20, 10, 740, 960)));
    auto owner = std::make_shared<Owner>();
    view->setDelegate(owner);
    EXPECT_TRUE(view->useDarkStyle());
    // The owner's footer is 44 high, and that comes off in addition to the bottom inset: 960 - 44
    // = 916. The footer's position at 980 does not enter into it.
    EXPECT_TRUE(testsupport::near(view->contentFrame(), Rect(20, 10, 740, 916)));

    // The insets need more than this frame has: 40 - 20 - 40 is -20. Width and height must stop at
    // 0 instead of going negative, while the origin keeps the left and top insets.
    view->setFrame(Rect(0, 0, 40, 30));
    EXPECT_TRUE(testsupport::near(view->contentFrame(), Rect(20, 10, 0, 0)));
}

} // namespace
