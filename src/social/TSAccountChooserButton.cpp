/*
 * Shows the account chosen for sharing as an avatar, a title, a detail line and a down arrow, with
 * a spinner or a highlight overlay on demand. The setters store a value and ask for a layout only
 * when it changes; layoutSubviews() then creates, updates, hides or removes the subviews to match.
 * titleText() and detailText() pick the wording for both layout and sizeThatFits(), so the
 * measured size follows what is displayed. Without an account, the magazine supplies the title.
 */
#include "social/TSAccountChooserButton.h"

#include "foundation/GeometryUtility.h"
#include "foundation/ImageUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "model/TSImageReference.h"
#include "model/TSSection.h"
#include "platform/base/Format.h"
#include "platform/base/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/layers/Layer.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "social/TSSocialFonts.h"
#include "ui/TSAvatarView.h"
#include "ui/TSDeviceIdiom.h"
#include "user/TSAccount.h"
#include "user/TSService.h"

#include <algorithm>
#include <cmath>

using platform::Rect;
using platform::Size;

namespace {

std::shared_ptr<TSService> chooserServiceOf(const std::shared_ptr<TSAccount>& account)
{
    // Null for a missing account and also for a service that is not a TSService; the callers treat
    // both as having no service.
    return account ? std::dynamic_pointer_cast<TSService>(account->service()) : nullptr;
}

bool chooserSameAccount(const std::shared_ptr<TSAccount>& a, const std::shared_ptr<TSAccount>& b)
{
    // Two nulls count as the same, and a null never equals an account; isEqual() is reached only
    // when both are set.
    return a == b || (a && b && a->isEqual(*b));
}

} // namespace

TSAccountChooserButton::TSAccountChooserButton()
{
    targetsToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        kTSAccountShareTargetsDidChangeNotification, {}, [this](const platform::Notification& notification) {
            // Matched by object identity, so a change announced by some other account causes no
            // layout here.
            if (selectedAccount_ && notification.sender().get() == selectedAccount_.get())
                setNeedsLayout();
        });
}

TSAccountChooserButton::~TSAccountChooserButton() = default;

void TSAccountChooserButton::setSelectedAccount(const std::shared_ptr<TSAccount>& account)
{
    if (chooserSameAccount(account, selectedAccount_))
        return;
    selectedAccount_ = account;
    setNeedsLayout();
}

void TSAccountChooserButton::setMagazine(const std::shared_ptr<TSSection>& magazine)
{
    if (magazine == magazine_ || (magazine && magazine_ && magazine->isEqual(*magazine_)))
        return;
    magazine_ = magazine;
    setNeedsLayout();
}

void TSAccountChooserButton::setShowProfileImage(bool show)
{
    if (show == showProfileImage_)
        return;
    showProfileImage_ = show;
    setNeedsLayout();
}

void TSAccountChooserButton::setShowSpinny(bool show)
{
    if (show == showSpinny_)
        return;
    showSpinny_ = show;
    setNeedsLayout();
}

void TSAccountChooserButton::setKeepHighlighted(bool keep)
{
    if (keep == keepHighlighted_)
        return;
    keepHighlighted_ = keep;
    setNeedsLayout();
}

void TSAccountChooserButton::setHighlighted(bool highlighted)
{
    // Compared before the base class stores the new value; afterwards the two would always be
    // equal.
    const bool changed = highlighted != isHighlighted();
    platform::Control::setHighlighted(highlighted);
    if (changed)
        setNeedsLayout();
}

QString TSAccountChooserButton::shareTargetTextForAccount(const std::shared_ptr<TSAccount>& account)
{
    const auto service = chooserServiceOf(account);
    // A service can only come from an account, so once it is known to be set, account can be
    // dereferenced without its own test.
    if (!service || !service->supportsShareTargets() || account->selectedShareTargets().empty())
        return QString(QLatin1String(""));
    const auto& targets = account->selectedShareTargets();
    // A single target shows its own name. Three targets of a service whose plural name is "boards"
    // give "3 boards".
    if (targets.size() == 1)
        return targets.front() ? targets.front()->displayName() : QString();
    return platform::format(
        QStringLiteral("%d %@"), std::int32_t(targets.size()), service->pluralShareTargetDisplayName());
}

bool TSAccountChooserButton::shouldShowShareTargetsLabel() const
{
    const auto service = chooserServiceOf(selectedAccount_);
    return service && service->supportsShareTargets() && !selectedAccount_->selectedShareTargets().empty();
}

QString TSAccountChooserButton::shareTargetText() const
{
    return shouldShowShareTargetsLabel() ? shareTargetTextForAccount(selectedAccount_)
                                         : QString(QLatin1String(""));
}

QString TSAccountChooserButton::titleText() const
{
    QString text;
    // An account takes precedence over the magazine, even when it has no service and the title
    // ends up blank.
    if (selectedAccount_) {
        const auto service = selectedAccount_->service();
        text = service ? service->displayName() : QString();
    } else if (magazine_) {
        text = magazine_->displayName();
    }
    // Never empty: a single space stands in, so that sizing and layout still have a line of text
    // to measure.
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

QString TSAccountChooserButton::detailText() const
{
    // The detail line is blanked but kept while the spinner shows, because the spinner takes its
    // position from that label.
    if (showSpinny_)
        return QStringLiteral(" ");
    QString text = shareTargetText();
    // The selected share targets come first; the account's own name is used when there is no
    // target text.
    if (text.isEmpty() && selectedAccount_)
        text = selectedAccount_->displayName();
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

float TSAccountChooserButton::accountProfileImageSize() const
{
    return TSIsPhoneIdiom() ? 35 : 48;
}

float TSAccountChooserButton::accountProfileImageToTextMargin() const
{
    return TSIsPhoneIdiom() ? 8 : 12;
}

float TSAccountChooserButton::downArrowMargin() const
{
    return TSIsPhoneIdiom() ? 8 : 16;
}

std::shared_ptr<const platform::Font> TSAccountChooserButton::titleFont() const
{
    return socialFont(TSIsPhoneIdiom() ? 16 : 20, 1);
}

std::shared_ptr<const platform::Font> TSAccountChooserButton::detailFont() const
{
    return socialFont(TSIsPhoneIdiom() ? 12 : 16, 1);
}

float TSAccountChooserButton::maxTextWidth() const
{
    // On a phone, a button 300 wide leaves 300 - (35 + 8 + 8 + 16) = 233 for text. Below 67 the
    // result is negative, so both callers clamp it.
    return frame().size.width
        - (accountProfileImageSize() + accountProfileImageToTextMargin() + downArrowMargin() + 16);
}

QString TSAccountChooserButton::accessibilityLabel() const
{
    return TSLocString(QStringLiteral("ACCOUNT_CHOOSER_VC_TITLE"));
}

QString TSAccountChooserButton::accessibilityValue() const
{
    const auto service = selectedAccount_ ? selectedAccount_->service() : nullptr;
    return service ? service->displayName() : QString();
}

Size TSAccountChooserButton::sizeThatFits(Size) const
{
    // The offered size is ignored: text is limited by the button's present frame. With no frame
    // yet the limit would be negative, so it is raised to 1.
    const float width = std::max(1.0f, maxTextWidth());
    const Size title
        = ts_integralSizeWithFont(titleText(), titleFont(), width, platform::LineBreakMode::TruncatingTail);
    const Size detail
        = ts_integralSizeWithFont(detailText(), detailFont(), width, platform::LineBreakMode::TruncatingTail);
    const float image = accountProfileImageSize();
    const float texts = title.height + detail.height - (TSIsPhoneIdiom() ? 4 : 0);
    // On a phone, a title of 100 by 20 and a detail of 60 by 15 give a width of 8 + 8 + 35 + 100 +
    // 16 = 167. The texts come to 20 + 15 - 4 = 31, so the avatar's 35 sets the height.
    return Size(downArrowMargin() + accountProfileImageToTextMargin() + image
            + std::max(title.width, detail.width) + 16,
        std::max(image, texts));
}

void TSAccountChooserButton::layoutSubviews()
{
    platform::Control::layoutSubviews();
    const float image = accountProfileImageSize();
    // Subviews are made on the first layout that needs them and reused later; what depends on
    // state is set again on each pass.
    if (!avatarView_) {
        avatarView_ = std::make_shared<TSAvatarView>();
        avatarView_->setUserInteractionEnabled(false);
        addSubview(avatarView_);
    }
    avatarView_->setBackgroundColor(backgroundColor());
    avatarView_->setHidden(!showProfileImage_);
    avatarView_->setImage(selectedAccount_ ? selectedAccount_->profileImage() : nullptr);
    avatarView_->setService(chooserServiceOf(selectedAccount_));
    avatarView_->setFrame(Rect(0, 0, image, image));

    // Takes the member by reference, so creating a label fills titleLabel_ or detailLabel_ itself.
    // The background is set outside the creation branch to follow later changes of the button's
    // color.
    const auto makeLabel = [this](std::shared_ptr<platform::Label>& label) {
        if (!label) {
            label = std::make_shared<platform::Label>();
            label->setTextAlignment(platform::TextAlignment::Left);
            label->setUserInteractionEnabled(false);
            label->setLineBreakMode(platform::LineBreakMode::TruncatingTail);
            addSubview(label);
        }
        label->setBackgroundColor(backgroundColor());
    };
    makeLabel(titleLabel_);
    makeLabel(detailLabel_);
    const float maxWidth = std::max(0.0f, maxTextWidth());
    titleLabel_->setFont(titleFont());
    titleLabel_->setTextColor(TSColorPalette::textColor());
    titleLabel_->setText(titleText());
    // Has to follow the font and the text, since the heights and widths read below come from this
    // fit.
    titleLabel_->sizeToFit();
    detailLabel_->setFont(detailFont());
    detailLabel_->setTextColor(platform::Color::white(2.0f / 3.0f));
    detailLabel_->setText(detailText());
    detailLabel_->sizeToFit();
    // A hidden avatar still has its frame, so the texts start at the same x with or without the
    // picture.
    const float x = avatarView_->frame().maxX() + accountProfileImageToTextMargin();
    const float titleHeight = titleLabel_->frame().size.height;
    const float detailHeight = detailLabel_->frame().size.height;
    // With a 35-point avatar and lines of 19 and 14, the title starts at (35 - 33) / 2 = 1, which
    // centers the pair on the picture. Without the picture it starts at the top.
    const float titleY
        = showProfileImage_ ? TSRoundToPixelGrid((image - (titleHeight + detailHeight)) / 2) : 0;
    titleLabel_->setFrame(Rect(x, titleY, std::min(titleLabel_->frame().size.width, maxWidth), titleHeight));
    detailLabel_->setFrame(Rect(
        x, titleLabel_->frame().maxY(), std::min(detailLabel_->frame().size.width, maxWidth), detailHeight));

    if (showSpinny_) {
        if (!spinny_) {
            spinny_ = platform::ActivityIndicatorView::create(platform::ActivityIndicatorViewStyle::Gray);
            addSubview(spinny_);
        }
        spinny_->sizeToFit();
        // Relies on the detail label's final frame, set just above; the origin is rounded down to
        // whole points.
        spinny_->setFrame(
            Rect(std::floor(detailLabel_->frame().origin.x), std::floor(detailLabel_->frame().origin.y),
                spinny_->frame().size.width, spinny_->frame().size.height));
        // The labels have a background color of their own, so the spinner must lie above the
        // detail label to be seen.
        bringSubviewToFront(spinny_.get());
        spinny_->startAnimating();
    } else if (spinny_) {
        // Dropped, not hidden, so the next time it is wanted a new spinner is made.
        spinny_->removeFromSuperview();
        spinny_.reset();
    }

    if (shouldShowPicker()) {
        if (!downArrow_) {
            downArrow_ = platform::ImageView::createWithImage(
                ts_imageNamed(TSIsPhoneIdiom() ? QStringLiteral("nano-down-arrow.png")
                                               : QStringLiteral("icon-fss-big-arrow.png")));
            downArrow_->setUserInteractionEnabled(false);
            downArrow_->sizeToFit();
            addSubview(downArrow_);
        }
        const Size arrow = downArrow_->frame().size;
        // Follows the longer of the two texts: on a phone, right edges at 150 and 180 put the
        // arrow at 188. Both label frames must be final by now.
        downArrow_->setFrame(
            Rect(std::max(titleLabel_->frame().maxX(), detailLabel_->frame().maxX()) + downArrowMargin(),
                titleLabel_->frame().maxY() - arrow.height - 4, arrow.width, arrow.height));
    } else if (downArrow_) {
        downArrow_->removeFromSuperview();
        downArrow_.reset();
    }

    // Either condition is enough, so keepHighlighted_ holds the overlay in place after the
    // control's own highlight ends.
    if (isHighlighted() || keepHighlighted_) {
        if (!overlay_) {
            overlay_ = platform::View::create();
            overlay_->setAutoresizingMask(
                platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
            overlay_->setOpaque(false);
            overlay_->setBackgroundColor(TSColorPalette::buttonGrayOverlayColor());
            overlay_->layer()->setCornerRadius(4);
            overlay_->setUserInteractionEnabled(false);
            addSubview(overlay_);
        }
        // Negative insets enlarge the rectangle: bounds of 200 by 40 become 208 by 48, starting at
        // -4, -4.
        overlay_->setFrame(bounds().insetBy(-4, -4));
        overlay_->setHidden(false);
        // Repeated on each pass, because a spinner or arrow made after the overlay would otherwise
        // lie on top of it.
        bringSubviewToFront(overlay_.get());
    } else if (overlay_) {
        // Only hidden, unlike the spinner and the arrow, so the next highlight reuses the same
        // view.
        overlay_->setHidden(true);
    }
}
