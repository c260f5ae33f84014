#pragma once

#include "platform/ui/ViewController.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

class TSItem;
namespace platform {
class Button;
class Label;
} // namespace platform

// The full list of an item's likes or shares, pushed inside the social card's popover: a Back button
// and a line for each person, by display name (the account name when there is none). Main thread.
class TSPadSocialListViewController : public platform::ViewController {
public:
    enum class Kind { Likes, Shares };
    static constexpr float kMargin = 16;
    static constexpr float kRowHeight = 28;

    TSPadSocialListViewController(std::shared_ptr<TSItem> item, Kind kind);
    QString className() const override { return QStringLiteral("TSPadSocialListViewController"); }

    Kind kind() const { return kind_; }
    // The names in the list's order; a person without any name is left out.
    QStringList names() const;
    const std::shared_ptr<platform::Button>& backButton() const { return backButton_; }
    const std::vector<std::shared_ptr<platform::Label>>& rows() const { return rows_; }

    void loadView() override;

private:
    std::shared_ptr<TSItem> item_;
    Kind kind_;
    std::shared_ptr<platform::Button> backButton_;
    std::vector<std::shared_ptr<platform::Label>> rows_;
};
