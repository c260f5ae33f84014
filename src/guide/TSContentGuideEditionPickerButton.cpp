/*
 * Shows two right-aligned lines of text with an arrow to their right, built and placed by hand
 * during layout. The labels and the arrow do not exist before the first layout, so their accessors
 * return null until then. Each layout reads the edition's name from the section manager again,
 * which is why the change notification only has to request a layout.
 */
#include "guide/TSContentGuideEditionPickerButton.h"

#include "foundation/ImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "layout/text/FontUtility.h"
#include "net/TSSectionManager.h"
#include "ui/TSDeviceIdiom.h"

#include "platform/base/Format.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

TSContentGuideEditionPickerButton::TSContentGuideEditionPickerButton(
    std::shared_ptr<TSSectionManager> sectionManager)
    : TSButton(platform::Rect())
    , sectionManager_(sectionManager ? std::move(sectionManager) : TSSectionManager::defaultManager())
{
    setHighlightViewCornerRadius(4);
    editionObservation_ = platform::NotificationCenter::defaultCenter().addObserver(
        kTSContentGuideLanguageAndLocaleDidChangeNotification, {}, [this](const platform::Notification&) {
            // The new edition's name.
            setNeedsLayout();
        });
}

TSContentGuideEditionPickerButton::~TSContentGuideEditionPickerButton() = default;

QString TSContentGuideEditionPickerButton::selectedEditionText() const
{
    return platform::format(TSLocString(QStringLiteral("CONTENT_GUIDE_CURRENT_EDITION_FORMAT")),
        sectionManager_ ? sectionManager_->selectedContentGuideEditionDisplayName() : QString());
}

QString TSContentGuideEditionPickerButton::chooseYourEditionText()
{
    return TSLocString(QStringLiteral("CHOOSE_YOUR_CONTENT_GUIDE_EDITION"));
}

// Takes the offered width as it is and ignores the offered height, so a caller may pass 0 for it:
// 320 by 0 gives 320 by 68.
platform::Size TSContentGuideEditionPickerButton::sizeThatFits(platform::Size size) const
{
    return platform::Size(size.width, kHeight);
}

void TSContentGuideEditionPickerButton::layoutSubviews()
{
    TSButton::layoutSubviews();
    const platform::Rect content = bounds().insetBy(kInset, kInset);
    // The three subviews are created together, so testing the first one is enough for all of them.
    if (!selectedEditionLabel_) {
        selectedEditionLabel_ = platform::Label::create();
        selectedEditionLabel_->setFont(defaultFontOfSize(16, 2));
        selectedEditionLabel_->setTextColor(TSColorPalette::textColor());
        addSubview(selectedEditionLabel_);
        chooseEditionLabel_ = platform::Label::create();
        chooseEditionLabel_->setFont(defaultFontOfSize(14, 1));
        chooseEditionLabel_->setTextColor(TSColorPalette::secondaryTextColor());
        addSubview(chooseEditionLabel_);
        arrowView_
            = platform::ImageView::createWithImage(ts_imageNamed(QStringLiteral("icon-fss-big-arrow.png")));
        addSubview(arrowView_);
    }
    // Copied on each layout, so a background set on the button later reaches the labels at the
    // next one.
    for (const auto& label : { selectedEditionLabel_, chooseEditionLabel_ })
        label->setBackgroundColor(backgroundColor());
    selectedEditionLabel_->setText(selectedEditionText());
    chooseEditionLabel_->setText(chooseYourEditionText());
    setAccessibilityLabel(chooseEditionLabel_->text());

    // A missing image counts as zero size; the labels still keep their gap from the right edge.
    const platform::Size arrow = arrowView_->image() ? arrowView_->image()->size() : platform::Size();
    // For a 320 wide button and a 20 wide arrow, the content is 296 wide and leaves 296 - 20 - 12
    // = 264 for text. The lower bound of 0 keeps a very narrow button from giving negative widths.
    const float maxLabelWidth = std::max(0.0f, content.size.width - arrow.width - kInset);
    // Measures the text with practically no limit, rounds up so that a fraction of a point is not
    // cut off, and only then caps the width.
    const auto fit = [maxLabelWidth](platform::Label& label) {
        platform::Size size = label.sizeThatFits(platform::Size(1e6f, 1e6f));
        size.width = std::min(std::ceil(size.width), maxLabelWidth);
        size.height = std::ceil(size.height);
        return size;
    };
    const platform::Size top = fit(*selectedEditionLabel_);
    const platform::Size second = fit(*chooseEditionLabel_);
    const float block = top.height + kLineGap + second.height;
    const float arrowX = content.maxX() - arrow.width;
    // Both lines end here and start at their own width to the left. In the 320 wide example the
    // arrow starts at 288 and the lines end at 276, so a line at the full 264 starts at 12,
    // exactly the content's left edge.
    const float labelsRight = arrowX - kInset;
    // Centres the two lines as one block: heights of 20 and 17 make 41 with the gap, leaving (44 -
    // 41) / 2 = 1.5 above, which is then snapped to the pixel grid.
    const float topY = content.origin.y + TSRoundToPixelGrid((content.size.height - block) / 2);
    selectedEditionLabel_->setFrame(platform::Rect(labelsRight - top.width, topY, top.width, top.height));
    chooseEditionLabel_->setFrame(platform::Rect(
        labelsRight - second.width, topY + top.height + kLineGap, second.width, second.height));
    // The arrow is centred on the text block; one taller than the block starts above the first
    // line.
    arrowView_->setFrame(platform::Rect(
        arrowX, topY + TSRoundToPixelGrid((block - arrow.height) / 2), arrow.width, arrow.height));
}
