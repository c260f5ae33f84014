#pragma once

#include "platform/base/Object.h"
#include "platform/base/Value.h"

class TSRemoteImage;

// A person of the issue tracker: a reporter or an assignee, with their 48-point avatar.
class TSIssuePerson : public platform::Object {
public:
    QString className() const override { return QStringLiteral("TSIssuePerson"); }
    // Null for anything but a dictionary.
    static std::shared_ptr<TSIssuePerson> issuePersonFromDictionary(const platform::Value& dictionary);

    QString displayName;
    QString emailAddress;
    std::shared_ptr<TSRemoteImage> image;
};
