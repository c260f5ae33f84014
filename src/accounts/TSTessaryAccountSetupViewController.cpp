/*
 * Runs the form that creates an account or edits an existing one. updateSubviews fills a list of
 * cells according to the mode and gives it to the table; the cells are members that are made once
 * and reused. Each edit goes to the matching "UpdatedWithText" method, which sets the advisory
 * beside the field, and then to updateSaveButton, which asks canSaveUser. A user name is also
 * checked with the server after a delay, and preventCreationWithUsername_ holds back saving until
 * the answer comes. Leaving the screen cancels the delayed check and the running requests.
 */
#include "accounts/TSTessaryAccountSetupViewController.h"
#include "platform/base/Logger.h"
#include "web/TSWebViewController.h"

#include "accounts/TSAvatarEditButton.h"
#include "accounts/TSTessaryAccountRequest.h"
#include "accounts/TSTessaryAccountSettingsTableViewCell.h"
#include "accounts/TSTessaryAccountTextFieldCell.h"
#include "accounts/TSTessaryAccountTextViewCell.h"
#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "layout/text/FontUtility.h"
#include "model/TSRemoteImage.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSPaperButton.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV2.h"
#include "usage/TSUsageLogger.h"
#include "user/TSAccount.h"
#include "user/TSServiceManager.h"

#include "layout/text/TSAttributedText.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/URL.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

#include <algorithm>

namespace {

// These four actions are each handled in the constructor and attached to a control or bar button
// further down. A new action needs both ends.
constexpr platform::ControlAction kAccountSetupFormCancel { "closeButtonTapped:" };
constexpr platform::ControlAction kAccountSetupFormTextChanged { "textFieldTextDidChange:" };
constexpr platform::ControlAction kAccountSetupFormPicture { "pictureButtonTapped:" };
constexpr platform::ControlAction kAccountSetupFormBigSave { "saveButtonPressed:" };
constexpr float kAccountSetupAvatarSize = 100;
constexpr std::int32_t kAccountSetupBioYellowFrom = 10;
// When fromContextString_ equals this, the usage events are those of the first launch instead of
// the ordinary sign-up.
const QString kAccountSetupGetStarted = QStringLiteral("getStarted");

// Nil and empty are the same text to the person.
bool accountSetupSameText(const QString& a, const QString& b)
{
    // Without this, an account whose bio is null and an untouched, empty bio field would count as
    // a change and make the form look unsaved.
    return (a.isEmpty() && b.isEmpty()) || a == b;
}

} // namespace

std::shared_ptr<TSTessaryAccountSetupViewController> TSTessaryAccountSetupViewController::create()
{
    return std::make_shared<TSTessaryAccountSetupViewController>(Key());
}

TSTessaryAccountSetupViewController::TSTessaryAccountSetupViewController(Key)
{
    handle(kAccountSetupFormCancel, [this](platform::Control*) { closeButtonTapped(); });
    handle(kAccountSetupFormTextChanged, [this](platform::Control* sender) {
        // A sender that is not a text field is ignored.
        if (auto* field = dynamic_cast<platform::TextField*>(sender))
            textFieldTextDidChange(*field);
    });
    handle(kAccountSetupFormPicture, [this](platform::Control*) { presentProfileImagePicker(); });
    handle(kAccountSetupFormBigSave, [this](platform::Control*) { saveButtonPressed(); });
    // The delayed call is scheduled and cancelled under this same action, so all three places must
    // keep using it.
    handle(kTSAccountSetupBeginUsernameValidation, [this] { beginUsernameValidationRequest(); });
    // Taps and long presses on a link both go through showURL, which decides whether the address
    // may be opened.
    handle(kAttributedLabelTappedURL, [this](TSLabel*, platform::URL url, platform::Rect, QString text) {
        showURL(url.absoluteString(), text);
    });
    handle(kAttributedLabelLongPressedURL, [this](TSLabel*, platform::URL url, platform::Rect, QString text) {
        showURL(url.absoluteString(), text);
    });
}

TSTessaryAccountSetupViewController::~TSTessaryAccountSetupViewController()
{
    // A delayed check or a running request has no form left to report to.
    ts_cancelDelayed(this, kTSAccountSetupBeginUsernameValidation);
    cancelAllRequests();
}

void TSTessaryAccountSetupViewController::setExistingAccount(std::shared_ptr<TSAccount> account)
{
    // An equal account is dropped and the present object stays, so setting the same person again
    // doesn't refill the form over what has been typed.
    if (account == existingAccount_ || (account && existingAccount_ && account->isEqual(*existingAccount_)))
        return;
    existingAccount_ = std::move(account);
    // Before the view is loaded there is nothing to refill; viewDidLoad calls updateSubviews and
    // picks up the account then.
    if (isViewLoaded())
        updateSubviews();
}

// The row appears just when an account is being created, Facebook sign-in can be shown, and the
// service manager exists and knows the "facebook" service.
bool TSTessaryAccountSetupViewController::shouldShowFacebookConnectCell() const
{
    const auto manager = TSServiceManager::defaultManager();
    return !isEditMode() && TSFacebookConnectTableViewCell::canShowFacebookSignIn() && manager
        && manager->serviceWithId(QStringLiteral("facebook"));
}

const std::shared_ptr<TSFacebookConnectTableViewCell>&
TSTessaryAccountSetupViewController::facebookConnectCell()
{
    // Made at first use and then kept, like the other cells here. Rebuilding the rows reuses the
    // same objects, which is what lets later code tell rows apart by comparing pointers.
    if (!facebookConnectCell_) {
        facebookConnectCell_ = TSFacebookConnectTableViewCell::create();
        facebookConnectCell_->setType(1);
        facebookConnectCell_->setDelegate(selfAs<TSFacebookConnectTableViewCellDelegate>());
    }
    return facebookConnectCell_;
}

// The encouraging text is for people who are creating an account and have not finished the
// first-launch setup.
bool TSTessaryAccountSetupViewController::shouldShowSubtitle() const
{
    return !isEditMode() && !TSPreferences::sharedInstance()->isFirstLaunchSetupFinished();
}

// --- Rows -----------------------------------------------------------------------------------------

void TSTessaryAccountSetupViewController::prepareTextCell(
    const std::shared_ptr<TSTessaryAccountTextFieldCell>& cell)
{
    // Typing reaches the controller through the control action set below, while beginning, ending
    // and Return come through the delegate. A field needs both to be checked properly.
    cell->setPlaceholderHidesWhenEditing(TSIsPhoneIdiom());
    const auto& field = cell->textField();
    field->setAutocorrectionType(platform::TextAutocorrectionType::No);
    field->setDelegate(selfAs<platform::TextFieldDelegate>());
    field->addTarget(
        selfAs<platform::Responder>(), kAccountSetupFormTextChanged, platform::ControlEventEditingChanged);
}

const std::shared_ptr<TSTessaryAccountTextFieldCell>& TSTessaryAccountSetupViewController::fullNameCell()
{
    if (!fullNameCell_) {
        fullNameCell_ = TSTessaryAccountTextFieldCell::create();
        prepareTextCell(fullNameCell_);
        fullNameCell_->setPlaceholderText(TSLocString(QStringLiteral("TS_ACCOUNT_FULL_NAME_LABEL")));
        fullNameCell_->textField()->setAutocapitalizationType(platform::TextAutocapitalizationType::Words);
        fullNameCell_->textField()->setReturnKeyType(platform::ReturnKeyType::Next);
    }
    return fullNameCell_;
}

const std::shared_ptr<TSTessaryAccountTextFieldCell>& TSTessaryAccountSetupViewController::emailCell()
{
    if (!emailCell_) {
        emailCell_ = TSTessaryAccountTextFieldCell::create();
        prepareTextCell(emailCell_);
        emailCell_->setPlaceholderText(TSLocString(QStringLiteral("TS_ACCOUNT_EMAIL_LABEL")));
        const auto& field = emailCell_->textField();
        field->setAutocapitalizationType(platform::TextAutocapitalizationType::None);
        field->setKeyboardType(platform::KeyboardType::EmailAddress);
        field->setReturnKeyType(platform::ReturnKeyType::Next);
    }
    return emailCell_;
}

const std::shared_ptr<TSTessaryAccountTextFieldCell>& TSTessaryAccountSetupViewController::passwordCell()
{
    if (!passwordCell_) {
        passwordCell_ = TSTessaryAccountTextFieldCell::create();
        prepareTextCell(passwordCell_);
        passwordCell_->setPlaceholderText(TSLocString(QStringLiteral("TS_ACCOUNT_PASSWORD_LABEL")));
        const auto& field = passwordCell_->textField();
        field->setSecureTextEntry(true);
        field->setAutocapitalizationType(platform::TextAutocapitalizationType::None);
        // Go matches what Return does in this field: tessaryAccountCellDidEndEditing saves the
        // form if it is complete. The other fields show Next because Return moves on to the
        // following input.
        field->setReturnKeyType(platform::ReturnKeyType::Go);
    }
    return passwordCell_;
}

const std::shared_ptr<TSTessaryAccountTextFieldCell>& TSTessaryAccountSetupViewController::userNameCell()
{
    if (!userNameCell_) {
        userNameCell_ = TSTessaryAccountTextFieldCell::create();
        prepareTextCell(userNameCell_);
        userNameCell_->setPlaceholderText(TSLocString(QStringLiteral("TS_ACCOUNT_USER_NAME_LABEL")));
        userNameCell_->textField()->setAutocapitalizationType(platform::TextAutocapitalizationType::None);
        userNameCell_->textField()->setReturnKeyType(platform::ReturnKeyType::Next);
    }
    return userNameCell_;
}

const std::shared_ptr<TSTessaryAccountTextViewCell>& TSTessaryAccountSetupViewController::bioCell()
{
    if (!bioCell_) {
        bioCell_ = TSTessaryAccountTextViewCell::create();
        bioCell_->setPlaceholderHidesWhenEditing(TSIsPhoneIdiom());
        bioCell_->setPlaceholderText(TSLocString(QStringLiteral("ACCOUNT_SETUP_BIO_FIELD_TITLE")));
        bioCell_->setAdvisoryLabelAlignment(std::int32_t(TSTextAlignment::Right));
        const auto& view = bioCell_->textView();
        view->setAutocorrectionType(platform::TextAutocorrectionType::No);
        view->setAutocapitalizationType(platform::TextAutocapitalizationType::Sentences);
        // A text view has no editing-changed action here; its edits arrive through the delegate,
        // in textViewDidChange.
        view->setDelegate(selfAs<platform::TextViewDelegate>());
    }
    return bioCell_;
}

namespace {

std::shared_ptr<TSTessaryAccountSettingsTableViewCell> accountSetupActionCell(const char* key)
{
    auto cell = TSTessaryAccountSettingsTableViewCell::create();
    // A null key leaves the label without text, as for the heading above the action rows.
    if (key)
        cell->textLabel()->setText(TSLocString(QString::fromLatin1(key)));
    return cell;
}

} // namespace

const std::shared_ptr<TSTessaryAccountSettingsTableViewCell>&
TSTessaryAccountSetupViewController::changeEmailCell()
{
    if (!changeEmailCell_)
        changeEmailCell_ = accountSetupActionCell("CHANGE_EMAIL");
    return changeEmailCell_;
}

const std::shared_ptr<TSTessaryAccountSettingsTableViewCell>&
TSTessaryAccountSetupViewController::changePasswordCell()
{
    if (!changePasswordCell_)
        changePasswordCell_ = accountSetupActionCell("CHANGE_PASSWORD");
    return changePasswordCell_;
}

const std::shared_ptr<TSTessaryAccountSettingsTableViewCell>&
TSTessaryAccountSetupViewController::deleteAccountCell()
{
    if (!deleteAccountCell_)
        deleteAccountCell_ = accountSetupActionCell("DELETE_ACCOUNT");
    return deleteAccountCell_;
}

const std::shared_ptr<TSAvatarEditButton>& TSTessaryAccountSetupViewController::profileImageButton()
{
    if (!profileImageButton_) {
        profileImageButton_ = std::make_shared<TSAvatarEditButton>(
            platform::Rect(0, 0, kAccountSetupAvatarSize, kAccountSetupAvatarSize));
        // Flexible margins on all four sides keep the button's size and its place in the middle
        // when the cell is resized.
        profileImageButton_->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin
            | platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleTopMargin
            | platform::AutoresizingFlexibleBottomMargin);
        profileImageButton_->addTarget(
            selfAs<platform::Responder>(), kAccountSetupFormPicture, platform::ControlEventTouchUpInside);
    }
    return profileImageButton_;
}

const std::shared_ptr<platform::TableViewCell>& TSTessaryAccountSetupViewController::profileImageCell()
{
    if (!profileImageCell_) {
        profileImageCell_ = platform::TableViewCell::create();
        profileImageCell_->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        profileImageCell_->contentView()->addSubview(profileImageButton());
    }
    return profileImageCell_;
}

const std::shared_ptr<TSPaperButton>& TSTessaryAccountSetupViewController::bigSavePaperButton()
{
    if (!bigSavePaperButton_) {
        bigSavePaperButton_ = std::make_shared<TSPaperButton>();
        bigSavePaperButton_->setTitle(
            TSLocString(QStringLiteral("SAVE_YOUR_TESSARY_BUTTON_TITLE")), platform::ControlStateNormal);
        bigSavePaperButton_->setBordered(true);
        bigSavePaperButton_->setShouldAdjustFontForStyle(false);
        bigSavePaperButton_->setTitleFont(defaultFontOfSize(18, 2));
        bigSavePaperButton_->setAdditionalHorizontalMargin(30);
        bigSavePaperButton_->setAdditionalVerticalMargin(5);
        bigSavePaperButton_->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin
            | platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleTopMargin
            | platform::AutoresizingFlexibleBottomMargin);
        bigSavePaperButton_->addTarget(
            selfAs<platform::Responder>(), kAccountSetupFormBigSave, platform::ControlEventTouchUpInside);
        // Comes last because the fitted size depends on the title, font and margins set above. The
        // row's height is later taken from this size.
        bigSavePaperButton_->sizeToFit();
    }
    return bigSavePaperButton_;
}

void TSTessaryAccountSetupViewController::viewDidLoad()
{
    setTitle(TSLocString(isEditMode() ? QStringLiteral("TS_ACCOUNT_EDIT_TITLE")
                                      : QStringLiteral("SAVE_YOUR_TESSARY_BUTTON_TITLE")));
    TSTessaryAccountTableViewController::viewDidLoad();
    updateSubviews();
}

// Rebuilds the whole form from the account and may be run again at any time on the main thread.
// With an account, the name, user name and bio fields are overwritten, so edits that were not
// saved are lost. The order in which rows are pushed is also the order in which Return walks
// through the inputs.
void TSTessaryAccountSetupViewController::updateSubviews()
{
    TS_ASSERT_MAIN_THREAD();
    auto cancel = platform::BarButtonItem::withTitle(
        TSLocString(QStringLiteral("CANCEL_BUTTON")), platform::BarButtonItemStyle::Plain);
    cancel->setTarget(selfAs<platform::Responder>());
    cancel->setAction(kAccountSetupFormCancel);
    navigationItem()->setLeftBarButtonItem(cancel);

    const auto& table = tableView();
    const auto background = table->backgroundColor();
    const float tableWidth = table->bounds().size.width;
    std::vector<std::shared_ptr<platform::TableViewCell>> rows;
    if (shouldShowFacebookConnectCell())
        rows.push_back(facebookConnectCell());
    if (shouldShowEditPictureCell()) {
        const auto& cell = profileImageCell();
        cell->setBackgroundColor(background);
        // 100 + 60 = 160 high. heightForRowAtIndexPath adds the same 60, and the two must agree
        // for the button to sit in the middle.
        cell->setFrame(platform::Rect(0, 0, tableWidth, kAccountSetupAvatarSize + 60));
        const auto& button = profileImageButton();
        // Read after the frame is set, since the centre is worked out from the cell's new size.
        const auto bounds = cell->contentView()->bounds();
        button->setCenter(platform::Point(bounds.midX(), bounds.midY()));
        rows.push_back(cell);
        // Starting from the account's own image object makes profileNeedsSave see no picture
        // change until another one is picked.
        pickedImage_ = existingAccount_->profileImage();
        uploadedPictureURLString_.clear();
        if (auto remote = std::dynamic_pointer_cast<TSRemoteImage>(pickedImage_)) {
            const QString address = remote->largestAvailableURLString();
            // A file address means something on this device alone, so it isn't kept as the address
            // of an uploaded picture. The clear above makes sure that no address of an earlier
            // account stays behind in that case.
            if (!platform::URL(address).isFileURL())
                uploadedPictureURLString_ = address;
        }
    }
    // The call on the left runs before the argument is evaluated, a C++17 rule, so fullNameCell_
    // exists by the time it is read. Without an account the field gets its own text back and keeps
    // what was typed.
    fullNameCell()->textField()->setText(
        existingAccount_ ? existingAccount_->fullName() : fullNameCell_->textField()->text());
    rows.push_back(fullNameCell_);
    if (shouldShowEmailCell())
        rows.push_back(emailCell());
    if (shouldShowPasswordCell())
        rows.push_back(passwordCell());
    if (shouldShowBigSaveButton()) {
        if (!saveButtonCell_) {
            saveButtonCell_ = platform::TableViewCell::create();
            saveButtonCell_->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
            saveButtonCell_->contentView()->addSubview(bigSavePaperButton());
        }
        const auto& button = bigSavePaperButton();
        // The 20 extra points are the same as in heightForRowAtIndexPath.
        saveButtonCell_->setFrame(platform::Rect(0, 0, tableWidth, button->frame().size.height + 20));
        const auto bounds = saveButtonCell_->contentView()->bounds();
        button->setCenter(platform::Point(bounds.midX(), bounds.midY()));
        rows.push_back(saveButtonCell_);
    }
    if (shouldShowUsernameCell()) {
        // The account is used without a null check here and for the bio, so these rows may be
        // shown only when there is one.
        userNameCell()->textField()->setText(existingAccount_->screenName());
        rows.push_back(userNameCell_);
    }
    if (shouldShowBioCell()) {
        bioCell()->textView()->setText(existingAccount_->summary());
        rows.push_back(bioCell_);
        // Works out the remaining count for the loaded text, so that it is there before the first
        // edit.
        bioCellUpdatedWithText(existingAccount_->summary());
    }
    if (shouldShowEditActionCells()) {
        if (!settingsHeaderCell_) {
            settingsHeaderCell_ = accountSetupActionCell(nullptr);
            settingsHeaderCell_->setUseHeaderStyle(true);
        }
        rows.push_back(settingsHeaderCell_);
        rows.push_back(changeEmailCell());
        rows.push_back(changePasswordCell());
        rows.push_back(deleteAccountCell());
    }

    const float margin = cellHorizontalMargin();
    // The widest need wins: if the rows ask for offsets of 80, 95 and 70, column ends up as 95. It
    // is known only after every row has been seen, hence the second loop.
    float column = 0;
    for (const auto& row : rows) {
        row->setBackgroundColor(background);
        if (row == profileImageCell_ || row == saveButtonCell_)
            continue;
        if (auto line = std::dynamic_pointer_cast<TSTessaryAccountTableViewCell>(row)) {
            line->setHorizontalMargin(margin);
            column = std::max(column, line->minimumTextInputOffset());
        } else if (auto settings = std::dynamic_pointer_cast<TSTessaryAccountSettingsTableViewCell>(row)) {
            settings->setHorizontalMargin(margin);
        } else if (auto facebook = std::dynamic_pointer_cast<TSFacebookConnectTableViewCell>(row)) {
            facebook->setHorizontalMargin(margin);
        }
    }
    // One column for every input.
    for (const auto& row : rows) {
        if (auto line = std::dynamic_pointer_cast<TSTessaryAccountTableViewCell>(row))
            line->setTextInputOffset(column);
    }
    // The list is moved away here, so rows must not be read after this line; the loop below goes
    // through tableViewCells() instead.
    setTableViewCells(std::move(rows));
    // Texts set here, not typed: the names under them follow too.
    for (const auto& row : tableViewCells())
        if (auto line = std::dynamic_pointer_cast<TSTessaryAccountTextFieldCell>(row))
            line->textFieldTextChanged();
    table->reloadData();
    // The texts, the picture and the mode may all have changed, and saving depends on each of
    // them.
    updateSaveButton();
}

QString TSTessaryAccountSetupViewController::subtitleText()
{
    if (TSIsPhoneIdiom())
        return TSLocString(QStringLiteral("TESSARY_SIGN_UP_ENCOURAGEMENT_TEXT_PHONE_LINE_ONE"))
            + QLatin1Char('\n')
            + TSLocString(QStringLiteral("TESSARY_SIGN_UP_ENCOURAGEMENT_TEXT_PHONE_LINE_TWO"));
    return TSLocString(QStringLiteral("TESSARY_SIGN_UP_ENCOURAGEMENT_TEXT_TABLET"));
}

void TSTessaryAccountSetupViewController::layoutSubtitle()
{
    const auto& table = tableView();
    const platform::EdgeInsets margins(10, 8, 0, 8);
    if (!subtitleLabel_) {
        subtitleLabel_ = platform::Label::create();
        subtitleLabel_->setTextAlignment(platform::TextAlignment::Center);
        subtitleLabel_->setNumberOfLines(3);
        subtitleLabel_->setLineBreakMode(platform::LineBreakMode::TruncatingTail);
        subtitleLabel_->setFont(defaultFontOfSize(TSTessaryAccountTableViewCell::mainFontSize() - 2, 1));
        subtitleLabel_->setAutoresizingMask(platform::AutoresizingFlexibleWidth);
        subtitleLabel_->setTextColor(TSColorPalette::textColor());
        subtitleLabel_->setBackgroundColor(table->backgroundColor());
        table->addSubview(subtitleLabel_);
    }
    subtitleLabel_->setText(subtitleText());
    const float width = view()->bounds().size.width - margins.left - margins.right;
    // The height of 10000 is just room enough not to limit the fit; the label's own limit of three
    // lines does that.
    const auto fitted = subtitleLabel_->sizeThatFits(platform::Size(width, 10000));
    const float height = fitted.height;
    // The rows move down once to make room; coming back from a pushed screen only places it again.
    if (!subtitleInsetApplied_) {
        subtitleInsetApplied_ = true;
        // With a text height of 40 the room is 10 + 40 + 0 = 50. The top inset grows by 50 and the
        // offset moves by -50, so the label comes into view instead of staying hidden above the
        // rows.
        const float room = margins.top + height + margins.bottom;
        auto insets = table->contentInset();
        insets.top += room;
        table->setContentInset(insets);
        auto offset = table->contentOffset();
        offset.y -= room;
        table->setContentOffset(offset);
    }
    // The label lies above the first row, at a negative y. For a height of 40 it starts at -40,
    // which leaves the top margin of 10 free above it.
    subtitleLabel_->setFrame(platform::Rect(margins.left, -(height + margins.bottom), width, height));
}

void TSTessaryAccountSetupViewController::viewWillAppear(bool animated)
{
    TSTessaryAccountTableViewController::viewWillAppear(animated);
    if (shouldShowSubtitle())
        layoutSubtitle();
    // On the way back from a screen opened by a row, that row is still selected and is released
    // here.
    const auto selected = tableView()->indexPathForSelectedRow();
    if (selected)
        tableView()->deselectRowAtIndexPath(selected, animated);
}

void TSTessaryAccountSetupViewController::viewWillDisappear(bool animated)
{
    TSTessaryAccountTableViewController::viewWillDisappear(animated);
    // Stops a check that is waiting as well as one that is running; cancelAllRequests alone would
    // let the delayed call start a new request afterwards.
    ts_cancelDelayed(this, kTSAccountSetupBeginUsernameValidation);
    cancelAllRequests();
}

void TSTessaryAccountSetupViewController::viewDidDisappear(bool animated)
{
    TSTessaryAccountTableViewController::viewDidDisappear(animated);
    // Repeated because a field that ends editing while the screen goes away can schedule another
    // check after viewWillDisappear has cancelled the first.
    ts_cancelDelayed(this, kTSAccountSetupBeginUsernameValidation);
    cancelAllRequests();
}

std::optional<float> TSTessaryAccountSetupViewController::heightForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    // The row is recognised by its cell, not by its number, since the number depends on which rows
    // the mode shows.
    const auto cell = cellForRowAtIndexPath(tableView, indexPath);
    if (cell && cell == profileImageCell_)
        return profileImageButton()->frame().size.height + 60;
    if (cell && cell == saveButtonCell_)
        return bigSavePaperButton()->frame().size.height + 20;
    return TSTessaryAccountTableViewController::heightForRowAtIndexPath(tableView, indexPath);
}

void TSTessaryAccountSetupViewController::willDisplayCell(
    platform::TableView&, platform::TableViewCell& cell, const platform::IndexPath&)
{
    // The picture is put on the button whenever its row is about to be shown.
    if (&cell == profileImageCell_.get())
        updatePictureButtonImage();
}

// --- Checking -------------------------------------------------------------------------------------

void TSTessaryAccountSetupViewController::fullNameCellUpdatedWithText(const QString& text, bool didFinish)
{
    QString reason;
    // While the person is still typing, an incomplete name shows no complaint. The reason appears
    // in red once editing has finished.
    if (TSAccount::isValidTessaryFullName(text, &reason) || !didFinish)
        fullNameCell()->setAdvisory(TSTessaryAccountTableViewCell::AdvisoryNone, QString());
    else
        fullNameCell()->setAdvisory(TSTessaryAccountTableViewCell::AdvisoryRed, reason);
}

void TSTessaryAccountSetupViewController::emailCellUpdatedWithText(const QString& text, bool didFinish)
{
    QString reason;
    // The same rule as for the name: half an address is no error until the field is left.
    if (TSAccount::isValidEmail(text, &reason) || !didFinish)
        emailCell()->setAdvisory(TSTessaryAccountTableViewCell::AdvisoryNone, QString());
    else
        emailCell()->setAdvisory(TSTessaryAccountTableViewCell::AdvisoryRed, reason);
}

void TSTessaryAccountSetupViewController::passwordCellUpdatedWithText(const QString& text, bool didFinish)
{
    QString reason;
    // The password is judged together with the user name. When the form has no user name row,
    // fieldText passes a null string instead. An unfinished password gets a grey hint about the
    // length, a finished one the reason in red.
    if (TSAccount::isValidTessaryPassword(text, fieldText(userNameCell_, shouldShowUsernameCell()), &reason))
        passwordCell()->setAdvisory(TSTessaryAccountTableViewCell::AdvisoryNone, QString());
    else if (!didFinish)
        passwordCell()->setAdvisory(TSTessaryAccountTableViewCell::AdvisoryGray,
            TSLocString(QStringLiteral("PASSWORD_MINIMUM_LENGTH_INFO")));
    else
        passwordCell()->setAdvisory(TSTessaryAccountTableViewCell::AdvisoryRed, reason);
}

void TSTessaryAccountSetupViewController::bioCellUpdatedWithText(const QString& text)
{
    // The count is in UTF-16 units, so a character outside the basic plane, such as most emoji,
    // takes two. With 11 left the number is grey, from 10 down to 0 yellow, and at -1 red.
    const std::int32_t remaining = kBioLimit - std::int32_t(text.size());
    std::uint32_t type = TSTessaryAccountTableViewCell::AdvisoryGray;
    if (remaining < 0)
        type = TSTessaryAccountTableViewCell::AdvisoryRed;
    else if (remaining <= kAccountSetupBioYellowFrom)
        type = TSTessaryAccountTableViewCell::AdvisoryYellow;
    bioCell()->setAdvisory(type, QString::number(remaining));
}

void TSTessaryAccountSetupViewController::usernameCellUpdatedWithText(const QString& text, bool)
{
    // The member is emptied before the cancel, so a completion that the cancel might set off no
    // longer matches usernameValidateRequest_ and is ignored.
    if (auto running = std::exchange(usernameValidateRequest_, nullptr))
        running->cancel();
    // A check scheduled for an earlier text must not answer for this one: whatever this edit makes
    // of the name stands until a check of this very text is due.
    ts_cancelDelayed(this, kTSAccountSetupBeginUsernameValidation);
    // The person's present name needs no question to the server and must not block the save.
    if (existingAccount_ && text == existingAccount_->screenName()) {
        preventCreationWithUsername_ = false;
        updateUsernameAdvisoryWithStatus(UsernameCurrent);
    } else if (!text.isEmpty() && TSAccount::isValidTessaryUsername(text)) {
        // Saving is held back from the first keystroke of a new name until the server has answered
        // or the check has failed.
        preventCreationWithUsername_ = true;
        deferredBeginUsernameValidationRequest();
    } else {
        updateUsernameAdvisoryWithStatus(text.isEmpty() ? UsernameEmpty : UsernameInvalid);
    }
}

void TSTessaryAccountSetupViewController::deferredBeginUsernameValidationRequest()
{
    updateUsernameAdvisoryWithStatus(UsernameChecking);
    // Each edit starts the wait anew. Someone typing three letters quickly causes one request, for
    // the full text, rather than three.
    ts_cancelDelayed(this, kTSAccountSetupBeginUsernameValidation);
    ts_afterDelay(weakFrom(this), kUsernameCheckDelay, kTSAccountSetupBeginUsernameValidation);
}

void TSTessaryAccountSetupViewController::beginUsernameValidationRequest()
{
    TS_ASSERT_MAIN_THREAD();
    if (auto running = std::exchange(usernameValidateRequest_, nullptr))
        running->cancel();
    auto request
        = TSTessaryAccountRequest::requestToCheckForValidUserName(userNameCell()->textField()->text());
    // Stored before the request begins, because the completion compares itself with this member
    // and would be thrown away otherwise.
    usernameValidateRequest_ = request;
    // The weak reference lets the form go away while a check is running.
    request->beginWithCompletionBlock([weak = weakFrom(this)](const TSHTTPRequest::Pointer& done) {
        auto self = weak.lock();
        // An answer counts only if it belongs to the latest check. One that was replaced or
        // cancelled in the meantime says nothing about the text now in the field.
        if (!self || !done || done != self->usernameValidateRequest_)
            return;
        if (done->error())
            self->didFailValidateUsernameRequest();
        else
            self->didFinishValidateUsernameRequest(self->usernameValidateRequest_);
    });
}

void TSTessaryAccountSetupViewController::didFinishValidateUsernameRequest(
    const std::shared_ptr<TSTessaryAccountRequest>& request)
{
    // The answer may hold a string or another kind of value, so a string goes through
    // stringBoolValue and the rest through toBool.
    const platform::Value available = request->result().value(QStringLiteral("available"));
    const bool isAvailable
        = available.isString() ? stringBoolValue(available.toString()) : available.toBool();
    // The person's own name is accepted whatever the answer says, since it may be reported as in
    // use by that very person.
    if (existingAccount_ && userNameCell()->textField()->text() == existingAccount_->screenName()) {
        updateUsernameAdvisoryWithStatus(UsernameCurrent);
        preventCreationWithUsername_ = false;
    } else if (isAvailable) {
        updateUsernameAdvisoryWithStatus(UsernameAvailable);
        preventCreationWithUsername_ = false;
    } else {
        updateUsernameAdvisoryWithStatus(UsernameTaken);
        preventCreationWithUsername_ = true;
    }
    updateSaveButton();
    // Has to come last: the caller passes this member by reference, so request is emptied along
    // with it.
    usernameValidateRequest_.reset();
}

void TSTessaryAccountSetupViewController::didFailValidateUsernameRequest()
{
    // A check that cannot be made never blocks saving: the server decides when the form is saved.
    preventCreationWithUsername_ = false;
    updateSaveButton();
    userNameCell()->setAdvisory(TSTessaryAccountTableViewCell::AdvisoryNone, QString());
    // Marks that no check is running, as after a successful answer.
    usernameValidateRequest_.reset();
}

void TSTessaryAccountSetupViewController::cancelUsernameValidationAndClearIndicator()
{
    userNameCell()->setAdvisory(TSTessaryAccountTableViewCell::AdvisoryNone, QString());
    if (auto running = std::exchange(usernameValidateRequest_, nullptr))
        running->cancel();
}

void TSTessaryAccountSetupViewController::updateUsernameAdvisoryWithStatus(std::int32_t status)
{
    const auto& cell = userNameCell();
    // Some states are milder during typing: an empty name is grey while the field is edited and
    // red once it is left, and the note about the current name disappears after editing.
    const bool editing = cell->textField()->isEditing();
    using Cell = TSTessaryAccountTableViewCell;
    switch (status) {
    case UsernameInvalid: {
        QString reason;
        // Run a second time just for the reason it writes; that the name is not valid is already
        // known from the status.
        TSAccount::isValidTessaryUsername(cell->textField()->text(), &reason);
        cell->setAdvisory(Cell::AdvisoryRed, reason);
        break;
    }
    case UsernameEmpty:
        cell->setAdvisory(editing ? Cell::AdvisoryGray : Cell::AdvisoryRed,
            TSLocString(QStringLiteral("TS_ACCOUNT_REASON_REQUIRED")));
        break;
    case UsernameCurrent:
        if (editing)
            cell->setAdvisory(
                Cell::AdvisoryGray, TSLocString(QStringLiteral("TS_ACCOUNT_USERNAME_STATUS_CURRENT")));
        else
            cell->setAdvisory(Cell::AdvisoryNone, QString());
        break;
    case UsernameChecking:
        cell->setAdvisory(
            Cell::AdvisoryGray, TSLocString(QStringLiteral("TS_ACCOUNT_USERNAME_STATUS_CHECKING")));
        break;
    case UsernameTaken:
        cell->setAdvisory(Cell::AdvisoryRed, TSLocString(QStringLiteral("TS_ACCOUNT_REASON_TAKEN")));
        break;
    case UsernameAvailable:
        cell->setAdvisory(
            Cell::AdvisoryGray, TSLocString(QStringLiteral("TS_ACCOUNT_USERNAME_STATUS_AVAILABLE")));
        break;
    default:
        break;
    }
}

QString TSTessaryAccountSetupViewController::fieldText(
    const std::shared_ptr<TSTessaryAccountTextFieldCell>& cell, bool shown) const
{
    // A hidden row or a cell that was not yet made gives a null string, so old text in a row that
    // is no longer shown doesn't count.
    return shown && cell ? cell->textField()->text() : QString();
}

bool TSTessaryAccountSetupViewController::canSaveUser()
{
    if (!TSAccount::isValidTessaryFullName(fullNameCell()->textField()->text()))
        return false;
    if (shouldShowBioCell() && !TSAccount::isValidTessaryBio(bioCell()->textView()->text()))
        return false;
    // Editing needs a valid user name that no check holds back, and at least one real change. A
    // new account needs a password and an e-mail instead, which the edit form leaves to its own
    // action rows.
    if (isEditMode())
        return TSAccount::isValidTessaryUsername(userNameCell()->textField()->text())
            && !preventCreationWithUsername_ && profileNeedsSave();
    return TSAccount::isValidTessaryPassword(
               passwordCell()->textField()->text(), fieldText(userNameCell_, shouldShowUsernameCell()))
        && TSAccount::isValidEmail(emailCell()->textField()->text());
}

bool TSTessaryAccountSetupViewController::profileNeedsSave()
{
    if (!isEditMode())
        return true;
    // Edit mode has to come with an account, since existingAccount_ is used directly from here on.
    return !accountSetupSameText(fullNameCell()->textField()->text(), existingAccount_->fullName())
        || !accountSetupSameText(userNameCell()->textField()->text(), existingAccount_->screenName())
        || !accountSetupSameText(bioCell()->textView()->text(), existingAccount_->summary())
        || pickedImage_ != std::static_pointer_cast<platform::Object>(existingAccount_->profileImage());
}

void TSTessaryAccountSetupViewController::updateSaveButton()
{
    // canSaveUser reads the cells and would create them, which is of no use before the form
    // exists.
    if (!isViewLoaded())
        return;
    const bool can = canSaveUser();
    if (saveButton())
        saveButton()->setEnabled(can);
    // The member is read instead of calling bigSavePaperButton(), so a form without the big button
    // doesn't make one here.
    if (bigSavePaperButton_)
        bigSavePaperButton_->setStyle(can ? 6 : 0);
}

// --- Editing --------------------------------------------------------------------------------------

std::shared_ptr<TSTessaryAccountTextFieldCell>
TSTessaryAccountSetupViewController::tessaryAccountTableViewCellWithTextField(
    const platform::TextField& field)
{
    // Looks through the rows on the form, comparing addresses. A field that belongs to none of
    // them gives null, and the callers then skip its checks.
    for (const auto& row : tableViewCells()) {
        auto cell = std::dynamic_pointer_cast<TSTessaryAccountTextFieldCell>(row);
        if (cell && cell->textField().get() == &field)
            return cell;
    }
    return nullptr;
}

void TSTessaryAccountSetupViewController::textFieldTextDidChange(platform::TextField& field)
{
    const auto cell = tessaryAccountTableViewCellWithTextField(field);
    const QString text = field.text();
    // Each call passes false for "finished", which keeps the messages mild while the person types.
    // The comparisons use the members, so no cell is created just to be compared.
    if (cell && cell == fullNameCell_)
        fullNameCellUpdatedWithText(text, false);
    else if (cell && cell == emailCell_)
        emailCellUpdatedWithText(text, false);
    else if (cell && cell == passwordCell_)
        passwordCellUpdatedWithText(text, false);
    else if (cell && cell == userNameCell_)
        usernameCellUpdatedWithText(text, false);
    updateSaveButton();
}

void TSTessaryAccountSetupViewController::textFieldDidBeginEditing(platform::TextField& field)
{
    const auto cell = tessaryAccountTableViewCellWithTextField(field);
    if (!cell)
        return;
    const auto path = tableView()->indexPathForCell(cell.get());
    if (path)
        tableView()->scrollToRowAtIndexPath(path, platform::TableViewScrollPosition::Middle, true);
    // Coming back to a field judges its text as unfinished again, so a red message from the last
    // visit gives way to the milder one.
    if (cell == userNameCell_)
        usernameCellUpdatedWithText(field.text(), false);
    else if (cell == passwordCell_)
        passwordCellUpdatedWithText(field.text(), false);
    else if (cell == emailCell_)
        emailCellUpdatedWithText(field.text(), false);
    updateSaveButton();
}

void TSTessaryAccountSetupViewController::textFieldDidEndEditing(platform::TextField& field)
{
    if (auto cell = tessaryAccountTableViewCellWithTextField(field))
        tessaryAccountCellDidEndEditing(cell, false);
}

bool TSTessaryAccountSetupViewController::textFieldShouldReturn(platform::TextField& field)
{
    // Return counts as the end of editing with didReturn set, which moves the focus on and, in the
    // password field, may save.
    if (auto cell = tessaryAccountTableViewCellWithTextField(field))
        tessaryAccountCellDidEndEditing(cell, true);
    return true;
}

void TSTessaryAccountSetupViewController::tessaryAccountCellDidEndEditing(
    const std::shared_ptr<TSTessaryAccountTextFieldCell>& cell, bool didReturn)
{
    // Changing the focus or saving can run other code that lets go of this controller; the local
    // reference keeps it alive to the end of the method.
    auto self = sharedFrom(this);
    const auto& table = tableView();
    if (didReturn) {
        const auto& rows = tableViewCells();
        const auto found
            = std::find(rows.begin(), rows.end(), std::static_pointer_cast<platform::TableViewCell>(cell));
        const auto index = std::size_t(found - rows.begin());
        // With the rows name, e-mail, password and save button, Return in the e-mail field (index
        // 1) finds the password at index 2. If the cell is the last row or not in the list, next
        // is null.
        const auto next = index + 1 < rows.size() ? rows[index + 1] : nullptr;
        std::shared_ptr<platform::View> responder;
        if (auto field = std::dynamic_pointer_cast<TSTessaryAccountTextFieldCell>(next))
            responder = field->textField();
        else if (auto text = std::dynamic_pointer_cast<TSTessaryAccountTextViewCell>(next))
            responder = text->textView();
        // The next row takes no text, as with the save button after the password, so the keyboard
        // is put away.
        if (!responder) {
            cell->textField()->resignFirstResponder();
        } else {
            const auto visible = table->visibleCells();
            // A visible row takes the focus at once. One that is off screen is first scrolled into
            // view, and gets the focus when the animation has finished.
            if (std::find(visible.begin(), visible.end(), next) != visible.end()) {
                responder->becomeFirstResponder();
            } else {
                // The table has all its rows in section 0, so the index in the list is also the
                // row number.
                const auto path = platform::IndexPath::forRow(std::int32_t(index + 1), 0);
                std::weak_ptr<platform::View> weakResponder = responder;
                platform::View::animate(
                    0.3,
                    [table, path] {
                        table->scrollToRowAtIndexPath(path, platform::TableViewScrollPosition::Middle, false);
                    },
                    [weakResponder](bool) {
                        if (auto next = weakResponder.lock())
                            next->becomeFirstResponder();
                    });
            }
        }
    }
    const QString text = cell->textField()->text();
    if (cell == userNameCell_) {
        // Clears the hold of an earlier text. usernameCellUpdatedWithText sets it again straight
        // away if the present name has to be checked.
        preventCreationWithUsername_ = false;
        usernameCellUpdatedWithText(text, true);
    } else if (cell == passwordCell_) {
        passwordCellUpdatedWithText(text, true);
        // Submits on Return alone. Leaving the field by tapping elsewhere also ends editing, but
        // must not send the form.
        if (didReturn && canSaveUser())
            saveButtonPressed();
    } else if (cell == emailCell_) {
        emailCellUpdatedWithText(text, true);
    } else if (cell == fullNameCell_) {
        fullNameCellUpdatedWithText(text, true);
    }
    // The advisories above don't touch the button, so its state is brought up to date here for
    // whichever field has ended.
    updateSaveButton();
}

void TSTessaryAccountSetupViewController::textViewDidBeginEditing(platform::TextView& textView)
{
    // The bio is the one text view this form handles.
    if (!bioCell_ || bioCell_->textView().get() != &textView)
        return;
    const auto path = tableView()->indexPathForCell(bioCell_.get());
    if (path)
        tableView()->scrollToRowAtIndexPath(path, platform::TableViewScrollPosition::Middle, true);
}

void TSTessaryAccountSetupViewController::textViewDidChange(platform::TextView& textView)
{
    if (bioCell_ && bioCell_->textView().get() == &textView) {
        bioCellUpdatedWithText(textView.text());
        const float width = tableView()->bounds().size.width;
        // Compares the height the text needs with the present one, so the table is asked again
        // only when a line was added or removed and not at each keystroke.
        if (bioCell_->preferredHeightInWidth(width) != bioCell_->frame().size.height) {
            // Asks the rows for their heights again, so that the bio's row grows with its text.
            tableView()->beginUpdates();
            tableView()->endUpdates();
        }
    }
    updateSaveButton();
}

void TSTessaryAccountSetupViewController::showURL(const QString& url, const QString& title)
{
    const platform::URL address(url);
    // A label's link may name anything: only a page of the web opens, in the reader's own page screen.
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != QStringLiteral("https") && scheme != QStringLiteral("http"))) {
        TS_LOG_WARNING(QStringLiteral("Refused to open a link that is not a web page"));
        return;
    }
    auto page = TSWebViewController::create(address);
    page->setTitle(title);
    page->setShowCustomNavBar(true);
    pushViewController(page);
    // Puts the keyboard away, so that it doesn't stay up over the page.
    if (isViewLoaded())
        view()->endEditing(true);
}

// --- Usage ----------------------------------------------------------------------------------------

void TSTessaryAccountSetupViewController::didBecomeActiveViewController()
{
    TSTessaryAccountTableViewController::didBecomeActiveViewController();
    tryLogScreenEnter();
}

void TSTessaryAccountSetupViewController::willResignActiveViewController()
{
    TSTessaryAccountTableViewController::willResignActiveViewController();
    tryLogScreenExit();
}

void TSTessaryAccountSetupViewController::tryLogScreenEnter()
{
    // After a successful sign-up a return to this screen is no new attempt, so no further enter
    // event is logged.
    if (usageSignupHasSucceeded_)
        return;
    const auto logger = TSUsageLogger::sharedLoggerIfCreated();
    if (!logger)
        return;
    // The first-launch context decides before the mode does. Outside that context an edit form
    // logs nothing, here or on exit, because these events are about signing up.
    if (fromContextString_ == kAccountSetupGetStarted)
        logger->tryAddUsageEvent(
            std::shared_ptr<TSUsageEvent>(TSUsageFactoryV2::firstLaunchSignUpEnterEvent()));
    else if (!isEditMode())
        logger->tryAddUsageEvent(std::shared_ptr<TSUsageEvent>(TSUsageFactoryV2::appSignUpEnterEvent()));
}

void TSTessaryAccountSetupViewController::tryLogScreenExit()
{
    const auto logger = TSUsageLogger::sharedLoggerIfCreated();
    if (!logger)
        return;
    // The method is a null string unless the sign-up succeeded; after a success it is "facebook"
    // or "tessary", according to the way that was used.
    const QString method = !usageSignupHasSucceeded_ ? QString()
        : usageSignupIsUsingFacebookConnect_         ? QStringLiteral("facebook")
                                                     : QStringLiteral("tessary");
    if (fromContextString_ == kAccountSetupGetStarted)
        logger->tryAddUsageEvent(std::shared_ptr<TSUsageEvent>(
            TSUsageFactoryV2::firstLaunchSignUpExitEventWithSuccess(usageSignupHasSucceeded_, method)));
    else if (!isEditMode())
        logger->tryAddUsageEvent(std::shared_ptr<TSUsageEvent>(
            TSUsageFactoryV2::appSignUpExitEventWithSuccess(usageSignupHasSucceeded_, method)));
}
