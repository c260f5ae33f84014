/*
 * Checks which layout style a post view picks for a given box, picture and text, how each style
 * arranges its parts, and what the view shows as its state changes. The parameterized test
 * compares frames with the content frame and then repeats the layout to see that nothing moves.
 * The other tests build a view through the shared helpers and then select it, number it, fail its
 * picture or post notifications. Sizes are chosen close to the rules they test, so small changes
 * to them may move a case to another style.
 */
#include "ItemViewTestSupport.h"
#include "PostViewTestSupport.h"

#include "images/TSImageView.h"
#include "layout/text/TSLabel.h"
#include "model/TSAuthor.h"
#include "model/TSRemoteImage.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/ImageView.h"
#include "support/ui/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace {

using platform::Rect;
using platform::Size;
using Style = TSPostView::LayoutStyle;
using postviewtest::PostContent;

float maxX(const Rect& r)
{
    return r.origin.x + r.size.width;
}

float maxY(const Rect& r)
{
    return r.origin.y + r.size.height;
}

// Takes a null view as not shown. It looks at the view itself only, so a hidden ancestor goes
// unnoticed.
bool shown(const std::shared_ptr<platform::View>& view)
{
    return view && view->superview() && view->alpha() > 0 && !view->isHidden();
}

// Subviews are drawn in list order, so a lower index lies further back. A view that is not a child
// gives the number of subviews, one past the last index.
std::size_t indexOf(const platform::View& parent, const platform::View* child)
{
    const auto& subviews = parent.subviews();
    for (std::size_t i = 0; i < subviews.size(); ++i)
        if (subviews[i].get() == child)
            return i;
    return subviews.size();
}

// One row of the style table: box, post, the owner's full-page answer and the style expected from
// them.
struct StyleCase {
    const char* name;
    Size size;
    PostContent post;
    bool fullPage;
    Style expected;
};

const QString kPostViewStylesCJKTitle = QStringLiteral("東京の新しい図書館が開館、市民の期待高まる");
// A run of 600 CJK characters without a space, so line breaking cannot depend on word gaps.
const QString kPostViewStylesCJKText = QString(600, QChar(0x6587));

// A post with just one number is text of that length without a picture; the next two numbers are
// the picture's width and height. Neighbouring rows differ in few values: with the same 600 x 300
// box and tall picture, text of 120 and of 900 both give ImageOnSide, and the arrangement test
// expects them on opposite sides.
std::vector<StyleCase> styleCases()
{
    return {
        { "short text, no picture", { 400, 300 }, { 120 }, false, Style::TextOnly },
        { "long text, no picture", { 400, 300 }, { 2000 }, false, Style::TextOnly },
        { "CJK text, no picture", { 400, 300 }, { 0, 0, 0, kPostViewStylesCJKTitle, kPostViewStylesCJKText },
            false, Style::TextOnly },
        { "short text, wide picture, tall box", { 300, 400 }, { 100, 400, 300 }, false, Style::ImageOnTop },
        { "CJK short text, wide picture", { 300, 400 },
            { 0, 400, 300, kPostViewStylesCJKTitle, QString(100, QChar(0x6587)) }, false, Style::ImageOnTop },
        { "short text, tall picture, wide box", { 600, 300 }, { 120, 300, 600 }, false, Style::ImageOnSide },
        { "long text, tall picture, wide box", { 600, 300 }, { 900, 300, 600 }, false, Style::ImageOnSide },
        { "long text, panorama, large box", { 700, 600 }, { 1200, 600, 300 }, false, Style::ImageWrap },
        { "CJK long text, panorama, large box", { 700, 600 },
            { 0, 600, 300, kPostViewStylesCJKTitle, kPostViewStylesCJKText }, false, Style::ImageWrap },
        { "short text, picture shaped like the box", { 700, 600 }, { 300, 1200, 1000 }, false,
            Style::ImageBackground },
        { "full page, landscape", { 1024, 700 }, { 800, 1600, 1200 }, true, Style::FullPageImageOnLeft },
        { "full page, portrait", { 768, 1024 }, { 800, 1600, 900 }, true, Style::FullPageImageOnTop },
    };
}

class PostViewStyles : public ::testing::TestWithParam<StyleCase> { };

// Every style places its parts inside the content frame in its own arrangement; checked by the
// geometry of the title, the text and the picture.
TEST_P(PostViewStyles, ChoosesAndArrangesTheStyle)
{
    const StyleCase& c = GetParam();
    auto owner = std::make_shared<postviewtest::FullPageOwner>();
    owner->fullPage = c.fullPage;
    auto view = postviewtest::makePostView(postviewtest::makePost(c.post), c.size);
    // The owner decides on the full page, so it must be in place before the style is read. The
    // assertion then stops the test early, because the checks below make sense only for the
    // expected style.
    view->setDelegate(owner);
    ASSERT_EQ(view->unselectedLayoutStyle(), c.expected);
    view->layoutIfNeeded();

    const Rect F = view->contentFrame();
    const auto& title = view->titleLabel();
    const auto& text = view->fullTextView();
    const auto& image = view->imageView();
    ASSERT_TRUE(title);
    EXPECT_GT(title->frame().size.height, 0);
    const Rect t = title->frame();
    switch (c.expected) {
    case Style::TextOnly:
        EXPECT_FALSE(shown(image));
        EXPECT_FLOAT_EQ(t.origin.y, F.origin.y);
        ASSERT_TRUE(text);
        EXPECT_GE(text->frame().origin.y, maxY(t));
        // Half a point of slack absorbs fractional text heights; more would let a cut-off line
        // pass.
        EXPECT_LE(maxY(text->frame()), maxY(F) + 0.5f);
        EXPECT_GT(text->frame().size.height, 0);
        break;
    case Style::ImageOnTop:
        ASSERT_TRUE(shown(image));
        EXPECT_FLOAT_EQ(image->frame().origin.y, F.origin.y);
        EXPECT_FLOAT_EQ(image->frame().size.width, F.size.width);
        EXPECT_GE(t.origin.y, maxY(image->frame()));
        EXPECT_LE(maxY(text->frame()), maxY(F) + 0.5f);
        break;
    case Style::ImageOnSide: {
        ASSERT_TRUE(shown(image));
        EXPECT_FLOAT_EQ(image->frame().origin.y, F.origin.y);
        EXPECT_FLOAT_EQ(image->frame().size.height, F.size.height);
        // Short text puts the picture on the left and long text on the right. The two rows use 120
        // and 900, so 150 here only tells them apart.
        const bool left = c.post.textLength <= 150;
        if (left) {
            EXPECT_FLOAT_EQ(image->frame().origin.x, F.origin.x);
            // On either side a gap of 12 points separates picture and title, measured from the
            // edge where they face each other.
            EXPECT_FLOAT_EQ(t.origin.x, maxX(image->frame()) + 12);
        } else {
            EXPECT_FLOAT_EQ(maxX(image->frame()), maxX(F));
            EXPECT_FLOAT_EQ(maxX(t) + 12, image->frame().origin.x);
        }
        break;
    }
    case Style::ImageWrap:
        ASSERT_TRUE(shown(image));
        EXPECT_FLOAT_EQ(maxX(image->frame()), maxX(F));
        EXPECT_GE(image->frame().origin.y, maxY(t));
        EXPECT_GE(image->frame().size.width, 120);
        // The text's frame spans the picture's area and the path keeps the lines out of it. The
        // overlap is therefore expected here, where in other styles it would be an error.
        ASSERT_TRUE(text->flowAroundPath().has_value());
        EXPECT_TRUE(text->frame().intersects(image->frame())) << "the text runs around the picture";
        break;
    case Style::ImageBackground:
        ASSERT_TRUE(shown(image));
        EXPECT_TRUE(testsupport::near(image->frame(), F));
        // The title lies on the picture and ends 8 points above its lower edge. The gradient must
        // be shown as well, and the picture must come before the title in the subviews or it would
        // cover it.
        EXPECT_FLOAT_EQ(maxY(t), maxY(image->frame()) - 8);
        EXPECT_TRUE(shown(view->darkGradientView()));
        EXPECT_LT(indexOf(*view, image.get()), indexOf(*view, title.get()));
        break;
    case Style::FullPageImageOnLeft:
        ASSERT_TRUE(shown(image));
        EXPECT_FLOAT_EQ(image->frame().origin.x, F.origin.x + 16);
        // 16 points of margin above and below make the 32. In this style the view keeps such
        // margins itself, which it reports to the grid further down.
        EXPECT_FLOAT_EQ(image->frame().size.height, F.size.height - 32);
        EXPECT_FLOAT_EQ(t.origin.x, maxX(image->frame()) + 16);
        ASSERT_TRUE(view->tapToReadMoreLabel());
        // The excerpt has to stop above the read-more label; if it used the full height the two
        // would overlap.
        EXPECT_LE(maxY(text->frame()), view->tapToReadMoreLabel()->frame().origin.y + 0.5f);
        EXPECT_TRUE(view->willHandleGridMarginsInternally());
        break;
    case Style::FullPageImageOnTop:
        ASSERT_TRUE(shown(image));
        EXPECT_FLOAT_EQ(image->frame().origin.y, F.origin.y + 16);
        EXPECT_FLOAT_EQ(image->frame().size.width, F.size.width - 32);
        EXPECT_GE(t.origin.y, maxY(image->frame()) + 16);
        EXPECT_GT(text->frame().origin.x, maxX(t)) << "title and text in two columns";
        EXPECT_TRUE(view->preferrsTopGridLineHidden());
        break;
    }
    // The picture is left out because it may reach beyond the bounds; whatever else is visible
    // must lie within them.
    for (const auto& subview : view->subviews()) {
        if (shown(subview) && subview != image) {
            EXPECT_TRUE(view->bounds().contains(subview->frame())) << subview->className().toStdString();
        }
    }

    // A second pass with the same size moves nothing.
    std::vector<Rect> before;
    for (const auto& subview : view->subviews())
        before.push_back(subview->frame());
    view->setNeedsLayout();
    view->layoutIfNeeded();
    // A changed number of subviews stops the test here, before the loop would index past the
    // shorter list.
    ASSERT_EQ(view->subviews().size(), before.size());
    // Compared exactly, without slack: a layout that builds on its own earlier result would drift
    // a little with every pass.
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(view->subviews()[i]->frame(), before[i]);
}

// Turns the readable row names into valid test names, with "long text, no picture" becoming
// long_text__no_picture. Names must stay distinct after this replacement. The cast is needed
// because isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Styles, PostViewStyles, ::testing::ValuesIn(styleCases()),
    [](const ::testing::TestParamInfo<StyleCase>& info) {
        std::string name;
        for (const char* p = info.param.name; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(PostViewContent, TitleLinesFollowTheBoxAndTheScript)
{
    struct Row {
        const char* name;
        Size size;
        PostContent post;
        std::uint32_t lines;
    } rows[] = {
        { "low box", { 400, 140 }, { 300 }, 2 },
        { "low box, CJK", { 400, 140 }, { 300, 0, 0, kPostViewStylesCJKTitle }, 1 },
        { "CJK", { 400, 400 }, { 300, 0, 0, kPostViewStylesCJKTitle }, 3 },
        { "narrow tall box without picture", { 300, 500 }, { 300 }, 5 },
        { "narrow tall box with picture", { 300, 500 }, { 300, 400, 300 }, 4 },
        { "very narrow box with picture", { 240, 500 }, { 300, 400, 300 }, 5 },
        { "short text, no picture", { 500, 400 }, { 100 }, 5 },
    };
    for (const auto& row : rows) {
        auto view = postviewtest::makePostView(postviewtest::makePost(row.post), row.size);
        EXPECT_EQ(view->titleMaxLineCount(), row.lines) << row.name;
    }
}

TEST(PostViewContent, ReadingTimeAndFullPageEligibility)
{
    // The values fit 200 words a minute: 500 words are 2.5 and 700 are 3.5. 50 words would round
    // to nothing but still count as one minute, and only zero words give zero.
    EXPECT_EQ(TSPostView::readingTimeMinutesForWordCount(0), 0u);
    EXPECT_EQ(TSPostView::readingTimeMinutesForWordCount(50), 1u);
    EXPECT_EQ(TSPostView::readingTimeMinutesForWordCount(500), 2u) << "2.5 rounds to even";
    EXPECT_EQ(TSPostView::readingTimeMinutesForWordCount(700), 4u) << "3.5 rounds to even";

    // Text of 500 is just enough and 499 is not. For the picture a larger side of exactly 500 is
    // too small, and a picture marked as a graphic is refused at any size.
    EXPECT_TRUE(TSPostView::canUseFullPageLayoutForPost(*postviewtest::makePost({ 500, 800, 600 })));
    EXPECT_FALSE(TSPostView::canUseFullPageLayoutForPost(*postviewtest::makePost({ 499, 800, 600 })));
    EXPECT_FALSE(TSPostView::canUseFullPageLayoutForPost(*postviewtest::makePost({ 900, 500, 400 })))
        << "the larger side must exceed 500";
    auto graphic = postviewtest::makePost({ 900, 800, 600 });
    graphic->inlineImage()->setGraphic(true);
    EXPECT_FALSE(TSPostView::canUseFullPageLayoutForPost(*graphic));
}

TEST(PostViewContent, NumberedViewsKeepThePictureOffTheTop)
{
    // Short text and a wide picture in a tall box would put the picture on top; the number's
    // column leaves no room for it.
    auto view = postviewtest::makePostView(postviewtest::makePost({ 100, 400, 300 }), { 300, 400 });
    // Confirms the starting point: without it, the check after numbering would also pass for a
    // post that never had its picture on top.
    ASSERT_EQ(view->unselectedLayoutStyle(), Style::ImageOnTop);
    view->setEnumerationIndex(3);
    // The style answers to the new number at once, before any layout pass.
    EXPECT_NE(view->unselectedLayoutStyle(), Style::ImageOnTop);
    view->layoutIfNeeded();
    ASSERT_TRUE(view->enumerationLabel());
    EXPECT_EQ(view->enumerationLabel()->text(), QStringLiteral("3"));
    EXPECT_GE(view->titleLabel()->frame().origin.x,
        view->contentFrame().origin.x + TSPostView::kEnumerationColumnShift);
}

// A headline at the top of its box (no popular pill above it) runs around the corner flip button.
TEST(PostViewContent, TheHeadlineRunsAroundTheCornerFlipButton)
{
    struct Row {
        const char* name;
        postviewtest::PostContent content;
        platform::Size box;
        // A box at the page's right edge keeps no margin of its own there: its content runs past
        // the button.
        std::optional<platform::EdgeInsets> insets {};
    };
    const QString title
        = QStringLiteral("Library opening hours extended after a winter of record visits: one year on");
    const Row rows[] = {
        { "picture on top", { 600, 1024, 400, title }, { 500, 360 } },
        { "text wrapped around a panorama", { 1200, 600, 300, title }, { 700, 600 } },
        { "text wrapped, the content reaching the box's right edge", { 1200, 800, 300, title }, { 492, 330 },
            platform::EdgeInsets { 20, 20, 20, 0 } },
    };
    for (const Row& row : rows) {
        // Made anew for each row and before the view, so the view is built while the fakes are in
        // force and no row sees the state of the last.
        itemviewtest::ScopedFakeCollaborators collaborators;
        postviewtest::PostContent content = row.content;
        content.sourceURL = QStringLiteral("https://example.org/library");
        auto post = postviewtest::makePost(content);
        auto view = postviewtest::makePostView(post, row.box);
        // Must come before the layout, which works out from the inset how far the headline may
        // reach.
        if (row.insets)
            view->setUnselectedContentInset(*row.insets);
        view->layoutIfNeeded();
        ASSERT_TRUE(view->curatorButton()) << row.name;
        auto& label = *view->titleLabel();
        const platform::Rect button = view->curatorButton()->frame();
        // Guards the loop below: if the headline began under the button, every line would be
        // skipped and the row would pass without testing anything.
        ASSERT_LT(label.frame().minY(), button.maxY())
            << row.name << ": the headline starts beside the button";
        const auto& lines = label.lines();
        const auto& metrics = label.lineMetrics();
        ASSERT_GE(lines.size(), 2u) << row.name;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Line bounds are relative to the label, so the label's top is added. Lines that start
            // at or below the button's lower edge may use the full width.
            if (label.frame().minY() + metrics[i].bounds.minY() >= button.maxY())
                continue;
            // Right end of the visible text. The space at which a line breaks still counts in its
            // width, so it is taken off; otherwise a line could fail for a blank that no one sees.
            const float right = label.frame().minX() + metrics[i].origin.x + lines[i]->width()
                - lines[i]->trailingWhitespaceWidth();
            // Text keeps 6 points clear of the button, with half a point for rounding. For a
            // button starting at x = 440 a line may end at 434.5 at most.
            EXPECT_LE(right, button.minX() - 6 + 0.5f) << row.name << ", line " << i;
        }
        // Running around the button can cost an extra line, and the label has to grow with it.
        EXPECT_LE(metrics.back().bounds.maxY(), label.frame().height() + 0.5f)
            << row.name << ": no line is cut off";
    }
}

// A picture that cannot load leaves the box to the text instead of an empty grey frame.
TEST(PostViewContent, AFailedPictureLeavesTheBoxToTheText)
{
    auto post = postviewtest::makePost({ 300, 800, 600 });
    auto view = postviewtest::makePostView(post, { 400, 500 });
    view->layoutIfNeeded();
    ASSERT_NE(view->unselectedLayoutStyle(), TSPostView::LayoutStyle::TextOnly);
    ASSERT_TRUE(shown(view->imageView()));

    // What the image view does when the picture failed and nothing of it shows.
    post->inlineImage()->setDidFailToLoad(true);
    // Posted with the view's own image view as the sender, which is how the view can tell the
    // failure of its picture from another's.
    platform::NotificationCenter::defaultCenter().post(
        TSImageViewImageFailedToLoadNotification, view->imageView());
    // No setNeedsLayout here: the reaction to the notification must have marked the view itself,
    // or this call would change nothing.
    view->layoutIfNeeded();
    EXPECT_EQ(view->unselectedLayoutStyle(), TSPostView::LayoutStyle::TextOnly);
    EXPECT_FALSE(shown(view->imageView()));
    EXPECT_TRUE(shown(view->titleLabel()));
}

// Back from the detail, the shade over a background picture is the picture it showed before, not
// one read again: the compositor keeps its filtered copy by the picture it was made from.
TEST(PostViewContent, TheShadeBackFromTheDetailIsTheSamePicture)
{
    auto view = postviewtest::makePostView(postviewtest::makePost({ 300, 1200, 1000 }), { 700, 600 });
    ASSERT_EQ(view->unselectedLayoutStyle(), Style::ImageBackground);
    view->layoutIfNeeded();
    ASSERT_TRUE(shown(view->darkGradientView()));
    // Held so that the comparison at the end is by identity. An equal picture loaded anew would be
    // a different object and fail.
    const auto shade = view->darkGradientView()->image();
    ASSERT_TRUE(shade);
    view->setSelected(true);
    view->layoutIfNeeded();
    EXPECT_FALSE(shown(view->darkGradientView()));
    view->setSelected(false);
    view->layoutIfNeeded();
    ASSERT_TRUE(shown(view->darkGradientView()));
    EXPECT_EQ(view->darkGradientView()->image(), shade);
}

TEST(PostViewContent, SelectedArticleWithoutExcerptShowsNoPicture)
{
    auto view = postviewtest::makePostView(postviewtest::makePost({ 800, 800, 600 }), { 768, 1024 });
    view->setSelected(true);
    view->layoutIfNeeded();
    // With no excerpt the selected view leaves its space to the web page, so picture and title
    // disappear and the focus goes to the web view.
    EXPECT_FALSE(view->showExcerptTextOrImage());
    EXPECT_TRUE(view->shouldAlwaysFocusWebView());
    EXPECT_FALSE(shown(view->imageView()));
    EXPECT_FALSE(shown(view->titleLabel()));
}

} // namespace

namespace {

TEST(PostViewContent, TheSourcePageShowsWhileTheSelectedViewIsUncovered)
{
    postviewtest::PostContent content { 800, 800, 600 };
    // A source address is part of the setup, since there has to be a page to embed. The steps then
    // change selection and cover one at a time.
    content.sourceURL = QStringLiteral("https://example.com/story");
    auto view = postviewtest::makePostView(postviewtest::makePost(content), { 768, 1024 });
    EXPECT_FALSE(view->shouldShowEmbeddedWebView()) << "not selected";
    view->setSelected(true);
    EXPECT_TRUE(view->shouldShowEmbeddedWebView());
    // The view stays selected while covered, so selection alone does not decide; willShow must
    // follow for the page to return.
    view->willHide(); // a sheet covers it
    EXPECT_FALSE(view->shouldShowEmbeddedWebView());
    view->willShow();
    EXPECT_TRUE(view->shouldShowEmbeddedWebView());
}

TEST(PostViewContent, AttributionLineNamesSiteAndAuthorWithinLimits)
{
    struct Row {
        const char* name;
        int authorLength;
        const char* service;
        // The letter is replaced by the generated name, case-sensitively. An expected text must
        // therefore have no other capital A, or the name would be put in there too.
        const char* expected; // "A" stands for the author's name
    } rows[] = {
        { "short name", 10, "", "news.example / A" },
        { "49 characters", 49, "", "news.example / A" },
        { "50 characters", 50, "", "news.example" },
        { "long name at a service that allows them", 150, "nytimes", "news.example / A" },
        { "too long even there", 200, "nytimes", "news.example" },
    };
    for (const auto& row : rows) {
        auto post = postviewtest::makePost({ 300 });
        post->setHostDisplayName(QStringLiteral("news.example"));
        auto author = std::make_shared<TSAuthor>();
        const QString name(row.authorLength, QLatin1Char('n'));
        author->setDisplayName(name);
        post->setAuthor(author);
        post->setContentServiceName(QString::fromLatin1(row.service));
        auto view = postviewtest::makePostView(post, { 400, 300 });
        EXPECT_EQ(
            view->postAttributionText(), QString::fromLatin1(row.expected).replace(QLatin1Char('A'), name))
            << row.name;
    }
}

TEST(PostViewContent, ReadingTimeShowsOnlyBetweenThreeAndFiftyNineMinutes)
{
    // This preference is shared by the whole process, so it is removed at the end. The checks in
    // between are EXPECTs, which do not leave the test early and skip that removal.
    platform::UserDefaults::standard()->setBool(QStringLiteral("ShowArticleReadingTime"), true);
    struct Row {
        std::uint32_t words;
        const char* shown;
    } rows[] = { { 400, nullptr }, { 600, "3" }, { 11800, "59" }, { 12000, nullptr } };
    for (const auto& row : rows) {
        auto post = postviewtest::makePost({ 300 });
        post->setHostDisplayName(QStringLiteral("news.example"));
        platform::Value::Dictionary stats;
        stats.set(QStringLiteral("words"), row.words);
        post->setTextStats(stats.build());
        auto view = postviewtest::makePostView(post, { 400, 300 });
        const QString text = view->fullText()->string();
        if (row.shown) {
            // Non-breaking spaces hold number and words together on one line, so a comparison with
            // ordinary spaces would fail.
            EXPECT_TRUE(text.startsWith(QStringLiteral("news.example / %1\u00A0min\u00A0read \u2022 ")
                                            .arg(QString::fromLatin1(row.shown))))
                << text.left(40).toStdString();
        } else {
            EXPECT_TRUE(text.startsWith(QStringLiteral("news.example \u2022 lorem")))
                << text.left(40).toStdString();
        }
    }
    platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("ShowArticleReadingTime"));
}

TEST(PostViewContent, DelayedReadStateKeepsTheTitleColourUntilTheNextChange)
{
    auto view = postviewtest::makePostView(postviewtest::makePost({ 300 }), { 400, 300 });
    view->layoutIfNeeded();
    const auto before = view->titleLabel()->textColor();
    int pageChanges = 0;
    // Counts page changes through a captured local, so the token is kept beside it for the length
    // of the test.
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("TSPageViewDidChangeNotification"), {},
        [&](const platform::Notification&) { ++pageChanges; });

    platform::Value::Dictionary delayed;
    // This entry asks the view to hold back the visible change: it keeps the present colour as a
    // temporary one and does not announce a changed page.
    delayed.set(kTSItemDelayVisualUpdateKey, true);
    platform::NotificationCenter::defaultCenter().post(kTSItemReadStateDidChangeNotification,
        std::static_pointer_cast<platform::Object>(view->item()), delayed.build());
    EXPECT_EQ(view->tempTitleTextColor(), before);
    EXPECT_EQ(pageChanges, 0);

    // The same notification without the entry drops the temporary colour and lets the change show.
    // The count is a lower bound, as more than one announcement does no harm.
    platform::NotificationCenter::defaultCenter().post(
        kTSItemReadStateDidChangeNotification, std::static_pointer_cast<platform::Object>(view->item()));
    EXPECT_FALSE(view->tempTitleTextColor());
    EXPECT_GE(pageChanges, 1) << "the page is drawn again";
}

} // namespace
