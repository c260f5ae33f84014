/*
 * Lays out a row with a service sign-in button above a label flanked by two dashed lines. Views
 * and layers are built on the first layout pass, and their frames are worked out again on each
 * pass. The label is placed first, from the bottom edge; the button is then centred in the space
 * above it and the lines run from the label to the side margins. A tap travels from the button
 * through the registered action to the delegate.
 */
#include "accounts/TSFacebookConnectTableViewCell.h"

#include "foundation/ApplicationUtility.h"
#include "foundation/ImageUtility.h"
#include "foundation/MaskImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSLabel.h"
#include "model/TSServiceDescription.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSPaperButton.h"
#include "user/TSServiceManager.h"

#include "platform/base/Format.h"
#include "platform/graphics/Path.h"
#include "platform/layers/ShapeLayer.h"

#include <cmath>

namespace {

// The constructor's handler and the button's target both use this name; a tap arrives only while
// the two match.
constexpr platform::ControlAction kFacebookConnectTapped { "facebookButtonTapped:" };
const QString kFacebookConnectMask = QStringLiteral("fb-connect-icon-mask.png");

} // namespace

std::shared_ptr<TSFacebookConnectTableViewCell> TSFacebookConnectTableViewCell::create()
{
    return std::make_shared<TSFacebookConnectTableViewCell>();
}

TSFacebookConnectTableViewCell::TSFacebookConnectTableViewCell(
    platform::TableViewCellStyle style, const QString& reuseIdentifier)
    : platform::TableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    handle(kFacebookConnectTapped, [this](platform::Control*) { facebookButtonTapped(); });
}

bool TSFacebookConnectTableViewCell::canShowFacebookSignIn()
{
    return !appVariantIsChina();
}

// Fills the service's display name into the sign-up wording for type 1 and into the sign-in
// wording for any other type. If the manager or the service is missing, the name is empty and the
// wording still appears.
QString TSFacebookConnectTableViewCell::buttonText() const
{
    const auto manager = TSServiceManager::defaultManager();
    const auto service = manager ? manager->serviceWithId(QStringLiteral("facebook")) : nullptr;
    const QString name = service ? service->displayName() : QString();
    return platform::format(TSLocString(type_ == 1 ? QStringLiteral("SSO_CREATE_WITH_SERVICE_BUTTON")
                                                   : QStringLiteral("SSO_SIGN_IN_WITH_SERVICE_BUTTON")),
        name);
}

void TSFacebookConnectTableViewCell::facebookButtonTapped()
{
    // Keeps the cell alive through the call, since the delegate may drop the row in answer to the
    // tap.
    auto self = sharedFrom(this);
    if (auto delegate = this->delegate())
        delegate->facebookConnectButtonTapped(*this);
}

void TSFacebookConnectTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const auto bounds = this->bounds();
    // Colours, title and target are set once, here. The title depends on the type, so the type has
    // to be set before the first layout.
    if (!facebookButton_) {
        facebookButton_ = std::make_shared<TSPaperButton>();
        facebookButton_->setBackgroundColor(backgroundColor());
        facebookButton_->setStyle(8);
        facebookButton_->setTitleColor(platform::Color::white(1), platform::ControlStateNormal);
        facebookButton_->setTitleColor(platform::Color::white(1, 0.8f), platform::ControlStateHighlighted);
        // One pixel of plain colour is enough, as the button stretches it over its background.
        facebookButton_->setBackgroundImage(
            imageFilledWithColor(TSColorPalette::facebookConnectButtonBlue(), platform::Size(1, 1)),
            platform::ControlStateNormal);
        facebookButton_->setBackgroundImage(
            imageFilledWithColor(
                TSColorPalette::facebookConnectButtonHighlightedBlue(), platform::Size(1, 1)),
            platform::ControlStateHighlighted);
        // Our own plain "f" mark, tinted like the title on each state's blue.
        facebookButton_->setImage(imageWithMaskImageNamed(kFacebookConnectMask, platform::Color::white(1),
                                      std::nullopt, TSColorPalette::facebookConnectButtonBlue()),
            platform::ControlStateNormal);
        facebookButton_->setImage(
            imageWithMaskImageNamed(kFacebookConnectMask, platform::Color::white(1, 0.8f), std::nullopt,
                TSColorPalette::facebookConnectButtonHighlightedBlue()),
            platform::ControlStateHighlighted);
        facebookButton_->setTitle(buttonText(), platform::ControlStateNormal);
        facebookButton_->setTitleFont(defaultFontOfSize(18, 2));
        // The target needs a shared pointer to the cell, which does not exist yet while the
        // constructor runs.
        facebookButton_->addTarget(
            sharedFrom(this), kFacebookConnectTapped, platform::ControlEventTouchUpInside);
        facebookButton_->layer()->setCornerRadius(2);
        // The blue is a background image, so it follows the rounded corners only when clipped.
        facebookButton_->setClipsToBounds(true);
        addSubview(facebookButton_);
    }
    // Fitting again on each pass gives the width a fresh start; otherwise the 14 points added
    // below would pile up. A fitted width of 200 becomes 214, which in a row 320 wide starts at
    // 53.
    facebookButton_->sizeToFit();
    auto buttonFrame = facebookButton_->frame();
    buttonFrame.size.width += 14;
    buttonFrame.size.height = 40;
    buttonFrame.origin.x = std::round((bounds.size.width - buttonFrame.size.width) / 2);
    // Equal and opposite insets shift the content without narrowing it: the title by 4 points, the
    // mark by 6, so the two part by 2 more.
    facebookButton_->setTitleEdgeInsets(platform::EdgeInsets(0, -4, 0, 4));
    facebookButton_->setImageEdgeInsets(platform::EdgeInsets(0, -6, 0, 6));

    if (!orLabel_) {
        orLabel_ = std::make_shared<TSLabel>();
        orLabel_->setBackgroundColor(backgroundColor());
        orLabel_->setText(TSLocString(QStringLiteral("OR_SIGN_UP_VIA_EMAIL")));
        orLabel_->setFont(defaultFontOfSize(16, 1));
        orLabel_->setTextColor(TSColorPalette::secondaryTextColor());
        orLabel_->setTextAlignment(TSTextAlignment::Center);
        addSubview(orLabel_);
    }
    orLabel_->sizeToFit();
    auto orFrame = orLabel_->frame();
    orFrame.origin.x -= 10;
    // The extra 20 points leave 10 on either side of the centred text, which keeps the dashes off
    // the words. A text 100 wide gives a frame of 120, from 100 to 220 in a row 320 wide.
    orFrame.size.width += 20;
    orFrame.origin.x = std::round((bounds.size.width - orFrame.size.width) / 2);
    orFrame.origin.y = bounds.maxY() - 10 - orFrame.size.height;
    orLabel_->setFrame(orFrame);

    // Needs the label's final position. In a row 95 high with a label 20 high, the label starts at
    // 65, so a button of 40 gets (65 - 40) / 2 = 12.5, then rounded to the pixel grid.
    buttonFrame.origin.y
        = TSRoundToPixelGrid((orFrame.origin.y - bounds.origin.y - buttonFrame.size.height) / 2);
    facebookButton_->setFrame(buttonFrame);

    const float lineWidth = TSHairlineThickness();
    const float y = std::ceil(orFrame.origin.y + orFrame.size.height / 2) + lineWidth / 2;
    auto makeLine = [&](std::shared_ptr<platform::ShapeLayer>& line) {
        if (!line) {
            line = platform::ShapeLayer::create();
            line->setLineWidth(lineWidth);
            line->setStrokeColor(TSColorPalette::veryLightTextColor());
            line->setFillColor(platform::Color::clear());
            line->setLineDashPattern({ 5, 5 });
            layer()->addSublayer(line);
        }
        // Giving the layer the cell's own bounds and centre lets the paths below use the cell's
        // coordinates directly.
        line->setBounds(bounds);
        line->setPosition(platform::Point(bounds.midX(), bounds.midY()));
    };
    makeLine(leftDashedDividerLine_);
    makeLine(rightDashedDividerLine_);
    // With a margin of 10 and the label from 100 to 220 in a row 320 wide, the left line runs from
    // 10 to 100 and the right one from 220 to 310.
    platform::Path left;
    left.moveTo(platform::Point(horizontalMargin_, y));
    left.lineTo(platform::Point(orFrame.origin.x, y));
    leftDashedDividerLine_->setPath(left);
    platform::Path right;
    right.moveTo(platform::Point(orFrame.maxX(), y));
    right.lineTo(platform::Point(bounds.maxX() - horizontalMargin_, y));
    rightDashedDividerLine_->setPath(right);
}
