#pragma once

#include "platform/base/URL.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

// What the catalogue asks the device about other applications and the device's own sign-ins. This
// desktop build has neither: the default answers say no application is installed and the device is
// signed in to nothing, so every caller takes its "not available" road. A platform port or a test
// installs its own answers.
class TSDeviceServices {
public:
    virtual ~TSDeviceServices();

    // Whether some installed application opens the URL (a scheme and colon, such as "app:").
    virtual bool canOpenURL(const platform::URL& url) const;
    // Whether the device's system compose sheet is available for the service (twitter, facebook,
    // weibo); nullopt when the system cannot answer that question at all.
    virtual std::optional<bool> isComposeAvailableForService(const QString& serviceIdentifier) const;
    // The older system question for Twitter alone: can the device post a tweet.
    virtual bool canSendTweet() const;

    // The installed answers; the defaults until one is installed. Null restores them.
    static std::shared_ptr<TSDeviceServices> shared();
    static void setShared(std::shared_ptr<TSDeviceServices> services);
};
