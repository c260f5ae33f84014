#pragma once

#include "pad/items/TSGridPopoverContents.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

namespace platform {
class Button;
class Label;
class View;
} // namespace platform

// The social card of an item in a page's popover, in its least form: the item's title, a line of its
// like, comment and share counts, its comments one under the other, a button for each list that has
// entries (likes, shares), the author's section, and Done. Reading only: no reply is written here,
// so nothing can be lost by closing it. Main thread.
class TSPadSocialCardViewController : public TSGridSocialCard {
public:
    static constexpr float kMargin = 16;
    static constexpr float kButtonHeight = 32;

    TSPadSocialCardViewController(
        std::shared_ptr<TSItem> item, std::weak_ptr<TSGridSocialCardDelegate> delegate);
    ~TSPadSocialCardViewController() override;
    QString className() const override { return QStringLiteral("TSPadSocialCardViewController"); }

    // "3 likes · 1 comment · 2 shares", the parts with a count; empty when all are zero.
    static QString countsLine(const TSItem& item);

    const std::shared_ptr<TSItem>& item() const { return item_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& countsLabel() const { return countsLabel_; }
    const std::vector<std::shared_ptr<platform::Label>>& commentLabels() const { return commentLabels_; }
    // Null when the item has none of that kind (or no author).
    const std::shared_ptr<platform::Button>& likesButton() const { return likesButton_; }
    const std::shared_ptr<platform::Button>& sharesButton() const { return sharesButton_; }
    const std::shared_ptr<platform::Button>& authorButton() const { return authorButton_; }
    const std::shared_ptr<platform::Button>& doneButton() const { return doneButton_; }

    void loadView() override;
    void viewDidLayoutSubviews() override;

private:
    std::shared_ptr<platform::Button> makeButton(const QString& title);

    std::shared_ptr<TSItem> item_;
    std::weak_ptr<TSGridSocialCardDelegate> delegate_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> countsLabel_;
    std::vector<std::shared_ptr<platform::Label>> commentLabels_;
    std::shared_ptr<platform::Button> likesButton_;
    std::shared_ptr<platform::Button> sharesButton_;
    std::shared_ptr<platform::Button> authorButton_;
    std::shared_ptr<platform::Button> doneButton_;
};
