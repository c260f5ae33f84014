/*
 * Builds the about content by stacking views from the top down, and wraps it in a screen that can
 * navigate. The inner controller turns taps and a long press on its buttons into new screens, but
 * hands them to its delegate to be shown. The wrapper is that delegate: it owns the inner
 * controller, is held weakly by it, and pushes what it receives onto its own navigation stack.
 * With no delegate set, the taps do nothing.
 */
#include "settings/TSAboutViewController.h"

#include "settings/TSExternalDebugViewController.h"
#include "settings/TSSettingsViewController.h"

#include "foundation/ApplicationUtility.h"
#include "foundation/ImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "net/TSHTTPRequest.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/Logger.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "ui/TSPaperButton.h"
#include "web/TSCustomNavWebViewController.h"

namespace {

constexpr platform::ControlAction kAboutIconTapped { "showDebugInfo:" };
constexpr platform::ControlAction kAboutTermsTapped { "showTermsOfUse:" };
constexpr platform::ControlAction kAboutPrivacyTapped { "showPrivacyPolicy:" };
constexpr platform::GestureAction kAboutIconPressed { "handleLongPress:" };

// Gives a centred label painted in the screen's background colour. It has no size yet: the caller
// sizes it before placing anything below it.
std::shared_ptr<platform::Label> aboutLabel(const QString& text, float size, int weight, std::int32_t lines)
{
    auto label = std::make_shared<platform::Label>();
    label->setText(text);
    label->setFont(defaultFontOfSize(size, weight));
    label->setTextColor(TSColorPalette::textColor());
    label->setBackgroundColor(TSColorPalette::settingsTableViewBackgroundColor());
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setNumberOfLines(lines);
    return label;
}

} // namespace

TSAboutViewController::TSAboutViewController()
{
    setTitle(TSLocString(QStringLiteral("ABOUT_VC_TITLE")));
    // Actions are bound here, while the controls that send them are made in viewDidLoad.
    handle(kAboutIconTapped, [this](platform::Control*) { showDebugInfo(); });
    handle(kAboutTermsTapped, [this](platform::Control*) { showTermsOfUse(); });
    handle(kAboutPrivacyTapped, [this](platform::Control*) { showPrivacyPolicy(); });
    handle(
        kAboutIconPressed, [this](platform::GestureRecognizer& recognizer) { handleLongPress(recognizer); });
}

TSAboutViewController::~TSAboutViewController() = default;

void TSAboutViewController::viewDidLoad()
{
    TSViewController::viewDidLoad();
    const auto& root = view();
    const bool phone = platform::DeviceInfo::current()->isPhone();
    root->setBackgroundColor(TSColorPalette::settingsTableViewBackgroundColor());
    const auto self = sharedFrom(static_cast<platform::Object*>(this));

    // The image may be missing; the frame below then falls back to 76 by 76 on both kinds of
    // device, so the button can still be pressed and the views below keep their place.
    auto icon
        = ts_imageNamed(phone ? QStringLiteral("AppIcon60x60.png") : QStringLiteral("AppIcon76x76.png"));
    iconButton_ = std::make_shared<TSButton>();
    iconButton_->setBackgroundImage(icon, platform::ControlStateNormal);
    iconButton_->setFrame(
        platform::Rect(0, 20, icon ? icon->size().width : 76, icon ? icon->size().height : 76));
    // Flexible side margins keep the button centred when the width changes, and the flexible
    // bottom margin keeps its distance from the top. The views below copy this mask from one
    // another, so a change here reaches the whole column.
    iconButton_->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin
        | platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleBottomMargin);
    iconButton_->addTarget(self, kAboutIconTapped, platform::ControlEventTouchUpInside);
    auto press = std::make_shared<platform::LongPressGestureRecognizer>();
    // A short tap and a long hold on the same icon lead to different screens, so the hold needs
    // its own recognizer beside the touch action.
    press->setMinimumPressDuration(kTesterSettingsPressDuration);
    press->addTarget(std::static_pointer_cast<platform::Responder>(self), kAboutIconPressed);
    iconButton_->addGestureRecognizer(press);
    root->addSubview(iconButton_);
    // The frame was made with x at 0; the real x is set here, once the button is inside root.
    centerHorizontally(iconButton_.get());

    const QString versionText = TSLocString(QStringLiteral("ABOUT_SCREEN_VERSION_STRING_PREFIX"))
        + QStringLiteral(" %1").arg(versionString())
        + QStringLiteral("\n%1").arg(TSLocString(QStringLiteral("ABOUT_SCREEN_COPYRIGHT")));
    auto version = aboutLabel(versionText, phone ? 16 : 18, 2, 2);
    version->sizeToFit();
    version->setAutoresizingMask(iconButton_->autoresizingMask());
    root->addSubview(version);
    centerHorizontally(version.get());
    // Vertical positions are chained from the frame above, so that view must be sized and placed
    // first. An icon 60 high ends at 80, and the version text starts at 90.
    setFrameOriginY(version.get(), iconButton_->frame().maxY() + 10);

    auto credits = aboutLabel(TSLocString(QStringLiteral("ABOUT_SCREEN_CREDITS")), phone ? 14 : 12, 0, 0);
    if (!phone)
        credits->setFont(defaultFontOfSize(14, 0));
    // Fitted to the screen width less 20 on either side: a root 320 wide gives the credits up to
    // 280. This comes before centring and before the buttons are placed, as both use the resulting
    // size.
    sizeToFitInWidth(credits.get(), root->bounds().width() - 40);
    credits->setAutoresizingMask(version->autoresizingMask());
    root->addSubview(credits);
    centerHorizontally(credits.get());
    setFrameOriginY(credits.get(), version->frame().maxY() + 10);

    auto terms
        = TSButton::buttonWithTitle<TSPaperButton>(TSLocString(QStringLiteral("ABOUT_SCREEN_TERMS_OF_USE")));
    terms->setStyle(6);
    terms->sizeToFit();
    terms->addTarget(self, kAboutTermsTapped, platform::ControlEventTouchUpInside);
    auto privacy = TSButton::buttonWithTitle<TSPaperButton>(
        TSLocString(QStringLiteral("ABOUT_SCREEN_PRIVACY_POLICY")));
    privacy->setStyle(6);
    privacy->sizeToFit();
    privacy->addTarget(self, kAboutPrivacyTapped, platform::ControlEventTouchUpInside);
    // Both buttons go into one container so that they are centred as a pair. Widths of 120 and 130
    // make it 120 + 20 + 130 = 270 wide, with the second button at x = 140. The buttons are sized
    // beforehand because the container's size is taken from them.
    auto buttons = std::make_shared<platform::View>(platform::Rect(0, credits->frame().maxY() + 20,
        terms->frame().width() + 20 + privacy->frame().width(), terms->frame().height()));
    // From here the origins are relative to the container, not to root.
    setFrameOriginX(terms.get(), 0);
    setFrameOriginY(terms.get(), 0);
    setFrameOriginX(privacy.get(), terms->frame().maxX() + 20);
    setFrameOriginY(privacy.get(), 0);
    buttons->addSubview(terms);
    buttons->addSubview(privacy);
    buttons->setAutoresizingMask(credits->autoresizingMask());
    root->addSubview(buttons);
    centerHorizontally(buttons.get());
}

void TSAboutViewController::showDebugInfo()
{
    // The delegate is locked for the length of the call; if it is gone, no controller is made.
    if (const auto d = delegate())
        d->pushViewController(std::make_shared<TSExternalDebugViewController>());
}

void TSAboutViewController::handleLongPress(platform::GestureRecognizer& recognizer)
{
    // A long press reports further states as the finger moves and lifts. Acting on the first one
    // alone gives one push per hold.
    if (recognizer.state() != platform::GestureRecognizerState::Began)
        return;
    const auto d = delegate();
    if (!d)
        return;
    auto tester = std::make_shared<TSSettingsViewController>();
    // The file name is what makes the general settings controller show the testers' list, so it is
    // set before the controller is pushed.
    tester->setFilename(QStringLiteral("settings-tester"));
    d->pushViewController(tester);
}

namespace {

// The shared recipe for both legal pages: address and title are in place before the page is handed
// to the delegate.
std::shared_ptr<TSCustomNavWebViewController> aboutWebPage(const platform::URL& url, const QString& title)
{
    auto page = std::make_shared<TSCustomNavWebViewController>();
    page->setUrl(url);
    page->setTitle(title);
    return page;
}

} // namespace

void TSAboutViewController::showTermsOfUse()
{
    if (const auto d = delegate())
        d->pushViewController(aboutWebPage(TSHTTPRequest::termsOfUseURL(), QStringLiteral("Terms of Use")));
}

void TSAboutViewController::showPrivacyPolicy()
{
    if (const auto d = delegate())
        d->pushViewController(
            aboutWebPage(TSHTTPRequest::privacyPolicyURL(), QStringLiteral("Privacy Policy")));
}

std::shared_ptr<TSAboutNavWrapperViewController> TSAboutNavWrapperViewController::create()
{
    auto wrapper = std::make_shared<TSAboutNavWrapperViewController>();
    // The title is available before the view is loaded; viewDidLoad sets it again.
    wrapper->setTitle(TSLocString(QStringLiteral("ABOUT_VC_TITLE")));
    return wrapper;
}

void TSAboutNavWrapperViewController::viewDidLoad()
{
    TSCustomNavViewController::viewDidLoad();
    setTitle(TSLocString(QStringLiteral("ABOUT_VC_TITLE")));
    setShowCustomNavBar(true);
    contentView()->setBackgroundColor(TSColorPalette::settingsTableViewBackgroundColor());
    aboutViewController_ = std::make_shared<TSAboutViewController>();
    // The wrapper owns the content strongly and the content refers back weakly, so the two do not
    // keep each other alive.
    aboutViewController_->setDelegate(std::static_pointer_cast<TSAboutViewControllerDelegate>(
        std::static_pointer_cast<TSAboutNavWrapperViewController>(
            sharedFrom(static_cast<platform::Object*>(this)))));
    aboutViewController_->view()->setFrame(contentView()->bounds());
    // Flexible width and height let the content follow the wrapper's content area when that
    // changes size.
    aboutViewController_->view()->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    contentView()->addSubview(aboutViewController_->view());
}

void TSAboutNavWrapperViewController::viewWillAppear(bool animated)
{
    TSCustomNavViewController::viewWillAppear(animated);
    // Nothing to lay out or notify if this runs before viewDidLoad has made the content.
    if (!aboutViewController_)
        return;
    // The content area may have changed size since loading, so the frame is taken again.
    aboutViewController_->view()->setFrame(contentView()->bounds());
    // viewDidLoad adds just the content's view and makes no link between the controllers, so the
    // appearance call is passed on by hand.
    aboutViewController_->viewWillAppear(animated);
}

void TSAboutNavWrapperViewController::pushViewController(
    const std::shared_ptr<platform::ViewController>& controller)
{
    // Screens asked for by the content end up here and go, animated, onto the stack the wrapper
    // itself is in.
    currentNavStackPushViewController(controller, true);
}
