/*
 * Lays out one video in a timeline page as a poster or inline player with a title, a hairline
 * divider and a site line. Every layout goes through layoutPosterView first, because the caption
 * is stacked against the frame it gives the media view. The player comes from the TSNanoMediaParts
 * makers; when they supply none, a plain image view takes its place, and the two never exist
 * together. Play and stop events from the player return here to drive usage logging and the record
 * of the last viewed item.
 */
#include "TSNanoTimelineVideoView.h"

#include "TSNanoHighDensityView.h"
#include "TSNanoMediaParts.h"
#include "TSNanoTimelineActions.h"
#include "items/TSNanoTimelineStyle.h"

#include "foundation/GeometryUtility.h"
#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "images/TSImageView.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSRemoteImage.h"
#include "model/TSVideo.h"
#include "platform/base/Format.h"
#include "platform/ui/GestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kNanoVideoDividerWidth = 40;
} // namespace

TSNanoTimelineVideoView::TSNanoTimelineVideoView() = default;

TSNanoTimelineVideoView::~TSNanoTimelineVideoView() = default;

// Null when there is no item or the item is not a TSVideo, so callers test the result before
// reading from it.
std::shared_ptr<TSVideo> TSNanoTimelineVideoView::video() const
{
    return std::dynamic_pointer_cast<TSVideo>(item());
}

QString TSNanoTimelineVideoView::standaloneSiteAttributionString() const
{
    // Uppercasing comes after formatting, so the localized words of the format are raised together
    // with the site name.
    return ts_uppercaseString(platform::format(TSNanoLocString("VIDEO_SITE_ATTRIBUTION_FORMAT"),
        TSNanoTimelineMediaView::standaloneSiteAttributionString()));
}

// Three lines need all three conditions: a tall phone, a layout that is not compact, and the
// attribution preference off. Any other combination gives two.
std::uint32_t TSNanoTimelineVideoView::titleMaxNumberOfLines() const
{
    return isTallPhone() && !isCompact()
            && !TSPreferences::sharedInstance()->shouldUseTessaryFirstAttribution()
        ? 3
        : 2;
}

bool TSNanoTimelineVideoView::shouldShowTitle() const
{
    // The title needs content reaching more than 12 points below the media view: with the poster
    // ending at 300, content ending at 312 shows none and at 313 shows one. This reads the media
    // view's current frame, so the answer holds only after layoutPosterView has placed it. Before
    // a media view exists, a non-empty title is enough.
    return !titleString().isEmpty()
        && (!mediaView() || itemContentFrame().maxY() > mediaView()->frame().maxY() + 12);
}

bool TSNanoTimelineVideoView::shouldShowFooterDividerLine() const
{
    return !isCompact() && TSNanoTimelineMediaView::shouldShowFooterDividerLine();
}

std::int32_t TSNanoTimelineVideoView::footerViewMaxNumberOfLines() const
{
    // Full bleed and compact layouts ignore the text size preference. Elsewhere sizes 0 and 1 give
    // three lines, 2 gives two, and other values give 0.
    if (shouldShowFullBleedImage() || isCompact())
        return 2;
    switch (TSPreferences::sharedInstance()->textSize()) {
    case 0:
    case 1:
        return 3;
    case 2:
        return 2;
    default:
        return 0;
    }
}

platform::Rect TSNanoTimelineVideoView::footerFrame() const
{
    platform::Rect frame = TSNanoTimelineMediaView::footerFrame();
    if (isCompact())
        frame.size.width -= 46;
    return frame;
}

platform::Size TSNanoTimelineVideoView::sizeForRemoteImage(
    const std::shared_ptr<TSRemoteImage>& image, platform::Size size)
{
    // A missing image, or one whose width or height is still 0, counts as not square and gets the
    // 0.66 shape.
    const bool square = image && image->width() && image->height() && image->width() == image->height();
    // The height passed in is not used. At a width of 320, a 600 by 600 image gives 320 by 320,
    // while a 640 by 360 one gives 320 by 211, since 211.2 is floored.
    return platform::Size(size.width, square ? size.width : std::floor(size.width * 0.66f));
}

// Works out where the poster goes so that poster and caption together are centred vertically in
// the content. The heights added here stand for the site line, divider and title that
// layoutMediaViews places later, so a change to the spacing there needs a matching one here.
platform::Rect TSNanoTimelineVideoView::mediaContentFrame() const
{
    if (shouldShowFullBleedImage())
        return bounds();
    platform::Rect r = itemContentFrame();
    // Height and vertical position come from the item content, but the width is that of the whole
    // view, so the poster runs edge to edge.
    r.origin.x = bounds().origin.x;
    r.size.width = bounds().size.width;
    auto v = video();
    const platform::Size poster = sizeForRemoteImage(v ? v->contentImage() : nullptr, r.size);
    platform::Rect rect = TSRectCenteredInRect(platform::Rect(platform::Point(), poster), r);
    float total = rect.size.height;
    const QString title = titleString();
    if (shouldShowSiteAttributionLabel())
        total += defaultFontOfSize(10, 2)->lineHeight() + 16;
    if (shouldShowSiteAttributionLabel() && !title.isEmpty())
        total += TSNanoHairlineHeight() + 8;
    // The title is measured 24 points narrower than the view and only in the height the earlier
    // parts leave over. The clamp keeps that height from going negative when poster and site line
    // already fill the content.
    if (!title.isEmpty())
        total += 8
            + TSLabel::sizeWithText(title, defaultFontOfSize(textFontSize(), 1),
                platform::Size(r.size.width - 24, std::max(0.f, r.size.height - total)))
                  .height;
    // Replaces the vertical centring done above, which counted the poster alone. With 400 points
    // of content, a 211 point poster and 89 points of caption, the total is 300 and the poster
    // starts 50 points down. A total taller than the content gives a negative offset, which the
    // compact case then clips to the content.
    rect.origin.y = r.origin.y + TSRoundToScreenGrid((r.size.height - total) / 2);
    if (isCompact())
        rect = rect.intersection(r);
    return rect;
}

platform::View* TSNanoTimelineVideoView::mediaView() const
{
    // Null until layoutPosterView has run once. The cast gives both branches the same pointer
    // type.
    return webVideoView_ ? webVideoView_.get() : static_cast<platform::View*>(posterView_.get());
}

bool TSNanoTimelineVideoView::shouldShowDetailsForTapLocation(platform::Point location, platform::View* view)
{
    // The inline player answers its own taps.
    if (webVideoView_)
        return false;
    return TSNanoTimelineMediaView::shouldShowDetailsForTapLocation(location, view);
}

bool TSNanoTimelineVideoView::gestureRecognizerShouldBegin(platform::GestureRecognizerBase& recognizer)
{
    // The touch is converted to the player's own coordinates before the hit test. Recognizers that
    // are not a platform::GestureRecognizer have no location to test and go straight to the base
    // class.
    auto* gesture = dynamic_cast<platform::GestureRecognizer*>(&recognizer);
    if (gesture && webVideoView_
        && webVideoView_->pointInside(gesture->locationInView(webVideoView_.get()), nullptr))
        return false;
    return TSNanoTimelineMediaView::gestureRecognizerShouldBegin(recognizer);
}

void TSNanoTimelineVideoView::willDisappear()
{
    TSNanoTimelineMediaView::willDisappear();
    const auto& stop = TSNanoMediaParts::makers().stopVideo;
    if (webVideoView_ && stop)
        stop(*webVideoView_);
}

void TSNanoTimelineVideoView::videoWillPlay()
{
    // Holds the view alive through the responder chain call, since a handler up the chain may let
    // go of it while the lines below still use its members.
    auto self = sharedFrom(this);
    ts_onResponderChain(this, kTSNanoVideoDidPlay, static_cast<TSNanoTimelineItemView*>(this));
    beginUsageEventLogging();
    if (item())
        TSPreferences::sharedInstance()->setLastViewedItem(item()->remoteID(), item()->sourceURLString());
}

void TSNanoTimelineVideoView::videoWillStop()
{
    finishUsageEventLogging();
}

// Creates the media view on first use, then refreshes its content and frame on each layout. The
// player is tried only while neither view exists, so once the image view has been made it stays
// for the life of this view.
void TSNanoTimelineVideoView::layoutPosterView()
{
    const auto& parts = TSNanoMediaParts::makers();
    if (!webVideoView_ && !posterView_ && parts.webVideoView) {
        TSNanoMediaParts::WebVideoEvents events;
        // The view owns the player and the player gets these callbacks, so a strong capture could
        // keep both alive for good.
        events.willPlay = [weak = weakFrom(this)] {
            if (auto self = weak.lock())
                self->videoWillPlay();
        };
        events.willStop = [weak = weakFrom(this)] {
            if (auto self = weak.lock())
                self->videoWillStop();
        };
        webVideoView_ = parts.webVideoView(std::move(events));
        if (webVideoView_) {
            webVideoView_->setBackgroundColor(backgroundColor());
            addSubview(webVideoView_);
        }
    }
    if (webVideoView_) {
        auto v = video();
        // Mode 2 is used for the high density layout and for a video with a YouTube ID; everything
        // else gets mode 1.
        const bool fill = shouldUseHighDensityLayout() || (v && !v->youTubeVideoID().isEmpty());
        if (parts.setVideo)
            parts.setVideo(*webVideoView_, v, fill ? 2 : 1);
        webVideoView_->setFrame(mediaContentFrame());
        return;
    }
    if (!posterView_) {
        posterView_ = TSImageView::create();
        posterView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
        posterView_->setClipsToBounds(true);
        posterView_->setBackgroundColor(platform::Color::white(0, 1));
        addSubview(posterView_);
    }
    auto v = video();
    posterView_->setRemoteImage(v ? v->contentImage() : nullptr);
    posterView_->setFrame(mediaContentFrame());
}

void TSNanoTimelineVideoView::layoutMediaViews()
{
    layoutPosterView();
    // layoutPosterView leaves one of the two views in place, so the pointer is not null here.
    mediaView()->setHidden(false);
    const platform::Rect c = itemContentFrame();
    const float x = c.origin.x;
    const float width = c.size.width;
    // Full bleed: the caption stacks upwards from the bottom of the content, over the poster (site
    // line, divider, title from top to bottom). Otherwise it stacks downwards under the poster.
    const bool fullBleed = shouldShowFullBleedImage();
    float bottom = c.maxY();
    float y = mediaView()->frame().maxY() + 8;
    // Moves a view to the next free slot and advances the slot by 8 points. Only the height is
    // read, so a view must be sized before it is placed. Under a poster ending at 300, a 40 point
    // title sits at 308 and the next view at 356. In full bleed with content ending at 400, the
    // title sits at 360 and the next view must end at 352.
    const auto place = [&](platform::View& view) {
        platform::Rect frame = view.frame();
        if (fullBleed) {
            frame.origin.y = bottom - frame.size.height;
            bottom = frame.origin.y - 8;
        } else {
            frame.origin.y = y;
            y = frame.maxY() + 8;
        }
        view.setFrame(frame);
    };

    const bool title = shouldShowTitle();
    bool titleFits = false;
    if (title) {
        if (!titleLabel_) {
            titleLabel_ = std::make_shared<TSLabel>();
            addSubview(titleLabel_);
        }
        titleLabel_->setBackgroundColor(fullBleed ? platform::Color::clear() : backgroundColor());
        titleLabel_->setFont(defaultFontOfSize(textFontSize(), 1));
        titleLabel_->setTextColor(fullBleed ? TSColorPalette::whiteTextColor() : TSColorPalette::textColor());
        titleLabel_->setMaxNumberOfLines(titleMaxNumberOfLines());
        titleLabel_->setText(titleString());
        // The zero height is a placeholder: sizeToFitInWidth sets the real one, which place needs.
        titleLabel_->setFrame(platform::Rect(x, 0, width, 0));
        sizeToFitInWidth(titleLabel_.get(), width);
        place(*titleLabel_);
        // A title that would end below the content is hidden whole rather than cut.
        titleFits = titleLabel_->frame().maxY() <= c.maxY();
    }
    if (titleLabel_)
        titleLabel_->setHidden(!title || !titleFits);

    const bool site = shouldShowSiteAttributionLabel();
    const bool divider = site && title;
    if (divider) {
        if (!siteAttributionDividerLine_) {
            siteAttributionDividerLine_ = std::make_shared<platform::View>();
            addSubview(siteAttributionDividerLine_);
        }
        siteAttributionDividerLine_->setBackgroundColor(platform::Color::white(0, 0.2f));
        siteAttributionDividerLine_->setFrame(
            platform::Rect(x, 0, kNanoVideoDividerWidth, TSNanoHairlineHeight()));
        place(*siteAttributionDividerLine_);
    }
    if (siteAttributionDividerLine_)
        siteAttributionDividerLine_->setHidden(!divider);
    if (site) {
        if (!siteAttributionLabel_) {
            siteAttributionLabel_ = std::make_shared<TSLabel>();
            siteAttributionLabel_->setMaxNumberOfLines(1);
            siteAttributionLabel_->setAttributedString(TSAttributedText::attributedStringWithText(
                standaloneSiteAttributionString(), defaultFontOfSize(10, 2),
                fullBleed ? TSColorPalette::fullBleedSecondaryTextColor()
                          : TSColorPalette::secondaryTextColor()));
            addSubview(siteAttributionLabel_);
        }
        siteAttributionLabel_->setBackgroundColor(fullBleed ? platform::Color::clear() : backgroundColor());
        siteAttributionLabel_->setFrame(platform::Rect(x, 0, width, 0));
        sizeToFitInWidth(siteAttributionLabel_.get(), width);
        place(*siteAttributionLabel_);
    }
    if (siteAttributionLabel_)
        siteAttributionLabel_->setHidden(!site);
}

void TSNanoTimelineVideoView::layoutHighDensityStyle()
{
    TSNanoTimelineMediaView::layoutHighDensityStyle();
    auto* view = highDensityView();
    if (!view)
        return;
    layoutPosterView();
    // The cast gives both branches one type; whichever media view exists becomes the picture of
    // the high density view.
    view->setImageOverrideView(
        webVideoView_ ? webVideoView_ : std::static_pointer_cast<platform::View>(posterView_));
    view->setUseFullAvailableImageFrame(true);
    view->setTitleMaxNumberOfLines(2);
}

// A screen reader reads the video's title for the whole story.
void TSNanoTimelineVideoView::layoutAccessibleContentRegionView()
{
    // Calls the item view's version directly, passing over the one in TSNanoTimelineMediaView. The
    // label is read even while hidden, so a title that did not fit is still spoken; before the
    // label exists the text is empty.
    TSNanoTimelineItemView::layoutAccessibleContentRegionView();
    if (auto* region = accessibleContentRegionView())
        region->setAccessibilityLabel(titleLabel_ ? titleLabel_->text() : QString());
}
