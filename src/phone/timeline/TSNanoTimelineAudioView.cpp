#include "TSNanoTimelineAudioView.h"

#include "TSNanoHighDensityView.h"
#include "TSNanoMediaParts.h"
#include "TSNanoTimelineActions.h"
#include "TSNanoTimelineStyle.h"

#include "foundation/ImageUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "images/TSImageView.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSLabel.h"
#include "model/TSAudio.h"
#include "platform/base/Format.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/GestureRecognizer.h"

#include <cmath>

namespace {
constexpr float kNanoAudioTextGap = 10;
} // namespace

TSNanoTimelineAudioView::TSNanoTimelineAudioView()
{
    // The track's own page is black; the page sets the dense colour when it lays the view out.
    setBackgroundColor(preferredBackgroundColor());
    // Once the player knows the track's length, the duration shows.
    durationToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        kTSAudioPlayerPlaybackItemDidUpdateDurationNotification, {},
        [this](const platform::Notification& notification) { trackDurationDidUpdate(notification); });
}

TSNanoTimelineAudioView::~TSNanoTimelineAudioView() = default;

std::shared_ptr<TSAudio> TSNanoTimelineAudioView::audio() const
{
    return std::dynamic_pointer_cast<TSAudio>(item());
}

platform::Color TSNanoTimelineAudioView::preferredBackgroundColor() const
{
    return shouldUseHighDensityLayout() ? TSNanoTimelineItemView::preferredBackgroundColor()
                                        : platform::Color::white(0, 1);
}

QString TSNanoTimelineAudioView::siteAttributionText() const
{
    const QString site = item() ? item()->siteAttributionText() : QString();
    return site.isEmpty()
        ? site
        : ts_uppercaseString(platform::format(TSNanoLocString("AUDIO_SITE_ATTRIBUTION_FORMAT"), site));
}

void TSNanoTimelineAudioView::layoutLowDensityStyle()
{
    TSNanoTimelineItemView::layoutLowDensityStyle();
    auto a = audio();
    const platform::Rect c = itemContentFrame();
    layoutAlbumArtView();
    // Back from a dense page, the art is this view's own again.
    if (albumArtView_->superview() != this)
        addSubview(albumArtView_);
    const auto makeLabel = [this](std::shared_ptr<TSLabel>& label, std::uint32_t lines) {
        if (!label) {
            label = std::make_shared<TSLabel>();
            label->setMaxNumberOfLines(lines);
            label->setBackgroundColor(platform::Color::clear());
            label->setOpaque(false);
            addSubview(label);
        }
    };
    makeLabel(titleLabel_, 2);
    titleLabel_->setFont(defaultFontOfSize(20, 2));
    titleLabel_->setTextColor(TSColorPalette::whiteTextColor());
    titleLabel_->setText(a ? a->title() : QString());
    makeLabel(subtitleLabel_, 1);
    subtitleLabel_->setFont(defaultFontOfSize(textFontSize(), 1));
    subtitleLabel_->setTextColor(TSColorPalette::secondaryTextColor());
    subtitleLabel_->setText(a ? a->artist() : QString());
    makeLabel(timeLabel_, 1);
    timeLabel_->setFont(defaultFontOfSize(14, 2));
    timeLabel_->setTextColor(TSColorPalette::whiteTextColor());
    timeLabel_->setText(a ? a->durationString() : QString());
    timeLabel_->setHidden(!a || a->duration() <= 0);
    const QString site = siteAttributionText();
    const bool showSite
        = !site.isEmpty() && TSPreferences::sharedInstance()->shouldUseTessaryFirstAttribution();
    makeLabel(siteAttributionLabel_, 1);
    siteAttributionLabel_->setFont(defaultFontOfSize(10, 2));
    siteAttributionLabel_->setTextColor(TSColorPalette::secondaryTextColor());
    siteAttributionLabel_->setText(site);
    siteAttributionLabel_->setHidden(!showSite);

    // The art and its texts are centred together in the content.
    float total = kAlbumArtSize;
    for (TSLabel* label :
        { titleLabel_.get(), subtitleLabel_.get(), timeLabel_.get(), siteAttributionLabel_.get() }) {
        label->setFrame(platform::Rect(c.origin.x, 0, c.size.width, 0));
        sizeToFitInWidth(label, c.size.width);
        if (!label->isHidden() && !label->text().isEmpty())
            total += kNanoAudioTextGap + label->frame().size.height;
    }
    float y = c.origin.y + std::max(0.f, std::floor((c.size.height - total) / 2));
    albumArtView_->setFrame(platform::Rect(
        c.origin.x + std::floor((c.size.width - kAlbumArtSize) / 2), y, kAlbumArtSize, kAlbumArtSize));
    y = albumArtView_->frame().maxY();
    layoutPlaybackButton(TSPreferences::sharedInstance()->shouldUseTessaryFirstAttribution());
    for (TSLabel* label :
        { titleLabel_.get(), subtitleLabel_.get(), timeLabel_.get(), siteAttributionLabel_.get() }) {
        if (label->isHidden() || label->text().isEmpty())
            continue;
        y += kNanoAudioTextGap;
        setFrameOriginY(label, y);
        centerHorizontallyWith(label, albumArtView_.get());
        y = label->frame().maxY();
    }
}

void TSNanoTimelineAudioView::layoutAlbumArtView()
{
    if (!albumArtView_) {
        albumArtView_ = TSImageView::create(platform::Rect(0, 0, kAlbumArtSize, kAlbumArtSize));
        albumArtView_->setAppearAnimation(1);
        albumArtView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
        albumArtView_->setClipsToBounds(true);
        albumArtView_->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin
            | platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleTopMargin
            | platform::AutoresizingFlexibleBottomMargin);
        albumArtView_->setBackgroundColor(platform::Color::white(0.333f, 1));
        // Its picture is made now, before the play button goes on top of it, and takes no touches.
        albumArtView_->imageView();
        addSubview(albumArtView_);
    }
    const auto a = audio();
    if (a && a->albumArtImage()) {
        albumArtView_->setRemoteImage(a->albumArtImage());
        return;
    }
    // A track without art: a plain grey square in the attribution-first look, else the shipped
    // record sleeve.
    if (TSPreferences::sharedInstance()->shouldUseTessaryFirstAttribution()) {
        albumArtView_->setStaticImage(nullptr);
        albumArtView_->setBackgroundColor(platform::Color::white(0.5f, 1));
    } else {
        albumArtView_->setStaticImage(ts_imageNamed(QStringLiteral("audio-album-artwork-default")));
    }
}

void TSNanoTimelineAudioView::layoutHighDensityStyle()
{
    TSNanoTimelineItemView::layoutHighDensityStyle();
    auto* dense = highDensityView();
    if (!dense)
        return;
    // The dense page shows the art as the item's square picture, with the play button on it, so
    // the track plays from where it is listed.
    layoutAlbumArtView();
    layoutPlaybackButton(true);
    dense->setImageAspectRatioOverride(1);
    dense->setUseFullAvailableImageFrame(false);
    dense->setImageOverrideView(albumArtView_);
    dense->setTitleFont(defaultFontOfSize(16, 1));
}

void TSNanoTimelineAudioView::layoutPlaybackButton(bool overArt)
{
    const auto& parts = TSNanoMediaParts::makers();
    if (!playbackButton_ && parts.audioPlaybackButton) {
        const bool newLayout = TSPreferences::sharedInstance()->shouldUseTessaryFirstAttribution();
        playbackButton_ = parts.audioPlaybackButton(newLayout ? 3 : 2, 1,
            std::static_pointer_cast<TSAudioPlaybackButtonDelegate>(
                std::static_pointer_cast<TSNanoTimelineAudioView>(
                    sharedFrom(static_cast<platform::Responder*>(this)))));
        if (playbackButton_)
            addSubview(playbackButton_);
    }
    if (!playbackButton_)
        return;
    playbackButton_->setHidden(false);
    if (parts.bindAudio)
        parts.bindAudio(*playbackButton_, audio());
    platform::View* art = albumArtView_.get();
    if (overArt && art) {
        // Centred in the art, in whichever layout placed it; the art passes touches on to it.
        art->setUserInteractionEnabled(true);
        if (playbackButton_->superview() != art)
            art->addSubview(playbackButton_);
        art->bringSubviewToFront(playbackButton_.get());
        centerInSuperview(playbackButton_.get());
        playbackButton_->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin
            | platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleTopMargin
            | platform::AutoresizingFlexibleBottomMargin);
        return;
    }
    if (playbackButton_->superview() != this)
        addSubview(playbackButton_);
    setRightEdge(playbackButton_.get(), itemContentFrame().maxX());
    if (art)
        setBottomEdge(playbackButton_.get(), art->frame().maxY());
}

bool TSNanoTimelineAudioView::gestureRecognizerShouldBegin(platform::GestureRecognizerBase& recognizer)
{
    auto* gesture = dynamic_cast<platform::GestureRecognizer*>(&recognizer);
    if (gesture && playbackButton_ && !playbackButton_->isHidden()) {
        const platform::Point point = gesture->locationInView(playbackButton_.get());
        if (playbackButton_->pointInside(point, nullptr))
            return false;
    }
    return TSNanoTimelineItemView::gestureRecognizerShouldBegin(recognizer);
}

std::shared_ptr<TSFeed> TSNanoTimelineAudioView::playbackFeedForAudioPlaybackButton(platform::View&)
{
    return feed();
}

void TSNanoTimelineAudioView::playbackButtonDidChangePlaybackState(platform::View&)
{
    setNeedsSnapshot(this);
}

void TSNanoTimelineAudioView::playbackButtonPlayButtonWasTapped(platform::View&)
{
    ts_onResponderChain(this, kTSNanoAudioViewDidTapPlayButton, static_cast<TSNanoTimelineItemView*>(this));
}

void TSNanoTimelineAudioView::trackDurationDidUpdate(const platform::Notification& notification)
{
    const auto a = audio();
    if (!a || notification.senderIdentity() != platform::SenderIdentity(a.get()))
        return;
    forceSetNeedsLayout();
    setNeedsSnapshot(this);
}
