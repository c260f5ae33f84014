/*
 * Shows a notification's text in one label, which is created on the first layout and refreshed on
 * each later one.
 */
#include "TSNanoTimelineNotificationView.h"

#include "foundation/TSColorPalette.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSLabel.h"
#include "model/TSNotification.h"

TSNanoTimelineNotificationView::TSNanoTimelineNotificationView() = default;

TSNanoTimelineNotificationView::~TSNanoTimelineNotificationView() = default;

void TSNanoTimelineNotificationView::layoutLowDensityStyle()
{
    TSNanoTimelineItemView::layoutLowDensityStyle();
    const platform::Rect c = itemContentFrame();
    if (!textLabel_) {
        textLabel_ = std::make_shared<TSLabel>();
        textLabel_->setUserInteractionEnabled(false);
        textLabel_->setFont(defaultFontOfSize(24, 1));
        textLabel_->setTextColor(TSColorPalette::textColor());
        addSubview(textLabel_);
    }
    // An item that is not a notification fails the cast and leaves the label empty.
    auto notification = std::dynamic_pointer_cast<TSNotification>(item());
    textLabel_->setBackgroundColor(backgroundColor());
    textLabel_->setText(notification ? notification->text() : QString());
    // Sized before it is centred, because the centre depends on the final size; the content frame
    // limits only the width.
    sizeToFitInWidth(textLabel_.get(), c.size.width);
    centerInSuperview(textLabel_.get());
}
