#pragma once

#include "platform/base/ObservationToken.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class BarButtonItem;
class Font;
class Button;
class Label;
class NavigationItem;

// The bar a navigation controller shows above its top screen: the top navigation item's left
// items (or a back button titled by the item below it: its back item's title, else its title, else
// "Back"), its title view or title, and its right items, each a button made from the bar button
// item (a custom view stands as itself). The bar observes the top item and its bar button items and
// shows their changes at once.
class NavigationBar : public View {
public:
    explicit NavigationBar(const Rect& frame = Rect());
    ~NavigationBar() override;

    static constexpr float kHeight = 44;
    static constexpr float kMargin = 8;

    // The top item and the one below it (null on the first screen).
    void setItems(std::shared_ptr<NavigationItem> top, std::shared_ptr<NavigationItem> back);
    const std::shared_ptr<NavigationItem>& topItem() const { return top_; }
    const std::shared_ptr<NavigationItem>& backItem() const { return back_; }
    // What a tap on the back button does (the navigation controller pops).
    void setBackHandler(std::function<void()> handler) { backHandler_ = std::move(handler); }
    // The screen whose item is on top (the navigation controller's top view controller): an action
    // its buttons send up the responder chain goes from the bar to it, which answers the buttons of
    // its own item, and on from there; without one, to the bar's superview.
    void setItemsOwner(std::weak_ptr<Responder> owner) { itemsOwner_ = std::move(owner); }
    Responder* nextResponder() const override;

    // The fonts of the title and of the titles of the buttons made for bar button items (not the
    // back button); null keeps the bar's own.
    void setTitleFont(std::shared_ptr<const Font> font);
    void setButtonTitleFont(std::shared_ptr<const Font> font);
    const std::shared_ptr<const Font>& buttonTitleFont() const { return buttonTitleFont_; }

    // What the bar shows now, for callers that place things by it and for tests.
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    // Null while no back button shows.
    std::shared_ptr<Button> backButton() const;
    // The view that shows a bar button item, or null.
    std::shared_ptr<View> viewForItem(const BarButtonItem* item) const;

    void layoutSubviews() override;
    void tintColorDidChange() override;

private:
    struct ItemView {
        std::shared_ptr<BarButtonItem> item;
        std::shared_ptr<View> view;
    };
    void rebuild();
    ItemView makeItemView(const std::shared_ptr<BarButtonItem>& item);
    bool showsBackButton() const;

    std::shared_ptr<NavigationItem> top_;
    std::weak_ptr<Responder> itemsOwner_;
    std::shared_ptr<NavigationItem> back_;
    std::function<void()> backHandler_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<const Font> buttonTitleFont_;
    std::shared_ptr<Button> backButton_;
    std::shared_ptr<View> titleView_;
    std::vector<ItemView> left_;
    std::vector<ItemView> right_;
    std::vector<ObservationToken> tokens_;
    std::shared_ptr<View> bottomLine_;
};

} // namespace platform
