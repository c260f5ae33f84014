/*
 * Lets the person pick a magazine from a grid, write a comment and toggle services to post to,
 * then hands all of it to a weakly held delegate. Subviews are created during the first layout
 * that needs them and only repositioned afterwards, so the methods that can run earlier check for
 * them. The current magazine decides whether Add is enabled and, by its visibility, whether the
 * toggles show. Opening the comment slides it up over the grid, and the popover size and the
 * layout compute that overlap with the same helper, so the two must change together.
 */
#include "magazines/TSQuickPickViewController.h"

#include "foundation/ApplicationUtility.h"
#include "foundation/GeometryUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSLabel.h"
#include "model/TSSection.h"
#include "model/TSServiceDescription.h"
#include "ui/TSCustomNavBar.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSPaperButton.h"
#include "ui/TSTextView.h"
#include "ui/TSView.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

#include "platform/base/Format.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SwipeGestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr platform::ControlAction kQuickPickCancelTapped { "cancelButtonTapped:" };
constexpr platform::ControlAction kQuickPickDoneTapped { "doneButtonTapped:" };
constexpr platform::ControlAction kQuickPickOverlayTapped { "resignCommentTextViewFirstResponder" };
constexpr platform::GestureAction kQuickPickSwipedDown { "resignCommentTextViewFirstResponder:" };
constexpr float kQuickPickButtonHeight = 36;
constexpr float kQuickPickCrossPostHeight = 44;
constexpr float kQuickPickCollapsedCommentHeight = 104;
constexpr std::int32_t kQuickPickMagazinesPerRow = 3;
constexpr std::int32_t kQuickPickRowsPerPage = 2;

bool isTallPhoneScreen()
{
    // Strictly greater: a screen exactly 480 high counts as short, one of 568 as tall.
    return platform::Screen::mainScreen().bounds().size.height > 480;
}

platform::Color quickPickHairlineColor()
{
    return platform::Color::white(0.8f);
}

} // namespace

TSQuickPickViewController::TSQuickPickViewController()
{
    // The handlers are registered on this object itself, so a plain this is enough and no
    // reference cycle arises.
    handle(kQuickPickCancelTapped, [this](platform::Control*) { cancelButtonTapped(); });
    handle(kQuickPickDoneTapped, [this](platform::Control*) { doneButtonTapped(); });
    handle(kQuickPickOverlayTapped, [this](platform::Control*) { resignCommentTextViewFirstResponder(); });
    handle(kQuickPickSwipedDown,
        [this](platform::GestureRecognizer&) { resignCommentTextViewFirstResponder(); });
    // The size is worked out from constants and the expanded flag, not from any view, so it can be
    // set before the view is loaded.
    updateContentSizeForViewInPopover();
}

TSQuickPickViewController::~TSQuickPickViewController() = default;

void TSQuickPickViewController::setMagazine(std::shared_ptr<TSSection> magazine)
{
    TS_ASSERT_MAIN_THREAD();
    // Null is ignored, so a magazine once set cannot be cleared through here. An equal one is
    // ignored too, which keeps the existing object and ends any echo from the grid after it is
    // handed the same magazine.
    if (!magazine || (magazine_ && magazine->isEqual(*magazine_)))
        return;
    magazine_ = std::move(magazine);
    // Before the first layout there is no button or grid to update; both take their state from
    // magazine_ when they are created.
    if (doneButton_)
        doneButton_->setEnabled(true);
    if (collectionPickerView_)
        collectionPickerView_->setMagazine(magazine_);
}

float TSQuickPickViewController::commentViewHeight()
{
    if (!TSIsPhoneIdiom())
        return 160;
    return isTallPhoneScreen() ? 160 : 96;
}

float TSQuickPickViewController::commentViewOpenInsetForCollectionPickerHeight(float height)
{
    // The share of the grid that the open comment covers. For a grid 200 high that is 120 on a
    // tablet, 140 on a tall phone and 160 on a short one.
    const float factor = !TSIsPhoneIdiom() ? 0.6f : isTallPhoneScreen() ? 0.7f : 0.8f;
    return std::floor(height * factor);
}

platform::Size TSQuickPickViewController::popoverContentSize() const
{
    const float grid = TSShareCollectionPickerView::desiredHeightForMagazinesPerRow(
        kQuickPickMagazinesPerRow, kQuickPickRowsPerPage);
    const float comment = commentViewExpanded_ ? commentViewHeight() : kQuickPickCollapsedCommentHeight;
    const float open = commentViewExpanded_ ? commentViewOpenInsetForCollectionPickerHeight(grid) : 0;
    // The 52 is the header's height as layoutHeader computes it, 8 + 36 + 8, so a change there
    // must be repeated here. On a tablet with a grid of 200, the closed comment gives 200 + 77 +
    // 104 = 381, and the open one 200 + 77 + 160 - 120 = 317: the sheet gets lower although the
    // comment grows, because the comment overlaps the grid.
    return platform::Size(TSIsPhoneIdiom() ? 292 : 400, grid + 52 + 1 + 8 + comment + 8 + 8 - open);
}

void TSQuickPickViewController::updateContentSizeForViewInPopover()
{
    setContentSizeForViewInPopover(popoverContentSize());
}

void TSQuickPickViewController::askForRelayout()
{
    // The size is brought up to date first, so a delegate that reads it during the call gets the
    // new one.
    updateContentSizeForViewInPopover();
    if (const auto delegate = delegate_.lock())
        delegate->quickPickViewControllerWantsRelayout(*this);
}

void TSQuickPickViewController::scrollToSelectedMagazineAnimated(bool animated)
{
    if (collectionPickerView_)
        collectionPickerView_->scrollToSelectedCollectionAnimated(animated);
}

void TSQuickPickViewController::resignCommentTextViewFirstResponder()
{
    if (textView_)
        textView_->resignFirstResponder();
}

void TSQuickPickViewController::doneButtonTapped()
{
    shareButtonTapped();
}

void TSQuickPickViewController::shareButtonTapped()
{
    TS_ASSERT_MAIN_THREAD();
    if (!magazine_)
        return;
    // Holds the screen until the call returns, since the delegate may drop its own reference while
    // handling the share.
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->quickPickViewControllerDidTapShare(
            *this, crossPostTargets(), comment(), sectionLinksForRanges());
}

void TSQuickPickViewController::cancelButtonTapped()
{
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->quickPickViewControllerDidTapCancel(*this);
}

bool TSQuickPickViewController::isMagazinePrivate() const
{
    // With no magazine chosen the answer is false, so the toggles are not held back on that
    // account.
    return magazine_ && magazine_->magazineVisibility() == QLatin1String("private");
}

QStringList TSQuickPickViewController::crossPostTargets() const
{
    // A private magazine stays private: toggles kept out of sight send nothing.
    if (!crossPostButtonView_ || isMagazinePrivate())
        return {};
    return crossPostButtonView_->selectedServiceIdentifiers();
}

QString TSQuickPickViewController::comment() const
{
    return textView_ ? textView_->text() : QString();
}

std::vector<std::shared_ptr<TSServiceDescription>>
TSQuickPickViewController::servicesToShowInCrossPostButtonView() const
{
    QStringList identifiers;
    const platform::Value configured
        = platform::UserDefaults::standard()->objectForKey(QStringLiteral("CrossPostAvailableServices"));
    // An array counts even when it is empty, and then no service is offered. The built-in pairs
    // apply only when the setting is absent or is not an array.
    if (configured.isArray()) {
        for (const auto& entry : configured.elements())
            if (entry.isString())
                identifiers << entry.toString();
    } else if (appVariantIsChina()) {
        identifiers = { QStringLiteral("weibo"), QStringLiteral("renren") };
    } else {
        identifiers = { QStringLiteral("facebook"), QStringLiteral("twitter") };
    }
    const auto catalogue = TSServiceManager::defaultManager();
    const auto user = TSUser::currentUser();
    std::vector<std::shared_ptr<TSServiceDescription>> services;
    for (const QString& identifier : identifiers) {
        const auto service = catalogue ? catalogue->serviceWithId(identifier) : nullptr;
        // A service must be in the catalogue and have an account of this user. With the facebook
        // and twitter pair and an account on twitter alone, a single toggle is shown.
        if (service && user->accountWithName(service->identifier()))
            services.push_back(service);
    }
    return services;
}

std::vector<std::shared_ptr<TSServiceDescription>>
TSQuickPickViewController::servicesToShowForCrossPostButtonView(TSCrossPostButtonView&)
{
    return servicesToShowInCrossPostButtonView();
}

void TSQuickPickViewController::crossPostButtonWasTappedForService(
    const std::shared_ptr<TSServiceDescription>& service, bool on)
{
    if (!service)
        return;
    const auto user = TSUser::currentUser();
    // The choice is stored on each tap, whatever PersistCrossPostChoices says; that setting is
    // consulted only when the toggles are created. Switching on appends without looking for an
    // earlier entry, while switching off removes every copy, so one tap is enough to forget a
    // service.
    QStringList remembered = user->quickPickCrossPostServiceIdentifiers();
    if (on)
        remembered << service->identifier();
    else
        remembered.removeAll(service->identifier());
    user->setQuickPickCrossPostServiceIdentifiers(remembered);
}

QString TSQuickPickViewController::dirtyConfirmationTitle() const
{
    return TSLocString(QStringLiteral("FLIP_UI_CANCEL_SHARE_TITLE"));
}

QString TSQuickPickViewController::dirtyConfirmationMessage() const
{
    // An edited comment takes precedence over a chosen magazine, so only one message is returned.
    // With neither flag set the result is an empty string.
    if (didEditComment_)
        return TSLocString(QStringLiteral("FLIP_UI_CLEAR_MESSAGE_MESSAGE"));
    // The grid's selection is preferred, and magazine_ serves while the grid does not exist yet.
    const auto chosen = collectionPickerView_ ? collectionPickerView_->magazine() : magazine_;
    if (didChooseMagazine_)
        return platform::format(TSLocString(QStringLiteral("FLIP_UI_CANCEL_SHARE_MESSAGE_FORMAT")),
            chosen ? chosen->displayName() : QString());
    return QString();
}

// --- The view -------------------------------------------------------------------------------------------

void TSQuickPickViewController::loadView()
{
    auto root = std::make_shared<TSView>();
    root->setAllowSubviewHitOutsetsOutsideBounds(true);
    root->setClipsToBounds(true);
    root->setBackgroundColor(TSColorPalette::pageColor());
    swipeDownGestureRecognizer_ = std::make_shared<platform::SwipeGestureRecognizer>();
    swipeDownGestureRecognizer_->setDirection(platform::SwipeDirectionDown);
    swipeDownGestureRecognizer_->addTarget(
        std::static_pointer_cast<platform::Responder>(sharedFrom(this)), kQuickPickSwipedDown);
    root->addGestureRecognizer(swipeDownGestureRecognizer_);
    setView(root);
}

void TSQuickPickViewController::viewWillAppear(bool animated)
{
    TSViewController::viewWillAppear(animated);
    // Each appearance starts unedited, including a return to a screen that was shown before; the
    // confirmation message is empty until one of these flags is set again.
    didEditComment_ = false;
    didChooseMagazine_ = false;
}

void TSQuickPickViewController::layoutHeader(float width, float& headerBottom)
{
    const auto self = std::static_pointer_cast<platform::Responder>(sharedFrom(this));
    // Created once and then only moved. The title and its fitted width are set at creation, and
    // later passes reuse that width with a fixed height.
    if (!cancelButton_) {
        cancelButton_ = std::make_shared<TSPaperButton>();
        cancelButton_->setBordered(TSCustomNavBar::shouldUseBorderedButtons());
        cancelButton_->setTitle(TSLocString(QStringLiteral("CANCEL_BUTTON")));
        cancelButton_->addTarget(self, kQuickPickCancelTapped, platform::ControlEventTouchUpInside);
        cancelButton_->sizeToFit();
        view()->addSubview(cancelButton_);
    }
    platform::Rect cancel = cancelButton_->frame();
    cancelButton_->setFrame(platform::Rect(10, 8, cancel.size.width, kQuickPickButtonHeight));

    if (!doneButton_) {
        doneButton_ = std::make_shared<TSPaperButton>();
        doneButton_->setBordered(TSCustomNavBar::shouldUseBorderedButtons());
        doneButton_->setAutoresizingMask(
            platform::AutoresizingFlexibleLeftMargin | platform::AutoresizingFlexibleBottomMargin);
        doneButton_->setStyle(6);
        doneButton_->setTitle(TSLocString(QStringLiteral("ADD_BUTTON")));
        doneButton_->addTarget(self, kQuickPickDoneTapped, platform::ControlEventTouchUpInside);
        doneButton_->sizeToFit();
        // Negative insets extend the touch area past the button's frame. The button sits close to
        // the top right corner, so part of that area falls outside the root view, which loadView
        // allows for.
        doneButton_->setHitInsets(platform::EdgeInsets(-24, -24, -8, -24));
        // Covers a magazine set before the button existed; later changes arrive through
        // setMagazine.
        doneButton_->setEnabled(magazine_ != nullptr);
        view()->addSubview(doneButton_);
    }
    const float doneWidth = doneButton_->frame().size.width;
    doneButton_->setFrame(platform::Rect(width - doneWidth - 10, 8, doneWidth, kQuickPickButtonHeight));
    // With both buttons at 8 and 36 high this comes to 52, and the grid starts there.
    headerBottom = std::max(cancelButton_->frame().maxY(), doneButton_->frame().maxY()) + 8;

    if (!titleLabel_) {
        titleLabel_ = std::make_shared<TSLabel>();
        titleLabel_->setTextColor(TSColorPalette::textColor());
        titleLabel_->setBackgroundColor(TSColorPalette::pageColor());
        titleLabel_->setFont(TSCustomNavBar::titleFontForStyle(0));
        view()->addSubview(titleLabel_);
    }
    titleLabel_->setText(TSLocString(QStringLiteral("FLIP_UI_TITLE")));
    titleLabel_->sizeToFit();
    platform::Rect title = titleLabel_->frame();
    // Cancel's extent is reserved on both sides so that the title can stay centred. In a width of
    // 292 with Cancel ending at 70, the title gets at most 292 - 140 = 152.
    title.size.width = std::min(title.size.width, width - 2 * cancelButton_->frame().maxX());
    title.origin.x = std::floor((width - title.size.width) / 2);
    title.origin.y = TSRoundToScreenGrid((headerBottom - title.size.height) / 2);
    titleLabel_->setFrame(title);
}

void TSQuickPickViewController::viewDidLayoutSubviews()
{
    TSViewController::viewDidLayoutSubviews();
    const auto root = view();
    const platform::Rect bounds = root->bounds();
    const float width = bounds.size.width;
    const float hairline = TSHairlineThickness();
    float header = 0;
    layoutHeader(width, header);

    if (!headerDividerLine_) {
        headerDividerLine_ = std::make_shared<platform::View>();
        headerDividerLine_->setBackgroundColor(quickPickHairlineColor());
        root->addSubview(headerDividerLine_);
    }
    headerDividerLine_->setFrame(platform::Rect(0, header, width, hairline));

    // The overlay is created along with the grid, so this one check covers both, and the code
    // below uses overlay_ without another.
    if (!collectionPickerView_) {
        collectionPickerView_ = std::make_shared<TSShareCollectionPickerView>();
        collectionPickerView_->setCollectionsPerRow(kQuickPickMagazinesPerRow);
        collectionPickerView_->setMagazine(magazine_);
        collectionPickerView_->setDelegate(std::static_pointer_cast<TSShareCollectionPickerViewDelegate>(
            std::static_pointer_cast<TSQuickPickViewController>(sharedFrom(this))));
        collectionPickerView_->setBackgroundColor(TSColorPalette::pageColor());
        root->addSubview(collectionPickerView_);
        overlay_ = platform::Control::create();
        overlay_->setBackgroundColor(platform::Color::white(0, 0.3f));
        overlay_->addTarget(std::static_pointer_cast<platform::Responder>(sharedFrom(this)),
            kQuickPickOverlayTapped, platform::ControlEventTouchUpInside);
        collectionPickerView_->addSubview(overlay_);
        scrollToSelectedMagazineAnimated(false);
    }
    platform::Rect grid(bounds.origin.x, header, width, collectionPickerView_->desiredHeight());
    // The grid gives way when the sheet is low, leaving 8 below it. In bounds 240 high with the
    // header ending at 52, a desired 200 is cut to 180.
    grid.size.height = std::min(grid.size.height, bounds.size.height - grid.origin.y - 8);
    collectionPickerView_->setFrame(grid);
    overlay_->setFrame(collectionPickerView_->bounds());
    overlay_->setAlpha(commentViewExpanded_ ? 1 : 0);
    // The overlay is a child of the grid and has to lie above its other children to dim them and
    // take the tap that closes the keyboard.
    collectionPickerView_->bringSubviewToFront(overlay_.get());
    // The hairline starts at the same height as the grid, whose background would otherwise cover
    // it.
    root->bringSubviewToFront(headerDividerLine_.get());

    // Has to come after the grid is placed, because the comment's top is taken from the grid's
    // frame.
    layoutCommentArea(bounds, hairline);
}

void TSQuickPickViewController::layoutCommentArea(const platform::Rect& bounds, float hairline)
{
    const auto root = view();
    const float width = bounds.size.width;
    if (!textViewContainer_) {
        textViewContainer_ = std::make_shared<platform::View>();
        textViewContainer_->setBackgroundColor(TSColorPalette::pageColor());
        root->addSubview(textViewContainer_);
        textView_ = std::make_shared<TSTextView>();
        const auto font = defaultFontOfSize(16, 1);
        textView_->setFont(font);
        textView_->setPlaceholderTextFont(font);
        textView_->setPlaceholderText(TSLocString(QStringLiteral("FLIP_UI_COMMENT_PLACEHOLDER")));
        textView_->setAccessibilityLabel(TSLocString(QStringLiteral("FLIP_UI_COMMENT_PLACEHOLDER")));
        textView_->setContentInset(platform::EdgeInsets(-8, -4, -8, -4));
        textView_->setKeyboardType(platform::KeyboardType::Twitter);
        textView_->setBackgroundColor(textViewContainer_->backgroundColor());
        textView_->setDelegate(std::static_pointer_cast<platform::TextViewDelegate>(
            std::static_pointer_cast<TSQuickPickViewController>(sharedFrom(this))));
        textViewContainer_->addSubview(textView_);
        topDividerLine_ = std::make_shared<platform::View>();
        topDividerLine_->setBackgroundColor(quickPickHairlineColor());
        textViewContainer_->addSubview(topDividerLine_);
    }
    const platform::Rect grid = collectionPickerView_->frame();
    float top = grid.maxY();
    // Raises the comment over the lower part of the grid. With a grid from 52 to 252 on a tablet,
    // the top moves from 252 to 132; in a sheet 317 high that leaves 317 - 132 - 8 = 177 for the
    // comment.
    if (commentViewExpanded_)
        top -= commentViewOpenInsetForCollectionPickerHeight(grid.size.height);
    // Opening the comment also hides the toggles, which gives their 44 points to the text.
    const bool toggles = !isMagazinePrivate() && shouldShowCrossPostButtonView() && !commentViewExpanded_;
    float height = bounds.maxY() - top - 8;
    if (toggles)
        height -= kQuickPickCrossPostHeight;
    textViewContainer_->setFrame(platform::Rect(0, top, width, height));
    // When open, the comment overlaps the grid and must be drawn above it.
    root->bringSubviewToFront(textViewContainer_.get());

    // Created only when first shown. If the sheet opens on a private magazine, the toggles come
    // into being once another visibility is chosen, and crossPostTargets returns an empty list
    // until then.
    if (toggles && !crossPostButtonView_) {
        crossPostButtonView_ = std::make_shared<TSCrossPostButtonView>();
        crossPostButtonView_->setBackgroundColor(platform::Color::clear());
        crossPostButtonView_->setDelegate(std::static_pointer_cast<TSCrossPostButtonViewDelegate>(
            std::static_pointer_cast<TSQuickPickViewController>(sharedFrom(this))));
        const bool persist
            = platform::UserDefaults::standard()->boolForKey(QStringLiteral("PersistCrossPostChoices"));
        // The remembered services are applied once, at creation. Doing it on every layout would
        // overwrite what the person has toggled since.
        crossPostButtonView_->setSelectedServiceIdentifiers(
            persist ? TSUser::currentUser()->quickPickCrossPostServiceIdentifiers() : QStringList());
        root->addSubview(crossPostButtonView_);
    }
    if (crossPostButtonView_) {
        const platform::Rect container = textViewContainer_->frame();
        // Hidden toggles move below the sheet and take no touches, keeping their choice.
        const float y = toggles ? container.maxY() + 4 : bounds.maxY();
        crossPostButtonView_->setFrame(platform::Rect(0, y, container.size.width, kQuickPickCrossPostHeight));
        crossPostButtonView_->setUserInteractionEnabled(toggles);
    }

    const platform::Rect container = textViewContainer_->frame();
    // While mentions are being offered, the text shrinks to a strip 19 high and the list is placed
    // 8 below it. The qualified frame() calls use the base View's version, bypassing any override
    // in the text view.
    if (mentionViewController_) {
        textView_->setFrame(platform::Rect(10, 8, container.size.width - 20, 19));
        mentionViewController_->view()->setFrame(
            platform::Rect(0, textView_->platform::View::frame().maxY() + 8, container.size.width,
                container.size.height - textView_->platform::View::frame().size.height - 8));
    } else {
        textView_->setFrame(platform::Rect(10, 8, container.size.width - 20, container.size.height - 16));
    }
    // The negative y puts the line just above the container's top edge, so the container must not
    // clip its subviews.
    topDividerLine_->setFrame(platform::Rect(0, -hairline, container.size.width, hairline));
}

// --- The grid ------------------------------------------------------------------------------------------

void TSQuickPickViewController::collectionPickerViewSelectedMagazinesChanged(
    TSShareCollectionPickerView& grid)
{
    // Taken before setMagazine replaces the member, as the visibilities are compared afterwards.
    // Going from a private to a public magazine asks for a new layout, while going from one public
    // magazine to another does not.
    const auto previous = magazine_;
    setMagazine(grid.magazine());
    didChooseMagazine_ = true;
    const QString before = previous ? previous->magazineVisibility() : QString();
    const QString after = magazine_ ? magazine_->magazineVisibility() : QString();
    // The toggles show or hide with the visibility; a first choice always counts as a change.
    if (!previous || before != after)
        askForRelayout();
}

void TSQuickPickViewController::collectionPickerViewTappedCreateMagazineButton(TSShareCollectionPickerView&)
{
    // The request is only passed on: neither the selected magazine nor didChooseMagazine_ changes
    // here.
    if (const auto delegate = delegate_.lock())
        delegate->quickPickViewControllerWantsToShowCreateMagazineView(*this);
}
