#pragma once

#include "platform/base/Value.h"

#include <QtCore/QString>

#include <memory>

class TSImageReference;
class TSSectionGroupList;
class TSServiceDescription;

// A signed-in account of the current user, as records read it.
class TSUserAccount {
public:
    virtual ~TSUserAccount();

    virtual QString serviceName() const = 0;
    // The descriptor of the account's service, or null.
    virtual std::shared_ptr<TSServiceDescription> service() const = 0;
    virtual QString userID() const = 0;
    virtual QString screenName() const = 0;
    virtual QString fullName() const = 0;
    virtual QString displayName() const = 0;
    virtual QString profileURLString() const = 0;
    virtual std::shared_ptr<TSImageReference> profileImage() const = 0;
    virtual QString summary() const = 0;
    virtual std::shared_ptr<TSSectionGroupList> subsectionList() const = 0;
    // The account's extra information; records read its "unreadRemoteid".
    virtual platform::Value accountInfo() const = 0;
};
