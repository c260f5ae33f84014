/*
 * Shows a group of suggested people as a vertical stack of rows between a title and a button for
 * finding more. Data enters through setPageboxGroup, which fills profiles_ and has rebuildRows
 * make a set of controls per person; those controls have no frames until layoutSubviews runs and
 * decides how many fit. Taps come back through named control actions bound in the constructor, and
 * are passed on to a delegate that is held weakly. The order of rows_ follows profiles_, so an
 * index means the same person in both once a rebuild is done.
 */
#include "profiles/TSSuggestedFollowsView.h"

#include "profiles/TSProfileTexts.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "layout/text/FontUtility.h"
#include "model/TSImageReference.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "platform/ui/Label.h"
#include "ui/TSAvatarView.h"
#include "ui/TSButton.h"
#include "ui/TSDeviceIdiom.h"

#include <algorithm>

using platform::Rect;

namespace {

constexpr platform::ControlAction kSuggestedFollowsRowTapped { "suggestedFollowsRowTapped:" };
constexpr platform::ControlAction kSuggestedFollowsFindFriendsTapped { "suggestedFollowsFindFriendsTapped:" };
constexpr float kSuggestedFollowsAvatarSize = 40;

} // namespace

TSSuggestedFollowsView::TSSuggestedFollowsView()
    : titleLabel_(std::make_shared<platform::Label>())
    , findFriendsButton_(std::make_shared<TSButton>())
{
    // One action serves all the rows: the handler gets the sender and reads the person from it, so
    // rows can be thrown away and rebuilt without binding anything again.
    handle(kSuggestedFollowsRowTapped, [this](platform::Control* sender) { rowTapped(sender); });
    handle(kSuggestedFollowsFindFriendsTapped, [this](platform::Control*) { findFriendsTapped(); });
    setBackgroundColor(TSColorPalette::pageColor());
    titleLabel_->setFont(defaultFontOfSize(16, 2));
    titleLabel_->setTextColor(TSColorPalette::textColor());
    titleLabel_->setBackgroundColor(platform::Color::clear());
    addSubview(titleLabel_);
    findFriendsButton_->setTitle(
        TSLocString(QStringLiteral("FIND_PEOPLE_TO_FOLLOW_BUTTON")), platform::ControlStateNormal);
    findFriendsButton_->setTitleColor(TSColorPalette::tessaryLinkColor(), platform::ControlStateNormal);
    findFriendsButton_->titleLabel()->setFont(defaultFontOfSize(15, 2));
    addSubview(findFriendsButton_);
}

TSSuggestedFollowsView::~TSSuggestedFollowsView() = default;

void TSSuggestedFollowsView::setPageboxGroup(const std::shared_ptr<TSSectionGroup>& group)
{
    // The same pointer, two nulls or an equal group leave the rows alone, and in the equal case
    // the object already held stays in group_. Going from a group to null passes this test and
    // empties the list.
    if (group == group_ || (group && group_ && group->isEqual(*group_)))
        return;
    group_ = group;
    profiles_.clear();
    // Null sections are dropped here, which is what lets rebuildRows call methods on a section
    // without checking it.
    if (group_)
        for (const auto& section : group_->sections())
            if (section)
                profiles_.push_back(section);
    // Rows come first and the layout request second, because the new controls get their frames and
    // hidden flags in layoutSubviews.
    rebuildRows();
    setNeedsLayout();
}

void TSSuggestedFollowsView::rebuildRows()
{
    // Taking out the row button takes its picture and labels along, since they are its subviews.
    // The follow button sits directly in this view and has to be removed separately.
    for (const Row& row : rows_) {
        row.button->removeFromSuperview();
        if (row.follow)
            row.follow->removeFromSuperview();
    }
    rows_.clear();
    // The target needs a shared owner, which a view being given its group has.
    const auto self
        = std::static_pointer_cast<TSSuggestedFollowsView>(sharedFrom(static_cast<platform::Object*>(this)));
    for (const auto& section : profiles_) {
        Row row;
        row.section = section;
        row.button = std::make_shared<TSButton>();
        // The section travels with the button as its context; rowTapped reads it back from there
        // instead of searching rows_ for the sender.
        row.button->setContext(section);
        row.button->addTarget(self, kSuggestedFollowsRowTapped, platform::ControlEventTouchUpInside);
        row.avatar = std::make_shared<TSAvatarView>();
        row.avatar->setImage(section->sectionImage());
        row.name = std::make_shared<platform::Label>();
        row.name->setFont(defaultFontOfSize(15, 2));
        row.name->setTextColor(TSColorPalette::textColor());
        row.name->setText(TSProfileTexts::nameOf(section));
        row.detail = std::make_shared<platform::Label>();
        row.detail->setFont(defaultFontOfSize(13, 1));
        row.detail->setTextColor(TSColorPalette::secondaryTextColor());
        const QString username = TSProfileTexts::usernameOf(section);
        // The second line of a row is the user name, or the bio when the user name is empty.
        row.detail->setText(username.isEmpty() ? TSProfileTexts::bioOf(section) : username);
        // The labels and the picture are the row button's, so that a touch on them taps the row.
        for (const std::shared_ptr<platform::View>& part :
            { std::static_pointer_cast<platform::View>(row.avatar),
                std::static_pointer_cast<platform::View>(row.name),
                std::static_pointer_cast<platform::View>(row.detail) }) {
            part->setUserInteractionEnabled(false);
            part->setBackgroundColor(platform::Color::clear());
            row.button->addSubview(part);
        }
        addSubview(row.button);
        // Sections that cannot be followed leave row.follow null, so code that walks rows_ must
        // test it. The button is a sibling of the row button, not its child, which is why hiding
        // and placing a row touches both.
        if (TSFollowButton::canShowFollowButtonForSection(section)) {
            row.follow = std::make_shared<TSFollowButton>();
            row.follow->setDelegate(std::static_pointer_cast<TSFollowButtonDelegate>(self));
            row.follow->setSection(section);
            addSubview(row.follow);
        }
        rows_.push_back(std::move(row));
    }
    // This method runs once per new group while the button lives as long as the view. Without the
    // test a second group would register the action again. It waits until here, not the
    // constructor, because a shared pointer to the view is needed.
    if (findFriendsButton_->actionsForTarget(this, platform::ControlEventTouchUpInside).empty())
        findFriendsButton_->addTarget(
            self, kSuggestedFollowsFindFriendsTapped, platform::ControlEventTouchUpInside);
}

std::size_t TSSuggestedFollowsView::shownRowCount() const
{
    // Counts the hidden flags that layoutSubviews sets, so after a rebuild the number says nothing
    // about fit until the next layout.
    return std::size_t(
        std::count_if(rows_.begin(), rows_.end(), [](const Row& row) { return !row.button->isHidden(); }));
}

TSButton* TSSuggestedFollowsView::rowButtonAt(std::size_t index) const
{
    // The limit is the number of rows built, not the number shown: an index past the fit still
    // gives a button, though a hidden one.
    return index < rows_.size() ? rows_[index].button.get() : nullptr;
}

TSFollowButton* TSSuggestedFollowsView::followButtonAt(std::size_t index) const
{
    return index < rows_.size() ? rows_[index].follow.get() : nullptr;
}

void TSSuggestedFollowsView::layoutSubviews()
{
    TSView::layoutSubviews();
    const Rect b = bounds().insetBy(kInset, 0);
    // The title is read from the group at each layout, with a localized text standing in when
    // there is no group or its name is empty.
    QString title = group_ ? group_->displayName() : QString();
    if (title.isEmpty())
        title = TSLocString(QStringLiteral("SUGGESTED_FOLLOWS_TITLE"));
    titleLabel_->setText(title);
    titleLabel_->setFrame(Rect(b.origin.x, b.origin.y, b.size.width, kTitleHeight));
    const float rowsTop = b.origin.y + kTitleHeight;
    // What is left for rows after the title and the bottom button. A height of 300 gives 300 - 36
    // - 44 = 220, and 220 / 60 cuts down to 3 whole rows. A height of 70 would give -10; the clamp
    // makes that 0, as turning a negative float into an unsigned count is undefined.
    const float room = std::max(0.0f, b.size.height - kTitleHeight - kFindFriendsHeight);
    const std::size_t fit = std::size_t(room / kRowHeight);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& row = rows_[i];
        const bool shown = i < fit;
        // Set both ways on each pass, so rows hidden in a small box come back when it grows.
        row.button->setHidden(!shown);
        if (row.follow)
            row.follow->setHidden(!shown);
        // A row that does not fit keeps whatever frame it had; it is placed afresh by the layout
        // that shows it again.
        if (!shown)
            continue;
        const Rect frame(b.origin.x, rowsTop + float(i) * kRowHeight, b.size.width, kRowHeight);
        row.button->setFrame(frame);
        // The right edge for the labels, in the row button's own coordinates. It is the full row
        // width unless a follow button takes some of it.
        float right = frame.size.width;
        if (row.follow) {
            const platform::Size size = row.follow->sizeThatFits(frame.size);
            row.follow->setFrame(Rect(frame.maxX() - size.width,
                TSRoundToPixelGrid(frame.origin.y + (kRowHeight - size.height) / 2), size.width,
                size.height));
            // The follow button's frame is in this view's coordinates, so the row's left edge is
            // subtracted. In a view 320 wide starting at 0 the row spans 12 to 308; a follow
            // button 80 wide starts at 228, giving 228 - 12 - 10 = 206. The labels start at 50 and
            // are then 156 wide.
            right = row.follow->frame().origin.x - frame.origin.x - 10;
        }
        row.avatar->setFrame(Rect(0, (kRowHeight - kSuggestedFollowsAvatarSize) / 2,
            kSuggestedFollowsAvatarSize, kSuggestedFollowsAvatarSize));
        const float x = kSuggestedFollowsAvatarSize + 10;
        // A wide follow button in a narrow box could push this below zero, hence the clamp.
        const float width = std::max(0.0f, right - x);
        row.name->setFrame(Rect(x, 11, width, 20));
        row.detail->setFrame(Rect(x, 31, width, 18));
    }
    // The smaller of the two counts puts the bottom button right under the last visible row: with
    // room for 3 rows and 2 people it sits 120 below the rows' top, not 180.
    const float shownHeight = float(std::min(fit, rows_.size())) * kRowHeight;
    findFriendsButton_->setFrame(Rect(b.origin.x, rowsTop + shownHeight, b.size.width, kFindFriendsHeight));
}

void TSSuggestedFollowsView::followButtonNeedsRelayout(TSFollowButton&)
{
    // A follow button of another size moves the right edge of the name and detail labels, so the
    // whole row has to be measured again.
    setNeedsLayout();
}

void TSSuggestedFollowsView::rowTapped(platform::Control* sender)
{
    auto* button = dynamic_cast<TSButton*>(sender);
    // A sender that is no TSButton, or a context that is no section, ends as null here and the tap
    // is dropped.
    const auto section = button ? std::dynamic_pointer_cast<TSSection>(button->context()) : nullptr;
    // Keeps this view alive through the delegate call, which may let go of the last other
    // reference to it.
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock(); delegate && section)
        delegate->suggestedFriendsViewDidSelectSection(*this, section);
}

void TSSuggestedFollowsView::findFriendsTapped()
{
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->suggestedFriendsViewDidTapFindFriends(*this);
}
