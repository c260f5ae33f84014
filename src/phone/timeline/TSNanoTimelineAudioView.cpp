/*
 * Presents an audio track either as a page of its own or as artwork lent to a dense page. Both
 * layouts use the same art view and playback button, moving them between parents rather than
 * making copies. On its own page the view has two looks, chosen by a preference: a text column
 * under the art, or text at the foot of the content with a reflection below the art. Late events,
 * such as loaded art, a known duration or a change of playback state, ask for a new snapshot, and
 * a duration also forces a layout. The art must be laid out first, since the button, veil and
 * reflection take their places from it.
 */
#include "TSNanoTimelineAudioView.h"

#include "TSNanoHighDensityView.h"
#include "TSNanoMediaParts.h"
#include "TSNanoTimelineActions.h"
#include "items/TSNanoTimelineStyle.h"

#include "foundation/ImageUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "images/TSImageView.h"
#include "items/TSAudioPlayerNotifications.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSLabel.h"
#include "model/TSAudio.h"
#include "platform/base/Format.h"
#include "platform/base/NotificationCenter.h"
#include "platform/graphics/ImageFilters.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"

#include <cmath>

namespace {
// Space between the art's bottom edge and the first line of the text column under it.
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
    // White at 0 is black, fully opaque. In a dense layout the base class's colour is used
    // instead.
    return shouldUseHighDensityLayout() ? TSNanoTimelineItemView::preferredBackgroundColor()
                                        : platform::Color::white(0, 1);
}

QString TSNanoTimelineAudioView::siteAttributionText() const
{
    const QString site = item() ? item()->siteAttributionText() : QString();
    // An empty site stays empty instead of becoming a phrase with a gap in it; layout relies on
    // that to hide the label.
    return site.isEmpty()
        ? site
        : ts_uppercaseString(platform::format(TSNanoLocString("AUDIO_SITE_ATTRIBUTION_FORMAT"), site));
}

bool TSNanoTimelineAudioView::shouldUseNewAudioLayout()
{
    // One preference selects the whole look. layoutPlaybackButton reads the same preference
    // directly for the button's style, so a change to the condition here has to be made there as
    // well.
    return TSPreferences::sharedInstance()->shouldUseTessaryFirstAttribution();
}

void TSNanoTimelineAudioView::layoutLowDensityStyle()
{
    TSNanoTimelineItemView::layoutLowDensityStyle();
    const auto a = audio();
    const bool newLayout = shouldUseNewAudioLayout();
    const platform::Rect c = itemContentFrame();
    // This comes before everything else that uses the art: it makes albumArtView_, which the lines
    // below use without a null check.
    layoutAlbumArtView();
    // Back from a dense page, the art is this view's own again.
    if (albumArtView_->superview() != this)
        addSubview(albumArtView_);
    const float scale = platform::Screen::mainScreen().scale();
    // Rounds to half points on dense screens and to whole points elsewhere, so that edges fall on
    // pixels at scales 1 and 2. For example, 10.3 becomes 20.6, then 21, then 10.5 on a screen of
    // scale 2, and 10 on one of scale 1.
    const auto half = [scale](float v) { return scale > 1.5f ? std::round(v * 2) / 2 : std::round(v); };
    // Centred in the content, then raised by 30 points in the column look or 15 in the other. If
    // the content began at x 10 and were 300 wide, art of 200 would start at 10 + (300 - 200) / 2
    // = 60.
    albumArtView_->setFrame(platform::Rect(half(c.origin.x + (c.size.width - kAlbumArtSize) / 2),
        half(c.origin.y + (c.size.height - kAlbumArtSize) / 2) - (newLayout ? 30 : 15), kAlbumArtSize,
        kAlbumArtSize));
    tryLayoutDimmingView();
    layoutBackgroundAndReflection();

    // The line limit and the downward shadow are set only when a label is made. Fonts, colours and
    // texts are set on each pass instead, since the look and the track can change while the label
    // stays.
    const auto makeLabel = [this](std::shared_ptr<TSLabel>& label, std::uint32_t lines) {
        if (!label) {
            label = std::make_shared<TSLabel>();
            label->setMaxNumberOfLines(lines);
            label->setBackgroundColor(platform::Color::clear());
            label->setOpaque(false);
            label->setShadowOffset(platform::Size(0, 1));
            addSubview(label);
        }
    };
    const QString artist = a ? a->artist() : QString();
    const platform::Size size = bounds().size;
    makeLabel(subtitleLabel_, 1);
    subtitleLabel_->setFont(defaultFontOfSize(textFontSize(), 1));
    subtitleLabel_->setTextColor(TSColorPalette::secondaryTextColor());
    subtitleLabel_->setShadowColor(TSColorPalette::translucentTextShadowColor());
    // The check for a height above zero keeps a view without a size yet from counting as
    // landscape. At 320 by 480 the artist shows; at 480 by 320, or on a square page, it is hidden.
    subtitleLabel_->setText(artist);
    // A landscape-shaped page has no room for the artist line.
    subtitleLabel_->setHidden(artist.isEmpty() || (size.height > 0 && size.height <= size.width));
    const QString title = a ? a->title() : QString();
    makeLabel(titleLabel_, 2);
    titleLabel_->setFont(
        newLayout ? defaultFontOfSize(textFontSize(), 1) : headlineFontOfSize(textFontSize() + 6));
    titleLabel_->setTextColor(platform::Color::white(0.95f, 1));
    titleLabel_->setShadowColor(TSColorPalette::translucentTextShadowColor());
    titleLabel_->setText(title);
    titleLabel_->setHidden(title.isEmpty());
    // The button is placed before the time label, which is centred over it in the look without a
    // column.
    layoutPlaybackButton(newLayout);
    makeLabel(timeLabel_, 1);
    // Clears the shadow offset that makeLabel gives to a new label.
    timeLabel_->setShadowOffset(platform::Size());
    timeLabel_->setFont(newLayout ? defaultFontOfSize(textFontSize(), 1) : defaultFontOfSize(14, 2));
    timeLabel_->setTextColor(
        newLayout ? TSColorPalette::secondaryTextColor() : TSColorPalette::whiteTextColor());
    timeLabel_->setText(a ? a->durationString() : QString());
    // A track whose length is not known yet shows no time; the duration notification later forces
    // the layout that reveals it.
    timeLabel_->setHidden(!a || a->duration() <= 0);
    // Over blurred artwork the label has to be clear, or it would show as a solid box.
    timeLabel_->setBackgroundColor(backgroundArtworkView_ ? platform::Color::clear() : backgroundColor());
    const QString site = siteAttributionText();
    const bool showSite = !site.isEmpty() && newLayout;
    makeLabel(siteAttributionLabel_, 1);
    siteAttributionLabel_->setShadowOffset(platform::Size());
    siteAttributionLabel_->setFont(defaultFontOfSize(10, 2));
    siteAttributionLabel_->setTextColor(TSColorPalette::secondaryTextColor());
    siteAttributionLabel_->setText(site);
    siteAttributionLabel_->setHidden(!showSite);

    if (newLayout) {
        // Title, artist and duration in a column under the art, as wide as the art.
        const platform::Rect art = albumArtView_->frame();
        float y = art.maxY() + kNanoAudioTextGap;
        for (TSLabel* label : { titleLabel_.get(), subtitleLabel_.get(), timeLabel_.get() }) {
            // Hidden labels take no room. With the art ending at 250, the title starts at 260; if
            // it is 20 high, the artist starts at 280, or the time does when the artist is hidden.
            if (label->isHidden())
                continue;
            label->setFrame(platform::Rect(art.origin.x, y, art.size.width, 0));
            sizeToFitInWidth(label, art.size.width);
            setFrameOriginX(label, art.origin.x);
            setFrameOriginY(label, y);
            y = label->frame().maxY();
        }
        if (showSite) {
            siteAttributionLabel_->sizeToFit();
            setFrameOriginX(siteAttributionLabel_.get(), c.origin.x);
            setBottomEdge(siteAttributionLabel_.get(), c.maxY());
        }
    } else {
        // From the foot of the content up: the artist, then at most two lines of title on it.
        float artistHeight = 0;
        if (!subtitleLabel_->isHidden()) {
            subtitleLabel_->sizeToFit();
            const float h = subtitleLabel_->frame().size.height;
            subtitleLabel_->setFrame(platform::Rect(c.origin.x, c.maxY() - h, c.size.width, h));
            artistHeight = h;
        }
        if (!titleLabel_->isHidden()) {
            const float width = c.size.width;
            titleLabel_->setFrame(platform::Rect(c.origin.x, 0, width, 0));
            sizeToFitInWidth(titleLabel_.get(), width);
            // Rounded up so that a fractional text height is not cut off by the frame.
            const float height = std::ceil(titleLabel_->frame().size.height);
            titleLabel_->setFrame(
                platform::Rect(c.origin.x, c.maxY() - height - artistHeight, width, height));
        }
        // The time hangs 4 points above the button, so without a button it has nothing to be
        // placed against.
        if (!timeLabel_->isHidden() && playbackButton_) {
            timeLabel_->sizeToFit();
            centerHorizontallyWith(timeLabel_.get(), playbackButton_.get());
            setBottomEdge(timeLabel_.get(), playbackButton_->frame().origin.y - 4);
        }
    }
    // The artwork is first added after the art view, which would leave it on top; sending it back
    // puts it behind the art, texts and button.
    if (backgroundArtworkView_)
        sendSubviewToBack(backgroundArtworkView_.get());
}

// Lays a veil of 20 per cent black over real album art in the column look. In other cases an
// existing veil is made transparent rather than removed, so it can be used again.
void TSNanoTimelineAudioView::tryLayoutDimmingView()
{
    const auto a = audio();
    if (shouldUseNewAudioLayout() && a && a->albumArtImage()) {
        if (!dimmingView_) {
            // Made fully transparent and outside any running animation. The alpha of 1 is set
            // after this block, so a layout that is being animated can fade the veil in without
            // also animating its creation.
            platform::View::performWithoutAnimation([this] {
                dimmingView_ = std::make_shared<platform::View>();
                dimmingView_->setBackgroundColor(platform::Color::white(0, 0.2f));
                dimmingView_->setAlpha(0);
                dimmingView_->setUserInteractionEnabled(false);
                albumArtView_->addSubview(dimmingView_);
            });
        }
        if (dimmingView_->superview() != albumArtView_.get())
            albumArtView_->addSubview(dimmingView_);
        dimmingView_->setFrame(albumArtView_->bounds());
        dimmingView_->setAlpha(1);
        // Under the play button when that sits on the art.
        if (playbackButton_ && playbackButton_->superview() == albumArtView_.get())
            albumArtView_->bringSubviewToFront(playbackButton_.get());
    } else if (dimmingView_) {
        dimmingView_->setAlpha(0);
    }
}

// Chooses one of three backdrops: blurred art when its preference is on, nothing in the column
// look, and otherwise a reflection. Whichever backdrop view is not wanted is hidden and kept for
// later. It needs the art's final frame, because the reflection is placed from it.
void TSNanoTimelineAudioView::layoutBackgroundAndReflection()
{
    const auto a = audio();
    if (TSPreferences::sharedInstance()->shouldUseBlurredAlbumArtBackground()) {
        if (!backgroundArtworkView_) {
            backgroundArtworkView_ = TSImageView::create();
            // The filters are listed in order, blur first and then darkening. The blur radius is
            // multiplied by the image's scale because it works on the bitmap: 15 points become 30
            // pixels at scale 2.
            backgroundArtworkView_->setFiltersToApply({
                [](const std::shared_ptr<platform::Image>& image) {
                    return platform::Image::create(
                        platform::ImageFilters::gaussianBlur(image->bitmap(), 15 * image->scale()),
                        image->scale());
                },
                [](const std::shared_ptr<platform::Image>& image) {
                    return platform::Image::create(
                        platform::ImageFilters::adjustExposure(image->bitmap(), -1.5f), image->scale());
                },
            });
            backgroundArtworkView_->setShouldAvoidUpdatingToLargerImageSize(true);
            backgroundArtworkView_->setShowsBackgroundView(false);
            backgroundArtworkView_->setAppearAnimation(1);
            backgroundArtworkView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
            backgroundArtworkView_->setClipsToBounds(true);
            backgroundArtworkView_->setUserInteractionEnabled(false);
            backgroundArtworkView_->setBackgroundColor(backgroundColor());
            addSubview(backgroundArtworkView_);
        }
        // Set on each pass, so the backdrop follows the current track; a missing track clears it.
        backgroundArtworkView_->setRemoteImage(a ? a->albumArtImage() : nullptr);
        backgroundArtworkView_->setZoomFactor(1.2f);
        backgroundArtworkView_->setFrame(bounds());
        backgroundArtworkView_->setHidden(false);
        if (reflectionImageView_)
            reflectionImageView_->setHidden(true);
        return;
    }
    if (backgroundArtworkView_)
        backgroundArtworkView_->setHidden(true);
    if (shouldUseNewAudioLayout()) {
        if (reflectionImageView_)
            reflectionImageView_->setHidden(true);
        return;
    }
    if (!reflectionImageView_) {
        reflectionImageView_ = TSImageView::create();
        reflectionImageView_->setUserInteractionEnabled(false);
        reflectionImageView_->setShowsBackgroundView(false);
        reflectionImageView_->setShowsLoadingSpinny(false);
        reflectionImageView_->setBackgroundColor(platform::Color::clear());
        addSubview(reflectionImageView_);
    }
    // Has to follow the creation above, since updateReflectedImage returns at once without a
    // reflection view. If the art is still loading, this sets no picture and didShowImage calls it
    // again later.
    updateReflectedImage();
    platform::Rect frame = albumArtView_->frame();
    // The reflection has the art's size and begins at its bottom edge: art at y 100 with a height
    // of 200 puts it at 300.
    frame.origin.y = frame.maxY();
    reflectionImageView_->setFrame(frame);
    reflectionImageView_->setHidden(false);
}

void TSNanoTimelineAudioView::updateReflectedImage()
{
    if (!reflectionImageView_ || !albumArtView_)
        return;
    const auto loaded = albumArtView_->loadedImage();
    // The conversion drops any fraction, so a height of 200.5 gives 200. With no loaded art or a
    // height of zero, the old reflection is cleared rather than left under a new track.
    const auto height = std::uint32_t(albumArtView_->bounds().size.height);
    reflectionImageView_->setStaticImage(
        loaded && height ? ts_reflectedImageWithHeight(loaded, height) : nullptr);
    reflectionImageView_->setAlpha(0.35f);
}

void TSNanoTimelineAudioView::didShowImage(TSImageView& view, const std::shared_ptr<platform::Image>&, bool)
{
    // Only the main art feeds the reflection; a picture shown by another image view is ignored.
    if (&view != albumArtView_.get())
        return;
    updateReflectedImage();
    setNeedsSnapshot(this);
}

void TSNanoTimelineAudioView::layoutAlbumArtView()
{
    const bool newLayout = shouldUseNewAudioLayout();
    if (!albumArtView_) {
        albumArtView_ = TSImageView::create(platform::Rect(0, 0, kAlbumArtSize, kAlbumArtSize));
        albumArtView_->setAppearAnimation(1);
        albumArtView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
        albumArtView_->setClipsToBounds(true);
        albumArtView_->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin
            | platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleTopMargin
            | platform::AutoresizingFlexibleBottomMargin);
        albumArtView_->setBackgroundColor(newLayout ? platform::Color::white(0.333f, 1) : backgroundColor());
        albumArtView_->setAllowPrimaryImageColorAsLoadingBackgroundColor(true);
        albumArtView_->setShowsLoadingSpinny(false);
        albumArtView_->setShowsBackgroundView(false);
        // The responder base and the delegate base are separate, so the pointer is cast down to
        // this class before it goes up to the delegate type. It shares ownership with the view's
        // own pointer.
        albumArtView_->setDelegate(
            std::static_pointer_cast<TSImageViewDelegate>(std::static_pointer_cast<TSNanoTimelineAudioView>(
                sharedFrom(static_cast<platform::Responder*>(this)))));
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
    if (newLayout) {
        // The previous picture is cleared so that the grey background is what shows.
        albumArtView_->setStaticImage(nullptr);
        albumArtView_->setBackgroundColor(platform::Color::white(0.5f, 1));
    } else {
        albumArtView_->setStaticImage(ts_imageNamed(QStringLiteral("audio-album-artwork-default")));
    }
}

// Lends the art view to the dense page as the item's picture instead of placing it here. This
// moves it out of this view, which is why layoutLowDensityStyle checks the superview and takes it
// back.
void TSNanoTimelineAudioView::layoutHighDensityStyle()
{
    TSNanoTimelineItemView::layoutHighDensityStyle();
    auto* dense = highDensityView();
    if (!dense)
        return;
    // The dense page shows the art as the item's square picture, with the play button on it, so
    // the track plays from where it is listed.
    layoutAlbumArtView();
    tryLayoutDimmingView();
    // The button goes on the art in dense pages whatever the preference says, so it travels with
    // the art.
    layoutPlaybackButton(true);
    dense->setImageAspectRatioOverride(1);
    dense->setUseFullAvailableImageFrame(false);
    dense->setImageOverrideView(albumArtView_);
    dense->setTitleFont(defaultFontOfSize(16, 1));
}

// Makes the button on first use, ties it to the current track and puts it either on the art or in
// this view. It can be called on any pass: the superview checks move the button only when its
// parent differs from the one wanted.
void TSNanoTimelineAudioView::layoutPlaybackButton(bool overArt)
{
    const auto& parts = TSNanoMediaParts::makers();
    // The maker may be unset or return nothing. The page then works without a button, and the next
    // layout tries again.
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
    // Bound on each pass and not just at creation, so the button follows the track the view now
    // shows.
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
        // Flexible margins on all four sides keep the button centred if the dense page gives the
        // art another size.
        playbackButton_->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin
            | platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleTopMargin
            | platform::AutoresizingFlexibleBottomMargin);
        return;
    }
    // Coming back from the art, the button must be a child of this view before it is positioned,
    // as the edges below are in this view's coordinates.
    if (playbackButton_->superview() != this)
        addSubview(playbackButton_);
    setRightEdge(playbackButton_.get(), itemContentFrame().maxX());
    if (art)
        setBottomEdge(playbackButton_.get(), art->frame().maxY());
}

// Refuses gestures that start on a visible playback button, so that tapping it plays the track
// without also triggering the view's own gesture. The rest are left to the base class.
bool TSNanoTimelineAudioView::gestureRecognizerShouldBegin(platform::GestureRecognizerBase& recognizer)
{
    auto* gesture = dynamic_cast<platform::GestureRecognizer*>(&recognizer);
    if (gesture && playbackButton_ && !playbackButton_->isHidden()) {
        // The point is taken in the button's own coordinates, so the test holds whether the button
        // sits on the art or directly in this view.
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
    // The button looks different when playing, so a snapshot taken before the change would show
    // the wrong state.
    setNeedsSnapshot(this);
}

void TSNanoTimelineAudioView::playbackButtonPlayButtonWasTapped(platform::View&)
{
    ts_onResponderChain(this, kTSNanoAudioViewDidTapPlayButton, static_cast<TSNanoTimelineItemView*>(this));
}

void TSNanoTimelineAudioView::trackDurationDidUpdate(const platform::Notification& notification)
{
    const auto a = audio();
    // Compares the sender with the address of this view's own track object, so the length of
    // another track causes no layout here.
    if (!a || notification.senderIdentity() != platform::SenderIdentity(a.get()))
        return;
    // Layout is what fills and reveals the time label, and in the column look it also places it; a
    // new snapshot alone would not show the time.
    forceSetNeedsLayout();
    setNeedsSnapshot(this);
}

// A screen reader reads the track's title for the whole story.
void TSNanoTimelineAudioView::layoutAccessibleContentRegionView()
{
    TSNanoTimelineItemView::layoutAccessibleContentRegionView();
    // The base class may provide no region. The title label is made by the low-density layout, so
    // before that has run the text is empty.
    if (auto* region = accessibleContentRegionView())
        region->setAccessibilityLabel(titleLabel_ ? titleLabel_->text() : QString());
}
