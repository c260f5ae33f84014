#include "toc/TSSectionCollectionViewCell.h"

#include "toc/TSCollectionViewLayoutAttributes.h"
#include "toc/TSSectionTileButton.h"
#include "ui/TSButton.h"

#include "platform/graphics/Color.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Screen.h"

#include <cmath>

namespace {

constexpr platform::ControlAction kRemovePressed { "removeButtonPressed:" };

} // namespace

TSSectionCollectionViewCell::TSSectionCollectionViewCell(const platform::Rect& frame)
    : platform::CollectionViewCell(frame)
{
    tileButton_ = std::make_shared<TSSectionTileButton>(contentView()->bounds());
    tileButton_->setUserInteractionEnabled(false);
    tileButton_->setShouldShowAuthorImage(false);
    contentView()->addSubview(tileButton_);

    handle(kRemovePressed, [this](platform::Control*) { removePressed(); });
}

TSSectionCollectionViewCell::~TSSectionCollectionViewCell() = default;

void TSSectionCollectionViewCell::setEditing(bool editing)
{
    if (editing_ == editing)
        return;
    editing_ = editing;
    setNeedsLayout();
}

void TSSectionCollectionViewCell::setForceHideRemoveButton(bool hide)
{
    if (forceHideRemoveButton_ == hide)
        return;
    forceHideRemoveButton_ = hide;
    setNeedsLayout();
}

void TSSectionCollectionViewCell::setStandardInterface(bool standard)
{
    standardInterface_ = standard;
    tileButton_->setContentEdgeInsets(
        standard ? platform::EdgeInsets(3, 6, 6, 6) : platform::EdgeInsets(6, 10, 10, 10));
    if (!standard)
        tileButton_->setShouldShowDropShadow(false);
    if (removeButton_)
        removeButton_->setHitOutset(hitOutset());
    setNeedsLayout();
}

void TSSectionCollectionViewCell::removePressed()
{
    // The delegate may drop this cell from the grid while it answers.
    const auto self = sharedFrom(this);
    if (const auto d = delegate_.lock())
        d->sectionCollectionViewCellRemovePressed(*this);
}

void TSSectionCollectionViewCell::prepareForReuse()
{
    platform::CollectionViewCell::prepareForReuse();
    setEditing(false);
}

void TSSectionCollectionViewCell::applyLayoutAttributes(
    const platform::CollectionViewLayoutAttributes& attributes)
{
    platform::CollectionViewCell::applyLayoutAttributes(attributes);
    if (const auto* mine = dynamic_cast<const TSCollectionViewLayoutAttributes*>(&attributes))
        setEditing(mine->isEditing());
}

void TSSectionCollectionViewCell::layoutSubviews()
{
    platform::CollectionViewCell::layoutSubviews();
    // Whole pixels: half points on a 2x screen, else whole points, rounded down.
    const platform::Size size = contentView()->bounds().size;
    const float grid = platform::Screen::mainScreen().scale() > 1.5f ? 2.f : 1.f;
    tileButton_->setFrame(
        platform::Rect(0, 0, std::floor(size.width * grid) / grid, std::floor(size.height * grid) / grid));

    if (shouldShowRemoveButton() && !removeButton_) {
        removeButton_ = TSButton::buttonWithTitle(QStringLiteral("\u00D7"));
        removeButton_->setTitleColor(platform::Color::white(1), platform::ControlStateNormal);
        removeButton_->setBackgroundColor(platform::Color::white(0.1f, 0.9f));
        removeButton_->layer()->setCornerRadius(kRemoveButtonSide / 2);
        removeButton_->layer()->setBorderWidth(2);
        removeButton_->layer()->setBorderColor(platform::Color::white(1));
        removeButton_->setHitOutset(hitOutset());
        removeButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kRemovePressed,
            platform::ControlEventTouchUpInside);
        addSubview(removeButton_);
    }
    if (removeButton_) {
        removeButton_->setHidden(!shouldShowRemoveButton());
        // Centred on the tile's top-left corner, a point in from it.
        const float origin = std::floor(-kRemoveButtonSide / 2) + 1;
        removeButton_->setFrame(platform::Rect(origin, origin, kRemoveButtonSide, kRemoveButtonSide));
        bringSubviewToFront(removeButton_.get());
    }
}

bool TSSectionCollectionViewCell::pointInside(platform::Point point, const platform::Event* event) const
{
    if (platform::CollectionViewCell::pointInside(point, event))
        return true;
    const float outset = hitOutset();
    return removeButton_ && shouldShowRemoveButton()
        && removeButton_->frame().insetBy(-outset, -outset).contains(point);
}
