/*
 * Builds a row of three equal buttons that drive an audio player. The constructor sets the popover
 * size and binds each control action to a handler; loadView() then makes the buttons, which send
 * those actions back to this controller. The middle button's title is read from the player when
 * the view loads and after a tap on it, so a change made elsewhere doesn't show until then.
 */
#include "pad/items/TSPadAudioControlsViewController.h"

#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSRemoteAudioPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"

using platform::Rect;

namespace {

// Each action is used twice, for a handler in the constructor and for a button in loadView(); the
// two meet only through the same constant.
constexpr platform::ControlAction kSkipBack { "skipBack:" };
constexpr platform::ControlAction kPlayPause { "playPause:" };
constexpr platform::ControlAction kSkipForward { "skipForward:" };

} // namespace

TSPadAudioControlsViewController::TSPadAudioControlsViewController(
    std::shared_ptr<TSRemoteAudioPlayer> player)
    : player_(std::move(player))
{
    // Three buttons of 72 by 56 make 216 by 56. loadView() takes the root's frame from this size.
    setContentSizeForViewInPopover(platform::Size(3 * kButtonWidth, kHeight));
    handle(kSkipBack, [this](platform::Control*) {
        if (player_)
            player_->skipBack(kReason);
    });
    handle(kSkipForward, [this](platform::Control*) {
        if (player_)
            player_->skipForward(kReason);
    });
    handle(kPlayPause, [this](platform::Control*) {
        if (!player_)
            return;
        if (player_->isStreaming())
            player_->pauseStreaming(kReason);
        else
            player_->resumeStreaming(kReason);
        // Asks the player again instead of flipping the title, so the button follows the state the
        // player reports.
        updatePlayPauseTitle();
    });
}

void TSPadAudioControlsViewController::loadView()
{
    auto root = platform::View::create(Rect(platform::Point(), contentSizeForViewInPopover()));
    root->setBackgroundColor(TSColorPalette::pageColor());
    setView(root);
    const auto self
        = std::static_pointer_cast<platform::Responder>(sharedFrom(static_cast<platform::Responder*>(this)));
    auto make = [&](float x, const QString& title, const platform::ControlAction& action) {
        auto button
            = platform::Button::create(platform::ButtonType::Custom, Rect(x, 0, kButtonWidth, kHeight));
        button->setTitle(title, platform::ControlStateNormal);
        button->setTitleColor(TSColorPalette::textColor(), platform::ControlStateNormal);
        button->addTarget(self, action, platform::ControlEventTouchUpInside);
        root->addSubview(button);
        return button;
    };
    backButton_ = make(0, QStringLiteral("◀◀"), kSkipBack);
    // Made without a title; updatePlayPauseTitle() supplies it once the member is set.
    playPauseButton_ = make(kButtonWidth, QString(), kPlayPause);
    forwardButton_ = make(2 * kButtonWidth, QStringLiteral("▶▶"), kSkipForward);
    updatePlayPauseTitle();
}

void TSPadAudioControlsViewController::updatePlayPauseTitle()
{
    if (!playPauseButton_)
        return;
    // Without a player the button offers play.
    const bool streaming = player_ && player_->isStreaming();
    playPauseButton_->setTitle(TSLocalizedStringForKey(streaming ? QStringLiteral("AUDIO_PAUSE_BUTTON")
                                                                 : QStringLiteral("AUDIO_PLAY_BUTTON")),
        platform::ControlStateNormal);
}
