/*
 * Lays out the profile row from a few stored values: avatar image, name and two counts. Each
 * setter ignores an unchanged value and otherwise requests a layout; the layout pass creates
 * missing subviews, copies the values into them and places them. Placement starts with the avatar,
 * whose centre line the buttons follow, then runs from the right edge inwards, and the name gets
 * the width left between. Taps come back to the view as control actions and go on to the delegate,
 * if it still exists.
 */
#include "toc/TSTOCHeaderView.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "layout/text/FontUtility.h"
#include "model/TSRemoteImage.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Label.h"
#include "ui/TSImageButton.h"
#include "ui/TSUnreadCountBubbleLabel.h"

#include <algorithm>

namespace {

constexpr platform::ControlAction kAvatarTapped { "avatarButtonTapped:" };
constexpr platform::ControlAction kNameTapped { "profileNameTapped:" };
constexpr platform::ControlAction kSettingsTapped { "settingsButtonTapped:" };
constexpr platform::ControlAction kNotificationsTapped { "notificationsButtonTapped:" };
constexpr std::int32_t kTabbedPhoneInterface = 2;

// Changes only y, so the view must already have its final height, and both views must share a
// superview. A view 20 high beside an avatar spanning y 10 to 34 goes to 22 - 10 = 12, plus the
// offset, which moves it down.
void centreVerticallyOn(platform::View& view, const platform::View& other, float offset = 0)
{
    platform::Rect frame = view.frame();
    frame.origin.y = other.frame().midY() - frame.height() / 2 + offset;
    view.setFrame(frame);
}

} // namespace

TSTOCHeaderView::TSTOCHeaderView(const platform::Rect& frame)
    : platform::View(frame)
{
    setClipsToBounds(true);
    // Avatar and name send different actions that end in the same delegate call. The delegate is
    // locked at the time of the tap, so one set or released later is respected.
    handle(kAvatarTapped, [this](platform::Control*) {
        if (const auto d = delegate_.lock())
            d->didTapShowProfile(*this);
    });
    handle(kNameTapped, [this](platform::Control*) {
        if (const auto d = delegate_.lock())
            d->didTapShowProfile(*this);
    });
    handle(kSettingsTapped, [this](platform::Control*) {
        if (const auto d = delegate_.lock())
            d->didTapShowSettings(*this);
    });
    handle(kNotificationsTapped, [this](platform::Control*) {
        if (const auto d = delegate_.lock())
            d->didTapShowNotifications(*this);
    });
}

TSTOCHeaderView::~TSTOCHeaderView() = default;

void TSTOCHeaderView::setAvatarImage(const std::shared_ptr<TSRemoteImage>& image)
{
    if (platform::objectsEqual(image.get(), avatarImage_.get()))
        return;
    avatarImage_ = image;
    setNeedsLayout();
}

void TSTOCHeaderView::setDisplayName(const QString& name)
{
    // Qt treats a null string and an empty one as equal, so nullness is compared as well to let a
    // change between the two through.
    if (name == displayName_ && name.isNull() == displayName_.isNull())
        return;
    displayName_ = name;
    setNeedsLayout();
}

void TSTOCHeaderView::setNotificationsCount(std::uint32_t count)
{
    if (count == notificationsCount_)
        return;
    notificationsCount_ = count;
    setNeedsLayout();
}

void TSTOCHeaderView::setHelpDeskCount(std::uint32_t count)
{
    if (count == helpDeskCount_)
        return;
    helpDeskCount_ = count;
    setNeedsLayout();
}

platform::Rect TSTOCHeaderView::contentFrame() const
{
    const platform::Rect b = bounds();
    // The inset comes off both sides but only off the top: bounds of 320 by 44 give a frame at 10,
    // 10 that is 300 by 34. Bounds that are too small give 0, not a negative size.
    return platform::Rect(b.minX() + kHorizontalInset, b.minY() + kTopInset,
        std::max(0.0f, b.width() - 2 * kHorizontalInset), std::max(0.0f, b.height() - kTopInset));
}

bool TSTOCHeaderView::shouldShowNotificationsButton()
{
    // The button needs both a recorded notification and an interface other than the tabbed one.
    // layoutSubviews asks on each pass, but a change in either setting does not itself request a
    // layout.
    return platform::UserDefaults::standard()->boolForKey(QStringLiteral("UserHasReceivedNotification"))
        && TSPreferences::sharedInstance()->interfaceType() != kTabbedPhoneInterface;
}

std::shared_ptr<TSUnreadCountBubbleLabel> TSTOCHeaderView::makeBubble() const
{
    auto bubble = std::make_shared<TSUnreadCountBubbleLabel>();
    bubble->setBubbleColor(TSColorPalette::tessaryLinkColor());
    if (auto font = defaultFontOfSize(10, 2))
        bubble->setFont(font);
    bubble->setTextColor(TSColorPalette::whiteTextColor());
    bubble->setShouldUseLessHorizontalMargin(true);
    return bubble;
}

void TSTOCHeaderView::layoutSubviews()
{
    platform::View::layoutSubviews();
    // The buttons take a shared pointer to their target, so the header must be owned by a
    // shared_ptr before it is laid out.
    const auto self = sharedFrom(static_cast<platform::Responder*>(this));
    const platform::Rect content = contentFrame();

    if (!avatarButton_) {
        avatarButton_
            = std::make_shared<TSAvatarButton>(platform::Rect(0, 0, kAvatarDiameter, kAvatarDiameter));
        avatarButton_->setHitOutset(10);
        avatarButton_->addTarget(self, kAvatarTapped, platform::ControlEventTouchUpInside);
        addSubview(avatarButton_);
    }
    // Set on each pass because setAvatarImage only stores the image; a null image is passed on
    // too.
    avatarButton_->setImage(std::shared_ptr<platform::Object>(avatarImage_));
    avatarButton_->setFrame(platform::Rect(content.origin, { kAvatarDiameter, kAvatarDiameter }));

    if (!settingsButton_) {
        settingsButton_ = TSButton::buttonWithImageMaskName(
            QStringLiteral("icon-settings-mask.png"), 0, false, backgroundColor());
        settingsButton_->setHitOutset(10);
        // The gear is a picture: a screen reader, and a test that finds it, read its name.
        settingsButton_->setAccessibilityLabel(TSLocString(QStringLiteral("SETTINGS_VC_TITLE")));
        settingsButton_->addTarget(self, kSettingsTapped, platform::ControlEventTouchUpInside);
        addSubview(settingsButton_);
    }
    // The avatar has to be placed before this, as its frame supplies the centre line for all that
    // follows.
    centreVerticallyOn(*settingsButton_, *avatarButton_, 1);
    platform::Rect frame = settingsButton_->frame();
    frame.origin.x = content.maxX() - frame.width();
    settingsButton_->setFrame(frame);
    // The left edge of the leftmost control on the right side so far. The notifications button
    // moves it further left when shown, and the name is fitted against it at the end.
    float limit = frame.minX();

    const bool showNotifications = shouldShowNotificationsButton();
    if (showNotifications) {
        if (!notificationsButton_) {
            notificationsButton_ = TSButton::buttonWithImageMaskName(
                QStringLiteral("icon-notifications-mask.png"), 0, false, backgroundColor());
            notificationsButton_->setHitOutset(10);
            notificationsButton_->addTarget(self, kNotificationsTapped, platform::ControlEventTouchUpInside);
            addSubview(notificationsButton_);
        }
        centreVerticallyOn(*notificationsButton_, *avatarButton_);
        frame = notificationsButton_->frame();
        frame.origin.x = limit - kButtonToButtonHorizontalPadding - frame.width();
        notificationsButton_->setFrame(frame);
        limit = frame.minX();
    }
    // The button is hidden, not destroyed, so it can return on a later pass; until it is first
    // needed it does not exist.
    if (notificationsButton_)
        notificationsButton_->setHidden(!showNotifications);

    // Includes showNotifications, which guarantees that the button the bubble is attached to
    // exists and has been placed in this pass.
    const bool showUnread = showNotifications && notificationsCount_ > 0;
    if (showUnread) {
        if (!unreadCountBubble_) {
            unreadCountBubble_ = makeBubble();
            addSubview(unreadCountBubble_);
        }
        unreadCountBubble_->setUnreadCount(notificationsCount_);
        unreadCountBubble_->sizeToFit();
        frame = unreadCountBubble_->frame();
        // The bubble overlaps the button's top right corner, starting 3 points inside its right
        // edge and 2 below its top.
        frame.origin = { notificationsButton_->frame().maxX() - 3, notificationsButton_->frame().minY() + 2 };
        unreadCountBubble_->setFrame(frame);
    }
    if (unreadCountBubble_)
        unreadCountBubble_->setHidden(!showUnread);

    const bool showHelpDesk = helpDeskCount_ > 0;
    if (showHelpDesk) {
        if (!helpDeskCountBubble_) {
            helpDeskCountBubble_ = makeBubble();
            addSubview(helpDeskCountBubble_);
        }
        helpDeskCountBubble_->setUnreadCount(helpDeskCount_);
        helpDeskCountBubble_->sizeToFit();
        frame = helpDeskCountBubble_->frame();
        // With both bubbles showing, this one takes the other's y so that they line up, although
        // their buttons' centres differ by a point; alone, it hangs 2 points below the top of the
        // settings button.
        frame.origin = { settingsButton_->frame().maxX() - 6,
            showUnread ? unreadCountBubble_->frame().minY() : settingsButton_->frame().minY() + 2 };
        helpDeskCountBubble_->setFrame(frame);
    }
    if (helpDeskCountBubble_)
        helpDeskCountBubble_->setHidden(!showHelpDesk);

    if (!nameButton_) {
        nameButton_ = std::make_shared<TSButton>();
        nameButton_->setBackgroundColor(TSColorPalette::pageColor());
        nameButton_->setTitleColor(TSColorPalette::buttonColor(), platform::ControlStateNormal);
        nameButton_->setTitleColor(
            TSColorPalette::buttonHighlightedColor(), platform::ControlStateHighlighted);
        if (auto font = defaultFontOfSize(14, 2))
            nameButton_->titleLabel()->setFont(font);
        nameButton_->titleLabel()->setNumberOfLines(1);
        nameButton_->addTarget(self, kNameTapped, platform::ControlEventTouchUpInside);
        addSubview(nameButton_);
    }
    nameButton_->setTitle(displayName_, platform::ControlStateNormal);
    const float x = avatarButton_->frame().maxX() + 10;
    // What remains between avatar and right-hand controls, less a gap of 10 on the left and 20 on
    // the right. In a header 320 wide with a 24-wide settings button, x is 44 and limit 286, so
    // the name may take 222 points; the clamp covers a header with no room.
    const float width = std::max(0.0f, limit - 10 - 10 - x);
    const platform::Size size = nameButton_->sizeThatFits({ width, 1024 });
    // A short name keeps its own width, so the empty space beside it is not part of the button; a
    // long one is held to the available width.
    nameButton_->setFrame(platform::Rect(x, 0, std::min(size.width, width), size.height));
    centreVerticallyOn(*nameButton_, *avatarButton_);
    const float y = nameButton_->frame().minY();
    // Negative insets enlarge the touch area. A name 18 high sits at y 13, so its area runs from 0
    // to 31 + 13 = 44, the full preferred height of the row, and 10 points past each side.
    nameButton_->setHitInsets({ -y, -10, -y, -10 });
}
