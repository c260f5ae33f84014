#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class TSItem;
class TSServiceDescription;

// What the social controller asks of the social screens' formatters above this layer: the length
// limit of a service's posts, the texts of the like, unlike and follow error alerts, and the comments
// an item shows. Until that layer installs its formatter, this base stands in: the built-in limits,
// no alert texts (so those alerts do not show), and the item's own comments. Main thread.
class TSSocialFormatting {
public:
    virtual ~TSSocialFormatting();

    // 140 for "twitter" and "weibo", else the largest signed 32-bit integer (no limit).
    virtual std::int32_t maxCharacterCountForServiceNamed(const QString& serviceName) const;
    virtual QString likeErrorTitleForService(const std::shared_ptr<TSServiceDescription>& service) const;
    virtual QString unlikeErrorTitleForService(const std::shared_ptr<TSServiceDescription>& service) const;
    virtual QString followErrorTitleForService(const std::shared_ptr<TSServiceDescription>& service) const;
    virtual QString likeErrorMessageForService(
        const std::shared_ptr<TSServiceDescription>& service, bool isOffline) const;
    virtual QString unlikeErrorMessageForService(
        const std::shared_ptr<TSServiceDescription>& service, bool isOffline, bool isUnlikingSupported) const;
    virtual QString followErrorMessageForService(
        const std::shared_ptr<TSServiceDescription>& service, bool isOffline) const;
    virtual std::vector<std::shared_ptr<TSItem>> displayedCommentsForSocialActionItem(
        const std::shared_ptr<TSItem>& item) const;

    // The installed formatter, else the base.
    static std::shared_ptr<TSSocialFormatting> shared();
    static void setShared(std::shared_ptr<TSSocialFormatting> formatting);
};
