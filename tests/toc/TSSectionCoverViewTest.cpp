/*
 * Builds magazine covers from model objects, lays them out at tablet sizes and checks which parts
 * show, where they sit and what text they carry. makeCover prepares the model, layOut creates a
 * new view for it with a recording host as its delegate, and the tests read the frames of the
 * finished layout. The later tests change the model, the user, the device or a stored preference,
 * and check when such a change reaches the screen. Shared state touched on the way is undone in
 * TearDown. Two tests can also write a picture for a person to look at.
 */
#include "toc/TSSectionCoverView.h"
#include "toc/TSFlipHintView.h"

#include "foundation/ImageUtility.h"
#include "foundation/TSPreferences.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSAuthor.h"
#include "model/TSPost.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionLink.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/URL.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/layers/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/TSAvatarView.h"
#include "ui/TSButton.h"
#include "ui/TSMediaGradientView.h"
#include "user/TSUser.h"

#include "support/ui/FrameClockTest.h"
#include "support/ui/RenderForLooking.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

namespace {

// Answers the view's questions from two plain flags and logs the requests it gets by name. Set the
// flags before layOut, since the new view consults its delegate while it decides which buttons to
// show.
class RecordingHost : public TSSectionCoverViewDelegate {
public:
    bool isPrivateSection(TSSectionCoverView&) override { return isPrivate; }
    bool canShareSection(TSSectionCoverView&) override { return canShare; }
    void showShareActionsFromRect(TSSectionCoverView&, const platform::Rect&) override
    {
        calls.push_back("share");
    }
    void showAuthorPopoverForItem(
        TSSectionCoverView&, const std::shared_ptr<TSItem>&, platform::View*) override
    {
        calls.push_back("author");
    }
    void addContributor(TSSectionCoverView&, const std::shared_ptr<TSSectionLink>&) override { }
    void showMagazineContributors(TSSectionCoverView&) override { calls.push_back("contributors"); }
    void showMagazineLikes(TSSectionCoverView&) override { calls.push_back("likes"); }
    void showMagazineComments(TSSectionCoverView&) override { calls.push_back("comments"); }

    bool isPrivate = false;
    bool canShare = true;
    std::vector<std::string> calls;
};

std::shared_ptr<TSRemoteImage> remoteImage(const QString& url)
{
    auto image = std::make_shared<TSRemoteImage>();
    image->setLargeURLString(url);
    image->setWidth(1024);
    image->setHeight(768);
    return image;
}

std::shared_ptr<TSPost> post(const QString& title, const QString& site)
{
    auto item = std::make_shared<TSPost>();
    item->setTitle(title);
    item->setHostDisplayName(site);
    return item;
}

// Keeps the section of the latest cover beside the view, so a test can change the model behind a
// cover that is already on screen. Each call of makeCover replaces that section.
class TSSectionCoverViewTest : public testsupport::FrameClockTest {
protected:
    void SetUp() override
    {
        FrameClockTest::SetUp();
        TSPreferences::sharedInstance()->registerStandardUserDefaults();
        TSAttributedText::install();
    }
    // Pending layer work is flushed and the clock moved on by a second while the view still
    // exists, and the view is released before the shared state it used is reset.
    void TearDown() override
    {
        platform::Transaction::flush();
        advance(1);
        view.reset();
        // Stored preferences are shared by the whole process, so a switch left on here would
        // change the buttons or topics of later tests.
        for (const char* key :
            { "DisableMagazineLikes", "DebugEnableMagazineConversations", "DebugShowMagazineTopics" })
            platform::UserDefaults::standard()->removeObjectForKey(QString::fromLatin1(key));
        platform::DeviceInfo::setCurrentForTesting(nullptr);
        TSUser::forgetCurrentUserForTesting();
        platform::Application::resetForTesting();
        FrameClockTest::TearDown();
    }

    // A magazine cover with a picture, an author, two lines of figures and three stories inside.
    std::shared_ptr<TSSectionCover> makeCover(
        const QString& name, const QString& authorId = QStringLiteral("77"))
    {
        // The identifier contains the name, so covers with different names get different sections.
        section = TSSection::sectionWithIdentifier(QStringLiteral("sid/cover/") + name, name);
        section->setFeedType(QStringLiteral("magazine"));
        section->setSummary(QStringLiteral("Light, rock and weather above the tree line"));
        auto author = std::make_shared<TSAuthor>();
        // The default of 77 is also the user id some tests log in with. That match is what makes a
        // cover count as the user's own.
        author->setIdentifier(authorId);
        author->setDisplayName(QStringLiteral("Ada Brook"));
        author->setImage(remoteImage(QStringLiteral("http://img.test/ada.jpg")));
        section->setAuthor(author);
        section->setMagazineMetricStrings(
            platform::Value::Array { QStringLiteral("24 stories"), QStringLiteral("1,200 readers") }.build());
        auto cover = std::make_shared<TSSectionCover>();
        cover->setSection(section);
        cover->setAuthor(author);
        auto main = post(QStringLiteral("The ridge at dawn"), QStringLiteral("Alpine Notes"));
        main->setInlineImage(remoteImage(QStringLiteral("http://img.test/ridge.jpg")));
        cover->setMainItem(main);
        // With the main item these make four candidates for the inside column, one more than a
        // tablet shows, so the last title must not appear.
        cover->setFeaturedItems(
            { post(QStringLiteral("Snow on the north face"), QStringLiteral("Summit Daily")),
                post(QStringLiteral("A hut at the edge of the glacier"), QStringLiteral("Trail Log")),
                post(QStringLiteral("Not shown: past the column's limit"), QStringLiteral("Elsewhere")) });
        cover->setInsideText(QStringLiteral("Three climbs this week"));
        return cover;
    }

    // Every call creates a new view, so nothing from an earlier layout carries over, even for the
    // same cover. The delegate is set before the frames, and the content frame is the area inside
    // the view that the texts keep to.
    void layOut(const std::shared_ptr<TSSectionCover>& cover, float width, float height,
        const platform::Rect& content)
    {
        view = TSSectionCoverView::create(cover);
        view->setDelegate(host);
        view->setFrame(platform::Rect(0, 0, width, height));
        view->setContentFrame(content);
        view->layoutIfNeeded();
    }

    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
    std::shared_ptr<TSSection> section;
    std::shared_ptr<TSSectionCoverView> view;
};

// A part the view never created counts as not visible, just like a hidden one, so tests need not
// know which of the two applies.
bool visible(const std::shared_ptr<platform::View>& view)
{
    return view && !view->isHidden();
}

} // namespace

TEST_F(TSSectionCoverViewTest, TextsStackDownFromTheContentTopForShortLongAndCJKNames)
{
    struct Row {
        const char* name;
        bool twoLines;
    } rows[] = {
        { "Peaks", false },
        { "The Long Afternoon Light Over Every Mountain Range We Walked Across", true },
        { "山の光と天気の記録", false },
    };
    const platform::Rect content(40, 80, 688, 904);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The names hold UTF-8 bytes and must be decoded as such, or the Japanese title would turn
        // into a longer row of wrong characters.
        layOut(makeCover(QString::fromUtf8(row.name)), 768, 1024, content);
        const auto& title = view->titleLabel();
        ASSERT_TRUE(visible(title));
        // The title's origin anchors the whole stack: each later check adds a fixed gap to the
        // bottom of the part before it, so a change in the title's height moves everything below.
        EXPECT_EQ(title->frame().origin, content.origin);
        EXPECT_LE(title->frame().width(), content.width());
        const float lineHeight = TSSectionCoverView::titleFont()->lineHeight();
        // At most two lines however long the name; a short one keeps to one.
        EXPECT_LE(title->frame().height(), 2 * lineHeight * 1.2f);
        // One and a half line heights separates one line from two without relying on the exact
        // height of the text.
        EXPECT_EQ(title->frame().height() > 1.5f * lineHeight, row.twoLines);

        const auto& summary = view->summaryLabel();
        ASSERT_TRUE(visible(summary));
        EXPECT_EQ(summary->frame().minY(), title->frame().maxY() + 6);
        const auto& divider = view->authorSummaryDividerView();
        ASSERT_TRUE(visible(divider));
        EXPECT_EQ(divider->frame().minY(), summary->frame().maxY() + 21);
        const auto& avatar = view->authorAvatarView();
        ASSERT_TRUE(visible(avatar));
        // The avatar is 42 points square. The byline starts 8 points to its right, at 40 + 42 + 8
        // = 90, and 5 points above its top.
        EXPECT_EQ(avatar->frame(), platform::Rect(40, divider->frame().maxY() + 26, 42, 42));
        // The byline sits beside the avatar, the figures under it.
        const auto& byline = view->authorDisplayNameLabel();
        ASSERT_TRUE(visible(byline));
        EXPECT_EQ(byline->frame().origin, (platform::Point { 40 + 42 + 8, avatar->frame().minY() - 5 }));
        EXPECT_EQ(view->metricStringsLabel()->frame().minY(), byline->frame().maxY());
    }
}

TEST_F(TSSectionCoverViewTest, InsideColumnStacksUpFromTheBottomAndFollowsOrientation)
{
    layOut(makeCover(QStringLiteral("Peaks")), 768, 1024, platform::Rect(40, 80, 688, 904));
    auto containers = view->insideItemContainerViews();
    ASSERT_EQ(containers.size(), 3u); // main item first, then two featured: a tablet shows three
    // The column starts at 65 percent of the full view width, rounded down: 0.65 × 768 = 499.2
    // gives 499. It ends at the content's right edge, 40 + 688 = 728, which leaves 229 points.
    const float columnX = std::floor(0.65f * 768);
    for (auto* container : containers) {
        EXPECT_EQ(container->frame().minX(), columnX);
        EXPECT_EQ(container->frame().width(), 728 - columnX);
    }
    // The teaser takes the bottom, the rows stack above it.
    EXPECT_EQ(containers.back()->frame().maxY(), view->teaserLabel()->frame().minY() - 16);
    // The list runs from top to bottom, with the main item first, although the stack is positioned
    // from the bottom up.
    EXPECT_LT(containers[0]->frame().maxY(), containers[1]->frame().minY());
    EXPECT_LT(view->insideLabel()->frame().maxY(), containers[0]->frame().minY());
    // The content ends at 80 + 904 = 984, and the teaser stays 8 points clear of that.
    EXPECT_EQ(view->teaserLabel()->frame().maxY(), 984 - 8);
    // A tap on a row is traced back to its model item through the container view, so containers
    // and items must stay matched.
    EXPECT_EQ(view->coverItemToSelectForTapOnSubview(containers[0]), view->sectionCover()->mainItem());
    // The flip hint sits at the right edge, 20 points above the column's label.
    ASSERT_TRUE(visible(view->flipHintView()));
    EXPECT_EQ(view->flipHintView()->frame().maxX(), 768);
    EXPECT_EQ(view->flipHintView()->frame().maxY(), view->insideLabel()->frame().minY() - 20);
    // It stands still: a sweep that never ends would keep the window drawing for as long as the
    // cover is on screen.
    EXPECT_FALSE(view->flipHintView()->flipHintStaticLabel()->isHidden());
    EXPECT_FALSE(view->flipHintView()->flipHintGradient()) << "the sweep was started";

    // Landscape: the text column is 0.67 of the width.
    view->setFrame(platform::Rect(0, 0, 1024, 768));
    view->setContentFrame(platform::Rect(40, 80, 944, 648));
    view->layoutIfNeeded();
    // Fetched again because the earlier list is a copy of plain pointers taken before this layout.
    containers = view->insideItemContainerViews();
    // The column's start is again taken from the full view width: 0.67 × 1024 = 686.08 gives 686.
    // The summary's limit uses the content width instead, 0.67 × 944, rounded down to 632.
    EXPECT_EQ(containers[0]->frame().minX(), std::floor(0.67f * 1024));
    EXPECT_EQ(view->summaryLabel()->frame().width() <= std::floor(0.67f * 944), true);

    // Without inside rows the hint's top is fixed from the content's height: 400 up in landscape.
    auto bare = makeCover(QStringLiteral("Bare"));
    // Removing both the main item and the featured ones leaves the inside column without rows, so
    // the hint has no label to sit above.
    bare->setMainItem(nullptr);
    bare->setFeaturedItems({});
    layOut(bare, 1024, 768, platform::Rect(40, 80, 944, 648));
    ASSERT_TRUE(visible(view->flipHintView()));
    // The offset is taken from the content's height alone: 648 − 400 = 248. The content's top of
    // 80 is not added.
    EXPECT_EQ(view->flipHintView()->frame().minY(), 648 - 400);
}

// Walks from an own public cover to an own private one, then switches likes off and finally
// changes the user. The host's flag and the stored preference stay as they are between steps, so
// the order of the steps matters.
TEST_F(TSSectionCoverViewTest, ButtonsFollowOwnershipPrivacyAndLikes)
{
    // The number equals the author identifier "77" that makeCover uses, which makes this user the
    // owner.
    TSUser::currentUser()->setUserId(77);
    const platform::Rect content(40, 80, 688, 904);
    layOut(makeCover(QStringLiteral("Mine")), 768, 1024, content);
    EXPECT_TRUE(visible(view->shareButton()));
    EXPECT_TRUE(visible(view->editButton()));
    EXPECT_TRUE(visible(view->inviteButton()));
    EXPECT_FALSE(visible(view->lockImageView()));
    // Without likes, edit follows share on the first row.
    EXPECT_EQ(view->editButton()->frame().minY(), view->shareButton()->frame().minY());
    EXPECT_EQ(view->editButton()->frame().minX(), view->shareButton()->frame().maxX() + 8);

    host->isPrivate = true;
    auto cover = makeCover(QStringLiteral("Mine"));
    // The like figures live on the cover's social action item, which is not necessarily the story
    // shown as its main item. They are set before layOut so that the first layout already includes
    // the buttons.
    cover->socialActionItem()->setCanLike(true);
    cover->socialActionItem()->setLikeCount(1);
    layOut(cover, 768, 1024, content);
    EXPECT_TRUE(visible(view->lockImageView()));
    // A private cover shows its owner the lock in place of the invitation.
    EXPECT_FALSE(visible(view->inviteButton()));
    EXPECT_EQ(view->editButton()->hitInsets().right, -30);
    ASSERT_TRUE(visible(view->likeButton()));
    ASSERT_TRUE(visible(view->likeCountButton()));
    // A count of one takes the singular, while three gives "3 likes" in the next test.
    EXPECT_EQ(view->likeCountButton()->title(), QStringLiteral("1 like"));
    // With likes, edit starts a second row under share.
    EXPECT_EQ(view->editButton()->frame().minX(), view->shareButton()->frame().minX());
    EXPECT_EQ(view->editButton()->frame().minY(), view->shareButton()->frame().maxY() + 8);

    // The preference wins over the item: the same cover still allows likes and has one, yet both
    // buttons disappear.
    platform::UserDefaults::standard()->setBool(QStringLiteral("DisableMagazineLikes"), true);
    layOut(cover, 768, 1024, content);
    EXPECT_FALSE(visible(view->likeButton()));
    EXPECT_FALSE(visible(view->likeCountButton()));

    // The host still says the section is private, but for a user who is not the owner no lock
    // appears. Ownership is therefore needed for the lock as well as for edit and invite.
    TSUser::currentUser()->setUserId(5);
    layOut(makeCover(QStringLiteral("Theirs")), 768, 1024, content);
    EXPECT_FALSE(visible(view->editButton()));
    EXPECT_FALSE(visible(view->inviteButton()));
    EXPECT_FALSE(visible(view->lockImageView()));
}

TEST_F(TSSectionCoverViewTest, CountsTextsAndLinks)
{
    auto cover = makeCover(QStringLiteral("Counts"));
    layOut(cover, 768, 1024, platform::Rect(40, 80, 688, 904));
    // Zero likes give a null string, whereas zero comments still give a label, so the two texts
    // need different handling by a caller.
    EXPECT_TRUE(view->likeCountButtonText().isNull());
    EXPECT_EQ(view->commentButtonText(), QStringLiteral("Comments"));
    // The counts change after the layout and the texts follow at once, without another layout,
    // because they are worked out from the model when asked for.
    cover->socialActionItem()->setLikeCount(3);
    cover->socialActionItem()->setCommentCount(1);
    EXPECT_EQ(view->likeCountButtonText(), QStringLiteral("3 likes"));
    EXPECT_EQ(view->commentButtonText(), QStringLiteral("1 comment"));
    // The figures from the section are joined by line breaks, one to a line.
    EXPECT_EQ(view->metricString(), QStringLiteral("24 stories\n1,200 readers"));
    // The credit names the site of the main item, since that item supplies the picture.
    EXPECT_EQ(view->coverPhotoAttributionText(), QStringLiteral("Cover photo: Alpine Notes"));

    view->tappedURL(platform::URL(TSSectionCoverView::kShowContributorsURL), nullptr);
    // An address the view does not know is ignored, so the host's log holds one entry.
    view->tappedURL(platform::URL(QStringLiteral("tessary://somethingElse")), nullptr);
    EXPECT_EQ(host->calls, (std::vector<std::string> { "contributors" }));
}

TEST_F(TSSectionCoverViewTest, ContributorsHiddenByTheCoverReadAsNone)
{
    auto cover = makeCover(QStringLiteral("Group"));
    std::vector<std::shared_ptr<TSSectionLink>> contributors;
    // Seven contributors are more than the row has room for; the view stops at five avatars.
    for (int i = 0; i < 7; ++i)
        contributors.push_back(std::make_shared<TSSectionLink>());
    section->setMagazineContributors(contributors);
    layOut(cover, 768, 1024, platform::Rect(40, 80, 688, 904));
    EXPECT_EQ(view->contributorAvatarViews().size(), 5u);
    EXPECT_EQ(view->authorDisplayNameLabel()->frame().minX(), 40); // under the avatar row
    // The divider's width is 4 × 42 + 3 × 8 = 192, the span of four avatars with the three gaps
    // between them.
    EXPECT_EQ(view->authorSummaryDividerViewWidth(), 4 * 42 + 3 * 8);

    // Setting the flag on the cover is followed by a model notice, which makes the view work out
    // its contents again before the next layout.
    cover->setHideContributors(true);
    view->modelDidChange(QStringLiteral("magazineContributors"));
    view->layoutIfNeeded();
    EXPECT_TRUE(view->contributorAvatarViews().empty());
    EXPECT_EQ(view->authorDisplayNameText(), QStringLiteral("by Ada Brook"));
    // Without the row of contributors the author's single avatar is back, and the name returns to
    // its right at 90.
    EXPECT_EQ(view->authorDisplayNameLabel()->frame().minX(), 40 + 42 + 8);
}

TEST_F(TSSectionCoverViewTest, FallbackPictureHasNoCreditVeilOrShadingAndUnchangedSizeSkipsLayout)
{
    auto cover = makeCover(QStringLiteral("Plain"));
    // makeCover puts a TSPost in this place, so the static cast is valid. Without the inline
    // picture the cover falls back to a picture that has no source to credit.
    std::static_pointer_cast<TSPost>(cover->mainItem())->setInlineImage(nullptr);
    layOut(cover, 768, 1024, platform::Rect(40, 80, 688, 904));
    EXPECT_FALSE(view->hasRemoteCoverImage());
    EXPECT_FALSE(visible(view->coverPhotoAttributionButton()));
    EXPECT_FALSE(visible(view->dimView()));
    EXPECT_FALSE(visible(view->gradientViewTop()));
    EXPECT_FALSE(visible(view->gradientViewBottom()));

    // The model loses its summary, but a layout request alone does not show it: at an unchanged
    // size the view skips the work. The label goes away after modelDidChange, so code that edits
    // the model has to send that notice.
    section->setSummary(QString());
    view->setNeedsLayout();
    view->layoutIfNeeded();
    EXPECT_TRUE(visible(view->summaryLabel())); // same size: nothing laid out again
    view->modelDidChange(QStringLiteral("summary"));
    view->layoutIfNeeded();
    EXPECT_FALSE(visible(view->summaryLabel()));
}

// Checks a landscape cover with a picture in place and, when a target folder is named in the
// environment, saves what was drawn.
TEST_F(TSSectionCoverViewTest, RendersALandscapeCover)
{
    TSUser::currentUser()->setUserId(77);
    auto cover = makeCover(QStringLiteral("Mountain Light"));
    cover->socialActionItem()->setCanLike(true);
    cover->socialActionItem()->setLikeCount(12);
    layOut(cover, 1024, 768, platform::Rect(40, 64, 944, 664));
    // A photograph of one's own can stand in for the shipped page picture when looking at the render.
    const QString photo = qEnvironmentVariable("TESSARY_UI_RENDER_PICTURE");
    const auto picture = photo.isEmpty() ? ts_imageNamed(QStringLiteral("ipad-landscape-page3-small.jpg"))
                                         : platform::Image::createWithContentsOfFile(photo);
    ASSERT_TRUE(picture);
    // The picture is set directly, so nothing has to be downloaded. The shading is checked after a
    // further layout pass.
    view->coverImageView()->setStaticImage(picture);
    view->layoutIfNeeded();
    ASSERT_TRUE(visible(view->gradientViewTop()));
    ASSERT_TRUE(visible(view->gradientViewBottom()));
    // The credit sits at the bottom left of the content.
    EXPECT_EQ(view->coverPhotoAttributionButton()->frame().minX(), 40);
    // The content ends at 64 + 664 = 728, and the credit's bottom edge lies exactly on it.
    EXPECT_EQ(view->coverPhotoAttributionButton()->frame().maxY(), 728);

    const auto image = view->snapshotImage(1, true);
    ASSERT_TRUE(image);
    const QString dir = qEnvironmentVariable("TESSARY_UI_RENDER_DIR");
    // Without the variable nothing is written, so an ordinary run leaves no files behind. The
    // folder is created first because saving an image does not create it.
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        image->uprightBitmap().save(dir + QStringLiteral("/section-cover-landscape.png"));
    }
}

// Topics need both a tablet and the stored preference; the rows cover each condition missing on
// its own. When they are shown, the credit gets a heading and the stack grows upward from it.
TEST_F(TSSectionCoverViewTest, TopicsStackAboveTheCreditOnTabletsWhenAskedFor)
{
    struct Row {
        const char* name;
        platform::UserInterfaceIdiom idiom;
        bool askedFor;
        bool shown;
    };
    const Row rows[] = {
        { "tablet, asked for", platform::UserInterfaceIdiom::Pad, true, true },
        { "tablet, not asked for", platform::UserInterfaceIdiom::Pad, false, false },
        { "phone, asked for", platform::UserInterfaceIdiom::Phone, true, false },
    };
    for (const auto& row : rows) {
        auto info = std::make_shared<platform::DeviceInfo>();
        info->setIdiom(row.idiom);
        // The device and the preference must be set before layOut, which creates the view anew for
        // each row. The preference is written even when false, so the value from the row before
        // does not linger.
        platform::DeviceInfo::setCurrentForTesting(info);
        platform::UserDefaults::standard()->setBool(QStringLiteral("DebugShowMagazineTopics"), row.askedFor);
        auto cover = makeCover(QStringLiteral("Mountain Light"));
        cover->setTopicSections(
            { TSSection::sectionWithIdentifier(QStringLiteral("sid/alps"), QStringLiteral("Alps")),
                TSSection::sectionWithIdentifier(QStringLiteral("sid/weather"), QStringLiteral("Weather")) });
        layOut(cover, 1024, 768, platform::Rect(40, 64, 944, 664));

        EXPECT_EQ(view->shouldShowTopics(), row.shown) << row.name;
        const auto& credit = view->coverPhotoAttributionButton();
        ASSERT_TRUE(visible(credit)) << row.name;
        // Under its own heading the credit is the bare name, in the topics' size.
        const QString creditText = credit->titleForState(platform::ControlStateNormal);
        // Compares two truth values, so the row fails both when the bare name is missing with
        // topics on and when it appears with topics off.
        EXPECT_EQ(creditText == QStringLiteral("Alpine Notes"), row.shown) << creditText.toStdString();
        EXPECT_EQ(credit->titleLabel()->font()->pointSize(), row.shown ? 14 : 12) << row.name;
        // The remaining checks read labels that need not exist when topics are off.
        if (!row.shown) {
            EXPECT_FALSE(visible(view->topicsLabel())) << row.name;
            continue;
        }
        const auto& header = view->coverPhotoHeaderLabel();
        const auto& topics = view->topicsLabel();
        const auto& topicsHeader = view->topicsHeaderLabel();
        ASSERT_TRUE(visible(header) && visible(topics) && visible(topicsHeader)) << row.name;
        EXPECT_EQ(topics->text(), QStringLiteral("Alps, Weather"));
        EXPECT_EQ(header->text(), QStringLiteral("COVER PHOTO"));
        EXPECT_EQ(topicsHeader->text(), QStringLiteral("TOPICS"));
        // The heading's letters are set 2 points apart, which is kept in the attributed string,
        // not in the plain text.
        EXPECT_EQ(header->attributedString()->kern(), 2);
        for (const auto* label : { &header, &topics, &topicsHeader })
            EXPECT_EQ((*label)->frame().minX(), credit->frame().minX());
        EXPECT_FLOAT_EQ(header->frame().maxY(), credit->frame().minY());
        // From the bottom up: the credit, its heading directly on top, a gap of 16 points, the
        // topics in at most 200 points of width, a gap of 6, and the topics' heading.
        EXPECT_FLOAT_EQ(topics->frame().maxY(), header->frame().minY() - 16);
        EXPECT_LE(topics->frame().width(), 200);
        EXPECT_FLOAT_EQ(topicsHeader->frame().maxY(), topics->frame().minY() - 6);

        const QString photo = qEnvironmentVariable("TESSARY_UI_RENDER_PICTURE");
        const auto picture = photo.isEmpty() ? ts_imageNamed(QStringLiteral("ipad-landscape-page3-small.jpg"))
                                             : platform::Image::createWithContentsOfFile(photo);
        view->coverImageView()->setStaticImage(picture);
        view->layoutIfNeeded();
        testsupport::renderForLooking(*view, QStringLiteral("section-cover-topics"), 1);
    }
}
