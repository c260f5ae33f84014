/*
 * Routes two kinds of input: remote-control events go to the shared audio player, and the debug
 * tap goes to a replaceable handler. Becoming and resigning key switch the remote-control
 * reception on and off, and receivingRemoteControl_ remembers which, so that the destructor ends
 * it only if it is still on.
 */
#include "TSWindow.h"

#include "foundation/TSRemoteAudioPlayer.h"

#include "foundation/TSPreferences.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/RemoteControlCenter.h"
#include "platform/ui/Event.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

constexpr platform::GestureAction kHandleDebugGesture { "handleDebugGesture:" };

} // namespace

TSWindow::TSWindow(const platform::Rect& frame)
    : platform::Window(frame)
    , showLastTouch_(platform::UserDefaults::standard()->boolForKey(QStringLiteral("DebugShowLastTouch")))
{
    // Registered once, while the recognizer comes only with installDebugGesture. debugHandler_ is
    // looked up at each tap, so a replaced handler takes effect without touching the recognizer.
    handle(kHandleDebugGesture, [this](platform::GestureRecognizer& recognizer) {
        if (debugHandler_)
            debugHandler_(recognizer.state());
    });
}

TSWindow::~TSWindow()
{
    // The application no longer knows this window as key once it is being destroyed.
    if (receivingRemoteControl_)
        platform::RemoteControlCenter::shared().endReceivingRemoteControlEvents();
}

std::shared_ptr<TSWindow> TSWindow::create(const platform::Rect& frame)
{
    return std::make_shared<TSWindow>(frame);
}

void TSWindow::becomeKeyWindow()
{
    TS_ASSERT_MAIN_THREAD();
    makeKeyWindow();
    receivingRemoteControl_ = true;
    platform::RemoteControlCenter::shared().beginReceivingRemoteControlEvents();
}

void TSWindow::resignKeyWindow()
{
    TS_ASSERT_MAIN_THREAD();
    receivingRemoteControl_ = false;
    platform::RemoteControlCenter::shared().endReceivingRemoteControlEvents();
}

void TSWindow::remoteControlReceived(const platform::Event& event)
{
    TS_ASSERT_MAIN_THREAD();
    if (event.type() != platform::Event::Type::RemoteControl)
        return;
    // Without a player the command is dropped, not kept for later.
    const auto player = TSRemoteAudioPlayer::shared();
    if (!player)
        return;
    using Subtype = platform::RemoteControlSubtype;
    switch (static_cast<Subtype>(event.subtype())) {
    // Play and pause both toggle: the headset's one button sends either.
    case Subtype::Play:
    case Subtype::Pause:
    case Subtype::TogglePlayPause:
        // The player's state decides, not the command: a Pause that arrives while nothing is
        // streaming resumes playback.
        if (player->isStreaming())
            player->pauseStreaming(QStringLiteral("remotePauseButton"));
        else
            player->resumeStreaming(QStringLiteral("remotePlayButton"));
        break;
    case Subtype::NextTrack:
        player->skipForward(QStringLiteral("remoteSkipForwardButton"));
        break;
    case Subtype::PreviousTrack:
        player->skipBack(QStringLiteral("remoteSkipBackButton"));
        break;
    // Stop is deliberately grouped with unknown commands and leaves the player as it is.
    case Subtype::Stop:
    default:
        break;
    }
}

void TSWindow::installDebugGesture(std::function<void(platform::GestureRecognizerState)> handler)
{
    TS_ASSERT_MAIN_THREAD();
    // Stored before the check below, so a later call still replaces the handler. Adding a second
    // recognizer instead would report each tap twice. An empty handler silences the action, but
    // the recognizer stays installed.
    debugHandler_ = std::move(handler);
    if (debugGesture_)
        return;
    debugGesture_ = std::make_shared<platform::TapGestureRecognizer>();
    debugGesture_->setNumberOfTouchesRequired(3);
    debugGesture_->setCancelsTouchesInView(true);
    debugGesture_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kHandleDebugGesture);
    addGestureRecognizer(debugGesture_);
}
