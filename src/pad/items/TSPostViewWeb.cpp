// TSPostView: what the selected article shows in its web page: leafbook, RSS text or source page.

#include "pad/items/TSPostView.h"

#include "foundation/GeometryUtility.h"
#include "foundation/TSUsageLogging.h"
#include "images/TSImageView.h"
#include "items/TSLeafbookPageCalls.h"
#include "layout/text/TSLabel.h"
#include "model/TSPost.h"
#include "pad/items/TSEmbeddedWebContainerView.h"
#include "platform/base/Clock.h"
#include "platform/base/Logger.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace {

float webMaxY(const platform::Rect& rect)
{
    return rect.origin.y + rect.size.height;
}

} // namespace

// RSS text held by the post is enough reason by itself, even where the base class would refuse.
bool TSPostView::canStayOnDeck() const
{
    const auto p = post();
    return TSEmbeddedWebItemView::canStayOnDeck() || (p && p->hasRSSText());
}

bool TSPostView::shouldShowEmbeddedWebView() const
{
    const auto p = post();
    // Covered by a sheet or the full-screen page (willHide), the view shows no page of its own.
    if (!isSelected() || !p || !isVisible())
        return false;
    return isShowingRSSText() || isShowingMagazine() || !p->sourceURLString().isEmpty();
}

bool TSPostView::allowEmbeddedWebViewNavigation() const
{
    return TSEmbeddedWebItemView::allowEmbeddedWebViewNavigation() || isShowingRSSText();
}

bool TSPostView::shouldDimEmbeddedWebView() const
{
    return TSEmbeddedWebItemView::shouldDimEmbeddedWebView() && !isShowingRSSText();
}

// RSS text goes without the padding, and so does a page below the sign-in prompt, whose own frame
// already sets the distance.
bool TSPostView::shouldAddEmbeddedWebViewTopPadding() const
{
    return !isShowingRSSText() && !shouldShowSignInViews();
}

QString TSPostView::webShadowMiddleImageName() const
{
    return shouldShowSignInViews() ? QStringLiteral("web-shadow-middle-grey.png")
                                   : TSEmbeddedWebItemView::webShadowMiddleImageName();
}

// Begins with the base class's position and can only move it down, to the lowest bottom edge of
// the blocks shown. A base of 300 with a title ending at 120, text at 420 and a prompt at 560
// gives 560. The picture and the prompt count only as direct subviews, because a frame is measured
// in its superview's coordinates and a picture moved elsewhere would give a meaningless edge.
float TSPostView::unfocusedWebViewOriginY() const
{
    float y = TSEmbeddedWebItemView::unfocusedWebViewOriginY();
    if (titleLabel_ && shouldShowTitle())
        y = std::max(y, webMaxY(titleLabel_->frame()));
    if (shouldShowFullText() && fullTextView_)
        y = std::max(y, webMaxY(fullTextView_->frame()));
    if (shouldShowInlineImage() && imageView_ && imageView_->superview() == this)
        y = std::max(y, webMaxY(imageView_->frame()));
    // The partner's sign-in prompt stays whole above the page.
    if (shouldShowSignInViews() && signInView_ && signInView_->superview() == this)
        y = std::max(y, webMaxY(signInView_->frame()));
    return y;
}

platform::Rect TSPostView::webViewFocusPanGestureRect() const
{
    platform::Rect rect = TSEmbeddedWebItemView::webViewFocusPanGestureRect();
    // Text faded out to alpha 0 adds nothing to the area where a pan can start.
    if (fullTextView_ && fullTextView_->alpha() > 0)
        rect = TSRectUnionIgnoringZero(rect, fullTextView_->frame());
    return rect;
}

QString TSPostView::usageV1WebViewInteractionContentType() const
{
    return isShowingRSSText() ? QStringLiteral("rss")
                              : TSEmbeddedWebItemView::usageV1WebViewInteractionContentType();
}

QString TSPostView::usageV2WebViewInteractionContentType() const
{
    return isShowingRSSText() ? QStringLiteral("rss")
                              : TSEmbeddedWebItemView::usageV2WebViewInteractionContentType();
}

// RSS text may take focus only if it overflows its container: 900 points of content in a 700 point
// frame qualifies, 700 in 700 does not, and neither does a missing container. Other pages can
// always be focused.
bool TSPostView::canFocusWebView() const
{
    if (!isShowingRSSText())
        return true;
    const auto& container = existingWebView();
    return container && container->contentHeight() > container->frame().size.height;
}

bool TSPostView::shouldAlwaysFocusWebView() const
{
    // Without an excerpt the page owns the whole view.
    return !showExcerptTextOrImage();
}

bool TSPostView::shouldFocusWebViewForTap() const
{
    return TSEmbeddedWebItemView::shouldFocusWebViewForTap() && !isShowingRSSText();
}

bool TSPostView::handleTapOnSubview(platform::View* subview, platform::Point location)
{
    // A hit on something nested inside the picture counts as a hit on the picture. With a
    // full-screen view already open the tap goes to the base class, so the picture is not entered
    // a second time.
    if (!fullscreenView() && shouldShowInlineImage() && imageView_ && subview
        && subview->isDescendantOfView(imageView_.get())) {
        enterFullscreenWithView(imageView_, true);
        return true;
    }
    return TSEmbeddedWebItemView::handleTapOnSubview(subview, location);
}

bool TSPostView::shouldShowWebShadow() const
{
    return isShowingRSSText() ? isWebViewFocused() : TSEmbeddedWebItemView::shouldShowWebShadow();
}

bool TSPostView::shouldShowWebShadowArrow() const
{
    return TSEmbeddedWebItemView::shouldShowWebShadowArrow() && !isShowingRSSText();
}

bool TSPostView::shouldShowWebProgressView() const
{
    return !isShowingRSSText() && TSEmbeddedWebItemView::shouldShowWebProgressView();
}

// The base class can veto a swipe outright. After that, a focused page other than a magazine keeps
// the gesture for itself as long as it can still scroll: swipe direction -1 is checked against
// scroll direction 2, and other values against 3. The card moves once the page has reached its
// end.
bool TSPostView::allowsCardSwipeWithDirection(int direction) const
{
    if (!TSEmbeddedWebItemView::allowsCardSwipeWithDirection(direction))
        return false;
    if (!isWebViewFocused() || isShowingMagazine())
        return true;
    return direction == -1 ? !canWebViewScrollInDirection(2) : !canWebViewScrollInDirection(3);
}

bool TSPostView::canPreloadSnapshots() const
{
    // The scale test admits a 2x screen and turns away a 1x one; the user default must be switched
    // on as well.
    return hasMagazineURL() && platform::Screen::mainScreen().scale() > 1.5f
        && platform::UserDefaults::standard()->boolForKey(
            QStringLiteral("AllowRetinaPadLeafbookPreloadedSnapshots"));
}

std::shared_ptr<platform::View> TSPostView::leafbookInlineImageView() const
{
    return imageView_;
}

// An unselected view, or a cover that is not a dictionary, leaves the ratio alone. Otherwise
// imageLeft decides and may be a number or a string: 12 or "12" gives 0.5, while "0" or text that
// does not parse as a number becomes 0 and gives 0.
std::optional<float> TSPostView::preferredCropCenterRatio(float existingRatio) const
{
    if (!isSelected())
        return existingRatio;
    const platform::Value cover = leafbookCoverPageImageData();
    if (cover.isDictionary()) {
        const platform::Value left = cover.value(QStringLiteral("imageLeft"));
        const float imageLeft = left.isString() ? left.toString().toFloat() : left.toFloat();
        return imageLeft != 0 ? 0.5f : 0.0f;
    }
    return existingRatio;
}

std::optional<float> TSPostView::preferredCropCenterRatioForImage(TSImageView&,
    const std::shared_ptr<platform::Object>&, const std::shared_ptr<TSRemoteImage>&, float existingRatio)
{
    return preferredCropCenterRatio(existingRatio);
}

void TSPostView::willUnloadWebView()
{
    const auto p = post();
    const auto& container = existingWebView();
    // Suspension is announced only when the unload follows a memory warning and the post has RSS
    // text or a magazine URL. webContainerViewDidStartLoad tests the same flag and content before
    // it sends the matching resume call.
    if (container && unloadedWebViewAfterMemoryWarning() && p && (p->hasRSSText() || hasMagazineURL()))
        container->evaluateJavaScript(TSLeafbookPageCalls::willSuspend());
}

void TSPostView::webContainerViewDidStartLoad(TSEmbeddedWebContainerView& container)
{
    const auto p = post();
    if (!p)
        return;
    if (unloadedWebViewAfterMemoryWarning() && (p->hasRSSText() || hasMagazineURL())) {
        container.evaluateJavaScript(TSLeafbookPageCalls::resumeFromSuspension());
        // Clearing the flag makes the resume call go out once, so a later ordinary load is not
        // taken for a return from suspension.
        setUnloadedWebViewAfterMemoryWarning(false);
    }
    // Index 0 stands for no pending request. It is set back to 0 once sent, or the next load would
    // jump to the same page again.
    if (leafbookPageIndexToSelect() != 0) {
        container.evaluateJavaScript(TSLeafbookPageCalls::pageIndexToSelect(leafbookPageIndexToSelect()));
        setLeafbookPageIndexToSelect(0);
    }
    if (p->magnetData().isDictionary()) {
        const QString script = TSLeafbookPageCalls::magnetData(p->magnetData());
        if (!script.isNull())
            container.evaluateJavaScript(script);
    }
}

void TSPostView::leafbookPageReady()
{
    TSEmbeddedWebItemView::leafbookPageReady();
    // A start time of 0 means none was recorded. Subtracting it would report the clock's whole
    // reading as the load time, so the metric is left out.
    if (viewAppearanceStartTime_ == 0) {
        TS_LOG_ERROR(
            QStringLiteral("Cannot log iPad leafbook performance because no start time is available"));
        return;
    }
    const auto p = post();
    const float seconds = float(platform::Clock::current()->mediaTime() - viewAppearanceStartTime_);
    // A post that has gone by now is counted under the name without article markup.
    if (const auto logger = TSUsageLogging::sharedLogger())
        logger->logMetricEvent(p && p->hasArticleMarkup() ? QStringLiteral("leafbook_load_with_aml")
                                                          : QStringLiteral("leafbook_load_no_aml"),
            1, seconds);
}
