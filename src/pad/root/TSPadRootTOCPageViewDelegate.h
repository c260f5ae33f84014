#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>

namespace platform {
class View;
} // namespace platform
class TSFeed;
class TSPadRootTOCPageView;
class TSPadRootTOCTile;

// What a table-of-contents page asks of its owner and reports to it: which sections it shows, whether
// it is on screen, whether sections may move, and the taps on its tiles and buttons. The tablet root
// answers it (TSPadRootTOCFlow). Answers that do nothing by default are the optional ones. Main thread.
class TSPadRootTOCPageViewDelegate {
public:
    virtual ~TSPadRootTOCPageViewDelegate();

    virtual void tableOfContentsViewWillUpdate(TSPadRootTOCPageView& view) = 0;
    virtual void tableOfContentsViewDidUpdate(TSPadRootTOCPageView& view) = 0;
    virtual bool isTOCViewShown(const TSPadRootTOCPageView& view) const = 0;
    virtual void didSelectFeed(TSPadRootTOCPageView& view, const std::shared_ptr<TSFeed>& feed,
        const std::shared_ptr<TSPadRootTOCTile>& tile)
        = 0;
    virtual bool isEditingForTableOfContentsView(const TSPadRootTOCPageView& view) const = 0;
    virtual std::uint32_t numberOfPagesForTableOfContentsView(const TSPadRootTOCPageView& view) const = 0;
    virtual void tableOfContentsViewDidEndEditing(TSPadRootTOCPageView& view) = 0;
    virtual void tableOfContentsViewDidToggleEditing(TSPadRootTOCPageView& view) = 0;
    virtual std::uint32_t overflowCountForTableOfContentsView(const TSPadRootTOCPageView& view) const = 0;
    virtual void tableOfContentsViewDidTapShowOverflow(TSPadRootTOCPageView& view) = 0;
    virtual void tableOfContentsViewDidTapAddSection(TSPadRootTOCPageView& view) = 0;
    virtual void tableOfContentsViewDidTapReload(TSPadRootTOCPageView& view) = 0;
    virtual void tableOfContentsViewDidTapShowSettings(TSPadRootTOCPageView& view) = 0;
    virtual void tableOfContentsViewDidTapSocialLoginPrompt(TSPadRootTOCPageView& view) = 0;
    virtual void tableOfContentsViewDidTapTessaryAccountButton(TSPadRootTOCPageView& view) = 0;
    virtual void tableOfContentsViewDidTapContentGuideButton(TSPadRootTOCPageView& view) = 0;
    virtual void didTapSearchView(TSPadRootTOCPageView& view, platform::View& searchView) = 0;
    virtual QStringList sectionIdentifiersForTableOfContentsView(const TSPadRootTOCPageView& view) const = 0;
    virtual std::shared_ptr<TSFeed> feedForSectionIdentifier(
        const TSPadRootTOCPageView& view, const QString& identifier) const = 0;
    // The lifted tile while this page may take it; null otherwise (a null view asks for any page).
    virtual std::shared_ptr<TSPadRootTOCTile> draggingSectionButtonForTableOfContentsView(
        const TSPadRootTOCPageView* view) const = 0;
    // 1 when a tile dropped on this page pushes its last tile forward onto the next page, else -1.
    virtual std::int32_t overflowDirectionForTableOfContentsView(const TSPadRootTOCPageView& view) const = 0;
    virtual bool canReorderSectionIdentifier(
        const TSPadRootTOCPageView& view, const QString& identifier) const = 0;
    virtual bool canRemoveSectionIdentifier(
        const TSPadRootTOCPageView& view, const QString& identifier) const = 0;
    virtual float tableOfContentsViewFocusedSearchBarWidth(const TSPadRootTOCPageView& view) const = 0;
};
