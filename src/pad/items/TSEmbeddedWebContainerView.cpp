#include "pad/items/TSEmbeddedWebContainerView.h"

#include "foundation/ImageUtility.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "foundation/URLUtility.h"
#include "items/TSLeafbookPageCalls.h"
#include "pad/items/TSEmbeddedWebContainerDelegate.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/device/URLOpener.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/WebView.h"

#include <QtCore/QSet>

#include <algorithm>

namespace {

inline constexpr platform::ControlAction kEmbeddedWebBarBack { "embeddedWebContainerGoBack:" };
inline constexpr platform::ControlAction kEmbeddedWebBarClose { "embeddedWebContainerCloseButtonTapped:" };

const QString kOwnScheme = QStringLiteral("tessary");
const QString kAddSectionHost = QStringLiteral("addSection");

bool isWebScheme(const QString& scheme)
{
    const QString s = scheme.toLower();
    return s == QLatin1String("http") || s == QLatin1String("https") || s == QLatin1String("about");
}

// The document the bridge trusts: the page we load ourselves. HTML without a base address becomes
// the blank document.
platform::URL trustedDocument(const TSEmbeddedWebContainerView::Content& content)
{
    if (content.html.isNull())
        return content.url;
    return content.baseURL.isValid() ? content.baseURL : platform::URL(QStringLiteral("about:blank"));
}

} // namespace

std::shared_ptr<TSEmbeddedWebContainerView> TSEmbeddedWebContainerView::create(
    const platform::Rect& frame, Content content)
{
    auto container = std::make_shared<TSEmbeddedWebContainerView>(
        platform::ConstructionKey<TSEmbeddedWebContainerView>(), frame, std::move(content));
    container->webView_->setDelegate(std::static_pointer_cast<platform::WebViewDelegate>(container));
    return container;
}

TSEmbeddedWebContainerView::TSEmbeddedWebContainerView(
    platform::ConstructionKey<TSEmbeddedWebContainerView>, const platform::Rect& frame, Content content)
    : TSView(frame)
    , content_(std::move(content))
    , bridge_(content_.isMagazine || !content_.html.isNull(), trustedDocument(content_))
    , webView_(platform::WebView::create(platform::Rect(platform::Point(), frame.size)))
{
    addSubview(webView_);
}

TSEmbeddedWebContainerView::~TSEmbeddedWebContainerView() = default;

bool TSEmbeddedWebContainerView::isDelegate(const TSEmbeddedWebContainerDelegate* candidate) const
{
    return candidate && delegate_.lock().get() == candidate;
}

void TSEmbeddedWebContainerView::load()
{
    TS_ASSERT_MAIN_THREAD();
    loadingOwnContent_ = true;
    pagesAwayFromContent_ = 0;
    if (!content_.html.isNull())
        webView_->loadHTMLString(content_.html, content_.baseURL);
    else if (content_.url.isValid())
        webView_->loadRequest(content_.url);
    else
        loadingOwnContent_ = false;
}

platform::URL TSEmbeddedWebContainerView::displayedURL() const
{
    if (webView_->url().isValid())
        return webView_->url();
    return content_.html.isNull() ? content_.url : content_.baseURL;
}

void TSEmbeddedWebContainerView::evaluateJavaScript(const QString& script)
{
    webView_->evaluateJavaScript(script);
}

void TSEmbeddedWebContainerView::setShowsToolbars(bool shows, bool /*animated*/)
{
    showsToolbars_ = shows;
    if (shows)
        makeToolbarIfNeeded();
    if (toolbar_) {
        toolbar_->setHidden(!shows);
        updateToolbarItems();
    }
    setNeedsLayout();
}

void TSEmbeddedWebContainerView::makeToolbarIfNeeded()
{
    if (toolbar_)
        return;
    handle(kEmbeddedWebBarBack, [this](platform::Control*) { goBack(); });
    handle(kEmbeddedWebBarClose, [this](platform::Control*) { closeButtonTapped(); });
    const auto target = std::static_pointer_cast<platform::Responder>(sharedFrom(this));
    backItem_ = std::make_shared<platform::BarButtonItem>();
    backItem_->setImage(ts_imageNamed(QStringLiteral("arrow-left-ios7.png")));
    backItem_->setStyle(platform::BarButtonItemStyle::Plain);
    backItem_->setWidth(40);
    backItem_->setAccessibilityLabel(TSLocString(QStringLiteral("BACK_BUTTON")));
    backItem_->setTarget(target);
    backItem_->setAction(kEmbeddedWebBarBack);
    auto close = platform::BarButtonItem::withSystemItem(platform::BarButtonSystemItem::Done);
    close->setTarget(target);
    close->setAction(kEmbeddedWebBarClose);
    auto space = platform::BarButtonItem::withSystemItem(platform::BarButtonSystemItem::FlexibleSpace);
    toolbar_ = std::make_shared<platform::Toolbar>(
        platform::Rect(0, 0, bounds().size.width, platform::Toolbar::kHeight));
    toolbar_->setItems({ backItem_, space, close });
    addSubview(toolbar_);
}

void TSEmbeddedWebContainerView::updateToolbarItems()
{
    // Back from the first page a link led to reloads our own document, which is in no history: the
    // arrow works from the moment the link is followed, not only once the engine can go back.
    if (backItem_)
        backItem_->setEnabled(pagesAwayFromContent_ > 0 || webView_->canGoBack());
}

bool TSEmbeddedWebContainerView::canGoBackToContent() const
{
    return pagesAwayFromContent_ > 0;
}

void TSEmbeddedWebContainerView::goBack()
{
    if (pagesAwayFromContent_ > 1 && webView_->canGoBack()) {
        webView_->goBack();
        return;
    }
    if (pagesAwayFromContent_ == 0)
        return;
    // Our own document is loaded from memory, and going back to it in the page's history would ask
    // for an address that is not of the web: back from the first page a link led to loads the
    // content again, and the owner hears that the page is back at its root.
    auto self = sharedFrom(this);
    load();
    if (const auto owner = delegate())
        owner->webContainerViewDidNavigateBackForwardToURL(*this, trustedDocument(content_), true);
}

void TSEmbeddedWebContainerView::closeButtonTapped()
{
    auto self = sharedFrom(this);
    if (const auto owner = delegate())
        owner->webContainerViewRequestsClose(*this);
}

void TSEmbeddedWebContainerView::setBottomContentInset(float inset)
{
    bottomContentInset_ = inset;
    auto insets = webView_->scrollView()->contentInset();
    insets.bottom = inset;
    webView_->scrollView()->setContentInset(insets);
}

bool TSEmbeddedWebContainerView::canScrollInDirection(int direction) const
{
    const auto& scroll = *webView_->scrollView();
    const auto offset = scroll.contentOffset();
    const auto size = scroll.contentSize();
    const auto bounds = scroll.bounds().size;
    switch (direction) {
    case 0:
        return offset.y > 0;
    case 1:
        return offset.y + bounds.height < size.height;
    case 2:
        return offset.x > 0;
    case 3:
        return offset.x + bounds.width < size.width;
    default:
        return false;
    }
}

float TSEmbeddedWebContainerView::contentHeight() const
{
    return webView_->scrollView()->contentSize().height;
}

void TSEmbeddedWebContainerView::socialBarStylesForPageIndexesWithPageCount(
    std::uint32_t count, std::function<void(const SocialBarStyles&)> completion)
{
    TSLeafbookPageCalls::askSocialBarStyles(*webView_, count, std::move(completion));
}

bool TSEmbeddedWebContainerView::isHandOverScheme(const QString& scheme)
{
    static const QSet<QString> schemes { QStringLiteral("mailto"), QStringLiteral("tel"),
        QStringLiteral("sms"), QStringLiteral("maps"), QStringLiteral("itms"), QStringLiteral("itms-apps"),
        QStringLiteral("itms-appss") };
    return schemes.contains(scheme.toLower());
}

void TSEmbeddedWebContainerView::layoutSubviews()
{
    TSView::layoutSubviews();
    platform::Rect page = bounds();
    if (toolbar_ && showsToolbars_) {
        toolbar_->setFrame(
            platform::Rect(page.origin.x, page.origin.y, page.size.width, platform::Toolbar::kHeight));
        page.origin.y += platform::Toolbar::kHeight;
        page.size.height = std::max(0.0f, page.size.height - platform::Toolbar::kHeight);
    }
    webView_->setFrame(page);
}

bool TSEmbeddedWebContainerView::webViewShouldStartLoad(
    platform::WebView& webView, const platform::URL& url, platform::WebViewNavigationType type)
{
    auto self = sharedFrom(this);
    const auto verdict = bridge_.examine(url, webView.url());
    if (verdict.command)
        carryOut(*verdict.command);
    if (!verdict.allowLoad)
        return false;

    const QString scheme = url.scheme();
    if (scheme.compare(kOwnScheme, Qt::CaseInsensitive) == 0) {
        // Of the program's own links a page may only offer a section; the root decides, and asks
        // the reader unless the page is the one we loaded.
        if (url.host() == kAddSectionHost) {
            const bool fromOwnDocument
                = bridge_.isActiveContent() && bridge_.isTrustedDocument(webView.url());
            const auto owner = delegate();
            if (owner)
                owner->webContainerViewTriggeredAddSection(*this);
            // A leafbook joins its item view only once its first page is ready; until then the
            // link goes up from the item view.
            auto* from = static_cast<platform::Responder*>(this);
            if (!superview())
                if (auto* ownerResponder = dynamic_cast<platform::Responder*>(owner.get()))
                    from = ownerResponder;
            ts_onResponderChain(from, kTSAddSectionFromWebContent, url, fromOwnDocument);
        } else {
            TS_LOG_INFO(
                platform::format("Web page asked to open the program's \"%@\" link; ignored", url.host()));
        }
        return false;
    }
    if (!isWebScheme(scheme)) {
        // Another application's address: handed over only while the owner allows it (the page is
        // in front of the reader) and only for the schemes we hand over at all; never loaded here.
        const auto owner = delegate();
        if (owner && owner->allowUIAppURLRedirection(*this) && isHandOverScheme(scheme)) {
            if (const auto opener = platform::URLOpener::shared())
                opener->openURL(url);
        } else {
            TS_LOG_INFO(platform::format("Web page asked to open a \"%@\" address; not handed over", scheme));
        }
        return false;
    }

    // Our own load of the content goes through; so does everything while it has not committed.
    if (loadingOwnContent_ && type == platform::WebViewNavigationType::Other)
        return true;
    const auto owner = delegate();
    if (type == platform::WebViewNavigationType::LinkClicked) {
        if (shouldDelegateTapNavigation_) {
            if (owner)
                owner->webContainerViewDidTapNavigateToURL(*this, url);
            return false;
        }
        // The same link followed again before its page came is one page on, not two.
        if (pagesAwayFromContent_ == 0 || !(url == lastFollowedURL_))
            ++pagesAwayFromContent_;
        lastFollowedURL_ = url;
        if (owner)
            owner->webContainerViewDidTapNavigateInlineToURL(*this, url);
        return true;
    }
    if (type == platform::WebViewNavigationType::BackForward) {
        const bool root = ts_isEqualToURLIgnoringQueryString(url, trustedDocument(content_));
        pagesAwayFromContent_ = root ? 0 : std::max(1, pagesAwayFromContent_ - 1);
        lastFollowedURL_ = platform::URL();
        if (owner)
            owner->webContainerViewDidNavigateBackForwardToURL(*this, url, root);
    }
    return true;
}

void TSEmbeddedWebContainerView::webViewDidStartLoad(platform::WebView&)
{
    if (const auto owner = delegate())
        owner->webContainerViewDidStartLoad(*this);
}

void TSEmbeddedWebContainerView::webViewDidFinishLoad(platform::WebView&)
{
    auto self = sharedFrom(this);
    loadingOwnContent_ = false;
    updateToolbarItems();
    if (const auto owner = delegate()) {
        owner->webContainerViewDidFinishLoad(*this);
        owner->webContainerViewDidCompletelyFinishLoading(*this, true);
    }
}

void TSEmbeddedWebContainerView::webViewDidFailLoad(platform::WebView&, const platform::ErrorPtr& error)
{
    auto self = sharedFrom(this);
    loadingOwnContent_ = false;
    if (const auto owner = delegate()) {
        owner->webContainerViewDidFailLoad(*this, error);
        owner->webContainerViewDidCompletelyFinishLoading(*this, false);
    }
}

void TSEmbeddedWebContainerView::carryOut(const TSLeafbookBridge::Command& command)
{
    using Kind = TSLeafbookBridge::CommandKind;
    const auto owner = delegate();
    if (command.kind == Kind::Log) {
        TS_LOG_INFO(platform::format("[UIWebView] %@", command.text));
        return;
    }
    if (!owner)
        return;
    switch (command.kind) {
    case Kind::DocumentReady:
        owner->webContainerViewDidLoadDocument(*this);
        break;
    case Kind::CloseAction:
        if (shouldCloseOnTap_)
            owner->webContainerViewRequestsClose(*this);
        break;
    case Kind::PageCount:
        owner->updateLeafbookPageCount(command.number);
        break;
    case Kind::PageIndex:
        owner->updateLeafbookCurrentPageIndex(command.number);
        break;
    case Kind::SnapshotUpdate:
        owner->updateLeafbookSnapshotAtPageIndex(command.number);
        break;
    case Kind::CoverPageImageData:
        owner->updateLeafbookCoverPageImageData(command.values);
        break;
    case Kind::CoverPageImageDidLoad:
        owner->leafbookCoverPageImageDidLoad();
        break;
    case Kind::PageReady:
        owner->leafbookPageReady();
        break;
    case Kind::PaginationDidFinish:
        owner->leafbookPaginationDidFinish();
        break;
    case Kind::PreloadSnapshotReady:
        owner->leafbookPreloadSnapshotReady();
        break;
    case Kind::ShowHTML:
        owner->webContainerViewDidTapDisplayHTML(*this, command.text);
        break;
    case Kind::UsageStats:
        owner->leafbookUpdateUsageStatsWithDictionary(command.values);
        break;
    case Kind::HandlingTapClose:
    case Kind::PlayVideo:
    case Kind::SocialBarStylesNeedUpdate:
    case Kind::Log:
        break;
    }
}
