/*
 * Shows a notification's text in one label, fitted to the content width and centred in the view.
 * Registration gives the factory a lambda that builds the view under its class name. After that,
 * each layout pass reads the notification from the item again and refreshes the label, so new text
 * appears with the next layout.
 */
#include "pad/items/TSNotificationItemView.h"

#include "foundation/TSColorPalette.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSLabel.h"
#include "model/TSNotification.h"
#include "pad/items/TSItemViewFactory.h"

TSNotificationItemView::TSNotificationItemView(const platform::Rect& frame)
    : TSItemView(frame)
{
}

TSNotificationItemView::~TSNotificationItemView() = default;

void TSNotificationItemView::registerItemViewClass()
{
    TSItemViewFactory::registerItemViewClass(QStringLiteral("TSNotificationItemView"),
        [](const platform::Rect& frame) -> std::shared_ptr<TSItemView> {
            return std::make_shared<TSNotificationItemView>(frame);
        });
}

std::shared_ptr<TSNotification> TSNotificationItemView::notification() const
{
    // Null when the item is missing or of another type; layoutContentViews() then shows an empty
    // label.
    return std::dynamic_pointer_cast<TSNotification>(item());
}

void TSNotificationItemView::layoutContentViews()
{
    TSItemView::layoutContentViews();
    const platform::Rect content = contentFrame();
    // Made on the first pass and reused, so repeated layouts don't stack labels.
    if (!textLabel_) {
        textLabel_ = std::make_shared<TSLabel>();
        textLabel_->setUserInteractionEnabled(false);
        addSubview(textLabel_);
    }
    textLabel_->setBackgroundColor(backgroundColor());
    const auto note = notification();
    textLabel_->setText(note ? note->text() : QString());
    // Font and colour apply to the characters there are, so they follow the text.
    textLabel_->setFont(defaultFontOfSize(kTextFontSize, 1));
    textLabel_->setTextColor(TSColorPalette::textColor());
    // Text and font must be set before sizing, and the size before centring.
    sizeToFitInWidth(textLabel_.get(), content.size.width);
    centerInSuperview(textLabel_.get());
    layoutTitleView();
}
