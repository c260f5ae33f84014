#pragma once

#include "platform/base/ObservationToken.h"
#include "platform/ui/View.h"

#include <memory>
#include <vector>

namespace platform {

class BarButtonItem;

// A bar of bar button items laid out from the left: each item a button made from it (a custom view
// stands as itself), fixed spaces their width, flexible spaces sharing what is left equally. The bar
// observes its items and shows their changes at once. Main thread.
class Toolbar : public View {
public:
    explicit Toolbar(const Rect& frame = Rect());
    ~Toolbar() override;

    static constexpr float kHeight = 44;
    static constexpr float kMargin = 8;
    static constexpr float kGap = 8;

    const std::vector<std::shared_ptr<BarButtonItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<BarButtonItem>> items);
    // The view that shows an item (null for spaces and items not on the bar).
    std::shared_ptr<View> viewForItem(const BarButtonItem* item) const;

    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;

private:
    void rebuild();

    std::vector<std::shared_ptr<BarButtonItem>> items_;
    std::vector<std::shared_ptr<View>> views_; // one per item; null for spaces
    std::vector<ObservationToken> tokens_;
    std::shared_ptr<View> topLine_;
};

} // namespace platform
