#pragma once

#include "guide/TSSectionPickerViewController.h"

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"

#include <QtCore/QStringList>

#include <memory>

class TSFeed;
class TSNanoRootSubsectionsHost;
class TSNanoTimelineViewController;
class TSUsageEventV1;
namespace platform {
class NavigationController;
class View;
} // namespace platform

// The drawer of a service's sub-sections: a section picker that a timeline opens under its header,
// kept between openings while the service keeps it, with the navigation in it timed and its picks
// counted until it closes. It is the picker's delegate. Made with create(); the root owns it. Main
// thread.
class TSNanoRootSubsections : public platform::Object, public TSSectionPickerViewControllerDelegate {
public:
    using Key = platform::ConstructionKey<TSNanoRootSubsections>;
    using SectionPtr = std::shared_ptr<TSSection>;
    inline static const QString kSubsectionDrawerContext = QStringLiteral("fss");

    static std::shared_ptr<TSNanoRootSubsections> create(TSNanoRootSubsectionsHost& host);
    TSNanoRootSubsections(Key, TSNanoRootSubsectionsHost& host);
    ~TSNanoRootSubsections() override;
    QString className() const override { return QStringLiteral("TSNanoRootSubsections"); }

    // The title button opens the sub-section drawer when the service has sub-sections (or a drawer
    // is kept) or sells subscriptions.
    bool shouldEnableTimelineHeaderViewTitleButtonForFeed(const std::shared_ptr<TSFeed>& feed) const;
    // Opens the drawer under the timeline's header (above a lid on short phones).
    void openDrawerForTimeline(TSNanoTimelineViewController& timeline);
    // A timeline's drawer came or went; the drawer's navigation is timed while it shows.
    void timelineDidShowDrawer(platform::View* contentView);
    void timelineDidCloseDrawer(platform::View* contentView);
    // The section now shown is the one picked in the drawer.
    void selectSection(const SectionPtr& section);
    // A timeline came on top: its drawer is the one kept, when it shows it (true); else the kept
    // drawer goes unless its service keeps it.
    bool keepDrawerOfShownTimeline(const std::shared_ptr<TSNanoTimelineViewController>& shown);
    // Leaving a service for another drops its drawer unless the service keeps it.
    void tryUncacheFSSAfterNavigatingFromSection(const SectionPtr& previous, const SectionPtr& section);
    // An account came: the kept drawer, made for what the person could see before, goes, and the
    // next opening makes it again.
    void dropSubsectionNavigation() { subsectionNavigationController_.reset(); }

    const std::shared_ptr<platform::NavigationController>& subsectionNavigationController() const
    {
        return subsectionNavigationController_;
    }
    const QStringList& subsectionNavigationSelections() const { return subsectionNavigationSelections_; }
    const std::shared_ptr<TSUsageEventV1>& subsectionNavigationUsageEvent() const
    {
        return subsectionNavigationUsageEvent_;
    }
    void finishSubsectionNavigationUsageEvent();

    void sectionPickerDidPickSection(TSSectionPickerViewController& picker, const SectionPtr& section,
        const QString& searchQuery) override;
    void sectionPickerDidDrillIntoSection(
        TSSectionPickerViewController& picker, const SectionPtr& section) override;
    void sectionPickerDidTapSignInButtonForServiceNamed(
        TSSectionPickerViewController& picker, const QString& serviceName) override;
    void sectionPickerDidTapURL(TSSectionPickerViewController& picker, const platform::URL& url) override;
    void sectionPickerDidTryPickingDisabledSection(
        TSSectionPickerViewController& picker, const SectionPtr& section) override;
    void sectionPickerDidMarkAllAsReadForSection(
        TSSectionPickerViewController& picker, const SectionPtr& section) override;

private:
    bool isSubsectionDrawerView(platform::View* view) const;
    bool isInSubsectionDrawer(const TSSectionPickerViewController& picker) const;

    TSNanoRootSubsectionsHost& host_;
    std::shared_ptr<platform::NavigationController> subsectionNavigationController_;
    QStringList subsectionNavigationSelections_;
    std::shared_ptr<TSUsageEventV1> subsectionNavigationUsageEvent_;
    std::weak_ptr<platform::View> subsectionDrawerView_;
};
