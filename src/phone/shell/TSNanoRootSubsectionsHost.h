#pragma once

#include "phone/shell/TSNanoRootState.h"

#include "platform/base/URL.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TSAccount;
class TSUsageEvent;

// What the phone root's sub-section drawer (TSNanoRootSubsections) needs of the root: what a pick in
// it opens and how the person got there, the sign-in and web pages its rows lead to, the unread counts
// it shows, and whether a service keeps its drawer from one section to the next. The root implements
// it once and owns the drawer, which keeps the host by reference. Main thread.
class TSNanoRootSubsectionsHost : public virtual TSNanoRootState {
public:
    virtual ~TSNanoRootSubsectionsHost() = default;

    virtual void setUsageFromContextDictionary(const platform::Value& context) = 0;
    virtual void didSelectSection(const std::shared_ptr<TSSection>& section, const QString& searchQuery) = 0;
    virtual void addUsageEvent(const std::shared_ptr<TSUsageEvent>& event) = 0;
    virtual void presentAccountSetupControllerWithServiceNamed(const QString& serviceName,
        const std::shared_ptr<TSAccount>& reloginAccount, std::uint32_t facebookSettings,
        const QString& fromContext, const QString& lightboxIdentifier)
        = 0;
    virtual void displayWebViewWithURL(const platform::URL& url) = 0;
    virtual void tryFetchUnreadCounts() = 0;
    // Every item of the section's feed is marked read with the social service.
    virtual void markAllItemsReadInSection(const std::shared_ptr<TSSection>& section) = 0;
    // The sign-in flows' rule: a drawer stays when going from one section of its service to another.
    virtual bool shouldPreserveFSSWhenNavigatingFromSection(
        const std::shared_ptr<TSSection>& from, const std::shared_ptr<TSSection>& to) const = 0;
};
