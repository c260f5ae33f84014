/*
 * Builds the caption texts for a timeline item that shows one picture or video, and lays a border
 * view over the media. One preference picks between two caption forms, so titleString() adds
 * either the original author or the site and licence, never both. With the preference on,
 * shouldShowSiteAttributionLabel() lets the site and licence have a label of their own. Subclasses
 * supply the media frame and the media views.
 */
#include "TSNanoTimelineMediaView.h"

#include "items/TSNanoTimelineStyle.h"

#include "foundation/TSPreferences.h"
#include "model/TSItem.h"
#include "model/TSStatusUpdate.h"
#include "platform/base/Format.h"
#include "platform/base/UserDefaults.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"

namespace {
const QString kNanoMediaOwnService = QStringLiteral("tessary");

bool nanoMediaNewAttribution()
{
    return TSPreferences::sharedInstance()->shouldUseTessaryFirstAttribution();
}

QString nanoMediaJoined(const QString& a, const QString& b)
{
    return platform::format("%@%@%@", a, TSNanoLocString("LIST_TAGS_SEPARATOR"), b);
}
} // namespace

TSNanoTimelineMediaView::TSNanoTimelineMediaView() = default;

TSNanoTimelineMediaView::~TSNanoTimelineMediaView() = default;

// Yields the original only when the author item belongs to the own service and the original comes
// from another. An original within the own service gives null, and so does the preference being
// off.
std::shared_ptr<TSItem> TSNanoTimelineMediaView::flippedThirdPartyItem() const
{
    if (!nanoMediaNewAttribution())
        return nullptr;
    auto author = authorItem();
    if (!author || author->serviceName() != kNanoMediaOwnService)
        return nullptr;
    auto original = author->originalItem();
    return original && original->serviceName() != kNanoMediaOwnService ? original : nullptr;
}

bool TSNanoTimelineMediaView::shouldPrependThirdPartyItemAuthorDisplayNameToTitleString() const
{
    auto third = flippedThirdPartyItem();
    return nanoMediaNewAttribution() && third && !third->authorDisplayName().isEmpty();
}

bool TSNanoTimelineMediaView::shouldPrependSiteAttributionTextToTitleString() const
{
    if (!item())
        return false;
    const QString site = item()->siteAttributionText();
    if (site.isEmpty() || nanoMediaNewAttribution())
        return false;
    // Unless the debug default is set, the site needs a status update as author item. A missing
    // author item fails the cast and counts as none.
    if (!std::dynamic_pointer_cast<TSStatusUpdate>(authorItem())
        && !platform::UserDefaults::standard()->boolForKey(QStringLiteral("DebugHideNonsocialAttribution")))
        return false;
    // The service's own domain says nothing the caption does not.
    auto author = authorItem();
    // A site that ends in one of the service's content domains is dropped. Empty domains are
    // skipped because any text ends with an empty one, which would drop every site.
    if (auto manager = TSServiceManager::defaultManager(); manager && author)
        if (auto service
            = std::dynamic_pointer_cast<TSService>(manager->serviceWithId(author->serviceName())))
            for (const QString& domain : service->contentDomainURLStrings())
                if (!domain.isEmpty() && site.endsWith(domain))
                    return false;
    return true;
}

bool TSNanoTimelineMediaView::shouldAppendLicenseTextToTitleString() const
{
    return item() && !item()->license().isEmpty() && !nanoMediaNewAttribution();
}

// With title T, site S and licence L, the preference off gives S, T, L with the localised
// separator between them. With it on and a third-party author A, the result is A, T. An empty
// title is replaced by the first part added, so no separator is left dangling.
QString TSNanoTimelineMediaView::titleString() const
{
    QString title = item() ? item()->title() : QString();
    const auto prefix
        = [&title](const QString& text) { title = title.isEmpty() ? text : nanoMediaJoined(text, title); };
    if (shouldPrependThirdPartyItemAuthorDisplayNameToTitleString())
        prefix(flippedThirdPartyItem()->authorDisplayName());
    if (shouldPrependSiteAttributionTextToTitleString())
        prefix(item()->siteAttributionText());
    if (shouldAppendLicenseTextToTitleString())
        title = title.isEmpty()
            ? item()->license()
            : platform::format("%@%@", title,
                platform::format("%@%@", TSNanoLocString("LIST_TAGS_SEPARATOR"), item()->license()));
    return title;
}

QString TSNanoTimelineMediaView::standaloneSiteAttributionString() const
{
    if (!item())
        return QString();
    const QString site = item()->siteAttributionText();
    // A licence without a site is not returned: the result is then the empty site.
    if (!site.isEmpty() && !item()->license().isEmpty())
        return platform::format("%@%@%@", site, TSNanoLocString("LIST_TAGS_SEPARATOR"), item()->license());
    return site;
}

bool TSNanoTimelineMediaView::shouldShowSiteAttributionLabel() const
{
    return nanoMediaNewAttribution() && item() && !item()->siteAttributionText().isEmpty() && !isZoomed();
}

void TSNanoTimelineMediaView::layoutLowDensityStyle()
{
    TSNanoTimelineItemView::layoutLowDensityStyle();
    // Runs before the border is handled, since subclasses may add views here and the border is
    // raised above them at the end.
    layoutMediaViews();
    if (!isZoomed()) {
        if (!mediaBorderView_) {
            mediaBorderView_ = std::make_shared<platform::View>();
            mediaBorderView_->setBackgroundColor(platform::Color::clear());
            mediaBorderView_->setUserInteractionEnabled(false);
            addSubview(mediaBorderView_);
        }
        mediaBorderView_->setFrame(mediaContentFrame());
        mediaBorderView_->setHidden(false);
    } else if (mediaBorderView_) {
        mediaBorderView_->setHidden(true);
    }
    if (mediaBorderView_)
        bringSubviewToFront(mediaBorderView_.get());
}
