/*
 * Checks where the audio item view puts its artwork, play button, title, duration and details,
 * reading the frames right after a layout. The fixture makes a track with only a title and a view
 * already laid out around it; tests add artwork, a duration or detail texts as needed. A small
 * frame exercises the arrangement on a page, a large selected view the column with details. Two
 * tests also go through the notification centre: a duration update asks the view for a new layout,
 * and a playback change makes the view announce that its page changed.
 */
#include "HeaderSummaryTestSupport.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "images/TSImageView.h"
#include "items/TSAudioPlayerNotifications.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSAudio.h"
#include "model/TSRemoteImage.h"
#include "pad/items/TSAudioView.h"
#include "platform/base/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "support/ui/Geometry.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtGui/QImage>

namespace {

// One row of the layout test. The name becomes part of the test's name and of the rendered
// picture's name, so it must be unique and made of letters, digits or underscores.
struct AudioCase {
    const char* name;
    const char* title;
    bool remoteArtwork;
};

class AudioViewTest : public ::testing::Test {
protected:
    void SetUp() override { TSPreferences::sharedInstance()->registerStandardUserDefaults(); }

    // Gives a track with nothing but a title, so artwork, duration and detail texts are absent
    // unless a test sets them.
    static std::shared_ptr<TSAudio> track(const QString& title)
    {
        auto audio = std::make_shared<TSAudio>();
        audio->setTitle(title);
        return audio;
    }
    // The layout is run directly instead of waiting for a layout pass, so frames can be read as
    // soon as this returns. Whatever a test changes on the track later needs another layout to
    // show.
    static std::shared_ptr<TSAudioView> viewFor(
        const std::shared_ptr<TSAudio>& audio, const platform::Rect& frame)
    {
        auto view = std::make_shared<TSAudioView>(frame);
        view->setBackgroundColor(TSColorPalette::pageColor());
        view->setItem(audio);
        view->layoutSubviews();
        return view;
    }
};

class AudioViewLayouts : public AudioViewTest, public ::testing::WithParamInterface<AudioCase> { };

// On a page the artwork is the smaller of the width less two and a half buttons and the height the
// title leaves; artwork and title are centred together, the button stands 12 right of the artwork.
TEST_P(AudioViewLayouts, ArtworkButtonAndTitleOnAPage)
{
    auto audio = track(QString::fromUtf8(GetParam().title));
    if (GetParam().remoteArtwork)
        audio->setAlbumArtImage(TSRemoteImage::remoteImageForMediumURLString(
            QStringLiteral("https://cdn.example.invalid/art.jpg")));
    auto view = viewFor(audio, platform::Rect(0, 0, 320, 300));
    const platform::Rect content = view->contentFrame();
    EXPECT_TRUE(testsupport::near(view->containerView()->frame(), content));

    const platform::Rect title = view->titleLabel()->frame();
    const platform::Rect art = view->albumArtImageView()->frame();
    const platform::Rect button = view->playbackButton()->frame();
    // The 125 is two and a half times the 50-point button. For a content area of 300 by 280 and a
    // title 40 high the side would be min(175, 230) = 175.
    const float side = std::min(content.size.width - 125, content.size.height - title.size.height - 10);
    EXPECT_FLOAT_EQ(art.size.width, side);
    EXPECT_FLOAT_EQ(art.size.height, side);
    // The artwork is centred together with the button's 50 points, the gap between them left out.
    // With the numbers above x is (300 - 225) / 2 = 37.5, y is (280 - 225) / 2 = 27.5, and the
    // title starts at 27.5 + 175 + 10 = 212.5. Half a point of difference is allowed for rounding.
    EXPECT_NEAR(art.origin.x, (content.size.width - (side + 50)) / 2, 0.5f);
    EXPECT_NEAR(art.origin.y, (content.size.height - (10 + side + title.size.height)) / 2, 0.5f);
    EXPECT_FLOAT_EQ(title.origin.x, 0);
    EXPECT_FLOAT_EQ(title.origin.y, art.maxY() + 10);
    EXPECT_LE(view->titleLabel()->visibleNumberOfLines(), 2u);
    EXPECT_FLOAT_EQ(button.origin.x, art.maxX() + 12);
    // The button stands on the artwork's bottom edge, not at its middle.
    EXPECT_FLOAT_EQ(button.maxY(), art.maxY());
    // Exactly the tracks with a remote address carry a remote image; the others must still show a
    // static picture instead of an empty square.
    EXPECT_EQ(view->albumArtImageView()->remoteImage() != nullptr, GetParam().remoteArtwork);
    if (!GetParam().remoteArtwork) {
        EXPECT_TRUE(view->albumArtImageView()->staticImage());
    }
    EXPECT_FALSE(view->timeLabel());
    headersummarytest::renderForLooking(
        *view, QStringLiteral("audio-") + QString::fromLatin1(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Titles, AudioViewLayouts,
    ::testing::Values(AudioCase { "short", "Blue in Green", false },
        AudioCase { "long",
            "An unusually long episode title about the history of the city's tram lines and "
            "their return",
            true },
        AudioCase { "cjk", "东京夜曲与城市的声音", false }),
    [](const auto& info) { return std::string(info.param.name); });

// Artwork from the library arrives as encoded picture data, here a 600-point square, and must be
// scaled down before it is shown; a view 320 wide leaves the artwork far less room than that.
TEST_F(AudioViewTest, LibraryArtworkIsDrawnAtTheArtworksSize)
{
    QImage bitmap(600, 600, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::darkBlue);
    // The buffer writes into this array through a pointer, so the array is declared first and
    // outlives it.
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    bitmap.save(&buffer, "PNG");
    auto artwork = std::make_shared<TSAudio::Artwork>();
    artwork->imageData = data;
    auto audio = track(QStringLiteral("Local track"));
    audio->setAlbumArtMediaItem(artwork);
    auto view = viewFor(audio, platform::Rect(0, 0, 320, 300));
    const auto image = view->albumArtImageView()->staticImage();
    ASSERT_TRUE(image);
    EXPECT_LE(image->size().width, view->albumArtImageView()->frame().size.width + 0.5f);
}

// The duration can become known after the view is on screen. The notification only marks the view
// as needing layout; the label itself is made by the next layout.
TEST_F(AudioViewTest, DurationShowsAboveTheButtonOnceKnown)
{
    auto audio = track(QStringLiteral("Blue in Green"));
    auto view = viewFor(audio, platform::Rect(0, 0, 320, 300));
    EXPECT_FALSE(view->timeLabel());

    audio->setDuration(337);
    // Posted without a sender, so the view has to react to it without knowing which player or
    // track it came from.
    platform::NotificationCenter::defaultCenter().post(
        kTSAudioPlayerPlaybackItemDidUpdateDurationNotification);
    EXPECT_TRUE(view->needsLayout());
    view->layoutSubviews();
    ASSERT_TRUE(view->timeLabel());
    EXPECT_EQ(view->timeLabel()->text(), audio->durationString());
    EXPECT_FLOAT_EQ(view->timeLabel()->frame().maxY(), view->playbackButton()->frame().origin.y - 4);
    // Half of the 50-point button is 25, so the label's middle must sit over the button's middle,
    // whatever the width of its text.
    EXPECT_NEAR(view->timeLabel()->frame().origin.x + view->timeLabel()->frame().size.width / 2,
        view->playbackButton()->frame().origin.x + 25, 0.5f);
}

// Full page: a 500-point column, a 400-point artwork and the details under the title in order,
// with only the lines that have text.
TEST_F(AudioViewTest, FullPageShowsTheDetailsInAColumn)
{
    auto audio = track(QStringLiteral("Blue in Green"));
    audio->setArtist(QStringLiteral("Miles Davis"));
    audio->setPostedBy(QStringLiteral("Ana"));
    auto view = std::make_shared<TSAudioView>(platform::Rect(0, 0, 768, 1004));
    view->setBackgroundColor(TSColorPalette::pageColor());
    view->setItem(audio);
    // Being selected is part of what is tested here: it has to be set before the layout that makes
    // the detail labels.
    view->setSelected(true);
    view->layoutSubviews();
    const platform::Rect content = view->contentFrame();
    EXPECT_FLOAT_EQ(content.size.width, 500);
    EXPECT_EQ(view->titleMaxLineCount(), 5u);
    EXPECT_FLOAT_EQ(view->albumArtImageView()->frame().size.width, 400);
    // The gap to the button is 18 in the full page, against 12 on a page with other items.
    EXPECT_FLOAT_EQ(view->playbackButton()->frame().origin.x, view->albumArtImageView()->frame().maxX() + 18);
    ASSERT_TRUE(view->artistLabel() && view->postedByLabel());
    // The track has no album, so no label is made for it, and the line of the poster follows the
    // artist directly without a gap.
    EXPECT_FALSE(view->albumLabel());
    EXPECT_FLOAT_EQ(view->artistLabel()->frame().origin.y, view->titleLabel()->frame().maxY());
    EXPECT_FLOAT_EQ(view->postedByLabel()->frame().origin.y, view->artistLabel()->frame().maxY());
    // The detail lines are laid out unseen while the page still turns and become visible when the
    // flip has finished.
    EXPECT_FLOAT_EQ(view->artistLabel()->alpha(), 0);
    view->didFinishFlipping();
    EXPECT_FLOAT_EQ(view->postedByLabel()->alpha(), 1);
    headersummarytest::renderForLooking(*view, QStringLiteral("audio-full-page"));
}

TEST_F(AudioViewTest, PlaybackStateRenewsThePageSnapshot)
{
    auto view = viewFor(track(QStringLiteral("Blue in Green")), platform::Rect(0, 0, 320, 300));
    int changes = 0;
    // The observer listens to this view alone, so a change announced by another view would not be
    // counted.
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("TSPageViewDidChangeNotification"), platform::SenderIdentity(view.get()),
        [&](const platform::Notification&) { ++changes; });
    // The button's callback is called directly, so no audio has to play. One change of state must
    // give one announcement, not several.
    view->playbackButtonDidChangePlaybackState(*view->playbackButton());
    EXPECT_EQ(changes, 1);
}

} // namespace
