/*
 * Draws one picker tile from its magazine, its placeholder flag and the control's selected and
 * highlighted flags. The setters only record a change and ask for layout; layoutSubviews() then
 * makes the subviews it lacks and brings them in line with that state. A tap runs through
 * tapped(), which selects the tile, starts the check mark's animation and then calls the delegate.
 * Deselecting is left to the owner, since nothing here clears the selection.
 */
#include "magazines/TSShareCollectionButton.h"

#include "magazines/TSMagazineThumbnailButton.h"

#include "foundation/ImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "layout/text/FontUtility.h"
#include "model/TSSection.h"
#include "ui/TSDeviceIdiom.h"

#include "platform/base/ThreadCheck.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
constexpr platform::ControlAction kShareCollectionButtonTapped { "tapped:" };
}

TSShareCollectionButton::TSShareCollectionButton(const platform::Rect& frame)
    : TSImageButton(frame)
{
    // A magazine tile shows a press through dimView_, so the base class's highlight view serves
    // only the create-new tile; setPlaceholder() switches it.
    setUseHighlightView(false);
    handle(kShareCollectionButtonTapped, [this](platform::Control*) { tapped(); });
    addTarget(nullptr, kShareCollectionButtonTapped, platform::ControlEventTouchUpInside);
}

TSShareCollectionButton::~TSShareCollectionButton() = default;

void TSShareCollectionButton::setMagazine(std::shared_ptr<TSSection> magazine)
{
    // An equal magazine leaves the object already held in place and costs no layout. Null is a
    // valid value and makes the next layout drop the cover.
    if (magazine == magazine_ || (magazine && magazine_ && magazine->isEqual(*magazine_)))
        return;
    magazine_ = std::move(magazine);
    setNeedsLayout();
}

void TSShareCollectionButton::setPlaceholder(bool placeholder)
{
    if (placeholder == placeholder_)
        return;
    placeholder_ = placeholder;
    setUseHighlightView(placeholder);
    setNeedsLayout();
}

float TSShareCollectionButton::createNewLabelFontSize() const
{
    return TSIsPhoneIdiom() ? 12 : 14;
}

void TSShareCollectionButton::setSelected(bool selected)
{
    TSImageButton::setSelected(selected);
    setNeedsLayout();
}

void TSShareCollectionButton::setHighlighted(bool highlighted)
{
    TSImageButton::setHighlighted(highlighted);
    setNeedsLayout();
}

void TSShareCollectionButton::layoutSubviews()
{
    TSImageButton::layoutSubviews();
    const platform::Rect bounds = this->bounds();
    const bool hasMagazine = !placeholder_ && magazine_;
    if (hasMagazine) {
        if (!magazineView_) {
            magazineView_ = std::make_shared<TSMagazineThumbnailButton>();
            // Touches have to pass through the cover to this control, or tapped() would not run.
            magazineView_->setUserInteractionEnabled(false);
            addSubview(magazineView_);
        }
        magazineView_->setMagazine(magazine_);
        magazineView_->setFrame(bounds);
        if (magazine_->isDefaultMagazine())
            magazineView_->setBackgroundColor(platform::Color::rgb(0, 0.6f, 0.8f));
    } else if (magazineView_) {
        // A tile without a magazine gives up its cover view; the next magazine gets a new one.
        magazineView_->removeFromSuperview();
        magazineView_.reset();
    }

    const bool dimmed = !placeholder_ && (isSelected() || isHighlighted());
    // Made with the first magazine and then kept even if the magazine goes, so later passes change
    // only its frame and alpha.
    if (hasMagazine && !dimView_) {
        dimView_ = std::make_shared<platform::View>(bounds);
        dimView_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        dimView_->setBackgroundColor(platform::Color::white(0, 0.4f));
        dimView_->setUserInteractionEnabled(false);
        addSubview(dimView_);
    }
    if (dimView_) {
        dimView_->setFrame(bounds);
        dimView_->setAlpha(dimmed ? 1 : 0);
    }

    if (!placeholder_) {
        if (!checkmarkImageView_) {
            checkmarkImageView_ = platform::ImageView::createWithImage(
                ts_imageNamed(QStringLiteral("magazine-checkmark.png")));
            checkmarkImageView_->setAlpha(0);
            checkmarkImageView_->setClipsToBounds(true);
            checkmarkImageView_->sizeToFit();
            addSubview(checkmarkImageView_);
        }
        // Only the centre is set, so the mark keeps the size sizeToFit() gave it: in a 94 by 100
        // tile the centre is (47, 50).
        checkmarkImageView_->setCenter(platform::Point(
            bounds.origin.x + bounds.size.width / 2, bounds.origin.y + bounds.size.height / 2));
        checkmarkImageView_->setAlpha(isSelected() ? 1 : 0);
        checkmarkImageView_->setHidden(false);
    } else if (checkmarkImageView_) {
        checkmarkImageView_->setHidden(true);
    }

    if (placeholder_) {
        if (!createNewLabel_) {
            createNewLabel_
                = std::make_shared<platform::Label>(bounds.inset(platform::EdgeInsets(8, 8, 8, 8)));
            createNewLabel_->setText(TSLocString(QStringLiteral("FLIP_UI_CREATE_MAGAZINE_BUTTON_TITLE")));
            createNewLabel_->setBackgroundColor(platform::Color::clear());
            createNewLabel_->setFont(defaultFontOfSize(createNewLabelFontSize(), 3));
            createNewLabel_->setTextAlignment(platform::TextAlignment::Center);
            createNewLabel_->setTextColor(TSColorPalette::tessaryLinkColor());
            createNewLabel_->setNumberOfLines(0);
            createNewLabel_->setAutoresizingMask(
                platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
            addSubview(createNewLabel_);
            setImage(ts_imageNamed(TSIsPhoneIdiom() ? QStringLiteral("nano-create-new-background.png")
                                                    : QStringLiteral("create-new-background.png")));
        }
        createNewLabel_->setFrame(bounds.inset(platform::EdgeInsets(8, 8, 8, 8)));
    }
    // A cover view made anew is added above the older subviews, so each pass restores the order:
    // the dim view over the cover, then the check mark over both.
    for (const auto& view : { std::static_pointer_cast<platform::View>(dimView_),
             std::static_pointer_cast<platform::View>(checkmarkImageView_) })
        if (view)
            bringSubviewToFront(view.get());
    setAccessibilityLabel(placeholder_ ? (createNewLabel_ ? createNewLabel_->text() : QString())
                                       : (magazine_ ? magazine_->displayName() : QString()));
}

void TSShareCollectionButton::tapped()
{
    TS_ASSERT_MAIN_THREAD();
    // Keeps the tile alive to the end of the tap, even if the delegate drops the last other
    // reference to it.
    auto self = sharedFrom(this);
    if (!placeholder_) {
        if (!isSelected()) {
            setSelected(true);
            // The layout setSelected() asked for runs now, because it sets the mark's alpha to 1
            // and would otherwise undo the zero below later. A newly picked mark thus fades in
            // from 0, while one already selected starts from 1.
            layoutIfNeeded();
            if (checkmarkImageView_)
                checkmarkImageView_->setAlpha(0);
        }
        popCheckmark();
    }
    if (const auto delegate = delegate_.lock())
        delegate->collectionButtonWasTapped(*this);
}

void TSShareCollectionButton::popCheckmark()
{
    if (!checkmarkImageView_)
        return;
    // The mark starts at 1.18 times its size, shrinks to 0.95 at alpha 0.55 in 0.16 s, then
    // settles at full size and alpha in 0.08 s: 0.24 s in all.
    checkmarkImageView_->setTransform(platform::AffineTransform::makeScale(1.18f, 1.18f));
    // The animation blocks hold the mark weakly, so they do nothing once the tile has let it go.
    const std::weak_ptr<platform::ImageView> weak = checkmarkImageView_;
    platform::View::animate(
        0.16, 0, platform::ViewAnimationOptionCurveEaseOut,
        [weak] {
            if (const auto mark = weak.lock()) {
                mark->setAlpha(0.55f);
                mark->setTransform(platform::AffineTransform::makeScale(0.95f, 0.95f));
            }
        },
        [weak](bool) {
            // The finished flag is ignored: the second step also follows an interrupted first one,
            // so the mark is not left small and half faded.
            platform::View::animate(0.08, 0, platform::ViewAnimationOptionCurveEaseIn, [weak] {
                if (const auto mark = weak.lock()) {
                    mark->setAlpha(1);
                    mark->setTransform(platform::AffineTransform::identity());
                }
            });
        });
}
