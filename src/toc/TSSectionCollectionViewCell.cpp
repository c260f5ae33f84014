#include "toc/TSSectionCollectionViewCell.h"

#include "toc/TSSectionTileButton.h"
#include "ui/TSButton.h"

#include "platform/graphics/Color.h"
#include "platform/layers/Layer.h"

namespace {

constexpr platform::ControlAction kRemovePressed { "removeButtonPressed:" };

} // namespace

TSSectionCollectionViewCell::TSSectionCollectionViewCell(const platform::Rect& frame)
    : platform::CollectionViewCell(frame)
{
    tileButton_ = std::make_shared<TSSectionTileButton>(contentView()->bounds());
    tileButton_->setUserInteractionEnabled(false);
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

void TSSectionCollectionViewCell::layoutSubviews()
{
    platform::CollectionViewCell::layoutSubviews();
    tileButton_->setFrame(contentView()->bounds());
    contentView()->setTransform(editing_ ? platform::AffineTransform::makeScale(kEditingScale, kEditingScale)
                                         : platform::AffineTransform());

    if (editing_ && !removeButton_) {
        removeButton_ = TSButton::buttonWithTitle(QStringLiteral("\u00D7"));
        removeButton_->setTitleColor(platform::Color::white(1), platform::ControlStateNormal);
        removeButton_->setBackgroundColor(platform::Color::white(0.1f, 0.9f));
        removeButton_->layer()->setCornerRadius(kRemoveButtonSide / 2);
        removeButton_->layer()->setBorderWidth(2);
        removeButton_->layer()->setBorderColor(platform::Color::white(1));
        removeButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kRemovePressed,
            platform::ControlEventTouchUpInside);
        addSubview(removeButton_);
    }
    if (removeButton_) {
        removeButton_->setHidden(!editing_);
        const platform::Rect tile = contentView()->frame();
        removeButton_->setFrame(platform::Rect(tile.minX() - kRemoveButtonSide / 3,
            tile.minY() - kRemoveButtonSide / 3, kRemoveButtonSide, kRemoveButtonSide));
        bringSubviewToFront(removeButton_.get());
    }
}

platform::View* TSSectionCollectionViewCell::hitTest(platform::Point point, const platform::Event* event)
{
    if (removeButton_ && editing_ && !removeButton_->isHidden() && removeButton_->frame().contains(point))
        return removeButton_.get();
    return platform::CollectionViewCell::hitTest(point, event);
}
