/*
 * Shows a section title and two buttons that share one spot, with the editing state deciding which
 * of them is visible. The layout attributes or a direct call set that state; a press on a button
 * only reports to the delegate and leaves the state alone. The title label is created on first use
 * and the buttons on the first layout pass, so code that runs earlier must cope with null buttons.
 */
#include "toc/TSHeaderCollectionReusableView.h"

#include "toc/TSCollectionViewLayoutAttributes.h"

#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "ui/TSButton.h"

#include "platform/base/DeviceInfo.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace {

constexpr platform::ControlAction kEditPressed { "editButtonPressed:" };
constexpr platform::ControlAction kDonePressed { "doneButtonPressed:" };

} // namespace

TSHeaderCollectionReusableView::TSHeaderCollectionReusableView(const platform::Rect& frame)
    : platform::CollectionReusableView(frame)
{
    // Clear: the views the grid lays above its tiles (the profile's head, the magazines panel) lie
    // under this header's upper part and show through it; the grid's own colour is the page colour.
    platform::CollectionReusableView::setBackgroundColor(platform::Color::clear());
    handle(kEditPressed, [this](platform::Control*) {
        if (const auto d = delegate_.lock())
            d->headerCollectionReusableViewEditing(*this, true);
    });
    handle(kDonePressed, [this](platform::Control*) {
        if (const auto d = delegate_.lock())
            d->headerCollectionReusableViewEditing(*this, false);
    });
}

TSHeaderCollectionReusableView::~TSHeaderCollectionReusableView() = default;

const std::shared_ptr<platform::Label>& TSHeaderCollectionReusableView::titleLabel()
{
    if (!titleLabel_) {
        titleLabel_ = std::make_shared<platform::Label>();
        titleLabel_->setBackgroundColor(backgroundColor());
        titleLabel_->setFont(defaultFontOfSize(16, 2));
        addSubview(titleLabel_);
    }
    return titleLabel_;
}

void TSHeaderCollectionReusableView::setBackgroundColor(const platform::Color& color)
{
    platform::CollectionReusableView::setBackgroundColor(color);
    // The accessor creates the label if there is none yet; the constructor calls the base version
    // directly, which makes no label.
    titleLabel()->setBackgroundColor(color);
}

void TSHeaderCollectionReusableView::applyLayoutAttributes(
    const platform::CollectionViewLayoutAttributes& attributes)
{
    platform::CollectionReusableView::applyLayoutAttributes(attributes);
    // Attributes of another type carry no editing flag and leave the state as it is.
    if (const auto* mine = dynamic_cast<const TSCollectionViewLayoutAttributes*>(&attributes))
        setEditing(mine->isEditing());
}

void TSHeaderCollectionReusableView::setEditing(bool editing)
{
    if (editing == editing_)
        return;
    editing_ = editing;
    // Copies of the pointers keep the buttons alive for the animation block. Before the first
    // layout both are null, and layoutSubviews() sets the alphas from editing_ later.
    const auto edit = editButton_;
    const auto done = doneButton_;
    platform::View::animate(kCrossFadeDuration, [edit, done, editing] {
        if (done)
            done->setAlpha(editing ? 1 : 0);
        if (edit)
            edit->setAlpha(editing ? 0 : 1);
    });
}

platform::Rect TSHeaderCollectionReusableView::contentBounds() const
{
    const float inset = platform::DeviceInfo::current()->isPhone() ? 8 : 10;
    return bounds().insetBy(inset, inset);
}

std::shared_ptr<TSButton> TSHeaderCollectionReusableView::makeButton(
    const QString& titleKey, const platform::ControlAction& action)
{
    auto button = TSButton::buttonWithTitle(TSLocalizedStringForKey(titleKey));
    button->setTitleColor(platform::Color::white(0.2f), platform::ControlStateNormal);
    // sharedFrom() needs a header already owned by a shared pointer, which it is not during
    // construction, so the buttons cannot be made in the constructor.
    button->addTarget(
        sharedFrom(static_cast<platform::Responder*>(this)), action, platform::ControlEventTouchUpInside);
    button->sizeToFit();
    platform::Rect frame = button->frame();
    // Comes after sizeToFit(), which would undo it: a title that fits in 28 points still gets a
    // button 34 wide.
    frame.size.width = std::max(frame.width(), kMinimumButtonWidth);
    button->setFrame(frame);
    addSubview(button);
    return button;
}

bool TSHeaderCollectionReusableView::pointInside(platform::Point point, const platform::Event* event) const
{
    // Above the title row, touches go to the views beneath.
    return platform::CollectionReusableView::pointInside(point, event)
        && point.y >= bounds().maxY() - kTitleRowHeight;
}

void TSHeaderCollectionReusableView::layoutSubviews()
{
    platform::CollectionReusableView::layoutSubviews();
    const platform::Rect content = contentBounds();
    const auto& label = titleLabel();
    label->setHidden(label->text().isEmpty());
    if (!label->isHidden()) {
        sizeToFitInWidth(label.get(), content.width());
        platform::Rect frame = label->frame();
        // The bottom edge comes from the full bounds, not the inset content, so the title rests on
        // the header's lower edge.
        frame.origin = platform::Point(content.minX(), bounds().maxY() - frame.height());
        label->setFrame(frame);
    }
    if (!editButton_)
        editButton_ = makeButton(QStringLiteral("EDIT_BUTTON"), kEditPressed);
    if (!doneButton_)
        doneButton_ = makeButton(QStringLiteral("DONE_BUTTON"), kDonePressed);
    for (const auto& button : { editButton_, doneButton_ }) {
        platform::Rect frame = button->frame();
        // In a phone header 320 wide the content ends at 312, so a 34-point button starts at 278;
        // a wider one grows to the left.
        frame.origin
            = platform::Point(content.maxX() - frame.width(), label->frame().midY() - frame.height() / 2);
        button->setFrame(frame);
    }
    // Gives newly made buttons the state that setEditing() could not apply to them.
    editButton_->setAlpha(editing_ ? 0 : 1);
    doneButton_->setAlpha(editing_ ? 1 : 0);
}
