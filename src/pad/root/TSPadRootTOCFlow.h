#pragma once

#include "pad/root/TSPadRootBackHistory.h"
#include "pad/root/TSPadRootSectionChanges.h"
#include "pad/root/TSPadRootTOCEditing.h"
#include "pad/root/TSPadRootTOCPageViewDelegate.h"
#include "pad/root/TSPadRootTOCPages.h"
#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"

#include <QtCore/QString>

#include <memory>

namespace platform {
class Notification;
} // namespace platform
class TSPadRootTOCFlowHost;
class TSSection;

// The table-of-contents flows of the tablet root, reaching the root only through its host: the
// answers to the table-of-contents pages (which sections each shows, taps on tiles and buttons,
// reload, overflow), edit mode with lifting and drag-flip (TSPadRootTOCEditing), the pages
// themselves and the page to return to (TSPadRootTOCPages), the back button and its history
// (TSPadRootBackHistory), and the reactions to picked sections and to the user's section and
// account changes (TSPadRootSectionChanges).
//
// The root owns one, made with create(host), and tells it:
//   - selectedPageIndexDidChange(index) whenever its selected page changes (edit mode ends outside
//     the table-of-contents pages; the last table-of-contents page is remembered);
//   - rootFlipDidEnd() when a flip of its own ends (a drop that waited, a drag-flip, a bounce);
//   - didSignInAccount(account) after the common root's sign-in steps.
// Main thread.
class TSPadRootTOCFlow : public platform::Object, public TSPadRootTOCPageViewDelegate {
    using Key = platform::ConstructionKey<TSPadRootTOCFlow>;

public:
    using SectionPtr = std::shared_ptr<TSSection>;
    static constexpr float kFocusedSearchBarWidth = 360;

    static std::shared_ptr<TSPadRootTOCFlow> create(TSPadRootTOCFlowHost& host);
    TSPadRootTOCFlow(Key, TSPadRootTOCFlowHost& host);
    ~TSPadRootTOCFlow() override;
    QString className() const override { return QStringLiteral("TSPadRootTOCFlow"); }

    TSPadRootTOCPages& pages() { return *pages_; }
    TSPadRootTOCEditing& editing() { return *editing_; }
    TSPadRootBackHistory& backHistory() { return *backHistory_; }
    TSPadRootSectionChanges& sectionChanges() { return *sectionChanges_; }

    // --- What the root tells it ---
    void selectedPageIndexDidChange(std::uint32_t index);
    void rootFlipDidEnd() { editing_->flipDidEnd(); }
    void didSignInAccount(const std::shared_ptr<TSAccount>& account)
    {
        sectionChanges_->didSignInAccount(account);
    }

    // --- Root operations kept here ---
    std::shared_ptr<TSPadRootTOCPageView> tocViewAtIndex(std::uint32_t relativeIndex, bool create = true)
    {
        return pages_->tocViewAtIndex(relativeIndex, create);
    }
    bool isTOCEditing() const { return editing_->isTOCEditing(); }
    // A tile is lifted; the root's other gestures stay out of its way meanwhile.
    bool isDraggingSectionButton() const { return editing_->dragSectionButton() != nullptr; }
    void setTOCEditing(bool editing) { editing_->setTOCEditing(editing); }
    void handleLongPress(platform::GestureRecognizer& recognizer) { editing_->handleLongPress(recognizer); }
    // The first of the table of contents' sections with the identifier, else null (and a log line).
    SectionPtr tocSectionForIdentifier(const QString& identifier) const;
    void handleTessaryAccountButtonTapped() { sectionChanges_->handleTessaryAccountButtonTapped(); }
    // A section's identifier was replaced by a feed fetch (the renamed section's notification).
    void feedFetchDidRemoveSectionIdentifier(const QString& removed, const QString& remaining);

    // --- TSPadRootTOCPageViewDelegate ---
    void tableOfContentsViewDidUpdate(TSPadRootTOCPageView& view) override;
    void tableOfContentsViewWillUpdate(TSPadRootTOCPageView& view) override;
    bool isTOCViewShown(const TSPadRootTOCPageView& view) const override;
    void didSelectFeed(TSPadRootTOCPageView& view, const std::shared_ptr<TSFeed>& feed,
        const std::shared_ptr<TSPadRootTOCTile>& tile) override;
    bool isEditingForTableOfContentsView(const TSPadRootTOCPageView& view) const override;
    std::uint32_t numberOfPagesForTableOfContentsView(const TSPadRootTOCPageView& view) const override;
    void tableOfContentsViewDidEndEditing(TSPadRootTOCPageView& view) override;
    void tableOfContentsViewDidToggleEditing(TSPadRootTOCPageView& view) override;
    std::uint32_t overflowCountForTableOfContentsView(const TSPadRootTOCPageView& view) const override;
    void tableOfContentsViewDidTapShowOverflow(TSPadRootTOCPageView& view) override;
    void tableOfContentsViewDidTapAddSection(TSPadRootTOCPageView& view) override;
    void tableOfContentsViewDidTapReload(TSPadRootTOCPageView& view) override;
    void tableOfContentsViewDidTapShowSettings(TSPadRootTOCPageView& view) override;
    void tableOfContentsViewDidTapSocialLoginPrompt(TSPadRootTOCPageView& view) override;
    void tableOfContentsViewDidTapTessaryAccountButton(TSPadRootTOCPageView& view) override;
    void tableOfContentsViewDidTapContentGuideButton(TSPadRootTOCPageView& view) override;
    void didTapSearchView(TSPadRootTOCPageView& view, platform::View& searchView) override;
    QStringList sectionIdentifiersForTableOfContentsView(const TSPadRootTOCPageView& view) const override;
    std::shared_ptr<TSFeed> feedForSectionIdentifier(
        const TSPadRootTOCPageView& view, const QString& identifier) const override;
    std::shared_ptr<TSPadRootTOCTile> draggingSectionButtonForTableOfContentsView(
        const TSPadRootTOCPageView* view) const override;
    std::int32_t overflowDirectionForTableOfContentsView(const TSPadRootTOCPageView& view) const override;
    bool canReorderSectionIdentifier(
        const TSPadRootTOCPageView& view, const QString& identifier) const override;
    bool canRemoveSectionIdentifier(
        const TSPadRootTOCPageView& view, const QString& identifier) const override;
    float tableOfContentsViewFocusedSearchBarWidth(const TSPadRootTOCPageView& view) const override;

private:
    void startObserving();
    std::optional<std::uint32_t> relativePageOf(const TSPadRootTOCPageView& view) const;

    TSPadRootTOCFlowHost& host_;
    std::unique_ptr<TSPadRootTOCPages> pages_;
    std::unique_ptr<TSPadRootTOCEditing> editing_;
    std::unique_ptr<TSPadRootBackHistory> backHistory_;
    std::unique_ptr<TSPadRootSectionChanges> sectionChanges_;
    platform::ObservationToken feedFetchObservation_;
};
