#pragma once

#include "platform/base/Object.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <memory>

class TSItem;
class TSPadRootUsageEventsHost;
class TSUsageEventV1;
class TSUsageEventV2;
class TSUsageSectionViewEventV1;

// The timed usage events the tablet root keeps open while the person reads a section, a page in the
// full-screen web view, a franchise or a section preview page, and the table-of-contents load and
// section-sidebar navigation events. Each kind is open at most once; leaving hands it to the usage
// logger. Views are logged in both generations: the second with numeric data keys, the first
// marked "deprecated". Main thread.
class TSPadRootUsageEvents : public platform::Object {
public:
    explicit TSPadRootUsageEvents(TSPadRootUsageEventsHost& host);
    ~TSPadRootUsageEvents() override;
    QString className() const override { return QStringLiteral("TSPadRootUsageEvents"); }

    // Where the navigation to the next section came from (the "from" context); the next section
    // view event takes it.
    const platform::Value& usageFromContextDictionary() const { return usageFromContextDictionary_; }
    void setUsageFromContextDictionary(const platform::Value& context)
    {
        usageFromContextDictionary_ = context;
    }

    // Section, web, franchise and preview events, in that order.
    void tryFinishLoggingViewEvents();

    void tryBeginLoggingSectionViewEvent();
    void tryFinishLoggingSectionViewEvent();
    const std::shared_ptr<TSUsageEventV2>& sectionViewEventV2() const { return sectionViewEventV2_; }
    // A section's event parks in its back-button frame while another section is read.
    void setSectionViewEventV2(std::shared_ptr<TSUsageEventV2> event)
    {
        sectionViewEventV2_ = std::move(event);
    }
    const std::shared_ptr<TSUsageSectionViewEventV1>& sectionViewEventV1() const
    {
        return sectionViewEventV1_;
    }

    // Nothing for an empty address; a second begin drops the open pair unlogged.
    void tryBeginLoggingViewOnWebEventForItem(
        const std::shared_ptr<TSItem>& item, const QString& sourceURLString);
    void tryFinishLoggingViewOnWebEvent();
    const std::shared_ptr<TSUsageEventV2>& viewOnWebUsageEventV2() const { return viewOnWebUsageEventV2_; }
    const std::shared_ptr<TSUsageEventV1>& viewOnWebUsageEventV1() const { return viewOnWebUsageEventV1_; }

    // The table-of-contents load opens when its sections reload; it ends once none of their feeds
    // is loading any more.
    void beginLoggingTOCLoadEvent();
    void tryFinishLoggingTOCLoadEvent();
    const std::shared_ptr<TSUsageEventV1>& tocLoadEvent() const { return tocLoadEvent_; }

    // The section-sidebar navigation: opened with its popover, the selections added as they are made.
    void beginLoggingSubsectionNavigationUsageEvent(const std::shared_ptr<TSUsageEventV1>& event);
    void addSubsectionNavigationSelection(const platform::Value& selection);
    void tryFinishLoggingSubsectionNavigationUsageEvent();
    const std::shared_ptr<TSUsageEventV1>& fssNavigationUsageEvent() const
    {
        return fssNavigationUsageEvent_;
    }

    void tryBeginLoggingFranchiseViewEvent();
    void tryFinishLoggingFranchiseViewEvent();
    void tryUpdateFranchiseViewEvent();
    const std::shared_ptr<TSUsageEventV1>& franchiseViewEvent() const { return franchiseViewEvent_; }

    void tryBeginLoggingSectionPreviewPageViewEvent();
    void tryFinishLoggingSectionPreviewPageViewEvent();
    void tryUpdateSectionPreviewPageViewEvent();
    const std::shared_ptr<TSUsageEventV1>& sectionPreviewPageViewEvent() const
    {
        return sectionPreviewPageViewEvent_;
    }

    // Where the next flip into a magazine starts, left in the usage logger's state stash.
    void setNavFromValueForUsageWithIsFromPasteboard(bool fromPasteboard);

private:
    TSPadRootUsageEventsHost& host_;
    platform::Value usageFromContextDictionary_;
    std::shared_ptr<TSUsageEventV2> sectionViewEventV2_;
    std::shared_ptr<TSUsageSectionViewEventV1> sectionViewEventV1_;
    std::shared_ptr<TSUsageEventV2> viewOnWebUsageEventV2_;
    std::shared_ptr<TSUsageEventV1> viewOnWebUsageEventV1_;
    std::shared_ptr<TSUsageEventV1> franchiseViewEvent_;
    std::shared_ptr<TSUsageEventV1> sectionPreviewPageViewEvent_;
    std::shared_ptr<TSUsageEventV1> tocLoadEvent_;
    std::shared_ptr<TSUsageEventV1> fssNavigationUsageEvent_;
    platform::Value::Array fssNavigationSelections_;
};
