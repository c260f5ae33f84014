#pragma once

#include "settings/TSIssueAttachment.h"
#include "settings/TSIssuePerson.h"

#include "platform/base/Date.h"

#include <optional>
#include <vector>

class TSRemoteImage;

// One issue of the tracker, from its JSON: key, address, summary and description, dates, people,
// the reader's own report fields, attachments, and the transition that resolves it. A later answer
// (the detail) replaces what an earlier one (the list) gave.
class TSIssue : public platform::Object {
public:
    QString className() const override { return QStringLiteral("TSIssue"); }
    static std::shared_ptr<TSIssue> issueFromDictionary(const platform::Value& dictionary);
    void takePropertiesFromDictionary(const platform::Value& dictionary);

    std::shared_ptr<TSIssueAttachment> attachmentWithFilename(const QString& filename) const;
    // A picture of "screenimage.jpg" once made; null while the issue has none.
    std::shared_ptr<TSRemoteImage> screenshotImage();
    std::shared_ptr<TSIssueAttachment> feedAttachment() const
    {
        return attachmentWithFilename(QStringLiteral("selectedFeed.json"));
    }

    QString identifier;
    QString urlString;
    QString summary;
    QString fullDescription;
    QString shortDescription;
    std::optional<platform::Date> createdDate;
    std::optional<platform::Date> modifiedDate;
    std::shared_ptr<TSIssuePerson> reporter;
    std::shared_ptr<TSIssuePerson> assignee;
    QString appVersion;
    QString deviceType;
    QString osVersion;
    QString sectionIdentifier;
    QString leafbookURLString;
    std::vector<std::shared_ptr<TSIssueAttachment>> attachments;
    QString resolveTransitionID;

private:
    std::shared_ptr<TSRemoteImage> screenshotImage_;
};
