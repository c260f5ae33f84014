#pragma once

#include "platform/base/Error.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class TSItem;
class TSSection;

// The root's URL shortener: gives items and sections the short links that shares carry. Callbacks
// run once, on the main thread.
class TSURLShortening {
public:
    using Callback = std::function<void(const platform::ErrorPtr& error)>;
    using InviteCallback = std::function<void(
        const QString& inviteURLString, const QString& sectionURLString, const platform::ErrorPtr& error)>;

    virtual ~TSURLShortening();

    // Starts a request when the object has no short link yet and answers whether it did; the
    // callback then hears the outcome. Answers false (and never calls back) when none was needed.
    virtual bool tryShortenURLForItem(const std::shared_ptr<TSItem>& item, Callback callback) = 0;
    virtual bool tryShortenURLForSection(const std::shared_ptr<TSSection>& section, Callback callback) = 0;
    virtual void generateInviteToContributeURLForMagazine(
        const std::shared_ptr<TSSection>& magazine, InviteCallback callback)
        = 0;
};
