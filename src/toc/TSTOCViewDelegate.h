#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <optional>

class TSFeed;
class TSTOCSectionButton;
class TSTOCView;

namespace platform {
class View;
}

// What a table-of-contents page asks of its owner, which decides the page's sections, their feeds,
// edit mode and the tile being dragged. Every method receives the asking page first.
class TSTOCViewDelegate {
public:
    virtual ~TSTOCViewDelegate() = default;

    virtual void tableOfContentsViewWillUpdate(TSTOCView& view) = 0;
    // The page's content settled after a change: the owner takes a fresh snapshot of it.
    virtual void tableOfContentsViewDidUpdate(TSTOCView& view) = 0;
    virtual bool isTOCViewShown(TSTOCView& view) = 0;
    virtual void didSelectFeed(TSTOCView& view, const std::shared_ptr<TSFeed>& feed, platform::View* tile)
        = 0;
    virtual bool isEditingForTableOfContentsView(TSTOCView& view) = 0;
    virtual std::uint32_t numberOfPagesForTableOfContentsView(TSTOCView& view) = 0;
    virtual void tableOfContentsViewDidEndEditing(TSTOCView& view) = 0;
    virtual void tableOfContentsViewDidToggleEditing(TSTOCView& view) = 0;
    // Above 0, the add tile becomes the overflow tile naming that many further sections.
    virtual std::uint32_t overflowCountForTableOfContentsView(TSTOCView& view) = 0;
    virtual void tableOfContentsViewDidTapShowOverflow(TSTOCView& view) = 0;
    virtual void tableOfContentsViewDidTapAddSection(TSTOCView& view) = 0;
    virtual void tableOfContentsViewDidTapReload(TSTOCView& view) = 0;
    virtual void tableOfContentsViewDidTapShowSettings(TSTOCView& view) = 0;
    virtual void tableOfContentsViewDidTapSocialLoginPrompt(TSTOCView& view) = 0;
    virtual void tableOfContentsViewDidTapTessaryAccountButton(TSTOCView& view) = 0;
    virtual void tableOfContentsViewDidTapContentGuideButton(TSTOCView& view) = 0;
    virtual void didTapSearchView(TSTOCView& view, platform::View* searchView) = 0;
    virtual QStringList sectionIdentifiersForTableOfContentsView(TSTOCView& view) = 0;
    virtual std::shared_ptr<TSFeed> feedForSectionIdentifier(TSTOCView& view, const QString& identifier) = 0;
    // With a page: the tile dragged over it (none unless it is the page on screen); with no page: the
    // tile dragged on any page.
    virtual std::shared_ptr<TSTOCSectionButton> draggingSectionButtonForTableOfContentsView(TSTOCView* view)
        = 0;
    // While a tile of another page is dragged over this one: 1 when this page lies before the tile's
    // page, -1 otherwise.
    virtual std::int32_t overflowDirectionForTableOfContentsView(TSTOCView& view) = 0;
    // No answer: every section may be reordered.
    virtual std::optional<bool> canReorderSectionIdentifier(TSTOCView&, const QString&)
    {
        return std::nullopt;
    }
    virtual bool canRemoveSectionIdentifier(TSTOCView& view, const QString& identifier) = 0;
    // No answer: 300 points.
    virtual std::optional<float> tableOfContentsViewFocusedSearchBarWidth(TSTOCView&) { return std::nullopt; }
};
