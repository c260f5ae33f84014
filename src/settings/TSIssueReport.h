#pragma once

#include "platform/base/Object.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

namespace platform {
class Image;
}
class TSFeed;
class TSItem;

// One problem report a tester files: their own words (type, project, reproducibility, summary,
// description, address, locale) and a snapshot of the program's state when they asked (the item and
// feed on screen, the user, the settings, the view trees, usage counts, the recent log, the recent
// requests, the content guide and a picture of the screen). Every text taken from the program's
// state is redacted: no password, token, cookie or address of the person leaves in a report. The
// dictionary form is what the queue file keeps.
class TSIssueReport : public platform::Object {
public:
    TSIssueReport();
    ~TSIssueReport() override;
    QString className() const override { return QStringLiteral("TSIssueReport"); }
    QString description() const override;

    static constexpr std::int32_t kTypeBug = 1;
    static constexpr std::int32_t kTypeFeatureRequest = 2;
    static constexpr std::int32_t kTypeCriticalBug = 99;
    static constexpr std::int32_t kReproducibilityNotSure = 10920;

    static std::shared_ptr<TSIssueReport> issueReportWithItem(const std::shared_ptr<TSItem>& item,
        bool selected, const std::shared_ptr<TSFeed>& feed,
        const std::shared_ptr<platform::Image>& screenshot, const QString& recentLog);
    static std::shared_ptr<TSIssueReport> createWithDictionary(const platform::Value& dictionary);
    void updateWithDictionary(const platform::Value& dictionary);
    platform::Value dictionaryValue() const;

    std::int32_t type() const { return type_; }
    void setType(std::int32_t type) { type_ = type; }
    std::int32_t priority() const { return priority_; }
    void setPriority(std::int32_t priority) { priority_ = priority; }
    std::int32_t reproducibility() const { return reproducibility_; }
    void setReproducibility(std::int32_t value) { reproducibility_ = value; }
    const QString& projectKey() const { return projectKey_; }
    // Sets the project and, when it changes, the project's default priority.
    void setProjectKey(const QString& key);
    QString projectName() const;
    // Filled on first read from the user default "JIRAEmailAddress", else the tester address.
    QString reporterEmailAddress();
    void setReporterEmailAddress(const QString& address) { reporterEmailAddress_ = address; }
    bool metadataUploaded() const { return metadataUploaded_; }
    void setMetadataUploaded(bool uploaded) { metadataUploaded_ = uploaded; }
    const std::shared_ptr<platform::Image>& screenshot() const { return screenshot_; }
    void setScreenshot(std::shared_ptr<platform::Image> image) { screenshot_ = std::move(image); }

    // The texts, each kept in the dictionary form under its key (see the .cpp's key table).
    QString issueJIRAURLString, remoteID, remoteKey, partnerID, itemRemoteID, feedID, articleURLString,
        sourceURLString, summary, reportDescription, configurationDescription, userDefaultsDescription,
        windowRecursiveDescription, itemDescription, feedDescription, notificationsFeedDescription,
        contentGuideJSON, hintUsageDescription, recentLog, backendRequestLog, otherRequestLog,
        persistentScreenShotPath, reporterUserName, localeIdentifier;
    // A token that tells the report's files apart from every other report's, kept in its
    // dictionary form; made at creation.
    QString fileToken;

    // The description of the user defaults with every secret's value replaced.
    static QString redactedDefaultsDescription(const platform::Value& defaults);
    // A copy with the values of secret keys (passwords, tokens, cookies…) replaced and the secret
    // parameters of addresses in strings redacted.
    static platform::Value redactedValue(const platform::Value& value);

private:
    std::int32_t type_ = kTypeBug;
    std::int32_t priority_ = 6;
    std::int32_t reproducibility_ = kReproducibilityNotSure;
    QString projectKey_;
    QString reporterEmailAddress_;
    bool metadataUploaded_ = false;
    std::shared_ptr<platform::Image> screenshot_;
};
