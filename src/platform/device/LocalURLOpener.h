#pragma once

#include "platform/device/URLOpener.h"

#include <QtCore/QUrl>

#include <functional>

namespace platform {

// http and https addresses go to the desktop's browser (QDesktopServices); no other application
// is installed here, so every other scheme (other programs' schemes, mail, telephone) is refused.
class LocalURLOpener final : public URLOpener {
public:
    // The browser hand-off; QDesktopServices::openUrl unless given (tests give their own).
    using Browser = std::function<bool(const QUrl& url)>;
    explicit LocalURLOpener(Browser browser = {});

    bool canOpenURL(const URL& url) const override;
    bool openURL(const URL& url) override;

    static bool isWebURL(const URL& url);

private:
    Browser browser_;
};

} // namespace platform
