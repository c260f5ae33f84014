// TSEmbeddedWebItemView: the leafbook's pages, flips, snapshots, placeholder and cover layout.

#include "pad/items/TSEmbeddedWebItemView.h"

#include "foundation/DataUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/TSPreferences.h"
#include "foundation/Trampolines.h"
#include "foundation/URLUtility.h"
#include "items/TSLeafbookPageCalls.h"
#include "model/TSItem.h"
#include "pad/items/TSEmbeddedWebContainerView.h"
#include "pad/items/TSItemViewDelegate.h"
#include "pad/items/TSMagnetDataUploader.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"

namespace {

// Drives a paged leafbook inside an item view, with C++ state on one side and scripts evaluated in
// the web container on the other. Page counts and indexes come in from the page, or from a
// finished flip, and go on to the social bar style, the view's snapshot and the owner. The
// article-loaded flag gates neighbour lookups and the scripts sent for flips. Snapshots are
// bracketed by a script before and one after, so the page can prepare and then resume. A
// placeholder picture stands in until the article has finished, and the first ready page starts
// the web view's fade-in.
float leafbookSnapshotScale()
{
    // Screen resolution is opt-in through the user default; otherwise snapshots are taken at scale
    // 1, which on a 2x screen means a quarter of the pixels.
    return platform::UserDefaults::standard()->boolForKey(QStringLiteral("AllowRetinaPadLeafbookSnapshots"))
        ? platform::Screen::mainScreen().scale()
        : 1.0f;
}

} // namespace

void TSEmbeddedWebItemView::setCurrentLeafbookPageCount(std::uint32_t count)
{
    // The cut comes before the equality test, so reports of 600 and then 700 both become 500 and
    // the second one changes nothing.
    if (count > kMaximumLeafbookPageCount) {
        TS_LOG_WARNING(platform::format(
            "A leafbook page reported %u pages; keeping the first %u", count, kMaximumLeafbookPageCount));
        count = kMaximumLeafbookPageCount;
    }
    if (count == currentLeafbookPageCount_)
        return;
    currentLeafbookPageCount_ = count;
    if (webView_) {
        // The answer comes through a callback, which holds the view weakly: it doesn't prolong the
        // view's life, and styles arriving after the view is gone are dropped.
        std::weak_ptr<TSEmbeddedWebItemView> weak
            = std::static_pointer_cast<TSEmbeddedWebItemView>(sharedFrom(this));
        webView_->socialBarStylesForPageIndexesWithPageCount(count, [weak](const auto& styles) {
            if (const auto self = weak.lock())
                self->setSocialBarStylesForPageIndexes(styles);
        });
    } else {
        // With no container to ask, styles fetched for the former count must not be applied to the
        // new one.
        socialBarStylesForPageIndexes_.clear();
    }
    setNeedsSnapshot(this);
    // Adopting this interface is optional for the delegate; the cast gives null when it doesn't,
    // and the news is skipped.
    if (auto owner = std::dynamic_pointer_cast<TSEmbeddedWebItemViewDelegate>(delegate()))
        owner->itemViewDidUpdateLeafbookPageCount(*this, count);
}

void TSEmbeddedWebItemView::setSocialBarStylesForPageIndexes(std::map<std::uint32_t, int> styles)
{
    socialBarStylesForPageIndexes_ = std::move(styles);
    // The current page was styled before these answers arrived, so its style is looked up again
    // here.
    setSocialBarStyle(socialBarStyleForPageIndex(currentLeafbookPageIndex_));
}

// Both the page's own reports and didFinishFlipping end up here. When the page echoes the index a
// flip has just set, the early return keeps the owner from hearing of it twice.
void TSEmbeddedWebItemView::setCurrentLeafbookPageIndex(std::uint32_t index)
{
    if (index == currentLeafbookPageIndex_)
        return;
    currentLeafbookPageIndex_ = index;
    setSocialBarStyle(socialBarStyleForPageIndex(index));
    setNeedsSnapshot(this);
    if (auto owner = std::dynamic_pointer_cast<TSEmbeddedWebItemViewDelegate>(delegate()))
        owner->itemViewDidUpdateLeafbookPageIndex(*this, index);
}

// Answers kNoPageIndex on the cover, before the article has finished loading, and for an article
// of fewer than two pages. On page 3 of a 5-page article it gives 2.
std::uint32_t TSEmbeddedWebItemView::previousLeafbookPageIndex() const
{
    const std::uint32_t current = currentLeafbookPageIndex();
    if (didFinishLoadingLeafbookArticle() && current != kNoPageIndex && current > 0
        && currentLeafbookPageCount_ >= 2)
        return current - 1;
    return kNoPageIndex;
}

std::uint32_t TSEmbeddedWebItemView::nextLeafbookPageIndex() const
{
    const std::uint32_t current = currentLeafbookPageIndex();
    // The kNoPageIndex test must precede the addition: 0xFFFFFFFF + 1 wraps to 0, which would pass
    // as a valid page. With 5 pages, index 3 gives 4, and index 4 gives none since 5 is not below
    // 5.
    if (didFinishLoadingLeafbookArticle() && current != kNoPageIndex
        && current + 1 < currentLeafbookPageCount_)
        return current + 1;
    return kNoPageIndex;
}

// Reads back what updateLeafbookCoverPageImageData stored, so the two keys must stay identical in
// both methods. Without an item the value is empty.
platform::Value TSEmbeddedWebItemView::leafbookCoverPageImageData() const
{
    if (!item())
        return {};
    const bool landscape = platform::isLandscape(platform::Application::shared().statusBarOrientation());
    return item()->magnetData().value(
        landscape ? QStringLiteral("landscapeImageData_v1") : QStringLiteral("portraitImageData_v1"));
}

void TSEmbeddedWebItemView::leafbookPaginationDidFinish()
{
    // Set before posting, because observers may ask at once for canFinishFlip or the neighbouring
    // pages, which depend on this flag.
    didFinishLoadingLeafbookArticle_ = true;
    platform::NotificationCenter::defaultCenter().post(
        TSMagazinePaginationDidFinishNotification, sharedFrom(this));
}

void TSEmbeddedWebItemView::updateLeafbookSnapshotAtPageIndex(std::uint32_t)
{
    setNeedsSnapshot(this);
}

// --- Flips and snapshots -------------------------------------------------------------------------

void TSEmbeddedWebItemView::willBeginFlipping()
{
    // While this is set, tryRemovePlaceholderView leaves the placeholder in place.
    isFlipping_ = true;
    if (isSelected() && didFinishLoadingLeafbookArticle())
        if (const auto inlineImage = leafbookInlineImageView())
            inlineImage->setHidden(true);
}

void TSEmbeddedWebItemView::willFinishFlippingToLeafbookIndex(std::uint32_t index)
{
    if (webView_ && didFinishLoadingLeafbookArticle())
        webView_->evaluateJavaScript(TSLeafbookPageCalls::willFlipToPageAtIndex(index));
}

void TSEmbeddedWebItemView::didFinishFlipping(bool flipped, std::uint32_t index)
{
    // Must be cleared before the tryRemovePlaceholderView call at the end, which does nothing
    // during a flip.
    isFlipping_ = false;
    setCanDisplayAddSectionProgressView(false);
    // An abandoned flip keeps the current index and sends the page no didFlip call.
    if (flipped && didFinishLoadingLeafbookArticle()) {
        if (webView_)
            webView_->evaluateJavaScript(TSLeafbookPageCalls::didFlipToPageAtIndex(index));
        setCurrentLeafbookPageIndex(index);
    }
    tryRemovePlaceholderView();
}

// Temporarily dresses the view as the requested page, captures it synchronously, then puts the
// social bar style back and lets the page resume. The current page index is not touched.
std::shared_ptr<platform::Image> TSEmbeddedWebItemView::syncSnapshotImageForMagazinePageIndex(
    std::uint32_t index)
{
    if (webView_)
        webView_->evaluateJavaScript(TSLeafbookPageCalls::willSnapshotAtPageIndex(index));
    const int savedStyle = socialBarStyle();
    setSocialBarStyle(socialBarStyleForPageIndex(index));
    const auto inlineImage = leafbookInlineImageView();
    bool savedHidden = false;
    if (inlineImage) {
        // Only the cover shows the item's own image.
        savedHidden = index == 0 ? false : inlineImage->isHidden();
        if (index != 0)
            inlineImage->setHidden(true);
    }
    auto image = copySnapshotImageWithScale(this, leafbookSnapshotScale());
    // A picture that doesn't match the view's size is discarded, so callers must expect null.
    if (image && image->size() != bounds().size)
        image.reset();
    // Restored only while the cover is current and the page has not loaded its own cover image. On
    // page 0, a snapshot of page 1 hides the image and then returns it to its former state; a
    // snapshot of page 0 leaves it shown.
    if (currentLeafbookPageIndex_ == 0 && inlineImage && !leafbookCoverPageImageIsLoaded_)
        inlineImage->setHidden(savedHidden);
    setSocialBarStyle(savedStyle);
    if (webView_)
        webView_->evaluateJavaScript(TSLeafbookPageCalls::didFinishSnapshotAtPageIndex(index));
    return image;
}

std::shared_ptr<platform::Image> TSEmbeddedWebItemView::shareByEmailImage()
{
    if (!isShowingMagazine() || !webView_)
        return nullptr;
    // Index 0 is asked for whichever page is current, and only the container is captured, without
    // the item view's other subviews.
    webView_->evaluateJavaScript(TSLeafbookPageCalls::willSnapshotAtPageIndex(0));
    auto image = copySnapshotImageWithScale(webView_.get(), 1.0f);
    webView_->evaluateJavaScript(TSLeafbookPageCalls::didFinishSnapshotAtPageIndex(0));
    return image;
}

void TSEmbeddedWebItemView::preloadNextLeafbookSnapshotImageWithItem(const std::shared_ptr<TSItem>& nextItem)
{
    if (!nextItem)
        return;
    const platform::Value article = nextItem->article();
    QString url = article.value(QStringLiteral("url")).toString();
    const QString templatePath = article.value(QStringLiteral("templatePath")).toString();
    const auto preferences = TSPreferences::sharedInstance();
    // The debug address replaces the article's own before the empty check, so an empty one also
    // ends the preload.
    if (preferences->isInternalTesting() && !preferences->leafbookURLString().isEmpty())
        url = nextItem->debugArticleURLString();
    if (url.isEmpty())
        return;
    // The next article is preloaded inside this item's page. Calling webView() rather than reading
    // webView_ creates and loads the container if there is none yet.
    if (const auto& container = webView())
        container->evaluateJavaScript(TSLeafbookPageCalls::preloadArticle(url, templatePath));
}

void TSEmbeddedWebItemView::leafbookPreloadSnapshotReady()
{
    platform::NotificationCenter::defaultCenter().post(
        TSMagazinePreloadSnapshotReadyNotification, sharedFrom(this));
}

void TSEmbeddedWebItemView::snapshotImageForMagazinePreload(
    std::function<void(std::shared_ptr<platform::Image>)> completion)
{
    if (!webView_) {
        // The completion is still called, with null, so a caller waiting for the picture can go
        // on.
        if (completion)
            completion(nullptr);
        return;
    }
    // The page gets ready for the picture, we take it once it rendered, and let the page go on.
    std::weak_ptr<TSEmbeddedWebContainerView> weakContainer = webView_;
    webView_->webView()->renderImageAfterScript(TSLeafbookPageCalls::willSnapshotPreloadPage(),
        [weakContainer, completion](std::shared_ptr<platform::Image> image) {
            // Sent even when no picture was produced, since the page was told to prepare and has
            // to be released.
            if (const auto container = weakContainer.lock())
                container->evaluateJavaScript(TSLeafbookPageCalls::didFinishPreloadPageSnapshot());
            // Brings the picture to the scale syncSnapshotImageForMagazinePageIndex uses, for
            // example from 2 to 1 when the user default is off.
            if (image && leafbookSnapshotScale() != image->scale())
                image = image->withScale(leafbookSnapshotScale());
            if (completion)
                completion(std::move(image));
        });
}

// --- Placeholder and fade-in ---------------------------------------------------------------------

bool TSEmbeddedWebItemView::shouldCreateAndShowPlaceholderViewWithImage(
    const std::shared_ptr<platform::Image>& image) const
{
    return image && hasMagazineURL() && !didFinishLoadingLeafbookArticle();
}

void TSEmbeddedWebItemView::tryShowPlaceholderViewWithImage(const std::shared_ptr<platform::Image>& image)
{
    if (!shouldCreateAndShowPlaceholderViewWithImage(image))
        return;
    if (!placeholderView_)
        placeholderView_ = platform::ImageView::create();
    placeholderView_->setImage(image);
    placeholderView_->setFrame(platform::Rect(0, 0, image->size().width, image->size().height));
    addSubview(placeholderView_);
}

// Keeps the placeholder during a flip, and while the selected item's article is still loading. It
// only detaches the image view, which tryShowPlaceholderViewWithImage can then reuse;
// removePlaceholderView drops it unconditionally.
void TSEmbeddedWebItemView::tryRemovePlaceholderView()
{
    if (!placeholderView_ || isFlipping_)
        return;
    if (isSelected() && shouldCreateAndShowPlaceholderViewWithImage(placeholderView_->image()))
        return;
    placeholderView_->removeFromSuperview();
}

void TSEmbeddedWebItemView::removePlaceholderView()
{
    if (!placeholderView_)
        return;
    placeholderView_->removeFromSuperview();
    placeholderView_.reset();
}

void TSEmbeddedWebItemView::leafbookPageReady()
{
    didFinishLoadingFirstLeafbookPage_ = true;
    // With a placeholder already in this view the page appears at once, with duration 0; the fade
    // is for when nothing covers the wait.
    showLeafbookWebView(!(placeholderView_ && placeholderView_->superview() == this));
}

void TSEmbeddedWebItemView::showLeafbookWebView(bool animated)
{
    // A second call during a fade would set the alpha back to 0 and start over.
    if (isAnimatingLeafbookWebView_ || !webView_)
        return;
    isAnimatingLeafbookWebView_ = true;
    addSubview(webView_);
    bringSubviewToFront(webView_.get());
    const auto inlineImage = leafbookInlineImageView();
    // The item's own image stays above the web view until the page has loaded its cover image, so
    // the cover isn't blank meanwhile.
    if (inlineImage && !leafbookCoverPageImageIsLoaded_ && inlineImage->superview() == this)
        bringSubviewToFront(inlineImage.get());
    webView_->setAlpha(0);
    std::weak_ptr<TSEmbeddedWebItemView> weak
        = std::static_pointer_cast<TSEmbeddedWebItemView>(sharedFrom(this));
    platform::View::animate(
        animated ? kLeafbookFadeDuration : 0.0, [this] { webView_->setAlpha(1); },
        [weak](bool) {
            if (const auto self = weak.lock())
                self->leafbookWebViewAnimationDidStop();
        });
}

void TSEmbeddedWebItemView::leafbookWebViewAnimationDidStop()
{
    isAnimatingLeafbookWebView_ = false;
    // Catches up on a cover image that loaded during the fade, when leafbookCoverPageImageDidLoad
    // put off hiding the item's image.
    if (leafbookCoverPageImageIsLoaded_)
        if (const auto inlineImage = leafbookInlineImageView())
            inlineImage->setHidden(true);
    tryRemovePlaceholderView();
    setNeedsLayout();
    setNeedsSnapshot(this);
}

void TSEmbeddedWebItemView::leafbookCoverPageImageDidLoad()
{
    leafbookCoverPageImageIsLoaded_ = true;
    if (!isAnimatingLeafbookWebView_)
        if (const auto inlineImage = leafbookInlineImageView())
            inlineImage->setHidden(true);
}

// --- Cover layout ---------------------------------------------------------------------------------

void TSEmbeddedWebItemView::updateLeafbookCoverPageImageData(const platform::Value& data)
{
    if (!item() || !data.isDictionary())
        return;
    platform::Value::Dictionary layout(data);
    const QString orientation = layout.value(QStringLiteral("orientation")).toString();
    // The orientation only selects the key, so it is left out of the stored layout. Any value
    // other than "portrait" is filed as landscape.
    layout.remove(QStringLiteral("orientation"));
    const QString key = orientation == QLatin1String("portrait") ? QStringLiteral("portraitImageData_v1")
                                                                 : QStringLiteral("landscapeImageData_v1");
    const platform::Value magnet = item()->magnetData();
    // Each orientation is stored once per item.
    if (magnet.isDictionary() && magnet.contains(key))
        return;
    const platform::Value layoutValue = layout.build();
    // Starting from the existing data keeps the other orientation's layout and any unrelated
    // entries.
    platform::Value::Dictionary updated(magnet);
    updated.set(key, layoutValue);
    item()->setMagnetData(updated.build());
    TSMagnetDataUploader::shared().enqueue({ key, ts_jsonString(layoutValue), item()->sourceURLString() });
}

// --- Other page commands --------------------------------------------------------------------------

void TSEmbeddedWebItemView::webContainerViewDidTapDisplayHTML(
    TSEmbeddedWebContainerView&, const QString& html)
{
    if (html.isEmpty())
        return;
    ts_onResponderChain(this, kTSDisplayFullscreenHTML, html);
}

void TSEmbeddedWebItemView::webContainerViewTriggeredAddSection(TSEmbeddedWebContainerView&)
{
    // Allowed until the next didFinishFlipping, which turns it off whether or not the page
    // changed.
    setCanDisplayAddSectionProgressView(true);
}

void TSEmbeddedWebItemView::leafbookUpdateUsageStatsWithDictionary(const platform::Value& stats)
{
    // Each report replaces the previous dictionary whole; nothing is merged.
    leafbookUsageEventDictionary_ = stats;
}
