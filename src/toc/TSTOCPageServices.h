#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>

class TSButton;

namespace platform {
class ViewController;
}

// The number of unread support messages changed.
inline const QString kHelpshiftNotificationCountNotification
    = QStringLiteral("HelpshiftNotificationCountNotification");

// What a table-of-contents page asks of the layers above it for the controls around its tiles: the
// audio player behind the playback button, the support component's unread count, and the
// own-account button. Those layers install their answers at start-up (the account button's maker on
// its own, since the account screens sit above the audio player's layer); until then (and in tests
// that install nothing) this class answers itself: no audio, no messages, and a plain button naming
// the user's own account. Main thread.
class TSTOCPageServices {
public:
    virtual ~TSTOCPageServices();

    // Never null.
    static std::shared_ptr<TSTOCPageServices> shared();
    // Null puts the built-in one back.
    static void setShared(std::shared_ptr<TSTOCPageServices> services);

    // Whether the shared audio player has an item.
    virtual bool hasAudioItem();
    // The playback controls for the player's current item, for the page's popover; null: none.
    virtual std::shared_ptr<platform::ViewController> makePlaybackViewController();
    // The unread support messages.
    virtual std::uint32_t supportNotificationCount();
    // The own-account button (its title names the account, or invites sign-in): the installed
    // maker's, else the plain one.
    virtual std::shared_ptr<TSButton> makeAccountButton();

    using AccountButtonMaker = std::function<std::shared_ptr<TSButton>()>;
    // An empty maker puts the plain button back.
    static void setAccountButtonMaker(AccountButtonMaker maker);
};
