#pragma once

#include "platform/base/Error.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>

class TSItem;
class TSJSONRequest;

// Sharing an item by e-mail through the service ("v1/social/shareWithFriend"): the recipients'
// addresses, the service's people and the note go in the POST body, never in the URL, so that no
// address reaches a query string, a proxy's log or a cache key. Main thread.
class TSEmailShare {
public:
    using Completion = std::function<void(platform::ErrorPtr error)>;

    static std::shared_ptr<TSJSONRequest> requestForItem(const std::shared_ptr<TSItem>& item,
        const QStringList& emailAddresses, const QStringList& userIdentifiers, const QString& bodyText);
    // Starts the share; `done` runs once, with the error or null.
    static std::shared_ptr<TSJSONRequest> shareItem(const std::shared_ptr<TSItem>& item,
        const QStringList& emailAddresses, const QStringList& userIdentifiers, const QString& bodyText,
        Completion done);
};
