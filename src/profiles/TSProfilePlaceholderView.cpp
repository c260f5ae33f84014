/*
 * Centres a title, a message and at most one button in a box, and rebuild sets the texts and the
 * button together according to currentUser_. The factory calls rebuild after construction because
 * the button refers back to the view through sharedFrom, which needs a shared owner to exist. On
 * the user's own profile the button sends an action up the responder chain; on another's a follow
 * button may take its place, and it asks for a new layout through followButtonNeedsRelayout.
 */
#include "profiles/TSProfilePlaceholderView.h"

#include "profiles/TSFollowButton.h"
#include "profiles/TSProfileTexts.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "layout/text/FontUtility.h"
#include "model/TSSection.h"
#include "platform/base/Format.h"
#include "platform/graphics/StringMeasuring.h"
#include "platform/ui/Label.h"
#include "ui/TSButton.h"
#include "ui/TSDeviceIdiom.h"

#include <algorithm>
#include <cmath>

using platform::Rect;

namespace {
constexpr platform::ControlAction kProfilePlaceholderGetStarted { "profilePlaceholderGetStartedTapped:" };
}

std::shared_ptr<TSProfilePlaceholderView> TSProfilePlaceholderView::createWithProfileSection(
    const std::shared_ptr<TSSection>& section)
{
    // No section means no view, so a caller has to check the result.
    if (!section)
        return nullptr;
    auto view = std::make_shared<TSProfilePlaceholderView>(section);
    view->rebuild();
    return view;
}

TSProfilePlaceholderView::TSProfilePlaceholderView(std::shared_ptr<TSSection> section)
    : section_(std::move(section))
    , titleLabel_(std::make_shared<platform::Label>())
    , messageLabel_(std::make_shared<platform::Label>())
{
    handle(kProfilePlaceholderGetStarted, [this](platform::Control*) {
        ts_onResponderChain(this, kTSShowContentGuide, static_cast<platform::Object*>(nullptr));
    });
    setBackgroundColor(TSColorPalette::profileBoxBackgroundColor());
    titleLabel_->setFont(defaultFontOfSize(20, 3));
    titleLabel_->setTextColor(TSColorPalette::whiteTextColor());
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    messageLabel_->setFont(defaultFontOfSize(15, 1));
    messageLabel_->setTextColor(TSColorPalette::fullBleedSecondaryTextColor());
    messageLabel_->setTextAlignment(platform::TextAlignment::Center);
    messageLabel_->setNumberOfLines(0);
    messageLabel_->setLineBreakMode(platform::LineBreakMode::WordWrap);
    for (const auto& label : { titleLabel_, messageLabel_ }) {
        label->setBackgroundColor(platform::Color::clear());
        addSubview(label);
    }
}

TSProfilePlaceholderView::~TSProfilePlaceholderView() = default;

void TSProfilePlaceholderView::setCurrentUser(bool currentUser)
{
    // An unchanged value is skipped when a button is already there. Without one the view is
    // rebuilt even so, which gives the follow button another chance if the section could not be
    // followed before.
    if (currentUser == currentUser_ && getStartedButton_)
        return;
    currentUser_ = currentUser;
    rebuild();
}

void TSProfilePlaceholderView::rebuild()
{
    const QString name = TSProfileTexts::nameOf(section_);
    titleLabel_->setText(TSLocString(currentUser_ ? QStringLiteral("PROFILE_PLACEHOLDER_OWN_TITLE")
                                                  : QStringLiteral("PROFILE_PLACEHOLDER_OTHER_TITLE")));
    // The name goes into the message about another person; the user's own message is used as it
    // stands.
    messageLabel_->setText(currentUser_
            ? TSLocString(QStringLiteral("PROFILE_PLACEHOLDER_OWN_MESSAGE"))
            : platform::format(TSLocString(QStringLiteral("PROFILE_PLACEHOLDER_OTHER_MESSAGE")), name));
    // The superview holds the old button too, so dropping the pointer alone would leave it on
    // screen under the new one.
    if (getStartedButton_)
        getStartedButton_->removeFromSuperview();
    getStartedButton_.reset();
    if (currentUser_) {
        // The content guide opens up the responder chain, where the root listens.
        getStartedButton_ = std::make_shared<TSButton>();
        getStartedButton_->setTitle(
            TSLocString(QStringLiteral("PROFILE_PLACEHOLDER_GET_STARTED")), platform::ControlStateNormal);
        getStartedButton_->setTitleColor(
            TSColorPalette::tessaryLinkBrightColor(), platform::ControlStateNormal);
        getStartedButton_->titleLabel()->setFont(defaultFontOfSize(15, 2));
        getStartedButton_->addTarget(
            sharedFrom(this), kProfilePlaceholderGetStarted, platform::ControlEventTouchUpInside);
    } else if (TSFollowButton::canShowFollowButtonForSection(section_)) {
        auto follow = std::make_shared<TSFollowButton>();
        follow->setUnselectedStyle(1);
        follow->setSection(section_);
        // Passed weakly because the view holds the button, and a strong pointer back would keep
        // both alive.
        follow->setDelegate(std::weak_ptr<TSFollowButtonDelegate>(sharedFrom(this)));
        getStartedButton_ = follow;
    }
    // A section of another person that cannot be followed leaves no button, and the two texts are
    // then centred by themselves.
    if (getStartedButton_)
        addSubview(getStartedButton_);
    setNeedsLayout();
}

void TSProfilePlaceholderView::followButtonNeedsRelayout(TSFollowButton&)
{
    setNeedsLayout();
}

void TSProfilePlaceholderView::layoutSubviews()
{
    TSView::layoutSubviews();
    const Rect b = bounds().insetBy(24, 0);
    // Measures the wrapped height within the inset width, rounded up so that the last line is not
    // cut; 10000 leaves the height practically open. A label with no text or font takes 0.
    const auto height = [&](const platform::Label& label) {
        return label.font() && !label.text().isEmpty() ? std::ceil(platform::sizeWithFont(label.text(),
                   *label.font(), platform::Size(b.size.width, 10000), platform::LineBreakMode::WordWrap)
                                                                       .height)
                                                       : 0.0f;
    };
    const float title = height(*titleLabel_);
    const float message = height(*messageLabel_);
    platform::Size button;
    if (getStartedButton_)
        button = getStartedButton_->sizeThatFits(b.size);
    // With a title of 24, a message of 36 and a button of 40 the total is 24 + 8 + 36 + 16 + 40 =
    // 124. In a view 300 high the title starts at (300 - 124) / 2 = 88, the message at 120 and the
    // button at 172.
    const float total = title + 8 + message + (getStartedButton_ ? 16 + button.height : 0);
    // Content taller than the view starts at its top edge and runs over at the bottom, which keeps
    // the title in sight.
    float y = TSRoundToPixelGrid(b.origin.y + std::max(0.0f, (b.size.height - total) / 2));
    titleLabel_->setFrame(Rect(b.origin.x, y, b.size.width, title));
    y += title + 8;
    messageLabel_->setFrame(Rect(b.origin.x, y, b.size.width, message));
    y += message + 16;
    // The button keeps the size it asked for and is centred on the inset width, with its left edge
    // rounded to the pixel grid to stay sharp.
    if (getStartedButton_)
        getStartedButton_->setFrame(
            Rect(TSRoundToPixelGrid(b.midX() - button.width / 2), y, button.width, button.height));
}
