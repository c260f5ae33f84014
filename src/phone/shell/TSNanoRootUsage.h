#pragma once

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"

#include <QtCore/QString>

#include <memory>

class TSItem;
class TSNanoRootUsageHost;
class TSUsageEventV1;
class TSUsageEventV2;

// What the phone root tells the usage log about where the person is: the screen a social action
// comes from, where the next flip into a magazine starts, the section visit an item or a web page was
// reached from, and the time spent on a web page opened from a link (which goes into the item's own
// view event when the page was opened over one item). Made with create(); the root owns it. Main
// thread.
class TSNanoRootUsage : public platform::Object {
public:
    using Key = platform::ConstructionKey<TSNanoRootUsage>;

    static std::shared_ptr<TSNanoRootUsage> create(TSNanoRootUsageHost& host);
    TSNanoRootUsage(Key, TSNanoRootUsageHost& host);
    ~TSNanoRootUsage() override;
    QString className() const override { return QStringLiteral("TSNanoRootUsage"); }

    // "popOverView" under the popover; else by the top of the stack: "timelineView" (a zoomed item:
    // "detailView"), "detailView", "socialCardView"; else empty.
    QString inferredContextForUsage() const;
    // Stores where the next flip into a magazine starts: the clipboard, else the screen nearest the
    // top of the stack that names one; with none, what was stored stays.
    void setNavFromValueForUsageWithIsFromPasteboard(bool fromPasteboard);
    // The section visit of the uppermost timeline on the stack, or null.
    std::shared_ptr<TSUsageEventV1> currentSectionViewingUsageEvent() const;

    // The web page events, begun when a link opens a page (none for an empty address) and ended when
    // the page closes.
    void tryBeginWebEventUsageLoggingForItem(const std::shared_ptr<TSItem>& item, const QString& urlString);
    void finishWebViewUsageEventLogging();
    const std::shared_ptr<TSUsageEventV1>& viewOnWebUsageEventV1() const { return viewOnWebUsageEventV1_; }
    const std::shared_ptr<TSUsageEventV2>& viewOnWebUsageEventV2() const { return viewOnWebUsageEventV2_; }
    // The address the running web page events are about (empty with none).
    const QString& webUsageURLString() const { return webUsageURLString_; }
    // A page that went on to another address: its events end and new ones begin, for no item.
    void webPageDidNavigateToURLString(const QString& urlString);

private:
    TSNanoRootUsageHost& host_;
    std::shared_ptr<TSUsageEventV1> viewOnWebUsageEventV1_;
    std::shared_ptr<TSUsageEventV2> viewOnWebUsageEventV2_;
    QString webUsageURLString_;
};
