/*
 * Draws the current account as a button: a picture beside a title line and an optional subtitle
 * line. Creation subscribes to notifications of two kinds: those that may change the account make
 * the button fetch it again, and those that change only what is shown ask for layout. Setters
 * likewise store and ask for layout, and the layout pass rebuilds the text from the current state,
 * so no text is cached.
 */
#include "accounts/TSTessaryAccountButton.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSAuthor.h"
#include "model/TSCurrentUser.h"
#include "net/TSNetworkRetryQueue.h"
#include "ui/TSAvatarView.h"
#include "ui/TSDeviceIdiom.h"
#include "user/TSAccount.h"
#include "user/TSUser.h"
#include "user/TSUserSyncManager.h"

#include "model/TSImageReference.h"
#include "platform/base/Format.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"

#include <algorithm>
#include <limits>

namespace {

// Gives null both when no user is loaded yet and when the user has no account; the button treats
// the two alike.
std::shared_ptr<TSAccount> accountButtonCurrentAccount()
{
    const auto user = TSUser::currentUserIfLoaded();
    return user ? user->tessaryAccount() : nullptr;
}

// The title shows the screen name when the full name adds nothing to it.
bool accountButtonShowsFullName(const TSAccount& account)
{
    return !account.fullName().isEmpty() && account.fullName() != account.screenName();
}

} // namespace

// Subscribing needs a shared pointer to the button, which the constructor cannot give, so a button
// made without this call does not follow the user.
std::shared_ptr<TSTessaryAccountButton> TSTessaryAccountButton::create(const platform::Rect& frame)
{
    auto button = std::make_shared<TSTessaryAccountButton>(frame);
    button->followCurrentUser();
    return button;
}

TSTessaryAccountButton::TSTessaryAccountButton(const platform::Rect& frame)
    : TSButton(frame)
    , imageSize_(defaultImageWidth(), defaultImageWidth())
{
    setUseHighlightView(true);
    setHighlightViewCornerRadius(4);
    setAccessibilityLabel(TSLocString(QStringLiteral("TESSARY_ACCOUNT_TITLE")));
    // Taken here so that the first layout is right without waiting for a notification.
    tessaryAccount_ = accountButtonCurrentAccount();
}

TSTessaryAccountButton::~TSTessaryAccountButton() = default;

void TSTessaryAccountButton::followCurrentUser()
{
    // The observers are stored in the button itself, so capturing it strongly would keep it alive
    // for good.
    const std::weak_ptr<TSTessaryAccountButton> weak
        = std::static_pointer_cast<TSTessaryAccountButton>(sharedFrom(static_cast<platform::Object*>(this)));
    auto& center = platform::NotificationCenter::defaultCenter();
    // After these the account may be a different object, or none, so it has to be fetched again.
    for (const QString& name : { kTSUserDidSignInAccountNotification, kTSUserDidSignOutAccountNotification,
             kTSUserDidResetNotification }) {
        observations_.push_back(center.addObserver(name, {}, [weak](const platform::Notification&) {
            if (auto self = weak.lock())
                self->takeCurrentAccount();
        }));
    }
    // What the lines show may change with the sync (its debug status), the magazines (their count)
    // and a saved profile (the account's records do not announce each property).
    for (const QString& name : { kTSPullServerUserWillBeginNotification, kTSPullServerUserDidEndNotification,
             kTSPushClientUserWillBeginNotification, kTSPushClientUserDidEndNotification,
             kTSUserDidUpdateMagazinesNotification, kTSUserTessaryAccountProfileDidUpdateNotification }) {
        observations_.push_back(center.addObserver(name, {}, [weak](const platform::Notification&) {
            if (auto self = weak.lock())
                self->setNeedsLayout();
        }));
    }
    observations_.push_back(center.addObserver(
        TSUserDidChangeSettingNotification, {}, [weak](const platform::Notification& notification) {
            auto self = weak.lock();
            // Any named setting asks for layout, since the subtitle depends on a stored
            // preference; a notification without a name is passed over.
            if (self && notification.userInfo().contains(QStringLiteral("settingName")))
                self->setNeedsLayout();
        }));
}

void TSTessaryAccountButton::takeCurrentAccount()
{
    setTessaryAccount(accountButtonCurrentAccount());
    // Asked for even when the account is the same object, in which case the setter returns early
    // although the text may have changed.
    setNeedsLayout();
}

float TSTessaryAccountButton::defaultImageWidth()
{
    return TSIsPhoneIdiom() ? 32 : 48;
}

std::shared_ptr<const platform::Font> TSTessaryAccountButton::titleFont()
{
    return defaultFontOfSize(TSIsPhoneIdiom() ? 14 : 16, 2);
}

std::shared_ptr<const platform::Font> TSTessaryAccountButton::subtitleFont()
{
    return defaultFontOfSize(TSIsPhoneIdiom() ? 12 : 14, 1);
}

void TSTessaryAccountButton::setTessaryAccount(std::shared_ptr<TSAccount> account)
{
    // Compares the pointers, not the contents: a change inside the same account object asks for no
    // layout here.
    if (account == tessaryAccount_)
        return;
    tessaryAccount_ = std::move(account);
    setNeedsLayout();
}

void TSTessaryAccountButton::setStyle(std::int32_t style)
{
    if (style == style_)
        return;
    style_ = style;
    setNeedsLayout();
}

void TSTessaryAccountButton::setInsets(const platform::EdgeInsets& insets)
{
    insets_ = insets;
    setNeedsLayout();
}

void TSTessaryAccountButton::setImageSize(platform::Size size)
{
    imageSize_ = size;
    setNeedsLayout();
}

// Prefers the full name, falling back to the screen name when the full name is empty or the same.
// Signed out, it gives the general account title.
QString TSTessaryAccountButton::titleText() const
{
    if (!tessaryAccount_)
        return TSLocString(QStringLiteral("TESSARY_ACCOUNT_TITLE"));
    return accountButtonShowsFullName(*tessaryAccount_) ? tessaryAccount_->fullName()
                                                        : tessaryAccount_->screenName();
}

// Signed out, this is the placeholder; signed in, the magazine count, as singular for 1 and plural
// above. A count of 0 leaves the text empty, and layout then shows the title alone.
QString TSTessaryAccountButton::subtitleText() const
{
    QString text;
    if (!tessaryAccount_) {
        text = TSLocString(QStringLiteral("TESSARY_ACCOUNT_USERNAME_PLACEHOLDER_TEXT"));
    } else {
        const auto user = TSUser::currentUserIfLoaded();
        const std::size_t count = user ? user->totalMagazineCount() : 0;
        if (count != 0)
            text = platform::format(
                TSLocString(count == 1 ? QStringLiteral("N_MAGAZINE") : QStringLiteral("N_MAGAZINES")),
                std::int32_t(count));
    }
    // Read last so that the sync status replaces whatever was chosen above, signed in or not.
    // Without a sync manager the usual text stays.
    if (platform::UserDefaults::standard()->boolForKey(QStringLiteral("DebugShowAccountSyncStatus"))) {
        if (const auto sync = TSUserSyncManager::syncManager())
            text = sync->debugStatusString();
    }
    return text;
}

platform::Color TSTessaryAccountButton::titleTextColor() const
{
    // Style 0 gets the white title; any other value gets the normal text colour.
    return style_ != 0 ? TSColorPalette::textColor() : TSColorPalette::whiteTextColor();
}

// Names the screen name only when the title shows the full name instead, so that the same name is
// not read out twice.
QString TSTessaryAccountButton::accessibilityHint() const
{
    if (!tessaryAccount_)
        return TSLocString(QStringLiteral("TESSARY_ACCOUNT_USERNAME_PLACEHOLDER_TEXT"));
    // The title already names the screen name when it shows no full name.
    if (!accountButtonShowsFullName(*tessaryAccount_))
        return QString();
    return platform::format(
        TSLocString(QStringLiteral("TS_ACCOUNT_SIGNED_IN_AS_FORMAT")), tessaryAccount_->screenName());
}

platform::Size TSTessaryAccountButton::sizeThatFits(platform::Size) const
{
    // The size offered is ignored. The 8 points are the 4 that layout keeps free above and below
    // the content, so on a phone with the default image and no insets the result is 240 by 32 + 8
    // = 40.
    return platform::Size(TSIsPhoneIdiom() ? 240 : 480, imageSize_.height + 8 + insets_.top + insets_.bottom);
}

void TSTessaryAccountButton::layoutSubviews()
{
    TSButton::layoutSubviews();
    const auto b = bounds();
    // The content sits 4 points inside the insets on each side: a button 240 wide without insets
    // has content from 4 to 236.
    const platform::Rect content(b.origin.x + insets_.left + 4, b.origin.y + insets_.top + 4,
        b.size.width - insets_.left - insets_.right - 8, b.size.height - insets_.top - insets_.bottom - 8);

    if (!avatarView_) {
        avatarView_ = std::make_shared<TSAvatarView>();
        avatarView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
        // Neither the picture nor the label takes touches, so a tap anywhere lands on the button.
        avatarView_->setUserInteractionEnabled(false);
        addSubview(avatarView_);
    }
    std::shared_ptr<platform::Object> picture = tessaryAccount_ ? tessaryAccount_->profileImage() : nullptr;
    // The same fallback picture serves for being signed out and for an account without a picture.
    if (!tessaryAccount_ || !picture)
        picture = TSAuthor::fallbackAuthorImage();
    avatarView_->setImage(picture);
    // The 0 is provisional; the centring call that follows sets the vertical position.
    avatarView_->setFrame(platform::Rect(content.origin.x, 0, imageSize_.width, imageSize_.height));
    centerVertically(avatarView_.get());

    if (!accountLabel_) {
        accountLabel_ = std::make_shared<TSLabel>();
        accountLabel_->setBackgroundColor(backgroundColor());
        accountLabel_->setUseConstantLineHeight(false);
        accountLabel_->setUserInteractionEnabled(false);
        addSubview(accountLabel_);
    }
    const float x = avatarView_->frame().maxX() + kAccountImageToTextMargin;
    // A button too narrow for the picture and its gap leaves the text a width of 0, not a negative
    // one.
    const float width = std::max(0.0f, content.maxX() - x);
    auto text = std::make_shared<TSAttributedText>();
    // Limited to one line each, so a long name cannot push the subtitle down.
    const auto title = TSLabel::attributedStringWithText(titleText(), titleFont(), width, 1);
    title->setColor(titleTextColor());
    text->appendAttributedString(*title);
    const QString subtitle = subtitleText();
    if (!subtitle.isEmpty()) {
        // The line break is added only with a subtitle; otherwise an empty second line would throw
        // off the centring.
        text->appendString(QStringLiteral("\n"), titleFont(), titleTextColor());
        const auto second = TSLabel::attributedStringWithText(subtitle, subtitleFont(), width, 1);
        second->setColor(TSColorPalette::secondaryTextColor());
        text->appendAttributedString(*second);
    }
    accountLabel_->setAttributedString(text);
    // The height starts at 0 and comes from the fitting call. Centring has to come after that,
    // since it depends on the final height.
    accountLabel_->setFrame(platform::Rect(x, 0, width, 0));
    sizeToFitInWidth(accountLabel_.get(), width);
    centerVerticallyWith(accountLabel_.get(), avatarView_.get());
}

void TSTessaryAccountButton::setHighlighted(bool highlighted)
{
    // Compared before the base class runs, as that call updates the state and would hide the
    // change.
    const bool changed = highlighted != isHighlighted();
    TSButton::setHighlighted(highlighted);
    if (changed)
        setNeedsLayout();
}
