#pragma once

#include "platform/base/Object.h"
#include "platform/base/Observable.h"
#include "platform/ui/BarButtonItem.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

namespace platform {

class View;

// What a screen shows in a navigation bar: its title (or a title view), the buttons on the left and
// the right, the back button that the next screen shows for it, and a prompt. Bars observe it:
// "title", "titleView", "prompt", "leftBarButtonItem", "rightBarButtonItem", "leftBarButtonItems",
// "rightBarButtonItems", "backBarButtonItem" and "hidesBackButton" are announced through the
// Observable base, with old and new values (the items as objects, null for none).
//
// A view controller makes its own on first use; main thread only.
class NavigationItem : public Object, public Observable {
public:
    explicit NavigationItem(const QString& title = QString());
    ~NavigationItem() override;

    QString title() const { return title_; }
    void setTitle(const QString& title);
    std::shared_ptr<View> titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<View> view);
    QString prompt() const { return prompt_; }
    void setPrompt(const QString& prompt);

    std::shared_ptr<BarButtonItem> backBarButtonItem() const { return backItem_; }
    void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item);
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides, bool animated = false);
    bool leftItemsSupplementBackButton() const { return leftItemsSupplementBackButton_; }
    void setLeftItemsSupplementBackButton(bool on) { leftItemsSupplementBackButton_ = on; }

    // The single items are the first of the lists; setting one replaces the list.
    std::shared_ptr<BarButtonItem> leftBarButtonItem() const;
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);
    std::shared_ptr<BarButtonItem> rightBarButtonItem() const;
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);
    const std::vector<std::shared_ptr<BarButtonItem>>& leftBarButtonItems() const { return leftItems_; }
    void setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);
    const std::vector<std::shared_ptr<BarButtonItem>>& rightBarButtonItems() const { return rightItems_; }
    void setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);

    QString description() const override;

protected:
    Value observedValue(const QString& key) const override;

private:
    void replaceItems(std::vector<std::shared_ptr<BarButtonItem>>& items,
        std::vector<std::shared_ptr<BarButtonItem>> newItems, const QString& singleKey,
        const QString& listKey);

    QString title_;
    std::shared_ptr<View> titleView_;
    QString prompt_;
    std::shared_ptr<BarButtonItem> backItem_;
    bool hidesBackButton_ = false;
    bool leftItemsSupplementBackButton_ = false;
    std::vector<std::shared_ptr<BarButtonItem>> leftItems_;
    std::vector<std::shared_ptr<BarButtonItem>> rightItems_;
};

} // namespace platform
