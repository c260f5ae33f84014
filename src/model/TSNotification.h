#pragma once

#include "model/TSItem.h"

#include <memory>

// One entry of the user's activity list ("notification", also "activity"): someone liked,
// commented on or shared something, mentioned or followed the user, or a plain notice. The item it
// is about is its first referring item.
class TSNotification : public TSItem {
public:
    enum NotificationType : std::int32_t {
        kTSNotificationTypeUnknown = 0,
        kTSNotificationTypeLike = 1,
        kTSNotificationTypeComment = 2,
        kTSNotificationTypeCommentMention = 3,
        kTSNotificationTypeCommentSamePost = 4,
        kTSNotificationTypeRetweet = 5,
        kTSNotificationTypeMention = 6,
        kTSNotificationTypeFollow = 7,
        kTSNotificationTypeSharedWith = 8,
        kTSNotificationTypeNotification = 9,
    };

    // The dictionary's word for a type (exact, case-sensitive), and back; unknown words read as 0.
    static std::int32_t notificationTypeForString(const QString& word);
    static QString stringForNotificationType(std::int32_t type);

    bool tryUpdateFromDictionary(const platform::Value& dictionary) override;
    platform::Value::Dictionary dictionaryValueIncludingAllReferredByItems(bool includeAll) const override;
    QString itemTypeString() const override { return kTSItemTypeNotification; }
    // The section's image.
    std::shared_ptr<TSRemoteImage> contentImage() const override { return sectionImage_; }
    QString contentTitle() const override { return text_; }

    std::int32_t notificationType() const { return notificationType_; }
    void setNotificationType(std::int32_t type) { notificationType_ = type; }
    // The notice; for comment kinds, the words before the comment.
    QString text() const { return text_; }
    void setText(const QString& text) { text_ = text; }
    QString comment() const { return comment_; }
    void setComment(const QString& comment) { comment_ = comment; }
    QString sectionTitle() const { return sectionTitle_; }
    void setSectionTitle(const QString& title) { sectionTitle_ = title; }
    std::shared_ptr<TSRemoteImage> sectionImage() const { return sectionImage_; }
    void setSectionImage(std::shared_ptr<TSRemoteImage> image) { sectionImage_ = std::move(image); }
    QString originalContentTitle() const { return originalContentTitle_; }
    void setOriginalContentTitle(const QString& title) { originalContentTitle_ = title; }
    std::shared_ptr<TSRemoteImage> originalContentImage() const { return originalContentImage_; }
    void setOriginalContentImage(std::shared_ptr<TSRemoteImage> image) { originalContentImage_ = std::move(image); }
    // The item the notification is about: the first referring item, if any.
    std::shared_ptr<TSItem> contentItem() const;

private:
    bool isCommentKind() const;

    std::int32_t notificationType_ = kTSNotificationTypeUnknown;
    QString text_;
    QString comment_;
    QString sectionTitle_;
    std::shared_ptr<TSRemoteImage> sectionImage_;
    QString originalContentTitle_;
    std::shared_ptr<TSRemoteImage> originalContentImage_;
};
