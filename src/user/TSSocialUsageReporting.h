#pragma once

#include "platform/base/Object.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TSFeed;
class TSItem;
class TSSection;

// The usage events of the social actions, made and recorded by the usage layer above this one. The
// social controller asks for an event, may add interaction data to it, and records it when the
// action starts or ends. Until the usage layer installs its reporter, a plain one stands in: it
// records each event through the foundation's usage logger with the event's kind, type, section and
// services. Main thread.
class TSSocialUsageReporting {
public:
    enum class Kind {
        Like,
        Unlike,
        Reply,
        Share,
        Follow,
        Compose,
        MagazineLike,
        MagazineUnlike,
        Error,
    };
    struct Arguments {
        std::shared_ptr<TSItem> item;
        std::shared_ptr<TSFeed> feed;
        std::shared_ptr<TSSection> section;
        QString serviceName;
        std::uint32_t characterCount = 0;
        std::uint32_t attachmentCount = 0;
        std::uint32_t linkCount = 0;
        QString description;
    };

    virtual ~TSSocialUsageReporting();

    // A new event of the kind; never null.
    virtual std::shared_ptr<platform::Object> makeEvent(Kind kind, const Arguments& arguments);
    virtual void setInteractionDataValue(
        const std::shared_ptr<platform::Object>& event, const platform::Value& value, const QString& key);
    virtual void recordEvent(const std::shared_ptr<platform::Object>& event);

    // The installed reporter, else the plain one.
    static std::shared_ptr<TSSocialUsageReporting> shared();
    static void setShared(std::shared_ptr<TSSocialUsageReporting> reporter);
};
