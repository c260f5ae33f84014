/*
 * Draws and runs an inline reply field for an item: an avatar, a growing text view, a send button,
 * and a character count for one service. Subviews are built lazily in layoutSubviews, so the text
 * view is null until the first layout, and methods that need it force one. Text view events arrive
 * through TextViewRules: shouldChangeTextInRange approves or refuses an edit and remembers it,
 * then textViewDidChange updates the line count, the mention picker and the stored mention ranges.
 * Those ranges must keep matching the text, because sectionLinksForRanges hands them out with
 * their links. Posting and showing the picker are left to the delegate, while a signed-out person
 * is sent to sign in before editing starts.
 */
#include "social/TSAddCommentView.h"

#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "model/TSAuthor.h"
#include "model/TSCurrentUser.h"
#include "model/TSImageReference.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "model/TSServiceCatalogue.h"
#include "model/TSServiceDescription.h"
#include "model/TSUserAccount.h"
#include "platform/base/Format.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "social/TSCharacterCounter.h"
#include "social/TSSocialFonts.h"
#include "ui/TSAlertView.h"
#include "ui/TSAvatarView.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSPaperButton.h"
#include "ui/TSTextView.h"
#include "user/TSSocialController.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using platform::Range;
using platform::Rect;
using platform::Size;

namespace {

constexpr platform::ControlAction kAddCommentSendTapped { "sendButtonTapped:" };
constexpr platform::ControlAction kAddCommentPressed { "addCommentPressed:" };
constexpr std::int32_t kAddCommentSendStyle = 6;

bool addCommentIsSpace(QChar c)
{
    return c.isSpace();
}

std::shared_ptr<const platform::Font> addCommentCountFont()
{
    return socialFont(16, 2);
}

} // namespace

// The text view's delegate: the field's own rules, held by the field, weakly by the text view.
class TSAddCommentView::TextViewRules : public platform::TextViewDelegate {
public:
    explicit TextViewRules(TSAddCommentView& view)
        : view_(view)
    {
    }
    bool textViewShouldBeginEditing(platform::TextView&) override
    {
        return view_.textViewShouldBeginEditing();
    }
    void textViewDidBeginEditing(platform::TextView&) override { view_.textViewDidBeginEditing(); }
    void textViewDidEndEditing(platform::TextView&) override { view_.textViewDidEndEditing(); }
    void textViewDidChange(platform::TextView&) override { view_.textViewDidChange(); }
    bool shouldChangeTextInRange(platform::TextView&, Range range, const QString& replacement) override
    {
        return view_.shouldChangeTextInRange(range, replacement);
    }
    void textViewDidChangeSelection(platform::TextView&) override { view_.textViewDidChangeSelection(); }

private:
    // A plain reference is enough because the view owns this object through rules_ and detaches
    // the text view in its destructor.
    TSAddCommentView& view_;
};

TSAddCommentView::TSAddCommentView(const Rect& frame)
    : platform::Control(frame)
    , rules_(std::make_shared<TextViewRules>(*this))
{
    // Clipping is also what hides the send button when nobody is editing: layoutSubviews then
    // parks it 4 points past the right edge instead of hiding it.
    setClipsToBounds(true);
    setBackgroundColor(TSColorPalette::pageColor());
    handle(kAddCommentSendTapped, [this](platform::Control*) { handleSendButtonTapped(); });
    handle(kAddCommentPressed, [this](platform::Control*) { addCommentPressed(); });
    addTarget(nullptr, kAddCommentPressed, platform::ControlEventTouchUpInside);
}

// The text view is shared and could outlive this view, so it is detached before the rules and the
// reference inside them go away.
TSAddCommentView::~TSAddCommentView()
{
    if (textView_)
        textView_->setDelegate(nullptr);
}

std::shared_ptr<const platform::Font> TSAddCommentView::textFont()
{
    return socialFont(16, 1);
}

// Only the item changes here. Text, mentions and initialText_ stay, so a caller that moves the
// field to another item clears the old reply with reset(). Handing in the same object again does
// nothing.
void TSAddCommentView::setItem(const std::shared_ptr<TSItem>& item)
{
    if (item == item_)
        return;
    item_ = item;
    setNeedsLayout();
}

void TSAddCommentView::setInsets(const platform::EdgeInsets& insets)
{
    insets_ = insets;
    setNeedsLayout();
}

QString TSAddCommentView::serviceName() const
{
    const auto social = item_ ? item_->socialActionItem() : nullptr;
    return social ? social->socialServiceName() : QString();
}

QString TSAddCommentView::text() const
{
    return textView_ ? textView_->text() : QString();
}

// Replaces the whole text from code. The text view may not exist yet, and layoutIfNeeded does
// nothing when no layout is pending, hence the direct layoutSubviews call. Mentions and the
// remembered edit are cleared first because they describe the old text; otherwise
// textViewDidChange would shift ranges by an edit that never happened to the new one.
void TSAddCommentView::setText(const QString& text)
{
    layoutIfNeeded();
    if (!textView_)
        layoutSubviews();
    mentions_.clear();
    cachedReplacement_.reset();
    textView_->setText(text);
    textViewDidChange();
}

// The pairs come in the order the mentions were added, not in text order, so a caller that walks
// the text from start to end has to sort them. Ranges count QString's UTF-16 units, not visible
// characters.
TSRootMentionLinks TSAddCommentView::sectionLinksForRanges() const
{
    TSRootMentionLinks links;
    for (const auto& [range, link] : mentions_)
        links.emplace_back(range, link);
    return links;
}

// Asking for focus leads to textViewShouldBeginEditing, which refuses while signed out and starts
// the sign-in instead; signInFirst calls back here once that has succeeded. Returning from this
// method therefore does not mean that editing has begun.
void TSAddCommentView::beginEditing()
{
    if (!textView_)
        layoutSubviews();
    textView_->becomeFirstResponder();
}

bool TSAddCommentView::isEditing() const
{
    return textView_ && textView_->isFirstResponder();
}

void TSAddCommentView::addCommentPressed()
{
    if (!isEditing())
        beginEditing();
}

// A default reply that was offered but left untouched does not count as edited, and neither does
// an empty field.
bool TSAddCommentView::isCommentEdited() const
{
    const QString current = text();
    return !current.isEmpty() && current != initialText_;
}

// Sets the text view directly, without passing through textViewDidChange, so the mentions and the
// remembered edit have to be cleared by hand. initialText_ is kept; textViewShouldBeginEditing
// works it out again because the text is then empty.
void TSAddCommentView::reset()
{
    if (textView_)
        textView_->setText(QString());
    mentions_.clear();
    cachedReplacement_.reset();
    setNeedsLayout();
}

std::int32_t TSAddCommentView::maxCharacterCount() const
{
    return TSCharacterCounter::maxCharacterCountForServiceNamed(serviceName());
}

std::int32_t TSAddCommentView::charactersRemainingForReply(const QString& text) const
{
    return TSCharacterCounter::charactersRemainingForText(text, serviceName());
}

// Exactly 0 characters remaining may still be posted; -1 may not. An untouched default reply
// counts as postable here, unlike in isCommentEdited.
bool TSAddCommentView::shouldPostComment() const
{
    const QString current = text();
    return !current.isEmpty() && charactersRemainingForReply(current) >= 0;
}

// Besides showing the label, this raises the minimum text height from one line to two in
// sizeForText and the minimum view height in sizeThatFits, so beginning or ending editing can
// change the size of the view.
bool TSAddCommentView::shouldShowCharacterCountLabel() const
{
    return isEditing() && serviceName() == QStringLiteral("twitter");
}

// Decides whether editing may begin, which placeholder is shown, and whether room is taken for the
// avatar. A true result also means that there is a current user, which layoutSubviews relies on.
bool TSAddCommentView::isSignedInToService() const
{
    const auto user = TSCurrentUser::current();
    return user && user->accountWithName(serviceName());
}

QString TSAddCommentView::placeholderText() const
{
    if (isSignedInToService())
        return TSLocString(QStringLiteral("TYPE_YOUR_REPLY"));
    const auto catalogue = TSServiceCatalogue::shared();
    const auto service = catalogue ? catalogue->serviceWithId(serviceName()) : nullptr;
    return platform::format(TSLocString(QStringLiteral("LOG_IN_TO_SERVICE_TO_ADD_YOUR_REPLY_FORMAT")),
        service ? service->displayName() : serviceName());
}

void TSAddCommentView::handleSendButtonTapped()
{
    TS_ASSERT_MAIN_THREAD();
    if (shouldPostComment()) {
        // Holds the view through the call, since the delegate may drop its last other owner. The
        // text is not cleared here; that is up to the delegate.
        auto self = sharedFrom(this);
        if (const auto delegate = delegate_.lock())
            delegate->didPostCommentInView(*this);
        return;
    }
    TSAlertView::showAlertWithTitle(TSLocString(QStringLiteral("SOCIAL_ERROR_TOO_LONG_TITLE")),
        platform::format(
            TSLocString(QStringLiteral("SOCIAL_ERROR_TOO_LONG_MSG_FORMAT")), maxCharacterCount()));
}

// --- Editing --------------------------------------------------------------------------------------------

bool TSAddCommentView::textViewShouldBeginEditing()
{
    if (isSignedInToService()) {
        // The default reply is worked out only for an empty field, so a draft kept from an earlier
        // session is still compared with the default it started from. The text itself is put in
        // later, by textViewDidBeginEditing.
        if (text().isEmpty())
            initialText_
                = TSSocialController::defaultTextForItem(item_, serviceName(), TSSocialRequestTypeReply);
        return true;
    }
    signInFirst();
    return false;
}

void TSAddCommentView::signInFirst()
{
    const QString service = serviceName();
    const auto catalogue = TSServiceCatalogue::shared();
    const auto descriptor = catalogue ? catalogue->serviceWithId(service) : nullptr;
    if (!descriptor) {
        TSSocialController::showUnsupportedLoginAlertForServiceName(service);
        return;
    }
    auto alert = TSAlertView::create(TSLocString(QStringLiteral("LOGIN_ALERT_TITLE")),
        platform::format(
            TSLocString(QStringLiteral("LOGIN_ALERT_REPLY_MSG_FORMAT")), descriptor->displayName()),
        TSLocString(QStringLiteral("CANCEL_BUTTON")), { TSLocString(QStringLiteral("LOGIN_BUTTON")) });
    // The alert can outlast the view, so only a weak pointer is held. The service name is copied,
    // so the sign-in concerns the service the alert named even if the item changes in the
    // meantime.
    alert->showWithCompletionBlock([weak = weakFrom(this), service](const QString&, bool cancelled) {
        const auto self = weak.lock();
        if (!self || cancelled)
            return;
        // Editing begins once the sign-in succeeded.
        ts_onResponderChain(
            self->nextResponder(), kTSPresentAccountSetupForAction, service, std::function<void()>([weak] {
                if (const auto again = weak.lock())
                    again->beginEditing();
            }));
    });
}

void TSAddCommentView::textViewDidBeginEditing()
{
    if (text().isEmpty() && !initialText_.isEmpty()) {
        textView_->setText(initialText_);
        textViewDidChange();
    }
    setNeedsLayout();
    // The caret is placed on a later turn of the main run loop. By then the person may have typed,
    // or the view may be gone, so both are checked again. With "@ann " the caret goes to 5, after
    // the space; with a default such as "Nice read" it goes to 0.
    platform::RunLoop::main().post([weak = weakFrom(this)] {
        const auto self = weak.lock();
        if (!self || !self->textView_ || self->text() != self->initialText_)
            return;
        // An offered "@name " reply goes on after the names; anything else is written before.
        const qsizetype at = self->initialText_.startsWith(QLatin1Char('@')) ? self->initialText_.size() : 0;
        self->textView_->setSelectedRange(Range(at, 0));
    });
}

void TSAddCommentView::textViewDidEndEditing()
{
    // An untouched default reply is not kept.
    if (text() == initialText_)
        reset();
    setNeedsLayout();
    hideMentionViewController();
}

// Runs after each change, typed or made by this class. The order at the end matters: ranges are
// first shifted by the remembered edit and only then checked against the text. Checked before the
// shift, a mention behind the edit would be compared at its old place and dropped.
void TSAddCommentView::textViewDidChange()
{
    setNeedsLayout();
    const std::uint32_t lines = numberOfLinesForText(text(), bounds().size.width);
    if (lines != numberOfLines_) {
        numberOfLines_ = lines;
        // Below the maximum the view grows with its text and nothing needs to scroll. From the
        // maximum on sizeForText stops adding height, so the text must scroll and be clipped.
        textView_->setContentOffsetUpdatesDisabled(lines < kMaxNumberOfLines);
        textView_->setClipsToBounds(lines >= kMaxNumberOfLines);
        auto self = sharedFrom(this);
        if (const auto delegate = delegate_.lock())
            delegate->addCommentViewDidChangeNumberOfLines(*this, lines);
    }
    if (serviceName() == QStringLiteral("tessary")) {
        const QString mention = currentMentionString();
        if (!mention.isEmpty())
            showMentionViewController();
        else
            hideMentionViewController();
        if (mentionViewController_) {
            QString query = mention;
            query.remove(QLatin1Char('@')).remove(QLatin1Char('#'));
            mentionViewController_->didUpdateWithText(query);
        }
    }
    if (cachedReplacement_) {
        const auto [range, inserted] = *cachedReplacement_;
        // The edit is used up before it is applied, so a later change made from code cannot shift
        // the mentions by it a second time.
        cachedReplacement_.reset();
        updateMentionRangesWithReplacedRange(range, inserted);
    }
    dropMentionsOutsideText();
}

// Keeps mentions whole. With a mention at (5, 4), a backspace at (8, 1) touches only part of it:
// the range widens to (5, 4), that is selected and the edit refused. The next backspace comes as
// (5, 4), covers the mention exactly and goes through. Typing at 7 is refused in the same way,
// while typing at 5 or 9, on its edges, is allowed.
bool TSAddCommentView::shouldChangeTextInRange(Range range, const QString& replacement)
{
    Range widened = range;
    std::vector<std::size_t> removed;
    for (std::size_t index = 0; index < mentions_.size(); ++index) {
        const Range mention = mentions_[index].first;
        const Range overlap = platform::intersection(range, mention);
        const bool intersects = overlap.length > 0;
        // An empty range never has an overlap longer than 0, so typing inside a mention needs its
        // own test. Both comparisons are strict, which leaves the two edges free.
        const bool insideInsertion
            = range.length == 0 && mention.location < range.location && range.location < mention.max();
        if (!intersects && !insideInsertion)
            continue;
        if (intersects && overlap == mention)
            removed.push_back(index);
        else
            widened = platform::unionRange(widened, mention);
    }
    if (!(widened == range)) {
        // The first backspace into a mention selects all of it; the next removes it whole.
        textView_->setSelectedRange(widened);
        return false;
    }
    // While the picker is open, Return chooses its first entry and the newline is kept out of the
    // text.
    if (replacement == QStringLiteral("\n") && mentionViewController_) {
        mentionViewController_->pickFirstSectionAndFinish();
        return false;
    }
    // Mentions are erased only now, when no refusal can follow. Going from the highest index down
    // keeps the remaining indexes valid.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it)
        mentions_.erase(mentions_.begin() + std::ptrdiff_t(*it));
    cachedReplacement_ = std::make_pair(range, replacement);
    return true;
}

// A moved caret closes the picker. The next text change opens it again if the caret then stands in
// a mention.
void TSAddCommentView::textViewDidChangeSelection()
{
    hideMentionViewController();
}

// --- Mentions -------------------------------------------------------------------------------------------

Range TSAddCommentView::currentMentionRange() const
{
    const QString current = text();
    const qsizetype cursor = textView_ ? textView_->selectedRange().location : 0;
    if (cursor == platform::NotFound || cursor > current.size())
        return Range::notFound();
    qsizetype at = platform::NotFound;
    for (qsizetype index = cursor - 1; index >= 0; --index) {
        const QChar c = current.at(index);
        if (c == QLatin1Char('@')) {
            at = index;
            break;
        }
        if (addCommentIsSpace(c))
            break;
    }
    if (at == platform::NotFound)
        return Range::notFound();
    qsizetype end = at;
    while (end < current.size() && !addCommentIsSpace(current.at(end)))
        ++end;
    return Range(at, end - at);
}

QString TSAddCommentView::currentMentionString() const
{
    const QString current = text();
    const Range range = currentMentionRange();
    if (current.isEmpty() || range.isNotFound())
        return QString();
    return current.mid(range.location, range.length);
}

// Moves the mentions behind an edit by the difference in length. Replacing (3, 3) by 7 characters
// gives a delta of 4, so a mention at 8 moves to 12 while one at 0 stays. Text inserted exactly
// where a mention begins pushes it along, because replaced.max() then equals its location. The
// link holds its own copy of the range, which must change with the pair's.
void TSAddCommentView::updateMentionRangesWithReplacedRange(Range replaced, const QString& inserted)
{
    const qsizetype delta = inserted.size() - replaced.length;
    if (delta == 0)
        return;
    // Every later mention moves by the change, all at once.
    for (auto& [range, link] : mentions_) {
        if (range.location < replaced.max())
            continue;
        range.location += delta;
        if (link)
            link->setReferringTextRange(range);
    }
}

void TSAddCommentView::dropMentionsOutsideText()
{
    const QString current = text();
    std::erase_if(mentions_, [&](const Mention& mention) {
        const Range range = mention.first;
        const QString name = mention.second ? mention.second->referringText() : QString();
        // A range that no longer holds its name (past the end, or edited around) is no mention.
        return !range.isWithin(current.size())
            || (!name.isEmpty() && current.mid(range.location, range.length) != name);
    });
}

void TSAddCommentView::showMentionViewController()
{
    // mentionViewController_ doubles as the sign that the picker is showing. It is set before the
    // delegate is called, so a nested call returns here, and textViewDidChange can call this
    // method on every keystroke.
    if (mentionViewController_)
        return;
    mentionViewController_ = TSMentionSectionPickerViewController::create();
    mentionViewController_->setMentionDelegate(
        std::static_pointer_cast<TSMentionSectionPickerViewControllerDelegate>(
            std::static_pointer_cast<TSAddCommentView>(sharedFrom(this))));
    if (platform::UserDefaults::standard()->boolForKey(QStringLiteral("MentionIncludeLocalCommentators")))
        mentionViewController_->setRootCommentaryItem(item_);
    if (TSIsPhoneIdiom())
        mentionViewController_->tableView()->setRowHeight(32);
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->showMentionViewController(*this, mentionViewController_);
}

void TSAddCommentView::hideMentionViewController()
{
    if (!mentionViewController_)
        return;
    // Cleared before the delegate is told, so that a second call made during the callback finds
    // nothing left to hide.
    mentionViewController_.reset();
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->hideMentionViewController(*this);
}

// Puts the chosen name in place of the typed word, "@" included. For "hi @jo" and the name "Jo
// Day" the range (3, 3) becomes "Jo Day ", the text "hi Jo Day ", the caret goes to 10 and the
// mention is stored as (3, 6). The word is looked up again from the caret, so a caret that has
// left it only closes the picker.
void TSAddCommentView::mentionSectionPickerDidFinishWithSection(
    TSMentionSectionPickerViewController&, const std::shared_ptr<TSSection>& section)
{
    if (!section || !textView_)
        return;
    const Range range = currentMentionRange();
    if (range.isNotFound())
        return hideMentionViewController();
    QString name = section->displayName();
    if (name.isEmpty())
        name = section->summary();
    const QString inserted = name + QLatin1Char(' ');
    QString current = text();
    current.replace(range.location, range.length, inserted);
    // The later mentions move with the insertion.
    updateMentionRangesWithReplacedRange(range, inserted);
    // The mentions have just been shifted by hand; a remembered edit left here would make
    // textViewDidChange shift them again.
    cachedReplacement_.reset();
    textView_->setText(current);
    textView_->setSelectedRange(Range(range.location + inserted.size(), 0));

    auto link = std::make_shared<TSSectionLink>();
    if (const auto author = section->author(); author && !author->identifier().isEmpty()) {
        auto linkAuthor = std::make_shared<TSAuthor>();
        linkAuthor->setIdentifier(author->identifier());
        linkAuthor->setUsername(section->displayName());
        link->setAuthor(linkAuthor);
    }
    link->setDisplayName(section->displayName());
    link->setTargetType(kTSSectionLinkTargetTypeUser);
    link->setIdentifier(section->identifier());
    // The name goes in without the space that follows it, as does the range.
    // dropMentionsOutsideText compares the two exactly, so counting the space in only one of them
    // would lose the mention at the next change.
    link->setReferringText(name);
    link->setReferringTextRange(Range(range.location, name.size()));
    link->setSectionImage(section->sectionImage());
    link->setType(kTSSectionLinkTypeText);
    mentions_.emplace_back(Range(range.location, name.size()), link);
    // Called after the mention is stored, so its range is checked against the new text at once.
    // The space before the caret also means that no mention is being typed any more.
    textViewDidChange();
    textView_->becomeFirstResponder();
    hideMentionViewController();
}

void TSAddCommentView::mentionSectionPickerDidCancel(TSMentionSectionPickerViewController&)
{
    hideMentionViewController();
}

// --- Sizes and layout -----------------------------------------------------------------------------------

float TSAddCommentView::sendButtonWidth() const
{
    return TSPaperButton::widthWithTitle(
        TSLocString(QStringLiteral("SEND_BUTTON")), kAddCommentSendStyle, true);
}

float TSAddCommentView::lineHeight() const
{
    const auto font = textFont();
    return font ? std::ceil(font->lineHeight()) : 20;
}

// Gives the width left for the text and a height held between the minimum and kMaxNumberOfLines
// lines. containerWidth is the full width of the view, since the insets, the avatar and the send
// button are taken off here. An empty field is measured by its placeholder, so a long placeholder
// that wraps makes it taller.
Size TSAddCommentView::sizeForText(const QString& text, float containerWidth) const
{
    const QString measured = text.isEmpty() ? placeholderText() : text;
    float left = insets_.left + 8 + (isSignedInToService() ? kAvatarSize + kAvatarToBubbleWidth : 0);
    float right = insets_.right + 8 + (isEditing() ? sendButtonWidth() + 8 : 0);
    const float width = std::max(1.0f, containerWidth - left - right);
    float height = ts_integralSizeWithFont(measured, textFont(), Size(width, FLT_MAX)).height;
    // The empty line after a final newline is added by hand, so the field grows as soon as Return
    // is pressed.
    if (measured.endsWith(QLatin1Char('\n')))
        height += lineHeight();
    const float minimum = lineHeight() * (shouldShowCharacterCountLabel() ? 2 : 1);
    height = std::clamp(height, minimum, lineHeight() * kMaxNumberOfLines);
    return Size(width, std::ceil(height));
}

// Counts lines from the limited height, so the result never exceeds kMaxNumberOfLines, and an
// empty field counts the lines of its placeholder. With a line height of 20, a height of 60 gives
// 3.
std::uint32_t TSAddCommentView::numberOfLinesForText(const QString& text, float containerWidth) const
{
    return std::uint32_t(std::max(1.0f, std::round(sizeForText(text, containerWidth).height / lineHeight())));
}

Rect TSAddCommentView::defaultCharacterCountRect() const
{
    const auto font = addCommentCountFont();
    return Rect(insets_.left, insets_.top + 36, 36, font ? std::ceil(font->lineHeight()) : 20);
}

// With zero insets and lines of 20, one line gives 20 + 8 - 2 = 26, which is raised to 36 and
// returned as 46; three lines give 66 and return 76. While the count is shown, the lower edge of
// its default rectangle replaces the 36.
Size TSAddCommentView::sizeThatFits(Size size) const
{
    const float fitted = sizeForText(text(), size.width).height;
    const float minimum
        = shouldShowCharacterCountLabel() ? defaultCharacterCountRect().maxY() - insets_.top : 36;
    return Size(size.width, std::max(fitted + (insets_.top + 8) + (insets_.bottom - 2), minimum) + 10);
}

// Creates each subview on first need and afterwards only updates it. It can run before the text
// view exists, so what it calls up to that point, such as text() and isEditing(), has to cope with
// a null one.
void TSAddCommentView::layoutSubviews()
{
    platform::Control::layoutSubviews();
    const Rect content = bounds().inset(insets_);
    const bool editing = isEditing();

    if (!sendButton_) {
        sendButton_ = std::make_shared<TSPaperButton>();
        sendButton_->setStyle(kAddCommentSendStyle);
        sendButton_->setTitle(TSLocString(QStringLiteral("SEND_BUTTON")));
        sendButton_->addTarget(nullptr, kAddCommentSendTapped, platform::ControlEventTouchUpInside);
        sendButton_->setExclusiveTouch(true);
        addSubview(sendButton_);
    }
    const float sendWidth = sendButtonWidth();
    const float sendX = editing ? std::floor(content.maxX() - sendWidth) : frame().size.width + 4;
    sendButton_->setFrame(
        Rect(sendX, std::floor(content.maxY() - kSendButtonHeight) - 11, sendWidth, kSendButtonHeight));
    // The button's state is refreshed only here, which is why textViewDidChange asks for a layout
    // even when the line count stays the same.
    sendButton_->setEnabled(shouldPostComment());

    const bool signedIn = isSignedInToService();
    if (signedIn) {
        if (!avatarView_) {
            avatarView_ = std::make_shared<TSAvatarView>();
            avatarView_->setUserInteractionEnabled(false);
            addSubview(avatarView_);
        }
        const auto account = TSCurrentUser::current()->accountWithName(serviceName());
        avatarView_->setImage(account ? account->profileImage() : nullptr);
        avatarView_->setFrame(Rect(content.origin.x, content.origin.y, kAvatarSize, kAvatarSize));
        avatarView_->setHidden(false);
    } else if (avatarView_) {
        avatarView_->setHidden(true);
    }

    const float offset = signedIn ? kAvatarSize + kAvatarToBubbleWidth : 0;
    // Passes the full bounds width; content.size.width would have the insets taken off twice.
    const float textHeight = sizeForText(text(), bounds().size.width).height;
    const Rect bubble(content.origin.x + offset, content.origin.y,
        content.size.width - offset - (editing ? sendWidth + 8 : 0), textHeight + 17);
    if (!textBackgroundView_) {
        textBackgroundView_ = platform::ImageView::create();
        textBackgroundView_->setHidden(true);
        addSubview(textBackgroundView_);
    }
    textBackgroundView_->setFrame(bubble);

    if (!textView_) {
        textView_ = std::make_shared<TSTextView>();
        textView_->setTextAlignment(platform::TextAlignment::Left);
        textView_->setFont(textFont());
        textView_->setTextColor(TSColorPalette::textColor());
        textView_->setShowsHorizontalScrollIndicator(false);
        textView_->setPlaceholderTextFont(textFont());
        textView_->setPlaceholderTextInset(platform::Point(8, 0));
        textView_->setAutocapitalizationType(platform::TextAutocapitalizationType::Sentences);
        textView_->setAutocorrectionType(platform::TextAutocorrectionType::Yes);
        textView_->setBackgroundColor(platform::Color::clear());
        textView_->setDelegate(rules_);
        // Under five lines the text stands still and shows whole past the text view's edges; the
        // count's changes keep this as the person types.
        textView_->setContentOffsetUpdatesDisabled(numberOfLines_ < kMaxNumberOfLines);
        textView_->setClipsToBounds(numberOfLines_ >= kMaxNumberOfLines);
        addSubview(textView_);
    }
    // Set on every layout because the wording depends on whether the person is signed in.
    textView_->setPlaceholderText(placeholderText());
    textView_->setFrame(Rect(
        bubble.origin.x, bubble.origin.y + 8, bubble.size.width, std::max(0.0f, bubble.size.height - 16)));

    if (shouldShowCharacterCountLabel()) {
        if (!characterCountLabel_) {
            characterCountLabel_ = std::make_shared<platform::Label>();
            characterCountLabel_->setTextAlignment(platform::TextAlignment::Right);
            characterCountLabel_->setFont(addCommentCountFont());
            characterCountLabel_->setAdjustsFontSizeToFitWidth(true);
            characterCountLabel_->setMinimumFontSize(8);
            addSubview(characterCountLabel_);
        }
        const std::int32_t remaining = charactersRemainingForReply(text());
        platform::View::performWithoutAnimation([&] {
            characterCountLabel_->setBackgroundColor(backgroundColor());
            // Red starts below zero, matching shouldPostComment: at exactly 0 the text still fits.
            characterCountLabel_->setTextColor(
                remaining < 0 ? platform::Color::rgb(1, 0, 0) : platform::Color::white(2.0f / 3.0f));
            characterCountLabel_->setText(QString::number(remaining));
        });
        Rect count = defaultCharacterCountRect();
        // Aligns the count with the bottom of the bubble as the text grows. For a bubble ending at
        // 77 and a label 20 high, the label starts at 63 and so reaches 6 points below the bubble.
        count.origin.y = bubble.maxY() - count.size.height + 6;
        characterCountLabel_->setFrame(count);
        characterCountLabel_->setAlpha(1);
    } else if (characterCountLabel_) {
        characterCountLabel_->setAlpha(0);
    }

    if (!nanoDividerView_) {
        nanoDividerView_ = platform::View::create();
        nanoDividerView_->setBackgroundColor(TSColorPalette::iPhoneDividerColor());
        addSubview(nanoDividerView_);
    }
    nanoDividerView_->setFrame(Rect(content.origin.x, 0, content.size.width, TSHairlineThickness()));
}
