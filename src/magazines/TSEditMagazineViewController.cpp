/*
 * Runs the form that creates a magazine or edits one: title, description, category and a public or
 * private switch. A null magazine_ means a new one. The form stores nothing itself; its buttons
 * report to the delegate. Layout goes from setContentFrame through the footer, the category button
 * and the text fields, in that order, because the later steps read frames set by the earlier ones.
 * When the keyboard comes, a full form shrinks its own content frame, while a condensed one asks
 * the delegate for a new layout.
 */
#include "magazines/TSEditMagazineViewController.h"

#include "foundation/ImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSLabel.h"
#include "model/TSSection.h"
#include "ui/TSAlertView.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSPaperButton.h"
#include "ui/TSTextView.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/Image.h"
#include "platform/layers/Layer.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardNotificationInfo.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr platform::ControlAction kEditMagazineDone { "doneButtonPressed:" };
constexpr platform::ControlAction kEditMagazineCancel { "cancelButtonPressed:" };
constexpr platform::ControlAction kEditMagazineCategory { "categoryChooserButtonPressed:" };
constexpr float kEditMagazineMargin = 15;

// Picks out phones at most 480 points high, where the footer and the category button give way to
// the keyboard.
bool editMagazineIsShortPhone()
{
    return TSIsPhoneIdiom() && platform::Screen::mainScreen().bounds().size.height <= 480;
}

} // namespace

// The form has to be made here and not by the bare constructor: doneButtonItem_ is set here and
// used without a check in updateDoneButton and viewDidLoad. The wiring also needs a shared pointer
// to the form, which does not exist yet while a constructor runs.
std::shared_ptr<TSEditMagazineViewController> TSEditMagazineViewController::create()
{
    auto form = std::make_shared<TSEditMagazineViewController>();
    const auto self = std::static_pointer_cast<platform::Responder>(form);
    // The handlers are registered on the form itself, so they capture a raw pointer; a shared one
    // would make the form keep itself alive.
    form->handle(kEditMagazineDone, [raw = form.get()](platform::Control*) { raw->doneButtonPressed(); });
    form->handle(kEditMagazineCancel, [raw = form.get()](platform::Control*) { raw->cancelButtonPressed(); });
    form->handle(kEditMagazineCategory,
        [raw = form.get()](platform::Control*) { raw->categoryChooserButtonPressed(); });
    // The title stays empty until viewDidLoad knows whether the form creates or edits.
    form->doneButtonItem_ = platform::BarButtonItem::withTitle(QString(), platform::BarButtonItemStyle::Done);
    form->doneButtonItem_->setTarget(self);
    form->doneButtonItem_->setAction(kEditMagazineDone);
    auto& center = platform::NotificationCenter::defaultCenter();
    // The notification center is shared and can outlive the form, so the observers hold it weakly.
    // Locking keeps the form alive for the length of one callback.
    const std::weak_ptr<TSEditMagazineViewController> weak = form;
    form->keyboardTokens_.push_back(center.addObserver(
        platform::kKeyboardWillChangeFrameNotification, {}, [weak](const platform::Notification& n) {
            if (const auto strong = weak.lock())
                strong->keyboardWillChangeFrame(platform::KeyboardNotificationInfo::from(n).endFrame);
        }));
    form->keyboardTokens_.push_back(center.addObserver(
        platform::kKeyboardWillShowNotification, {}, [weak](const platform::Notification&) {
            if (const auto strong = weak.lock())
                strong->keyboardWillShow();
        }));
    form->keyboardTokens_.push_back(center.addObserver(
        platform::kKeyboardWillHideNotification, {}, [weak](const platform::Notification&) {
            if (const auto strong = weak.lock())
                strong->keyboardWillHide();
        }));
    return form;
}

TSEditMagazineViewController::TSEditMagazineViewController() = default;

TSEditMagazineViewController::~TSEditMagazineViewController()
{
    // Another owner may still hold the fields when the form goes, so they must not keep it as
    // their delegate. They are null when the view was never loaded.
    if (titleTextField_)
        titleTextField_->setDelegate(nullptr);
    if (descriptionTextView_)
        descriptionTextView_->setDelegate(nullptr);
}

void TSEditMagazineViewController::setMagazine(std::shared_ptr<TSSection> magazine)
{
    TS_ASSERT_MAIN_THREAD();
    // Setting the same or an equal magazine again does nothing, so it does not overwrite what the
    // person has typed since.
    if (magazine == magazine_ || (magazine && magazine_ && magazine->isEqual(*magazine_)))
        return;
    magazine_ = std::move(magazine);
    // Null turns the form back to creating but leaves the texts and the category as they are.
    if (!magazine_)
        return;
    // Makes the view load, because the next lines write to its fields without a check. magazine_
    // is already set by now, so a viewDidLoad that runs from here picks the wording for editing.
    view();
    titleTextField_->setText(magazine_->displayName());
    descriptionTextView_->setText(magazine_->summary());
    setCategoryIdentifier(magazine_->magazineCategoryIdentifier());
    // The button otherwise follows viewDidLoad and typing, so a title set from code needs its own
    // call.
    updateDoneButton(magazine_->displayName());
}

void TSEditMagazineViewController::setCategoryIdentifier(const QString& identifier)
{
    if (identifier == categoryIdentifier_)
        return;
    categoryIdentifier_ = identifier;
    // Before the button exists the identifier is only stored; layoutCategoryButton reads it when
    // it makes the button.
    if (categoryChooserButton_)
        layoutCategoryButton();
}

// A new magazine has the switch; an existing one has it only if its visibility may change.
bool TSEditMagazineViewController::hasVisibilitySwitch() const
{
    return !magazine_ || magazine_->magazineCanChangeVisibility();
}

QString TSEditMagazineViewController::visibility() const
{
    // The switch is made by the first layout of the footer. Until then the answer comes from the
    // magazine, or is "public" for a new one.
    if (visibilitySwitch_ && hasVisibilitySwitch())
        return visibilitySwitch_->isOn() ? QStringLiteral("public") : QStringLiteral("private");
    // No switch: the form cannot change it, so it hands back what the magazine has.
    if (magazine_ && !magazine_->magazineVisibility().isEmpty())
        return magazine_->magazineVisibility();
    return QStringLiteral("public");
}

// Answers the localized name rather than its key, and an empty string when the identifier is empty
// or not in the list. layoutCategoryButton relies on the empty answer to show the text for no
// category.
QString TSEditMagazineViewController::magazineCategoryDisplayNameKeyForIdentifier(const QString& identifier)
{
    const platform::Value categories = TSPreferences::sharedInstance()->magazineCategories();
    for (const auto& entry : categories.elements()) {
        const platform::Value value = entry.value(QStringLiteral("identifier"));
        // The preferences may hold an identifier as a string or as a number. Both are compared as
        // text, and a value of another kind becomes empty.
        const QString entryIdentifier = value.isString() ? value.toString()
            : value.isNumber()                           ? value.numberString()
                                                         : QString();
        // An entry without a usable identifier also yields empty text. Refusing an empty
        // identifier keeps such an entry from matching a form with no category chosen.
        if (entry.isDictionary() && !identifier.isEmpty() && entryIdentifier == identifier)
            return TSLocString(entry.value(QStringLiteral("displayNameKey")).toString());
    }
    return QString(QLatin1String(""));
}

bool TSEditMagazineViewController::shouldShowDataLossConfirmationAlert() const
{
    // The switch starts on for a new magazine, so only turning it off counts as input. The null
    // checks here and below let the holder ask before the view has loaded.
    const bool switchedOff = visibilitySwitch_ && hasVisibilitySwitch() && !visibilitySwitch_->isOn();
    return (titleTextField_ && !titleTextField_->text().isEmpty())
        || (descriptionTextView_ && !descriptionTextView_->text().isEmpty()) || !categoryIdentifier_.isEmpty()
        || switchedOff;
}

// Takes the title as an argument because shouldChangeCharactersInRange calls this while the field
// still holds the old text.
void TSEditMagazineViewController::updateDoneButton(const QString& title)
{
    doneButtonItem_->setEnabled(!title.isEmpty());
}

void TSEditMagazineViewController::doneButtonPressed()
{
    TS_ASSERT_MAIN_THREAD();
    // The delegate may close the form during the call below, so a reference is held until the
    // method ends.
    auto self = sharedFrom(this);
    const QString title = titleTextField_ ? titleTextField_->text() : QString();
    // A missing title field ends here too, as an empty title. That is why descriptionTextView_ is
    // used below without a check: loadView makes both.
    if (title.isEmpty()) {
        TSAlertView::showAlertWithTitle(TSLocString(QStringLiteral("EDIT_MAGAZINE_PLEASE_ENTER_TITLE_TITLE")),
            TSLocString(QStringLiteral("EDIT_MAGAZINE_PLEASE_ENTER_TITLE_MESSAGE")));
        return;
    }
    // The values go to the delegate beside magazine_, which is not changed here; a null magazine_
    // tells the delegate that this is a new one.
    if (const auto delegate = delegate_.lock())
        delegate->editMagazineViewControllerDidEditMagazine(
            *this, magazine_, title, descriptionTextView_->text(), visibility(), categoryIdentifier_);
}

void TSEditMagazineViewController::cancelButtonPressed()
{
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->editMagazineViewControllerDidCancel(*this);
}

void TSEditMagazineViewController::categoryChooserButtonPressed()
{
    auto self = sharedFrom(this);
    // Ends editing first, so that the keyboard is on its way out before the delegate responds to
    // the tap.
    view()->endEditing(true);
    if (const auto delegate = delegate_.lock())
        delegate->editMagazineViewControllerDidTapCategoryChooserButton(*this);
}

// --- The view -------------------------------------------------------------------------------------------

void TSEditMagazineViewController::loadView()
{
    TSCustomNavViewController::loadView();
    // A condensed form lets the background of its holder show through. layoutFooter later copies
    // this colour for the footer.
    if (condensed_)
        contentView()->setBackgroundColor(platform::Color::clear());
    else
        contentView()->setBackgroundColor(TSColorPalette::pageColor());
    const auto content = contentView();
    // The framed field behind both texts: white, a light rounded border.
    textBackgroundView_ = std::make_shared<platform::View>();
    textBackgroundView_->setBackgroundColor(platform::Color::white(1));
    textBackgroundView_->layer()->setCornerRadius(5);
    textBackgroundView_->layer()->setBorderWidth(1);
    textBackgroundView_->layer()->setBorderColor(platform::Color::white(0.8f));
    textBackgroundView_->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    // Added before the texts so that it lies behind them. They are its siblings, not its children,
    // so layoutTextFields places them in the content view's coordinates.
    content->addSubview(textBackgroundView_);
    const float fieldSize = condensed_ ? 16 : 22;
    titleTextField_ = platform::TextField::create();
    titleTextField_->setBackgroundColor(platform::Color::clear());
    titleTextField_->setClearButtonMode(platform::TextFieldViewMode::Always);
    titleTextField_->setPlaceholder(TSLocString(QStringLiteral("EDIT_MAGAZINE_TITLE_PLACEHOLDER")));
    titleTextField_->setFont(defaultFontOfSize(fieldSize, 1));
    titleTextField_->setReturnKeyType(platform::ReturnKeyType::Done);
    titleTextField_->setDelegate(std::static_pointer_cast<platform::TextFieldDelegate>(sharedFrom(this)));
    content->addSubview(titleTextField_);
    textDividerLine_ = std::make_shared<platform::View>();
    textDividerLine_->setBackgroundColor(TSColorPalette::gridDividerColor());
    content->addSubview(textDividerLine_);
    const auto descriptionFont = defaultFontOfSize(condensed_ ? 16 : 18, 1);
    descriptionTextView_ = std::make_shared<TSTextView>();
    descriptionTextView_->setBackgroundColor(platform::Color::clear());
    descriptionTextView_->setFont(descriptionFont);
    descriptionTextView_->setTextColor(TSColorPalette::textColor());
    descriptionTextView_->setPlaceholderText(
        TSLocString(QStringLiteral("EDIT_MAGAZINE_DESCRIPTION_PLACEHOLDER")));
    descriptionTextView_->setPlaceholderTextFont(descriptionFont);
    descriptionTextView_->setPlaceholderTextInset(platform::Point(8, 0));
    descriptionTextView_->setAccessibilityLabel(descriptionTextView_->placeholderText());
    descriptionTextView_->setShowsHorizontalScrollIndicator(false);
    descriptionTextView_->setScrollsToTop(false);
    // The key reads Done because shouldChangeTextInRange takes a typed newline as the end of
    // editing.
    descriptionTextView_->setReturnKeyType(platform::ReturnKeyType::Done);
    descriptionTextView_->setAutocapitalizationType(platform::TextAutocapitalizationType::Sentences);
    descriptionTextView_->setContentInset(platform::EdgeInsets(-8, 0, -8, 0));
    descriptionTextView_->setDelegate(std::static_pointer_cast<platform::TextViewDelegate>(sharedFrom(this)));
    content->addSubview(descriptionTextView_);
}

void TSEditMagazineViewController::viewDidLoad()
{
    // Set before the base class's viewDidLoad runs, so that the choice is already made by then.
    setShowCustomNavBar(!condensed_);
    TSCustomNavViewController::viewDidLoad();
    // The detail text is for a new magazine in a full form. updateLayoutForKeyboard applies the
    // same rule when the keyboard has gone.
    shouldShowDetailLabel_ = !condensed_ && !magazine_;
    shouldShowFooter_ = true;
    setTitle(TSLocString(
        magazine_ ? QStringLiteral("EDIT_MAGAZINE_TITLE") : QStringLiteral("CREATE_MAGAZINE_TITLE")));
    doneButtonItem_->setTitle(
        TSLocString(magazine_ ? QStringLiteral("DONE_BUTTON") : QStringLiteral("CREATE_BUTTON")));
    // When setMagazine caused the loading, the title field has not been filled yet, so the name is
    // taken from the magazine.
    updateDoneButton(magazine_ ? magazine_->displayName() : QString());
    navigationItem()->setRightBarButtonItem(doneButtonItem_);
    // Read once, here: changing cancelButtonHidden_ after the view has loaded does not add or
    // remove the button.
    if (!cancelButtonHidden_) {
        auto cancel = platform::BarButtonItem::withTitle(
            TSLocString(QStringLiteral("CANCEL_BUTTON")), platform::BarButtonItemStyle::Plain);
        cancel->setTarget(std::static_pointer_cast<platform::Responder>(sharedFrom(this)));
        cancel->setAction(kEditMagazineCancel);
        navigationItem()->setLeftBarButtonItem(cancel);
    }
}

void TSEditMagazineViewController::viewWillAppear(bool animated)
{
    TSCustomNavViewController::viewWillAppear(animated);
    if (!condensed_)
        customNavBar()->setShowBottomLine(TSIsPhoneIdiom());
    setContentFrame(contentView()->bounds());
    // The keyboard comes up by itself only in a full form that still lacks a title; a condensed
    // one waits for a tap or its holder.
    if ((!magazine_ || magazine_->displayName().isEmpty()) && !condensed_)
        titleTextField_->becomeFirstResponder();
}

void TSEditMagazineViewController::viewDidLayoutSubviews()
{
    TSCustomNavViewController::viewDidLayoutSubviews();
    // A full form takes the bounds only while it has no frame yet, since a later pass would
    // otherwise undo the frame shortened for the keyboard. A condensed form follows its bounds at
    // each pass.
    if (condensed_ || contentFrame_.isEmpty())
        setContentFrame(contentView()->bounds());
}

void TSEditMagazineViewController::setContentFrame(const platform::Rect& frame)
{
    // An equal frame is skipped only once the footer exists, so the first call always lays out. A
    // form that has never had a switch has no footer and lays out on every call.
    if (frame == contentFrame_ && visibilityFooter_)
        return;
    contentFrame_ = frame;
    layoutElements();
}

void TSEditMagazineViewController::layoutElements()
{
    layoutFooter();
    layoutCategoryButton();
    layoutTextFields();
    // The category button and the detail label can be added after the footer, so it is raised
    // again once they are placed.
    if (visibilityFooter_)
        contentView()->bringSubviewToFront(visibilityFooter_.get());
}

void TSEditMagazineViewController::layoutFooter()
{
    if (!hasVisibilitySwitch()) {
        // The footer may have been made for an earlier magazine. Hiding it, rather than only
        // skipping it, makes the category button and the texts take its room.
        if (visibilityFooter_)
            visibilityFooter_->setHidden(true);
        return;
    }
    // Made once and then reused, so later layouts move the switch without resetting what the
    // person chose.
    if (!visibilityFooter_) {
        visibilityFooter_ = std::make_shared<platform::View>();
        visibilityFooter_->setBackgroundColor(contentView()->backgroundColor());
        visibilityFooter_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleTopMargin);
        contentView()->addSubview(visibilityFooter_);
        if (!condensed_) {
            footerDividerLine_ = std::make_shared<platform::View>();
            footerDividerLine_->setBackgroundColor(TSColorPalette::gridDividerColor());
            visibilityFooter_->addSubview(footerDividerLine_);
        }
        visibilitySwitch_ = platform::Switch::create();
        // On means public. Any visibility other than "private", an empty one included, starts the
        // switch on.
        visibilitySwitch_->setOn(!magazine_ || magazine_->magazineVisibility() != QLatin1String("private"));
        visibilitySwitch_->sizeToFit();
        visibilitySwitch_->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin);
        visibilityFooter_->addSubview(visibilitySwitch_);
        visibilityLabel_ = std::make_shared<TSLabel>();
        visibilityLabel_->setText(TSLocString(QStringLiteral("EDIT_MAGAZINE_PRIVATE_MAGAZINE_SWITCH_TITLE")));
        visibilityLabel_->setFont(defaultFontOfSize(condensed_ ? 16 : 18, 1));
        visibilityLabel_->setTextColor(TSColorPalette::secondaryTextColor());
        visibilityLabel_->setBackgroundColor(platform::Color::clear());
        visibilityFooter_->addSubview(visibilityLabel_);
    }
    const platform::Size switchSize = visibilitySwitch_->frame().size;
    // A switch 31 points high gives a footer of 61, set against the bottom of the content frame.
    const float height = kEditMagazineMargin + switchSize.height + kEditMagazineMargin;
    visibilityFooter_->setFrame(platform::Rect(
        contentFrame_.origin.x, contentFrame_.maxY() - height, contentFrame_.size.width, height));
    visibilityFooter_->setHidden(false);
    // The temporary absence is shown by alpha, not by hiding: the other layout steps read isHidden
    // as having no footer at all. Alpha also lets the change fade inside the keyboard animation.
    visibilityFooter_->setAlpha(shouldShowFooter_ ? 1 : 0);
    const float width = contentFrame_.size.width;
    if (footerDividerLine_)
        footerDividerLine_->setFrame(
            platform::Rect(kEditMagazineMargin, 0, width - 2 * kEditMagazineMargin, TSHairlineThickness()));
    visibilitySwitch_->setFrame(platform::Rect(width - kEditMagazineMargin - switchSize.width,
        kEditMagazineMargin, switchSize.width, switchSize.height));
    visibilityLabel_->setFrame(platform::Rect(kEditMagazineMargin, 0, 0, 0));
    // In a width of 320 with a switch 51 wide, the switch starts at 254 and the label may take
    // 231, which leaves 8 points between them.
    sizeToFitInWidth(visibilityLabel_.get(), visibilitySwitch_->frame().origin.x - kEditMagazineMargin - 8);
    centerVerticallyWith(visibilityLabel_.get(), visibilitySwitch_.get());
}

void TSEditMagazineViewController::layoutCategoryButton()
{
    if (!categoryChooserButton_) {
        categoryChooserButton_ = std::make_shared<TSPaperButton>();
        categoryChooserButton_->setBordered(false);
        categoryChooserButton_->setStyle(7);
        categoryChooserButton_->setBackgroundColor(platform::Color::white(1));
        categoryChooserButton_->layer()->setCornerRadius(5);
        categoryChooserButton_->layer()->setBorderWidth(1);
        categoryChooserButton_->layer()->setBorderColor(platform::Color::white(0.8f));
        categoryChooserButton_->setTitle(TSLocString(QStringLiteral("CATEGORY")));
        categoryChooserButton_->setContentHorizontalAlignment(
            platform::ControlContentHorizontalAlignment::Left);
        categoryChooserButton_->setContentEdgeInsets(platform::EdgeInsets(0, 8, 0, 0));
        categoryChooserButton_->setTitleColor(TSColorPalette::textColor(), platform::ControlStateNormal);
        categoryChooserButton_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleTopMargin);
        categoryChooserButton_->addTarget(std::static_pointer_cast<platform::Responder>(sharedFrom(this)),
            kEditMagazineCategory, platform::ControlEventTouchUpInside);
        contentView()->addSubview(categoryChooserButton_);
        currentCategoryLabel_ = std::make_shared<platform::Label>();
        currentCategoryLabel_->setTextColor(TSColorPalette::secondaryTextColor());
        currentCategoryLabel_->setTextAlignment(platform::TextAlignment::Right);
        currentCategoryLabel_->setBackgroundColor(platform::Color::clear());
        // The label lies inside the button, so its frame below is relative to the button and not
        // to the content view.
        categoryChooserButton_->addSubview(currentCategoryLabel_);
    }
    const float width = contentView()->bounds().size.width - 2 * kEditMagazineMargin;
    const float height = TSPaperButton::defaultHeight();
    // Needs the footer's frame from layoutFooter. In a content frame 600 high, a footer of 61
    // starts at 539 and the button ends at 531; without a footer it ends at 592.
    const bool footer = visibilityFooter_ && !visibilityFooter_->isHidden();
    const float bottom = (footer ? visibilityFooter_->frame().origin.y : contentFrame_.maxY()) - 8;
    categoryChooserButton_->setFrame(platform::Rect(
        std::floor((contentView()->bounds().size.width - width) / 2), bottom - height, width, height));
    categoryChooserButton_->setAlpha(shouldShowFooter_ ? 1 : 0);

    const QString name = magazineCategoryDisplayNameKeyForIdentifier(categoryIdentifier_);
    currentCategoryLabel_->setText(
        name.isEmpty() ? TSLocString(QStringLiteral("NO_CATEGORY_SELECTED")) : name);
    const auto& title = categoryChooserButton_->titleLabel();
    currentCategoryLabel_->setFont(title ? title->font() : defaultFontOfSize(16, 1));
    currentCategoryLabel_->sizeToFit();
    const float titleRight = title ? title->frame().maxX() : 60;
    const float right = width - 8;
    // The category name gives way to the button's title. With a width of 290 and a title ending at
    // 90, the name may take 184 points, so one of 200 is narrowed. The lower bound of zero covers
    // a title that leaves no room.
    const float labelWidth
        = std::max(0.0f, std::min(currentCategoryLabel_->frame().size.width, right - (titleRight + 8)));
    currentCategoryLabel_->setFrame(platform::Rect(right - labelWidth,
        std::floor((height - currentCategoryLabel_->frame().size.height) / 2), labelWidth,
        currentCategoryLabel_->frame().size.height));
}

void TSEditMagazineViewController::layoutTextFields()
{
    // Adds up the room kept free below the framed field. In a content frame 600 high with a footer
    // of 61, a button of 44 and no detail label, it comes to 120: the field runs from 15 to 480
    // and the button starts at 487.
    float reserved = kEditMagazineMargin;
    if (shouldShowDetailLabel_) {
        if (!detailLabel_) {
            detailLabel_ = std::make_shared<TSLabel>();
            detailLabel_->setText(TSLocString(QStringLiteral("EDIT_MAGAZINE_FOOTER")));
            detailLabel_->setFont(defaultFontOfSize(16, 1));
            detailLabel_->setTextColor(TSColorPalette::secondaryTextColor());
            detailLabel_->setBackgroundColor(platform::Color::clear());
            contentView()->addSubview(detailLabel_);
        }
        detailLabel_->sizeToFit();
        reserved += detailLabel_->frame().size.height + kEditMagazineMargin;
    }
    // With the footer switched off for the keyboard, its room and the button's go to the texts.
    // The button has no null check because layoutCategoryButton has made it by now.
    if (shouldShowFooter_) {
        if (visibilityFooter_ && !visibilityFooter_->isHidden())
            reserved += visibilityFooter_->frame().size.height;
        reserved += categoryChooserButton_->frame().size.height;
    }
    platform::Rect background(contentFrame_.origin.x + kEditMagazineMargin,
        contentFrame_.origin.y + kEditMagazineMargin, contentFrame_.size.width - 2 * kEditMagazineMargin,
        contentFrame_.size.height - kEditMagazineMargin - reserved);
    textBackgroundView_->setFrame(background);

    const auto titleFont = titleTextField_->font();
    const float titleHeight
        = std::ceil(titleTextField_->sizeThatFits(platform::Size(background.size.width, 1000)).height);
    // Sets the tops of the capitals, not of the line, 16 points below the frame's edge. With an
    // ascender of 21 and a cap height of 16, the field starts 11 points down.
    titleTextField_->setFrame(platform::Rect(background.origin.x + 15,
        std::round(background.origin.y + 16 - (titleFont->ascender() - titleFont->capHeight())),
        background.size.width - 30, titleHeight));
    // The font's descender is added so that the line is spaced from the baseline: a field ending
    // at 50 with a descender of -5 puts it at 60.
    const float dividerY = std::round(titleTextField_->frame().maxY() + titleFont->descender() + 15);
    textDividerLine_->setFrame(
        platform::Rect(background.origin.x + 1, dividerY, background.size.width - 2, 1));
    const auto font = descriptionTextView_->font();
    const float top = std::round(dividerY + 15 - (font->ascender() - font->capHeight()));
    // With the keyboard up the frame can become too short for the description, and its height then
    // stops at zero instead of going negative.
    descriptionTextView_->setFrame(platform::Rect(background.origin.x + 7, top, background.size.width - 22,
        std::max(0.0f, background.maxY() - 15 - top)));
    // Once made, the label is kept and only hidden, so it can return when the keyboard goes.
    if (detailLabel_) {
        detailLabel_->setHidden(!shouldShowDetailLabel_);
        platform::Rect frame = detailLabel_->frame();
        frame.origin.x
            = std::floor(contentFrame_.origin.x + (contentFrame_.size.width - frame.size.width) / 2);
        frame.origin.y = background.maxY() + 7;
        detailLabel_->setFrame(frame);
    }
}

// --- The keyboard ------------------------------------------------------------------------------------

void TSEditMagazineViewController::keyboardWillChangeFrame(const platform::Rect& endFrame)
{
    keyboardFrame_ = endFrame;
    updateLayoutForKeyboard();
}

void TSEditMagazineViewController::updateLayoutForKeyboard()
{
    // A condensed form is laid out by its holder, and a form outside a window has no place on
    // screen to compare with the keyboard.
    if (condensed_ || !isViewLoaded() || !view()->window())
        return;
    const auto content = contentView();
    const platform::Rect keyboard = content->convertRectFromView(keyboardFrame_, nullptr);
    // Only the part of the keyboard that covers the content counts. If it covers the bottom 216
    // points of a content view 600 high, the frame becomes 384 high.
    const platform::Rect overlap = content->bounds().intersection(keyboard);
    platform::Rect frame = content->bounds();
    if (!overlap.isNull() && overlap.size.height > 0) {
        frame.size.height -= overlap.size.height;
        // Phones give up the detail label to make room for typing, and short phones the footer and
        // category button as well; other devices keep them all.
        if (TSIsPhoneIdiom())
            shouldShowDetailLabel_ = false;
        if (editMagazineIsShortPhone())
            shouldShowFooter_ = false;
    } else {
        shouldShowDetailLabel_ = !magazine_;
        shouldShowFooter_ = true;
    }
    platform::View::animate(0.25, [this, frame] {
        // Clearing the frame first gets past the equality test in setContentFrame. The two flags
        // may have changed while the frame stayed the same, and the layout must still run.
        contentFrame_ = platform::Rect();
        setContentFrame(frame);
    });
}

void TSEditMagazineViewController::keyboardWillShow()
{
    // A full form has already been served by keyboardWillChangeFrame. For a condensed one the flag
    // is set before the delegate is called, so a layout made during that call sees it.
    if (!condensed_)
        return;
    if (editMagazineIsShortPhone())
        shouldShowFooter_ = false;
    if (const auto delegate = delegate_.lock())
        delegate->editMagazineViewControllerWantsRelayout(*this);
}

void TSEditMagazineViewController::keyboardWillHide()
{
    if (!condensed_)
        return;
    // Needs no test for a short phone, since on other devices the flag is already true in a
    // condensed form.
    shouldShowFooter_ = true;
    if (const auto delegate = delegate_.lock())
        delegate->editMagazineViewControllerWantsRelayout(*this);
}

// --- Input ---------------------------------------------------------------------------------------------

bool TSEditMagazineViewController::shouldChangeCharactersInRange(
    platform::TextField& field, platform::Range range, const QString& replacement)
{
    // The field changes only after this returns, so the edit is tried on a copy. Deleting both
    // letters of "Ab" gives an empty result and disables the button at once. A range outside the
    // text leaves the copy as it was.
    QString result = field.text();
    if (range.isWithin(result.size()))
        result.replace(range.location, range.length, replacement);
    updateDoneButton(result);
    return true;
}

bool TSEditMagazineViewController::textFieldShouldReturn(platform::TextField& field)
{
    // Return only puts the keyboard away; it does not submit the form.
    field.resignFirstResponder();
    return false;
}

bool TSEditMagazineViewController::shouldChangeTextInRange(
    platform::TextView& textView, platform::Range, const QString& replacement)
{
    // Only a replacement that is exactly one newline ends editing. Pasted text with line breaks
    // among other characters goes in unchanged.
    if (replacement == QLatin1String("\n")) {
        textView.resignFirstResponder();
        return false;
    }
    return true;
}
