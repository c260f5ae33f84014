#pragma once

#include "platform/base/Object.h"
#include "platform/base/Value.h"

// A file attached to an issue of the tracker.
class TSIssueAttachment : public platform::Object {
public:
    QString className() const override { return QStringLiteral("TSIssueAttachment"); }
    // Null for anything but a dictionary.
    static std::shared_ptr<TSIssueAttachment> issueAttachmentFromDictionary(
        const platform::Value& dictionary);

    QString filename;
    QString contentURLString;
    QString mimeType;
};
