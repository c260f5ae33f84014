#pragma once

#include "phone/timeline/TSNanoTimelineViewControllerDelegate.h"

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

#include <memory>

class TSNanoRootTimelinesHost;

// The phone root's answers to its timelines, as the delegate of every timeline it makes: their
// questions (uncache, title button, flip to the top, the new-content overlay, the close button),
// the sections they open with how the person got there (tiles, pageboxes, profiles, topics, albums,
// show-all), their header's buttons, their
// items' details, social cards and pages, and their full-screen items. Made with create(); the root
// owns it. Main thread.
class TSNanoRootTimelines : public platform::Object, public TSNanoTimelineViewControllerDelegate {
public:
    using Key = platform::ConstructionKey<TSNanoRootTimelines>;
    using FeedPtr = std::shared_ptr<TSFeed>;
    using ItemPtr = std::shared_ptr<TSItem>;
    using SectionPtr = std::shared_ptr<TSSection>;

    static std::shared_ptr<TSNanoRootTimelines> create(TSNanoRootTimelinesHost& host);
    TSNanoRootTimelines(Key, TSNanoRootTimelinesHost& host);
    ~TSNanoRootTimelines() override;
    QString className() const override { return QStringLiteral("TSNanoRootTimelines"); }

    // --- The header's compose button, which reaches the root -------------------------------------------
    // A new post in the service whose main feed the top timeline shows.
    void composeButtonTappedInSection();

    // --- The timelines' questions ---------------------------------------------------------------------
    std::optional<bool> timelineViewControllerShouldUncacheFeed(
        TSNanoTimelineViewController&, const FeedPtr&) override;
    std::optional<bool> timelineViewControllerShouldEnableTitleButton(TSNanoTimelineViewController&) override;
    std::optional<bool> timelineViewControllerShouldFlipToTop(TSNanoTimelineViewController&) override;
    bool timelineViewControllerCanShowNewContentOverlay(TSNanoTimelineViewController&) override;
    bool timelineViewControllerShouldShowCloseButton(TSNanoTimelineViewController& timeline) override;

    // --- Their news -----------------------------------------------------------------------------------
    void timelineViewControllerDidSetSelectedFeed(
        TSNanoTimelineViewController&, const FeedPtr& feed) override;
    void timelineViewControllerDidFinishLoadingFeed(
        TSNanoTimelineViewController&, const FeedPtr& feed) override;
    void timelineViewControllerDidShowDrawer(
        TSNanoTimelineViewController&, platform::View* contentView) override;
    void timelineViewControllerDidCloseDrawer(
        TSNanoTimelineViewController&, platform::View* contentView) override;
    void timelineViewControllerDidTapFSSButton(TSNanoTimelineViewController& timeline) override;

    // --- The sections they open -----------------------------------------------------------------------
    void timelineViewControllerDidSelectItem(TSNanoTimelineViewController&, const ItemPtr& item) override;
    void timelineViewControllerDidTapToShowSection(
        TSNanoTimelineViewController&, const SectionPtr& section, platform::View* fromView) override;
    void timelineViewControllerDidTapToShowProfileSection(
        TSNanoTimelineViewController&, const SectionPtr& section, platform::View* fromView) override;
    void timelineViewControllerDidTapToShowTopicSection(
        TSNanoTimelineViewController&, const SectionPtr& section) override;
    void timelineViewControllerDidTapToShowSectionForItem(
        TSNanoTimelineViewController&, const ItemPtr& item) override;
    void timelineViewControllerDidTapShowAllItemsForSection(
        TSNanoTimelineViewController&, const SectionPtr& section) override;

    // --- Their header's buttons and their items' pages ------------------------------------------------
    void timelineViewControllerDidTapSidebarButton(
        TSNanoTimelineViewController&, platform::Control*) override;
    void timelineViewControllerDidTapSearchButton(TSNanoTimelineViewController&, platform::Control*) override;
    void timelineViewControllerDidTapFindFriends(TSNanoTimelineViewController& timeline) override;
    void timelineViewControllerDisplayShoppingCartWithURL(
        TSNanoTimelineViewController&, const platform::URL& url) override;
    void timelineViewControllerShowSocialCardForItem(
        TSNanoTimelineViewController&, const ItemPtr& item) override;
    void timelineViewControllerOpenURL(TSNanoTimelineViewController&, const platform::URL& url) override;
    // --- Their banner of newer stories, shown, cancelled and cut short
    // ---------------------------------------
    void timelineViewControllerShowBanner(TSNanoTimelineViewController&, const QString& text,
        const QString& identifier, double duration, std::function<void()> tapped) override;
    void timelineViewControllerCancelBanner(
        TSNanoTimelineViewController&, const QString& identifier) override;
    void timelineViewControllerTruncateBanner(
        TSNanoTimelineViewController&, const QString& identifier, double duration) override;

    void timelineViewControllerWillEnterFullScreen(TSNanoTimelineViewController&) override;
    void timelineViewControllerWillExitFullScreen(TSNanoTimelineViewController&) override;
    void timelineViewControllerDidExitFullScreen(TSNanoTimelineViewController&) override;

private:
    // The navigation context of a section opened from the selected timeline.
    platform::Value timelineContext(const QString& source) const;

    TSNanoRootTimelinesHost& host_;
};
