#pragma once

#include "platform/base/Object.h"

#include <QtCore/QString>

#include <memory>

namespace platform {
class Image;
}
class TSFeed;
class TSItem;

// One problem report about an item: what was on screen, a snapshot and the recent log, and, once
// the tracker took it, the key and address of the new issue.
class TSIssueReport : public platform::Object {
public:
    QString className() const override { return QStringLiteral("TSIssueReport"); }

    static std::shared_ptr<TSIssueReport> issueReportWithItem(const std::shared_ptr<TSItem>& item,
        bool selected, const std::shared_ptr<TSFeed>& feed,
        const std::shared_ptr<platform::Image>& screenshot, const QString& recentLog);

    const std::shared_ptr<TSItem>& item() const { return item_; }
    bool isSelected() const { return selected_; }
    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    const std::shared_ptr<platform::Image>& screenshot() const { return screenshot_; }
    const QString& recentLog() const { return recentLog_; }
    QString summary() const { return summary_; }
    void setSummary(const QString& summary) { summary_ = summary; }
    QString remoteKey() const { return remoteKey_; }
    void setRemoteKey(const QString& key) { remoteKey_ = key; }
    QString issueURLString() const { return issueURLString_; }
    void setIssueURLString(const QString& url) { issueURLString_ = url; }

private:
    std::shared_ptr<TSItem> item_;
    bool selected_ = false;
    std::shared_ptr<TSFeed> feed_;
    std::shared_ptr<platform::Image> screenshot_;
    QString recentLog_;
    QString summary_;
    QString remoteKey_;
    QString issueURLString_;
};
