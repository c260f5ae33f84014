/*
 * Shows the current account at the top of a table, or an introduction with two buttons when there
 * is none, and passes taps on to a delegate. tessaryAccount_ decides between the two states, both
 * for the height in sizeThatFits and for the views in layoutSubviews. Notifications about the user
 * replace the account and ask for a new layout, which builds missing views and hides those of the
 * other state. Objects have to come from create, because following the user needs a shared owner
 * that does not exist yet inside the constructor.
 */
#include "accounts/TSTessaryAccountTableHeaderView.h"

#include "foundation/MaskImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "foundation/ViewUtility.h"
#include "images/TSImageView.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSAuthor.h"
#include "model/TSCurrentUser.h"
#include "model/TSRemoteImage.h"
#include "net/TSNetworkRetryQueue.h"
#include "ui/TSButton.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSImageButton.h"
#include "ui/TSPaperButton.h"
#include "user/TSAccount.h"
#include "user/TSUser.h"

#include "platform/base/NotificationCenter.h"
#include "platform/ui/ImageView.h"

#include <algorithm>
#include <limits>

namespace {

// The action names link the buttons to their handlers: the constructor registers a function for
// each name, and layoutSubviews gives the same name to the button as its target action.
constexpr platform::ControlAction kAccountHeaderBackground { "backgroundButtonTapped:" };
constexpr platform::ControlAction kAccountHeaderCreate { "showCreateAccount:" };
constexpr platform::ControlAction kAccountHeaderSignIn { "showSignIn:" };
// Used both for measuring and for the label itself. If the two differed, sizeThatFits would give a
// height that does not match the text shown.
constexpr std::uint32_t kAccountHeaderMaxLines = 10;
constexpr float kAccountHeaderMinimumButtonWidth = 88;
// The large white spinner of the image views.
constexpr std::uint32_t kAccountHeaderWhiteLargeSpinner = 0;

std::shared_ptr<platform::Image> accountHeaderChevronImage()
{
    return imageWithMaskImageNamed(
        QStringLiteral("icon-forward-mask.png"), TSColorPalette::buttonUltraLightColor());
}

// No loaded user and a user without such an account both give null, which the header takes as
// signed out.
std::shared_ptr<TSAccount> accountHeaderCurrentAccount()
{
    const auto user = TSUser::currentUserIfLoaded();
    return user ? user->tessaryAccount() : nullptr;
}

} // namespace

std::shared_ptr<TSTessaryAccountTableHeaderView> TSTessaryAccountTableHeaderView::create(
    const platform::Rect& frame)
{
    auto header = std::make_shared<TSTessaryAccountTableHeaderView>(frame);
    // Called after make_shared has returned, since sharedFrom needs an object that a shared
    // pointer already owns.
    header->followCurrentUser();
    return header;
}

TSTessaryAccountTableHeaderView::TSTessaryAccountTableHeaderView(const platform::Rect& frame)
    : TSView(frame)
{
    setBackgroundColor(TSColorPalette::pageColor());
    setAutoresizingMask(platform::AutoresizingFlexibleWidth);
    handle(kAccountHeaderBackground, [this](platform::Control*) { backgroundButtonTapped(); });
    handle(kAccountHeaderCreate, [this](platform::Control*) { showCreateAccount(); });
    handle(kAccountHeaderSignIn, [this](platform::Control*) { showSignIn(); });
    tessaryAccount_ = accountHeaderCurrentAccount();
}

void TSTessaryAccountTableHeaderView::followCurrentUser()
{
    // The observers are kept by the header itself, in observations_. A strong pointer in their
    // blocks would be a cycle, and the header would not be freed.
    const std::weak_ptr<TSTessaryAccountTableHeaderView> weak
        = std::static_pointer_cast<TSTessaryAccountTableHeaderView>(
            sharedFrom(static_cast<platform::Object*>(this)));
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const QString& name : { kTSUserDidSignInAccountNotification, kTSUserDidSignOutAccountNotification,
             kTSUserDidResetNotification }) {
        observations_.push_back(center.addObserver(name, {}, [weak](const platform::Notification&) {
            if (auto self = weak.lock()) {
                // The account is read afresh from the current user instead of being taken from the
                // notification, so one block serves sign-in, sign-out and reset.
                self->setTessaryAccount(accountHeaderCurrentAccount());
                // Needed besides the setter, which returns early for the same account object and
                // would then leave changed contents undrawn.
                self->setNeedsLayout();
            }
        }));
    }
    // The account's records do not announce each property; a saved profile is announced once.
    observations_.push_back(center.addObserver(
        kTSUserTessaryAccountProfileDidUpdateNotification, {}, [weak](const platform::Notification&) {
            if (auto self = weak.lock())
                self->setNeedsLayout();
        }));
}

float TSTessaryAccountTableHeaderView::loggedOutVerticalMargin()
{
    return TSIsPhoneIdiom() ? 12 : 20;
}

void TSTessaryAccountTableHeaderView::setShouldShowBio(bool show)
{
    if (show == shouldShowBio_)
        return;
    shouldShowBio_ = show;
    setNeedsLayout();
}

void TSTessaryAccountTableHeaderView::setTessaryAccount(std::shared_ptr<TSAccount> account)
{
    // Compares the object, not its properties. Changes inside the same account reach the screen
    // through setNeedsLayout in followCurrentUser.
    if (account == tessaryAccount_)
        return;
    tessaryAccount_ = std::move(account);
    setNeedsLayout();
}

platform::Rect TSTessaryAccountTableHeaderView::contentFrame() const
{
    const auto b = bounds();
    // A view narrower or lower than its two insets gives a size of zero, not a negative one.
    return platform::Rect(b.origin.x + kEdgeInset, b.origin.y + kEdgeInset,
        std::max(0.0f, b.size.width - 2 * kEdgeInset), std::max(0.0f, b.size.height - 2 * kEdgeInset));
}

// Puts the names on one line or two, depending on the bio. For the name "Red Fox", screen name
// "fox" and no bio the text is "Red Fox", then "@fox" on a second line. With the bio "Hi" it is
// "Red Fox @fox", then "Hi". Without a full name the first line is "@fox" alone. Without an
// account the text is empty.
std::shared_ptr<TSAttributedText> TSTessaryAccountTableHeaderView::bioAttributedString() const
{
    auto text = std::make_shared<TSAttributedText>();
    if (!tessaryAccount_)
        return text;
    const float size = textFontSize();
    const auto color = TSColorPalette::textColor();
    const QString userName = QStringLiteral("@") + tessaryAccount_->screenName();
    const QString bio = tessaryAccount_->summary();
    if (!tessaryAccount_->fullName().isEmpty()) {
        text->appendString(tessaryAccount_->fullName(), defaultFontOfSize(size, 2), color);
        text->appendString((bio.isEmpty() ? QStringLiteral("\n") : QStringLiteral(" ")) + userName,
            defaultFontOfSize(size, 1), color);
    } else {
        text->appendString(userName, defaultFontOfSize(size, 2), color);
    }
    if (!bio.isEmpty())
        text->appendString(
            QStringLiteral("\n") + bio, defaultFontOfSize(size, TSIsPhoneIdiom() ? 0 : 1), color);
    return text;
}

std::shared_ptr<TSAttributedText> TSTessaryAccountTableHeaderView::loggedOutAttributedString()
{
    auto text = std::make_shared<TSAttributedText>();
    const bool phone = TSIsPhoneIdiom();
    const auto color = TSColorPalette::secondaryTextColor();
    text->appendString(
        TSLocString(QStringLiteral("TS_ACCOUNT_INTRO_TITLE")), defaultFontOfSize(phone ? 16 : 18, 2), color);
    text->appendString(QStringLiteral("\n") + TSLocString(QStringLiteral("TS_ACCOUNT_INTRO_DETAIL_TEXT")),
        defaultFontOfSize(phone ? 14 : 16, 1), color);
    text->setTextAlignment(TSTextAlignment::Center);
    return text;
}

// Has to agree with layoutSubviews: the gaps of 12 after the picture and 8 before the chevron
// appear in both. A change to one of them without the other makes the text wrap at a width it was
// not measured for.
platform::Size TSTessaryAccountTableHeaderView::sizeThatFits(platform::Size size) const
{
    const float contentWidth = std::max(0.0f, size.width - 2 * kEdgeInset);
    if (tessaryAccount_) {
        const auto chevron = accountHeaderChevronImage();
        const float chevronWidth = chevron ? chevron->size().width : 0;
        const float textWidth
            = std::max(0.0f, contentWidth - (kProfileImageHeight + 12) - (chevronWidth + 8));
        const auto text = bioAttributedString();
        const float textHeight = TSLabel::sizeWithAttributedString(text.get(), nullptr,
            platform::Size(textWidth, std::numeric_limits<float>::max()), kAccountHeaderMaxLines, false)
                                     .height;
        // The picture sets the least height; a longer text makes the header grow.
        return platform::Size(size.width, std::max(kProfileImageHeight, textHeight) + 2 * kEdgeInset);
    }
    const auto text = loggedOutAttributedString();
    const float textHeight = TSLabel::sizeWithAttributedString(
        text.get(), platform::Size(contentWidth, std::numeric_limits<float>::max()))
                                 .height;
    const float margin = loggedOutVerticalMargin();
    // Three margins: above the text, between text and buttons, and below the buttons. On a phone,
    // with a text 60 high, that is 24 + 60 + 12 = 96 plus the height of a button.
    return platform::Size(size.width, 2 * margin + textHeight + margin + TSPaperButton::defaultHeight());
}

// Builds views when their state first needs them, and on later passes just moves, refills, shows
// or hides them. The background button is added first, so the picture, text and chevron lie above
// it.
void TSTessaryAccountTableHeaderView::layoutSubviews()
{
    TSView::layoutSubviews();
    const bool signedIn = tessaryAccount_ != nullptr;
    const auto bounds = this->bounds();
    const auto content = contentFrame();

    if (!backgroundButton_) {
        backgroundButton_ = std::make_shared<TSButton>();
        backgroundButton_->setBackgroundColor(platform::Color::clear());
        backgroundButton_->setUseHighlightView(true);
        backgroundButton_->setShowHighlightDelay(0);
        backgroundButton_->setAccessibilityLabel(TSLocString(QStringLiteral("VIEW_USER_PROFILE")));
        backgroundButton_->addTarget(
            sharedFrom(this), kAccountHeaderBackground, platform::ControlEventTouchUpInside);
        addSubview(backgroundButton_);
    }
    backgroundButton_->setFrame(bounds);
    // Hidden when signed out, as there is no profile to open then.
    backgroundButton_->setHidden(!signedIn);

    if (signedIn) {
        if (!profileImageButton_) {
            profileImageButton_ = std::make_shared<TSAvatarButton>();
            // The picture is for show: disabled and kept from accessibility, it leaves the
            // background button, with its label, as the element that opens the profile.
            profileImageButton_->setEnabled(false);
            profileImageButton_->setIsAccessibilityElement(false);
            profileImageButton_->remoteImageView()->setActivityIndicatorStyle(
                kAccountHeaderWhiteLargeSpinner);
            addSubview(profileImageButton_);
        }
        const auto picture = std::dynamic_pointer_cast<TSRemoteImage>(tessaryAccount_->profileImage());
        // A picture of another type than TSRemoteImage, or none, shows the fallback. Both sides
        // are cast because the two results of the choice need one common type.
        profileImageButton_->setImage(picture
                ? std::static_pointer_cast<platform::Object>(picture)
                : std::static_pointer_cast<platform::Object>(TSAuthor::fallbackAuthorImage()));
        profileImageButton_->setFrame(
            platform::Rect(content.origin.x, content.origin.y, kProfileImageHeight, kProfileImageHeight));

        if (!chevronImageView_) {
            chevronImageView_ = platform::ImageView::createWithImage(accountHeaderChevronImage());
            chevronImageView_->sizeToFit();
            addSubview(chevronImageView_);
        }
        const auto chevronSize = chevronImageView_->frame().size;
        // The vertical position 0 is provisional; the next call centres the chevron on the
        // picture, which therefore has to have its frame already.
        chevronImageView_->setFrame(
            platform::Rect(content.maxX() - chevronSize.width, 0, chevronSize.width, chevronSize.height));
        centerVerticallyWith(chevronImageView_.get(), profileImageButton_.get());

        const float textX = profileImageButton_->frame().maxX() + 12;
        const float textY = profileImageButton_->frame().origin.y - 4;
        // The text fills the room between picture and chevron. With the picture ending at 70 and
        // the chevron starting at 300, it runs from 82 to 292, so it is 210 wide.
        const float textRight = chevronImageView_->frame().origin.x - 8;
        if (shouldShowBioLabel()) {
            if (!bioLabel_) {
                bioLabel_ = std::make_shared<TSLabel>();
                bioLabel_->setBackgroundColor(platform::Color::clear());
                bioLabel_->setUseConstantLineHeight(false);
                bioLabel_->setMaxNumberOfLines(kAccountHeaderMaxLines);
                addSubview(bioLabel_);
            }
            bioLabel_->setAttributedString(bioAttributedString());
            // The height starts at 0 and is found by fitting the text to the width. It is then cut
            // to the content height, so a long bio cannot reach past the inset at the bottom.
            bioLabel_->setFrame(platform::Rect(textX, textY, std::max(0.0f, textRight - textX), 0));
            sizeToFitInWidth(bioLabel_.get(), std::max(0.0f, textRight - textX));
            auto frame = bioLabel_->frame();
            frame.size.height = std::min(frame.size.height, content.size.height);
            bioLabel_->setFrame(frame);
            centerVerticallyWith(bioLabel_.get(), profileImageButton_.get());
            // Centring a label taller than the picture would push it up out of the content. With
            // the picture at 10 and 50 high, a label 70 high would be centred at 0; it is moved
            // down to 10 and ends at 80.
            if (bioLabel_->frame().origin.y < profileImageButton_->frame().origin.y) {
                frame = bioLabel_->frame();
                frame.origin.y = profileImageButton_->frame().origin.y;
                bioLabel_->setFrame(frame);
            }
        }
    }
    // Runs in both states, so a sign-out hides what an earlier signed-in layout built. A view that
    // was not built yet is null and skipped.
    for (const auto& view : { std::static_pointer_cast<platform::View>(profileImageButton_),
             std::static_pointer_cast<platform::View>(chevronImageView_) })
        if (view)
            view->setHidden(!signedIn);
    // The label follows its own rule, since it can be hidden while the picture and chevron show.
    if (bioLabel_)
        bioLabel_->setHidden(!shouldShowBioLabel());

    const float margin = loggedOutVerticalMargin();
    if (!signedIn) {
        if (!loggedOutLabel_) {
            loggedOutLabel_ = std::make_shared<TSLabel>();
            // The text is the same at each layout, so it is set once, when the label is built.
            loggedOutLabel_->setAttributedString(loggedOutAttributedString());
            loggedOutLabel_->setUseConstantLineHeight(false);
            loggedOutLabel_->setBackgroundColor(backgroundColor());
            loggedOutLabel_->setAutoresizingMask(
                platform::AutoresizingFlexibleLeftMargin | platform::AutoresizingFlexibleRightMargin);
            addSubview(loggedOutLabel_);
        }
        // Leaves 20 on either side. In a view 320 wide the text may take 280; if it needs 200, it
        // is centred at x = 60.
        const float width = std::max(0.0f, bounds.size.width - 40);
        const auto fitted
            = loggedOutLabel_->sizeThatFits(platform::Size(width, std::numeric_limits<float>::max()));
        loggedOutLabel_->setFrame(
            platform::Rect((bounds.size.width - fitted.width) / 2, margin, fitted.width, fitted.height));

        // The two buttons are sized once and sit in a container, so later layouts only have to
        // move the container.
        if (!loggedOutButtonContainerView_) {
            loggedOutButtonContainerView_ = platform::View::create();
            loggedOutButtonContainerView_->setBackgroundColor(backgroundColor());
            loggedOutButtonContainerView_->setAutoresizingMask(
                platform::AutoresizingFlexibleLeftMargin | platform::AutoresizingFlexibleRightMargin);
            auto create = std::make_shared<TSPaperButton>();
            create->addTarget(sharedFrom(this), kAccountHeaderCreate, platform::ControlEventTouchUpInside);
            create->setStyle(6);
            create->setTitle(
                TSLocString(QStringLiteral("TS_ACCOUNT_CREATE_BUTTON_TITLE")), platform::ControlStateNormal);
            create->sizeToFit();
            auto frame = create->frame();
            frame.size.width = std::max(kAccountHeaderMinimumButtonWidth, frame.size.width);
            create->setFrame(frame);
            auto signIn = std::make_shared<TSPaperButton>();
            signIn->addTarget(sharedFrom(this), kAccountHeaderSignIn, platform::ControlEventTouchUpInside);
            signIn->setStyle(0);
            signIn->setTitle(
                TSLocString(QStringLiteral("TS_ACCOUNT_SIGN_IN_BUTTON_TITLE")), platform::ControlStateNormal);
            signIn->sizeToFit();
            auto signInFrame = signIn->frame();
            // The second button takes the width of the first, not that of its own title, so both
            // look alike. If the first is 120 wide and starts at 0, the second is 120 wide at x =
            // 140 and the container is 260 wide.
            signInFrame.size.width = std::max(kAccountHeaderMinimumButtonWidth, create->frame().size.width);
            signInFrame.origin.x = create->frame().maxX() + 20;
            signIn->setFrame(signInFrame);
            loggedOutButtonContainerView_->addSubview(create);
            loggedOutButtonContainerView_->addSubview(signIn);
            loggedOutButtonContainerView_->setFrame(
                platform::Rect(0, 0, signIn->frame().maxX(), create->frame().size.height));
            addSubview(loggedOutButtonContainerView_);
        }
        auto frame = loggedOutButtonContainerView_->frame();
        // Placed from the label's frame, so the label has to be laid out before this.
        frame.origin.y = loggedOutLabel_->frame().maxY() + margin;
        frame.origin.x = (bounds.size.width - frame.size.width) / 2;
        loggedOutButtonContainerView_->setFrame(frame);
    }
    if (loggedOutLabel_)
        loggedOutLabel_->setHidden(signedIn);
    if (loggedOutButtonContainerView_)
        loggedOutButtonContainerView_->setHidden(signedIn);

    if (!bottomLineView_) {
        bottomLineView_ = platform::View::create();
        bottomLineView_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleTopMargin);
        bottomLineView_->setBackgroundColor(TSColorPalette::sectionTableLightDividerColor());
        addSubview(bottomLineView_);
    }
    const float line = TSHairlineThickness();
    // One hairline high along the bottom edge and 10 in from both sides. It is placed in both
    // states, signed in or not.
    bottomLineView_->setFrame(
        platform::Rect(10, bounds.maxY() - line, std::max(0.0f, bounds.maxX() - 10 - 10), line));
}

void TSTessaryAccountTableHeaderView::backgroundButtonTapped()
{
    // Keeps the header alive during the delegate call, which may lead to the table or its header
    // being replaced. The three methods below do the same.
    auto self = sharedFrom(this);
    if (auto delegate = this->delegate())
        delegate->tessaryAccountTableHeaderViewDidPressProfileButtonForSection(
            *this, tessaryAccount_ ? tessaryAccount_->profileSection() : nullptr);
}

void TSTessaryAccountTableHeaderView::editPressed()
{
    auto self = sharedFrom(this);
    if (auto delegate = this->delegate())
        delegate->tessaryAccountTableHeaderViewDidPressEdit(*this);
}

void TSTessaryAccountTableHeaderView::showCreateAccount()
{
    auto self = sharedFrom(this);
    if (auto delegate = this->delegate())
        delegate->tessaryAccountTableHeaderViewDidPressCreateAccount(*this);
}

void TSTessaryAccountTableHeaderView::showSignIn()
{
    auto self = sharedFrom(this);
    if (auto delegate = this->delegate())
        delegate->tessaryAccountTableHeaderViewDidPressSignIn(*this);
}
