/*
 * Draws one section as a tappable picture with optional text and an optional follow button. The
 * setters store their values and ask for layout; layoutSubviews then builds what is missing and
 * reads all the settings afresh. Subviews are created on first need and hidden, not removed, when
 * unneeded. The follow button's tap comes back to the brick through an action registered in the
 * constructor, and the same permission check decides both whether the button shows and whether a
 * tap counts.
 */
#include "guide/TSSectionBrickButton.h"

#include "images/TSImageView.h"
#include "layout/text/FontUtility.h"
#include "model/TSAuthor.h"
#include "model/TSImageReference.h"
#include "model/TSSection.h"
#include "model/TSSectionManaging.h"
#include "user/TSUser.h"

#include "platform/graphics/Color.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace {

// The handler in the constructor and the target set in layoutAddButton must use this same action,
// or taps on the follow button reach nothing.
constexpr platform::ControlAction kBrickAddButtonTapped { "addButtonTapped:" };

} // namespace

TSSectionBrickButton::TSSectionBrickButton(const platform::Rect& frame)
    : TSButton(frame)
{
    setClipsToBounds(true);
    setBackgroundColor(platform::Color::white(0.85f));
    handle(kBrickAddButtonTapped, [this](platform::Control*) { addButtonTapped(); });
}

TSSectionBrickButton::~TSSectionBrickButton() = default;

void TSSectionBrickButton::setSection(const std::shared_ptr<TSSection>& section)
{
    // Compares pointers, so handing over the same object again causes no layout, even if its
    // contents have changed.
    if (section == section_)
        return;
    section_ = section;
    setNeedsLayout();
}

void TSSectionBrickButton::setShouldShowTitle(bool on)
{
    showsTitle_ = on;
    setNeedsLayout();
}

void TSSectionBrickButton::setShouldShowAuthor(bool on)
{
    showsAuthor_ = on;
    setNeedsLayout();
}

void TSSectionBrickButton::setBrickContentInsets(platform::EdgeInsets insets)
{
    contentInsets_ = insets;
    setNeedsLayout();
}

void TSSectionBrickButton::setFontSizes(float title, float author)
{
    titleFontSize_ = title;
    authorFontSize_ = author;
    setNeedsLayout();
}

void TSSectionBrickButton::setCanShowAddButton(bool on)
{
    canShowAddButton_ = on;
    setNeedsLayout();
}

bool TSSectionBrickButton::canUserAddSection() const
{
    if (!section_)
        return false;
    // Asks only for a user that is already loaded; until there is one the answer is no.
    const auto user = TSUser::currentUserIfLoaded();
    if (!user || !user->canAddTOCSection(section_) || section_->isTessaryProfileFollowedByCurrentUser())
        return false;
    const auto manager = TSSectionManaging::shared();
    const auto coverStories = manager ? manager->coverStoriesSection() : nullptr;
    // The cover stories section cannot be added. Without a manager or a cover stories section
    // there is nothing to compare with, and the answer is yes.
    return !(coverStories && coverStories->isEqual(*section_));
}

void TSSectionBrickButton::addButtonTapped()
{
    // Checked again because the person's sections may have changed since the layout that showed
    // the button.
    if (!canUserAddSection())
        return;
    // Holds the brick until the end of the method, in case following the section makes the owner
    // drop it. The layout asked for afterwards hides the button once the section can no longer be
    // added.
    auto self = sharedFrom(this);
    TSUser::currentUser()->followSectionOnServerOrAddToTOC(section_);
    setNeedsLayout();
}

void TSSectionBrickButton::layoutSubviews()
{
    TSButton::layoutSubviews();
    const platform::Rect bounds = this->bounds();
    if (!imageView_) {
        imageView_ = TSImageView::create(bounds);
        imageView_->setUserInteractionEnabled(false);
        imageView_->setShowsBackgroundView(false);
        // Index 0 keeps the picture behind the text and the follow button, whichever of them was
        // made first.
        insertSubview(imageView_, 0);
    }
    imageView_->setFrame(bounds);
    imageView_->setImage(
        section_ ? std::static_pointer_cast<platform::Object>(section_->brickSectionImage()) : nullptr);
    // Must run before the early return below, since a brick without text can still offer the
    // follow button.
    layoutAddButton();

    const QString author = section_ && showsAuthor_ ? section_->author()->displayName() : QString();
    // A title that is switched on is enough for the band; an author counts only with a name that
    // is not empty.
    const bool text = section_ && (showsTitle_ || !author.isEmpty());
    if (!text) {
        for (const auto& view : { band_, std::static_pointer_cast<platform::View>(titleLabel_),
                 std::static_pointer_cast<platform::View>(authorLabel_) })
            if (view)
                view->setHidden(true);
        return;
    }
    // Band and labels are made together, so a band that exists means both labels do. The band is
    // added first to lie beneath them.
    if (!band_) {
        band_ = platform::View::create();
        band_->setUserInteractionEnabled(false);
        band_->setBackgroundColor(platform::Color::white(0, 0.45f));
        addSubview(band_);
        titleLabel_ = platform::Label::create();
        authorLabel_ = platform::Label::create();
        for (const auto& label : { titleLabel_, authorLabel_ }) {
            label->setTextColor(platform::Color::white(1));
            label->setBackgroundColor(platform::Color::clear());
            label->setUserInteractionEnabled(false);
            addSubview(label);
        }
    }
    // Sizes of 0 follow the brick: a tall brick reads from further away.
    const float titleSize
        = titleFontSize_ > 0 ? titleFontSize_ : std::clamp(bounds.size.height / 8, 12.0f, 22.0f);
    // With both sizes at 0, a brick 120 high gets 120 / 8 = 15 for the title and 12 for the
    // author; one 80 high gets the minimums 12 and 10; one 240 high gets the cap of 22, and 19.
    const float authorSize = authorFontSize_ > 0 ? authorFontSize_ : std::max(10.0f, titleSize - 3);
    titleLabel_->setFont(defaultFontOfSize(titleSize, 2));
    authorLabel_->setFont(defaultFontOfSize(authorSize, 1));
    titleLabel_->setText(showsTitle_ ? section_->displayName() : QString());
    authorLabel_->setText(author);
    const platform::Rect inner(bounds.origin.x + contentInsets_.left, bounds.origin.y + contentInsets_.top,
        std::max(0.0f, bounds.size.width - contentInsets_.left - contentInsets_.right),
        std::max(0.0f, bounds.size.height - contentInsets_.top - contentInsets_.bottom));
    const float titleHeight
        = titleLabel_->text().isEmpty() ? 0 : std::ceil(titleLabel_->font()->lineHeight());
    const float authorHeight = author.isEmpty() ? 0 : std::ceil(authorLabel_->font()->lineHeight());
    // Lines stack upwards from the bottom inset. In a brick 120 high with insets of 4, an author
    // line of 14 starts at 102, a title line of 20 at 82, and the band runs from 78 to 120. An
    // empty line has height 0, so a title without author drops into the author's place.
    float y = inner.maxY() - authorHeight;
    authorLabel_->setFrame(platform::Rect(inner.origin.x, y, inner.size.width, authorHeight));
    y -= titleHeight;
    titleLabel_->setFrame(platform::Rect(inner.origin.x, y, inner.size.width, titleHeight));
    band_->setFrame(platform::Rect(
        bounds.origin.x, y - contentInsets_.top, bounds.size.width, bounds.maxY() - y + contentInsets_.top));
    band_->setHidden(false);
    titleLabel_->setHidden(titleHeight == 0);
    authorLabel_->setHidden(authorHeight == 0);
    // On the first pass with text the band and labels are added after the follow button and would
    // cover it.
    if (addButton_)
        bringSubviewToFront(addButton_.get());
}

void TSSectionBrickButton::layoutAddButton()
{
    // The user lookup stands last, so it is skipped for bricks that cannot show the button anyway.
    const bool shown = canShowAddButton_ && section_ && !section_->isPrivate() && canUserAddSection();
    if (shown && !addButton_) {
        addButton_ = std::make_shared<TSButton>();
        addButton_->setImageMaskName(QStringLiteral("icon-subscribe-mask.png"), 1, false);
        addButton_->setHitInsets({ -20, -20, -20, -20 });
        // sharedFrom needs a brick already owned by a shared pointer, which is not yet so inside
        // the constructor.
        addButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kBrickAddButtonTapped,
            platform::ControlEventTouchUpInside);
        addButton_->sizeToFit();
        addSubview(addButton_);
    }
    if (!addButton_)
        return;
    addButton_->setHidden(!shown);
    // At the inner corner, bottom right, over the band.
    const platform::Rect bounds = this->bounds();
    const platform::Size size = addButton_->frame().size;
    // With insets of 4 and 6, a button 24 square in a brick of 160 × 120 lands at x = 160 - 6 - 2
    // - 24 = 128 and y = 120 - 4 + 2 - 24 = 94.
    addButton_->setFrame(platform::Rect(bounds.maxX() - contentInsets_.right - 2 - size.width,
        bounds.maxY() - contentInsets_.bottom + 2 - size.height, size.width, size.height));
}
