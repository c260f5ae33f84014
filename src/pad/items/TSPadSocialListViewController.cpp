/*
 * Lists the people who liked or shared an item as a column of labels under a Back button. The
 * names are worked out from the item at each call, and loadView reads them once while it builds
 * the views, so a later change to the item does not alter rows already made. Back runs through a
 * control action registered in the constructor, which pops the controller off its navigation
 * stack.
 */
#include "pad/items/TSPadSocialListViewController.h"

#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "model/TSItem.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

using platform::Rect;

namespace {

constexpr platform::ControlAction kBack { "back:" };

} // namespace

TSPadSocialListViewController::TSPadSocialListViewController(std::shared_ptr<TSItem> item, Kind kind)
    : item_(std::move(item))
    , kind_(kind)
{
    setContentSizeForViewInPopover(platform::Size(450, 500));
    // Outside a navigation controller the pointer is null and the tap does nothing.
    handle(kBack, [this](platform::Control*) {
        if (auto* navigation = navigationController())
            navigation->popViewControllerAnimated(true);
    });
}

QStringList TSPadSocialListViewController::names() const
{
    QStringList result;
    if (!item_)
        return result;
    // An item may stand in front of another that carries the social activity; without one, its own
    // lists are read. The local keeps hold of the result while the reference below points into it.
    const auto socialItem = item_->socialActionItem();
    const TSItem& social = socialItem ? *socialItem : *item_;
    for (const auto& entry : kind_ == Kind::Likes ? social.likes() : social.shares()) {
        if (!entry)
            continue;
        const QString name
            = entry->authorDisplayName().isEmpty() ? entry->authorUsername() : entry->authorDisplayName();
        if (!name.isEmpty())
            result << name;
    }
    return result;
}

void TSPadSocialListViewController::loadView()
{
    auto root = platform::View::create(Rect(platform::Point(), contentSizeForViewInPopover()));
    root->setBackgroundColor(TSColorPalette::pageColor());
    setView(root);
    const float width = root->bounds().size.width - 2 * kMargin;
    backButton_
        = platform::Button::create(platform::ButtonType::Custom, Rect(kMargin, kMargin, 80, kRowHeight));
    backButton_->setTitle(
        TSLocalizedStringForKey(QStringLiteral("BACK_BUTTON")), platform::ControlStateNormal);
    backButton_->setTitleColor(TSColorPalette::textColor(), platform::ControlStateNormal);
    backButton_->addTarget(
        std::static_pointer_cast<platform::Responder>(sharedFrom(static_cast<platform::Responder*>(this))),
        kBack, platform::ControlEventTouchUpInside);
    root->addSubview(backButton_);
    // The first row starts at 16 + 28 + 8 = 52, the next at 80, then 108.
    float y = kMargin + kRowHeight + 8;
    for (const QString& name : names()) {
        auto row = platform::Label::create(Rect(kMargin, y, width, kRowHeight));
        row->setText(name);
        row->setFont(platform::Font::systemFont(15));
        row->setTextColor(TSColorPalette::textColor());
        root->addSubview(row);
        rows_.push_back(std::move(row));
        y += kRowHeight;
    }
}
