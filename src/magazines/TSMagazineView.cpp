/*
 * Shows a person's magazines as a grid of covers with one extra button, or a message and a help
 * button when there are none. A new list throws away the old covers and the extra button, resizes
 * the panel and asks for a layout, which builds the buttons again. The counts, the row number and
 * the button's place are all worked out afresh from the filtered list, so they agree with each
 * other. The title and help accessors also create and place their views, and the layout relies on
 * that. Taps come back through control actions and go on to a weakly held delegate, except help,
 * which opens a URL.
 */
#include "magazines/TSMagazineView.h"

#include "magazines/TSMagazineThumbnailButton.h"

#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "foundation/URLUtility.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "model/TSSection.h"
#include "ui/TSButton.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSPaperButton.h"

#include "platform/base/Format.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Font.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Each action is used twice, once to register its handler in the constructor and once on the
// button that sends it; both must name the same constant.
constexpr platform::ControlAction kMagazineViewCoverTapped { "magazineButtonTapped:" };
constexpr platform::ControlAction kMagazineViewOverflowTapped { "overflowButtonTapped:" };
constexpr platform::ControlAction kMagazineViewEditTapped { "editMagazinesButtonTapped:" };
constexpr platform::ControlAction kMagazineViewHelpTapped { "magazinesHelpButtonTapped:" };

// Gives the title's height without a label, so that the const size calculation need not create
// one. The font must stay the same as the title label's. Rounding comes after the multiplication:
// two lines of 19.1 give 39, not 40.
float magazineViewTitleHeight(std::int32_t lines)
{
    return std::ceil(defaultFontOfSize(16, 2)->lineHeight() * float(lines));
}

} // namespace

TSMagazineView::TSMagazineView(const platform::Rect& frame)
    : platform::View(frame)
{
    // The buttons are added with a null target and only an action, so these registrations are what
    // tie each action to its method.
    handle(kMagazineViewCoverTapped, [this](platform::Control* sender) { magazineButtonTapped(sender); });
    handle(kMagazineViewOverflowTapped, [this](platform::Control*) { overflowButtonTapped(); });
    handle(kMagazineViewEditTapped, [this](platform::Control*) { editMagazinesButtonTapped(); });
    handle(kMagazineViewHelpTapped, [this](platform::Control*) { magazinesHelpButtonTapped(); });
}

TSMagazineView::~TSMagazineView() = default;

void TSMagazineView::setMagazines(std::vector<std::shared_ptr<TSSection>> magazines)
{
    TS_ASSERT_MAIN_THREAD();
    // Lists are compared pair by pair, so the same magazines in another order count as a change.
    // Two nulls in the same place are equal.
    const bool same = magazines.size() == magazines_.size()
        && std::equal(magazines.begin(), magazines.end(), magazines_.begin(),
            [](const auto& a, const auto& b) { return a == b || (a && b && a->isEqual(*b)); });
    if (same)
        return;
    magazines_ = std::move(magazines);
    // Covers get their magazine, and the extra button its title and action, only when they are
    // created. Dropping them here is what lets the next layout show the new list; a button left in
    // place would keep its old meaning.
    for (const auto& [identifier, button] : buttons_)
        button->removeFromSuperview();
    buttons_.clear();
    if (auxiliaryButton_) {
        auxiliaryButton_->removeFromSuperview();
        auxiliaryButton_.reset();
    }
    sizeToFit();
    setNeedsLayout();
}

std::vector<std::shared_ptr<TSSection>> TSMagazineView::magazinesToDisplay() const
{
    std::vector<std::shared_ptr<TSSection>> shown;
    std::set<QString> seen;
    for (const auto& magazine : magazines_) {
        if (shown.size() >= std::size_t(kMagazinesToDisplayCountMax))
            break;
        // The identifier goes into the set only after the null and empty checks, and the first of
        // two equal identifiers wins. Order is kept. Skipped entries do not use up the limit:
        // seven entries with one duplicate still give six.
        if (magazine && !magazine->identifier().isEmpty() && seen.insert(magazine->identifier()).second)
            shown.push_back(magazine);
    }
    return shown;
}

std::int32_t TSMagazineView::auxiliaryButtonIndex() const
{
    // The button takes the slot after the last cover, but never one beyond the sixth. Four
    // magazines give index 4; five and six both give 5, so with six the button takes the place of
    // the last cover.
    return std::min(std::int32_t(magazinesToDisplay().size()) + 1, kMagazinesToDisplayCountMax) - 1;
}

std::int32_t TSMagazineView::magazineRowsToDisplay() const
{
    const std::int32_t count = std::int32_t(magazinesToDisplay().size());
    // The extra button needs a slot too, hence the + 1 after the division: two magazines fit one
    // row with it (2 / 3 + 1 = 1), three need a second row for it (3 / 3 + 1 = 2). With six only
    // five covers are shown, and 5 / 3 + 1 keeps it at 2 instead of 3.
    return (hasMagazineOverflow() ? count - 1 : count) / kColumnsMax + 1;
}

float TSMagazineView::marginMagazines()
{
    return TSIsPhoneIdiom() ? 8 : 10;
}

float TSMagazineView::magazineWidth() const
{
    const float margin = marginMagazines();
    // Takes off the two outer margins and the two gaps between columns. On a phone with a panel
    // 320 wide that is (320 - 32) / 3 = 96, which makes a cover 120 high.
    return (frame().size.width - (2 * margin + margin * float(kColumnsMax - 1))) / float(kColumnsMax);
}

platform::Rect TSMagazineView::contentFrame() const
{
    const float margin = marginMagazines();
    return bounds().inset(platform::EdgeInsets(margin, margin, margin, margin));
}

platform::Rect TSMagazineView::gridFrame()
{
    const platform::Rect content = contentFrame();
    // Asking for the title also places it, so the grid starts below its current position and not
    // one from an earlier layout.
    const float y = magazinesTitleLabel()->frame().maxY() + marginMagazines() + 4;
    return platform::Rect(content.origin.x, y, content.size.width, content.maxY() - y);
}

QString TSMagazineView::magazinesTitleLabelText() const
{
    return TSLocString(hasMagazinesToDisplay()
            ? QStringLiteral("CONTENT_GUIDE_MAGAZINE_LIST_MY_MAGAZINES_SECTION_TITLE")
            : QStringLiteral("CONTENT_GUIDE_USER_HAS_NO_MAGAZINES_MESSAGE"));
}

const std::shared_ptr<platform::Label>& TSMagazineView::magazinesTitleLabel()
{
    if (!titleLabel_) {
        titleLabel_ = std::make_shared<platform::Label>();
        titleLabel_->setFont(defaultFontOfSize(16, 2));
        titleLabel_->setBackgroundColor(backgroundColor());
        addSubview(titleLabel_);
    }
    // Text and frame are set on every call, not just the first, because both depend on the current
    // magazines and bounds.
    const platform::Rect content = contentFrame();
    titleLabel_->setText(magazinesTitleLabelText());
    if (hasMagazinesToDisplay()) {
        titleLabel_->setNumberOfLines(1);
        titleLabel_->sizeToFit();
        titleLabel_->setFrame(platform::Rect(content.origin, titleLabel_->frame().size));
    } else {
        // The help button must be placed first, since the message gets the width to its left. With
        // content from 8 to 312 and a button 80 wide, the button starts at 232 and the message is
        // 232 - 8 - 5 = 219 wide. The lower bound of 0 covers a panel too narrow for both.
        const auto& help = magazinesHelpButton();
        titleLabel_->setNumberOfLines(2);
        const float width = std::max(0.0f, help->frame().origin.x - content.origin.x - 5);
        const platform::Size fitted = titleLabel_->sizeThatFits(platform::Size(width, 1000));
        titleLabel_->setFrame(
            platform::Rect(content.origin.x, content.origin.y, width, std::ceil(fitted.height)));
        centerVerticallyWith(titleLabel_.get(), help.get());
    }
    return titleLabel_;
}

const std::shared_ptr<TSPaperButton>& TSMagazineView::magazinesHelpButton()
{
    if (!helpButton_) {
        helpButton_ = std::make_shared<TSPaperButton>();
        helpButton_->setTitle(
            TSLocString(QStringLiteral("CONTENT_GUIDE_USER_HAS_NO_MAGAZINES_BUTTON_TITLE")));
        helpButton_->setStyle(6);
        helpButton_->addTarget(nullptr, kMagazineViewHelpTapped, platform::ControlEventTouchUpInside);
        helpButton_->sizeToFit();
        addSubview(helpButton_);
    }
    // The size is fixed at creation, but the button is moved to the right edge on every call so
    // that it follows a change of width.
    const platform::Rect content = contentFrame();
    platform::Rect frame = helpButton_->frame();
    frame.origin = platform::Point(content.maxX() - frame.size.width, content.origin.y);
    helpButton_->setFrame(frame);
    return helpButton_;
}

void TSMagazineView::setBackgroundColor(const platform::Color& color)
{
    platform::View::setBackgroundColor(color);
    // The label has a background of its own and has to follow the panel's. One created later takes
    // the current colour when it is made.
    if (titleLabel_)
        titleLabel_->setBackgroundColor(color);
}

platform::Size TSMagazineView::sizeThatFits(platform::Size size) const
{
    const float margin = marginMagazines();
    if (hasMagazinesToDisplay()) {
        // With magazines the proposed size is not used: the columns, gaps and margins add up to
        // the current frame's width again. A phone panel 320 wide with four magazines has two
        // rows, so its height is 16 + 8 + 240 + 8 = 272 plus one title line.
        const float width = magazineWidth();
        const std::int32_t rows = magazineRowsToDisplay();
        return platform::Size(2 * margin + margin * float(kColumnsMax - 1) + width * float(kColumnsMax),
            2 * margin + margin * float(rows - 1) + width * 1.25f * float(rows) + magazineViewTitleHeight(1)
                + margin);
    }
    // Room for the taller of the two-line message and the help button, which stand side by side.
    return platform::Size(
        size.width, 2 * margin + std::max(magazineViewTitleHeight(2), TSPaperButton::defaultHeight()));
}

void TSMagazineView::layoutSubviews()
{
    platform::View::layoutSubviews();
    const bool has = hasMagazinesToDisplay();
    // Both accessors are called even when the help button ends up hidden, because the divider
    // below reads the frames of both views. Without magazines there are no covers to remove here,
    // as the setter has already dropped them.
    magazinesTitleLabel();
    magazinesHelpButton()->setHidden(has);
    if (has) {
        const platform::Rect grid = gridFrame();
        const auto shown = magazinesToDisplay();
        const float width = magazineWidth();
        const float height = magazineHeight();
        const float margin = marginMagazines();
        // The last index belongs to the extra button and the ones before it to covers. That index
        // is never above the number of magazines shown, so the lookup by i below stays in range.
        for (std::int32_t i = 0; i <= auxiliaryButtonIndex(); ++i) {
            std::shared_ptr<platform::View> slot;
            if (i == auxiliaryButtonIndex()) {
                if (!auxiliaryButton_) {
                    auxiliaryButton_ = std::make_shared<TSButton>();
                    auxiliaryButton_->setUseHighlightView(true);
                    auxiliaryButton_->setShowHighlightDelay(0);
                    auxiliaryButton_->setBackgroundColor(platform::Color::white(0.886f));
                    if (const auto& label = auxiliaryButton_->titleLabel()) {
                        label->setFont(defaultFontOfSize(TSIsPhoneIdiom() ? 14 : 16, 2));
                        label->setTextAlignment(platform::TextAlignment::Center);
                        label->setNumberOfLines(0);
                    }
                    // The title wraps in the slot, so the label takes the whole of it.
                    auxiliaryButton_->setContentHorizontalAlignment(
                        platform::ControlContentHorizontalAlignment::Fill);
                    auxiliaryButton_->setContentVerticalAlignment(
                        platform::ControlContentVerticalAlignment::Fill);
                    auxiliaryButton_->setContentEdgeInsets(platform::EdgeInsets(4, 4, 4, 4));
                    auxiliaryButton_->layer()->setBorderWidth(1);
                    auxiliaryButton_->layer()->setBorderColor(platform::Color::white(0.824f));
                    auxiliaryButton_->setTitleColor(
                        platform::Color::white(0.5f), platform::ControlStateNormal);
                    // Chosen once for the life of the button: six magazines to display give the
                    // button for all of them, fewer give the edit button.
                    const bool overflow = hasMagazineOverflow();
                    auxiliaryButton_->setTitle(
                        TSLocString(overflow
                                ? QStringLiteral("CONTENT_GUIDE_MAGAZINE_LIST_ALL_MAGAZINES_BUTTON_TITLE")
                                : QStringLiteral("CONTENT_GUIDE_MAGAZINE_LIST_EDIT_MAGAZINES_BUTTON_TITLE")),
                        platform::ControlStateNormal);
                    auxiliaryButton_->addTarget(nullptr,
                        overflow ? kMagazineViewOverflowTapped : kMagazineViewEditTapped,
                        platform::ControlEventTouchUpInside);
                    addSubview(auxiliaryButton_);
                }
                slot = auxiliaryButton_;
            } else {
                const auto& magazine = shown[std::size_t(i)];
                // The reference points into the map, so filling it stores the new cover.
                // Identifiers are unique in the filtered list, which gives each slot its own
                // button, and later layouts only move it.
                auto& button = buttons_[magazine->identifier()];
                if (!button) {
                    button = std::make_shared<TSMagazineThumbnailButton>();
                    button->setMagazine(magazine);
                    button->addTarget(nullptr, kMagazineViewCoverTapped, platform::ControlEventTouchUpInside);
                    addSubview(button);
                }
                slot = button;
            }
            // Slots fill row by row. Slot 4 is column 1 of row 1; with covers of 96 by 120 and a
            // margin of 8 it lies 104 right of and 128 below the grid's origin.
            slot->setFrame(platform::Rect(grid.origin.x + (width + margin) * float(i % kColumnsMax),
                grid.origin.y + (height + margin) * float(i / kColumnsMax), width, height));
        }
    }
    if (!bottomLineView_) {
        bottomLineView_ = std::make_shared<platform::View>();
        bottomLineView_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleTopMargin);
        bottomLineView_->setBackgroundColor(TSColorPalette::sectionTableLightDividerColor());
        addSubview(bottomLineView_);
    }
    // The line goes under whichever of the message and the button reaches lower, and is seen only
    // when there are no magazines.
    const float lineY
        = std::max(helpButton_->frame().maxY(), titleLabel_->frame().maxY()) + marginMagazines();
    bottomLineView_->setFrame(platform::Rect(10, lineY, bounds().maxX() - 20, TSHairlineThickness()));
    bottomLineView_->setHidden(has);
}

void TSMagazineView::magazineButtonTapped(platform::Control* sender)
{
    // The magazine is read from the cover that was tapped, so no index has to be matched to the
    // list. Any other sender is ignored.
    auto* cover = dynamic_cast<TSMagazineThumbnailButton*>(sender);
    if (!cover)
        return;
    // The locked pointer keeps the delegate alive during the call; if it has gone, the tap does
    // nothing.
    if (const auto delegate = delegate_.lock())
        delegate->magazineViewDidPickMagazine(*this, cover->magazine());
}

void TSMagazineView::overflowButtonTapped()
{
    if (const auto delegate = delegate_.lock())
        delegate->magazineViewDidTapShowAllMagazines(*this);
}

void TSMagazineView::editMagazinesButtonTapped()
{
    if (const auto delegate = delegate_.lock())
        delegate->magazineViewDidTapEditMagazines(*this);
}

void TSMagazineView::magazinesHelpButtonTapped()
{
    const QString help
        = platform::UserDefaults::standard()->stringForKey(QStringLiteral("MagazinesHelpURLString"));
    if (help.isEmpty())
        return;
    // Both values are encoded because they sit inside another URL's query: an & in the help
    // address would otherwise end the url parameter early.
    const QString command
        = platform::format(QStringLiteral("tessary://showLightbox?url=%@&title=%@"), urlEncodedString(help),
            urlEncodedString(TSLocString(QStringLiteral("CONTENT_GUIDE_USER_HAS_NO_MAGAZINES_MESSAGE"))));
    const platform::URL url = safeURLWithString(command);
    if (url.isValid())
        platform::Application::shared().openURL(url);
}
