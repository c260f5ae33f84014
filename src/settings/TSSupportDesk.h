#pragma once

#include "platform/base/Object.h"

#include <functional>
#include <memory>

namespace platform {
class ViewController;
}

// What the program needs of the customer-support client: the count of unread replies it knows,
// a fetch of that count from its service (answered later, on any thread, through the count handler),
// its FAQ screen, and the identity of the person it talks to. The process's client is installed at
// start; without one, a local client knows no replies and its FAQ screen is the service's help page
// in the reader's web screen.
class TSSupportDesk : public platform::Object {
public:
    ~TSSupportDesk() override;
    QString className() const override { return QStringLiteral("TSSupportDesk"); }

    static std::shared_ptr<TSSupportDesk> shared();
    static void setShared(std::shared_ptr<TSSupportDesk> desk);

    using CountHandler = std::function<void(std::int32_t count)>;
    // Where fetched counts, and counts carried by an in-app notice of a new reply, are delivered.
    void setCountHandler(CountHandler handler) { countHandler_ = std::move(handler); }
    // Where the client says the person left its screens.
    void setDidLeaveHandler(std::function<void()> handler) { didLeaveHandler_ = std::move(handler); }

    virtual std::int32_t knownNotificationCount() const { return knownCount_; }
    // Asks the service for the count; the answer comes through the count handler.
    virtual void fetchNotificationCount();
    // Pushes the FAQ screen on the navigation stack `from` stands in, or presents it over `from`
    // outside a stack; without `from`, over the key window's top screen.
    virtual void showFAQs(const std::shared_ptr<platform::ViewController>& from);
    virtual void setUserIdentifier(const QString& identifier) { userIdentifier_ = identifier; }
    const QString& userIdentifier() const { return userIdentifier_; }

    // The client's side: a count arrived (any thread), the person left the support screens.
    void deliverCount(std::int32_t count);
    void didLeaveSupport();

protected:
    std::int32_t knownCount_ = 0;

private:
    CountHandler countHandler_;
    std::function<void()> didLeaveHandler_;
    QString userIdentifier_;
};
