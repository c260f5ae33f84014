#include "settings/TSDebugTextViewController.h"

#include "foundation/StringUtility.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/Format.h"
#include "platform/device/Pasteboard.h"
#include "platform/graphics/Color.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WebView.h"
#include "web/TSCustomNavWebViewController.h"
#include "web/WebViewUtility.h"

#include <QtCore/QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

constexpr platform::ControlAction kDebugTextCopy { "copyButtonTapped:" };

struct DebugTextSpan {
    qsizetype start;
    qsizetype end;
};

std::vector<DebugTextSpan> debugTextLinks(const QString& text)
{
    static const QRegularExpression links(QStringLiteral("https?://[^\\s<>\"']+"));
    std::vector<DebugTextSpan> spans;
    for (auto it = links.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        spans.push_back({ match.capturedStart(), match.capturedEnd() });
    }
    return spans;
}

} // namespace

TSDebugTextViewController::TSDebugTextViewController()
{
    setShowCustomNavBar(true);
    handle(kDebugTextCopy, [this](platform::Control*) { copyButtonTapped(); });
}

TSDebugTextViewController::~TSDebugTextViewController()
{
    if (webView_ && webView_->delegate().get() == this)
        webView_->setDelegate(nullptr);
}

void TSDebugTextViewController::setText(const QString& text)
{
    if (hasText_ && text_ == text && text.isNull() == text_.isNull())
        return;
    text_ = text;
    hasText_ = true;
    updateWebView();
}

void TSDebugTextViewController::setEnableHyperlinkDataDetector(bool enable)
{
    if (enableHyperlinkDataDetector_ == enable)
        return;
    enableHyperlinkDataDetector_ = enable;
    // Links are part of the page here, so the page is made again.
    if (webView_)
        render();
}

const std::shared_ptr<platform::WebView>& TSDebugTextViewController::webView()
{
    if (!webView_) {
        webView_ = platform::WebView::create();
        webView_->setBackgroundColor(platform::Color::white(1));
    }
    // A text set while the screen is being made loads before it can be the page's delegate; it
    // becomes the delegate as soon as it can.
    if (!webView_->delegate())
        if (auto self = std::dynamic_pointer_cast<TSDebugTextViewController>(weak_from_this().lock()))
            webView_->setDelegate(std::static_pointer_cast<platform::WebViewDelegate>(self));
    return webView_;
}

QString TSDebugTextViewController::pageForText(const QString& text, bool detectLinks, bool largeText)
{
    QString body;
    qsizetype at = 0;
    if (detectLinks) {
        for (const auto& link : debugTextLinks(text)) {
            body += stringByEscapingHTMLEntities(text.mid(at, link.start - at));
            const QString address = stringByEscapingHTMLEntities(text.mid(link.start, link.end - link.start));
            body += QStringLiteral("<a href=\"%1\">%1</a>").arg(address);
            at = link.end;
        }
    }
    body += stringByEscapingHTMLEntities(text.mid(at));
    return QStringLiteral("<pre style=\"font-size:%1\">")
               .arg(largeText ? QStringLiteral("large") : QStringLiteral("normal"))
        + body + QStringLiteral("</pre>");
}

void TSDebugTextViewController::updateWebView()
{
    render();
}

void TSDebugTextViewController::render()
{
    const bool tablet = !platform::DeviceInfo::current()->isPhone();
    renderedHTML_ = pageForText(text_, enableHyperlinkDataDetector_, tablet);
    // The page needs nothing of the application's files: no base address, so the engine shows it as
    // its own document.
    webView()->loadHTMLString(renderedHTML_, platform::URL());
}

void TSDebugTextViewController::copyButtonTapped()
{
    // The text as it is, not the page made of it.
    platform::Pasteboard::shared()->setString(text_);
}

void TSDebugTextViewController::viewDidLoad()
{
    TSCustomNavViewController::viewDidLoad();
    const auto& content = contentView();
    searchBar_ = TSSettingsSearchBar::create();
    searchBar_->setDelegate(std::static_pointer_cast<TSSettingsSearchBarDelegate>(
        std::static_pointer_cast<TSDebugTextViewController>(
            sharedFrom(static_cast<platform::Object*>(this)))));
    searchBar_->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleBottomMargin);
    content->addSubview(searchBar_);
    content->addSubview(webView());
    webView_->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    viewDidLayoutSubviews();

    auto copy = platform::BarButtonItem::withTitle(
        QStringLiteral("Copy to Clipboard"), platform::BarButtonItemStyle::Bordered);
    copy->setTarget(sharedFrom(static_cast<platform::Object*>(this)));
    copy->setAction(kDebugTextCopy);
    navigationItem()->setRightBarButtonItem(copy);
}

void TSDebugTextViewController::setAccessoryView(std::shared_ptr<platform::View> view)
{
    if (accessoryView_)
        accessoryView_->removeFromSuperview();
    accessoryView_ = std::move(view);
    if (accessoryView_ && searchBar_) {
        contentView()->addSubview(accessoryView_);
        viewDidLayoutSubviews();
    }
}

void TSDebugTextViewController::viewDidLayoutSubviews()
{
    TSCustomNavViewController::viewDidLayoutSubviews();
    if (!searchBar_)
        return;
    const platform::Rect bounds = contentView()->bounds();
    const platform::Size bar = searchBar_->sizeThatFits(bounds.size);
    searchBar_->setFrame(platform::Rect(bounds.origin.x, bounds.origin.y, bounds.width(), bar.height));
    float top = bar.height;
    if (accessoryView_) {
        if (accessoryView_->superview() != contentView().get())
            contentView()->addSubview(accessoryView_);
        const float height = accessoryView_->sizeThatFits(bounds.size).height + 12;
        const platform::Size fitted = accessoryView_->sizeThatFits(bounds.size);
        accessoryView_->setFrame(platform::Rect(
            std::floor((bounds.width() - fitted.width) / 2), top + 6, fitted.width, fitted.height));
        top += height;
    }
    webView_->setFrame(platform::Rect(
        bounds.origin.x, bounds.origin.y + top, bounds.width(), std::max(0.0f, bounds.height() - top)));
}

bool TSDebugTextViewController::webViewShouldStartLoad(
    platform::WebView&, const platform::URL& url, platform::WebViewNavigationType type)
{
    // The page's own load goes on; a tapped link opens above this screen, which stays as it is.
    if (type == platform::WebViewNavigationType::Other)
        return true;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https") || scheme == QLatin1String("http")) {
        auto page = std::make_shared<TSCustomNavWebViewController>();
        page->setUrl(url);
        currentNavStackPushViewController(page, true);
    }
    return false;
}

void TSDebugTextViewController::webViewDidFinishLoad(platform::WebView&)
{
}

void TSDebugTextViewController::searchBarTextDidChange(TSSettingsSearchBar&, const QString& text)
{
    const std::uint64_t search = ++searchGeneration_;
    // The opener's title does not come back once a search cleared it.
    if (text.isEmpty()) {
        matchCount_ = 0;
        removeAllHighlights(*webView());
        setTitle(QString());
        return;
    }
    highlightAllOccurencesOfString(*webView(), text, [weak = weakFrom(this), search](std::uint32_t count) {
        const auto self = weak.lock();
        // Only the answer to the latest search names the matches.
        if (!self || self->searchGeneration_ != search)
            return;
        self->matchCount_ = std::int32_t(count);
        self->setTitle(count > 0 ? platform::format("%d Matches", count) : QString());
    });
}
