/*
 * Answers the table-of-contents pages' questions and taps, passing most work to four helpers that
 * share one host: pages, edit mode, back history and section changes. The pages call in through
 * the delegate interface, while the root reports page changes and ended flips. Page numbers come
 * in two kinds: relative ones count table-of-contents pages from 0, and absolute ones, as used by
 * the host's selected page, add firstTOCPageIndex. Objects are made through create(), which links
 * the delegate and starts the observers once construction is over.
 */
#include "pad/root/TSPadRootTOCFlow.h"

#include "foundation/TSPreferences.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "net/TSItemSource.h"
#include "pad/root/TSPadPageSequence.h"
#include "pad/root/TSPadRootTOCFlowHost.h"
#include "pad/root/TSPadRootTOCPageView.h"
#include "pad/root/TSPadRootTOCTile.h"
#include "platform/base/Date.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "user/TSService.h"

#include "foundation/StringFormatting.h"

// The helpers hold references to one another, so the build order matters: pages_ must exist before
// the other three, and editing_ before sectionChanges_. Destruction runs in the reverse order of
// the members, so no helper outlives one it refers to.
TSPadRootTOCFlow::TSPadRootTOCFlow(Key, TSPadRootTOCFlowHost& host)
    : host_(host)
    , pages_(std::make_unique<TSPadRootTOCPages>(host))
    , editing_(std::make_unique<TSPadRootTOCEditing>(host, *pages_))
    , backHistory_(std::make_unique<TSPadRootBackHistory>(host, *pages_))
    , sectionChanges_(std::make_unique<TSPadRootSectionChanges>(host, *pages_, *editing_))
{
    // Edit mode is built before sectionChanges_, so it can't be given a reference to it and
    // reaches it through this callback instead. Capturing plain this works because editing_ holds
    // the callback and belongs to this object.
    editing_->setRelayoutForReorder([this] { sectionChanges_->updateSectionsAndRelayoutForReorder(); });
}

TSPadRootTOCFlow::~TSPadRootTOCFlow() = default;

std::shared_ptr<TSPadRootTOCFlow> TSPadRootTOCFlow::create(TSPadRootTOCFlowHost& host)
{
    auto flow = std::make_shared<TSPadRootTOCFlow>(Key(), host);
    // A weak pointer to the flow can be had only after make_shared returns, which is why this step
    // isn't in the constructor. Being weak, it also keeps the flow and its pages from owning each
    // other in a cycle.
    flow->pages_->setDelegate(std::weak_ptr<TSPadRootTOCPageViewDelegate>(flow));
    flow->startObserving();
    return flow;
}

void TSPadRootTOCFlow::startObserving()
{
    sectionChanges_->startObserving();
    // The handler captures plain this, so the token is kept as a member and is the first member to
    // be destroyed, ahead of the helpers that the handler uses.
    feedFetchObservation_ = platform::NotificationCenter::defaultCenter().addObserver(
        kTSFeedFetchDidRemoveSectionIdentifierNotification, {}, [this](const platform::Notification& n) {
            feedFetchDidRemoveSectionIdentifier(
                n.userInfo().value(kTSFeedFetchRemovedSectionIdentifierKey).toString(),
                n.userInfo().value(kTSFeedFetchRemainingSectionIdentifierKey).toString());
        });
}

// Takes an absolute index. Moving between table-of-contents pages keeps edit mode on, which a drag
// across pages depends on; any other page ends it.
void TSPadRootTOCFlow::selectedPageIndexDidChange(std::uint32_t index)
{
    pages_->selectedPageIndexDidChange(index);
    if (!host_.pageSequence().isTOCPageIndex(index))
        editing_->setTOCEditing(false);
}

// Asks pages_ first and falls back on the index the view itself carries, for a view that pages_
// doesn't find. The result can be empty, so callers choose their own default.
std::optional<std::uint32_t> TSPadRootTOCFlow::relativePageOf(const TSPadRootTOCPageView& view) const
{
    if (auto index = pages_->relativeIndexOfTOCView(view))
        return index;
    return view.tocPageIndex();
}

TSPadRootTOCFlow::SectionPtr TSPadRootTOCFlow::tocSectionForIdentifier(const QString& identifier) const
{
    for (const auto& section : host_.pageSequence().tocSections())
        if (section && section->identifier() == identifier)
            return section;
    TS_LOG_ERROR(QStringLiteral("Couldn't find section for identifier=%1").arg(identifier));
    return nullptr;
}

void TSPadRootTOCFlow::tableOfContentsViewWillUpdate(TSPadRootTOCPageView&)
{
    // The page's new picture is asked for once its tiles have moved (tableOfContentsViewDidUpdate).
}

void TSPadRootTOCFlow::tableOfContentsViewDidUpdate(TSPadRootTOCPageView& view)
{
    view.setNeedsSnapshot();
}

// Unlike relativePageOf, this has no fallback: a view that pages_ doesn't find counts as not
// shown. A view on relative page 2 is shown only while the selected page is firstTOCPageIndex + 2.
bool TSPadRootTOCFlow::isTOCViewShown(const TSPadRootTOCPageView& view) const
{
    const auto relative = pages_->relativeIndexOfTOCView(view);
    return relative && TSPadPageSequence::firstTOCPageIndex + *relative == host_.selectedPageIndex();
}

void TSPadRootTOCFlow::didSelectFeed(TSPadRootTOCPageView& view, const std::shared_ptr<TSFeed>& feed,
    const std::shared_ptr<TSPadRootTOCTile>& tile)
{
    TS_ASSERT_MAIN_THREAD();
    if (!feed)
        return;
    // A feed with items can open from any page; an empty one opens only from a page that isn't
    // showing live content.
    const bool mayOpen = feed->itemCount() > 0 || !view.showsLiveContent();
    const auto section = feed->section();
    if (section) {
        // Comes before the opening test, so a section whose service has no account leads to
        // account setup even when its feed has items.
        if (const auto service = host_.serviceWithId(section->identifier());
            service && !host_.hasAccountWithName(service->identifier())) {
            host_.presentAccountSetupControllerWithServiceNamed(service->identifier(), nullptr);
            return;
        }
    }
    if (mayOpen) {
        platform::Value::Dictionary context(
            host_.fromContextDictionaryWithSourceIdentifier(QStringLiteral("toc")));
        context.set(QStringLiteral("pageIndex"), std::uint64_t(relativePageOf(view).value_or(0)));
        host_.setUsageFromContextDictionary(std::move(context).build());
        host_.showFeed(feed);
        return;
    }
    // Reached only for an empty feed on a live page. Just an unread feed that has finished loading
    // gets the offer to show all items; for others the tap does nothing.
    if (!feed->isUnreadFeed() || feed->isLoading())
        return;
    const auto container = host_.containerView();
    // A tile's frame is in its superview's coordinates, while the action sheet is given container
    // coordinates, hence the conversion. Without a tile the rectangle stays empty.
    platform::Rect rect = tile ? tile->frame() : platform::Rect();
    if (tile && tile->superview() && container)
        rect = tile->superview()->convertRectToView(rect, container.get());
    // The button may be tapped after the flow is gone, so the action holds the flow weakly and
    // then does nothing. The feed is held strongly and stays valid until the action is released.
    std::weak_ptr<TSPadRootTOCFlow> weak = weakFrom(this);
    host_.showActionSheetWithButton(
        TSLocalizedStringForKey(QStringLiteral("SHOW_ALL_ITEMS")), rect, [weak, feed] {
            const auto self = weak.lock();
            if (!self)
                return;
            self->host_.setUsageFromContextDictionary(self->host_.fromContextDictionaryWithSourceIdentifier(
                QStringLiteral("showAllItemsGoogleReader")));
            self->host_.showAllItemsForSection(feed->section());
        });
}

bool TSPadRootTOCFlow::isEditingForTableOfContentsView(const TSPadRootTOCPageView&) const
{
    return editing_->isTOCEditing();
}

std::uint32_t TSPadRootTOCFlow::numberOfPagesForTableOfContentsView(const TSPadRootTOCPageView&) const
{
    return host_.pageSequence().visibleTOCPageCount();
}

void TSPadRootTOCFlow::tableOfContentsViewDidEndEditing(TSPadRootTOCPageView&)
{
    editing_->setTOCEditing(false);
}

void TSPadRootTOCFlow::tableOfContentsViewDidToggleEditing(TSPadRootTOCPageView&)
{
    if (editing_->isTOCEditing()) {
        editing_->setTOCEditing(false);
    } else {
        // Set before edit mode starts, so the trigger already reads "button" when setTOCEditing
        // runs.
        editing_->setTocEditModeTriggeredByString(QStringLiteral("button"));
        editing_->setTOCEditing(true);
    }
}

std::uint32_t TSPadRootTOCFlow::overflowCountForTableOfContentsView(const TSPadRootTOCPageView&) const
{
    // The page sequence gives every section a page of its own, so no tile is ever left over.
    return 0;
}

void TSPadRootTOCFlow::tableOfContentsViewDidTapShowOverflow(TSPadRootTOCPageView&)
{
    host_.showContentGuideWithSelectionPath({ QStringLiteral("profile") });
}

void TSPadRootTOCFlow::tableOfContentsViewDidTapAddSection(TSPadRootTOCPageView&)
{
    host_.incrementStatUsageValue(QStringLiteral("addSection"));
    host_.showContentGuide();
}

void TSPadRootTOCFlow::tableOfContentsViewDidTapReload(TSPadRootTOCPageView&)
{
    const auto preferences = TSPreferences::sharedInstance();
    const double now = platform::Date::now().timeIntervalSince1970();
    const bool always = platform::UserDefaults::standard()->boolForKey(
        QStringLiteral("DebugAlwaysReloadWhenButtonPressed"));
    // Limits how often a tap really reloads. With an interval of 300 s and a last reload at 1000,
    // a tap at 1300 is refused (300 > 300 is false) and one at 1301 reloads. A refused tap leaves
    // the stored time alone, so it doesn't lengthen the wait, and shows only a temporary loader.
    if (always
        || now - preferences->unixTimeOfLastForcedTOCRefresh() > preferences->forcedTOCReloadInterval()) {
        preferences->setUnixTimeOfLastForcedTOCRefresh(now);
        host_.reloadAllSections();
    } else if (const auto page = pages_->selectedTOCPageView()) {
        page->displayTemporaryLoaderForAllSections();
    }
}

void TSPadRootTOCFlow::tableOfContentsViewDidTapShowSettings(TSPadRootTOCPageView&)
{
    host_.showSettings();
}

void TSPadRootTOCFlow::tableOfContentsViewDidTapSocialLoginPrompt(TSPadRootTOCPageView&)
{
    host_.showContentGuideWithSelectionPath({ QStringLiteral("accounts") });
}

void TSPadRootTOCFlow::tableOfContentsViewDidTapTessaryAccountButton(TSPadRootTOCPageView&)
{
    handleTessaryAccountButtonTapped();
}

void TSPadRootTOCFlow::tableOfContentsViewDidTapContentGuideButton(TSPadRootTOCPageView&)
{
    host_.showContentGuide();
}

void TSPadRootTOCFlow::didTapSearchView(TSPadRootTOCPageView& page, platform::View& searchView)
{
    host_.presentQuickSearchFromView(page, searchView);
}

QStringList TSPadRootTOCFlow::sectionIdentifiersForTableOfContentsView(const TSPadRootTOCPageView& view) const
{
    // Stays empty when the view's page is unknown or the sequence has no sections for it; null
    // sections are skipped.
    QStringList identifiers;
    const auto relative = relativePageOf(view);
    if (!relative)
        return identifiers;
    if (const auto* sections = host_.pageSequence().tocSectionsForRelativePageIndex(*relative))
        for (const auto& section : *sections)
            if (section)
                identifiers.push_back(section->identifier());
    return identifiers;
}

std::shared_ptr<TSFeed> TSPadRootTOCFlow::feedForSectionIdentifier(
    const TSPadRootTOCPageView&, const QString& identifier) const
{
    const auto section = tocSectionForIdentifier(identifier);
    return section ? host_.feedForSection(section) : nullptr;
}

std::shared_ptr<TSPadRootTOCTile> TSPadRootTOCFlow::draggingSectionButtonForTableOfContentsView(
    const TSPadRootTOCPageView* view) const
{
    // Only the page on screen is handed the lifted tile. A null view skips that test and gets the
    // tile whatever page is shown.
    if (view && !isTOCViewShown(*view))
        return nullptr;
    return editing_->dragSectionButton();
}

// Tells on which side of the view's page the lifted tile's section lies. With the section on page
// 2, a view on page 0 gets 1, while views on pages 2 and 3 get -1: the same page counts as -1.
// Call it only while a tile is lifted.
std::int32_t TSPadRootTOCFlow::overflowDirectionForTableOfContentsView(const TSPadRootTOCPageView& view) const
{
    const auto& sectionPages = host_.pageSequence().tocSectionPages();
    // The page count serves as "not found", since no valid page index reaches it; the assertion
    // below relies on that.
    std::size_t dragPage = sectionPages.size();
    const auto tile = editing_->dragSectionButton();
    const auto section = tile ? tile->section() : nullptr;
    for (std::size_t page = 0; section && page < sectionPages.size(); ++page) {
        const auto& sections = sectionPages[page];
        if (std::any_of(
                sections.begin(), sections.end(), [&](const auto& s) { return s && s->isEqual(*section); })) {
            dragPage = page;
            break;
        }
    }
    TS_ASSERT(dragPage < sectionPages.size(), QStringLiteral("Page index of drag button is out of bounds"));
    const auto relative = relativePageOf(view).value_or(0);
    return relative < dragPage ? 1 : -1;
}

bool TSPadRootTOCFlow::canReorderSectionIdentifier(
    const TSPadRootTOCPageView&, const QString& identifier) const
{
    return editing_->canReorderSectionIdentifier(identifier);
}

bool TSPadRootTOCFlow::canRemoveSectionIdentifier(
    const TSPadRootTOCPageView&, const QString& identifier) const
{
    return editing_->canReorderSectionIdentifier(identifier);
}

float TSPadRootTOCFlow::tableOfContentsViewFocusedSearchBarWidth(const TSPadRootTOCPageView&) const
{
    return kFocusedSearchBarWidth;
}

// Handles two cases. If the selected feed belonged to the removed section, the remaining section's
// feed is selected in its place and nothing bounces, even when no replacement is found. Otherwise
// the remaining section's tile bounces to draw the eye, if a table-of-contents page is showing.
void TSPadRootTOCFlow::feedFetchDidRemoveSectionIdentifier(const QString& removed, const QString& remaining)
{
    const auto selectedFeed = host_.selectedFeed();
    const auto selectedSection = selectedFeed ? selectedFeed->section() : nullptr;
    if (selectedSection && selectedSection->identifier() == removed) {
        std::shared_ptr<TSFeed> replacement;
        for (const auto& section : host_.knownSections()) {
            if (section && section->identifier() == remaining) {
                replacement = host_.feedForSection(section);
                break;
            }
        }
        if (replacement)
            host_.setSelectedFeed(replacement);
        else
            TS_LOG_ERROR(
                QStringLiteral("Selected feed was removed, but couldn't find another feed to select. "
                               "Removed %1, remaining %2")
                    .arg(removed, remaining));
        return;
    }
    const TSPadPageSequence& sequence = host_.pageSequence();
    // One bounce waits at a time: a stored identifier or a running flip makes a new request drop
    // out rather than queue.
    if (!sequence.isTOCPageIndex(host_.selectedPageIndex())
        || !editing_->sectionIdentifierToBounce().isEmpty() || host_.isFlipping())
        return;
    std::shared_ptr<TSSection> section;
    for (const auto& s : host_.userTOCSections())
        if (s && s->identifier() == remaining)
            section = s;
    if (!section)
        return;
    const auto page = sequence.tocPageIndexForSection(*section);
    if (!page)
        return;
    // The sequence answers with a relative page, whereas selectedPageIndex and showPageAtIndex use
    // absolute ones.
    const std::uint32_t absolute = TSPadPageSequence::firstTOCPageIndex + *page;
    if (absolute == host_.selectedPageIndex()) {
        if (const auto view = pages_->selectedTOCPageView())
            view->bounceButtonForSectionIdentifier(remaining);
    } else {
        // The tile is on another page, so its bounce has to wait for the flip. Storing the
        // identifier before starting the flip means it is in place when rootFlipDidEnd reaches
        // edit mode.
        editing_->setSectionIdentifierToBounce(remaining);
        host_.showPageAtIndex(absolute, true);
    }
}
