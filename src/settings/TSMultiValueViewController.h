#pragma once

#include "platform/base/Value.h"
#include "ui/TSCustomNavTableViewController.h"

class TSMultiValueViewController;

// Told which value of a picker was chosen: the element of "values" (invalid when the dictionary has
// none) and the row.
class TSMultiValueViewControllerDelegate {
public:
    virtual ~TSMultiValueViewControllerDelegate() = default;
    virtual void multiValueViewControllerDidSelectValue(
        TSMultiValueViewController& picker, const platform::Value& value, std::uint32_t index)
        = 0;
};

// A one-of-many picker: one row per title of a "multiValue" dictionary, a check mark on the chosen
// one, the dictionary's footer. It stores nothing itself: the delegate hears each choice.
class TSMultiValueViewController : public TSCustomNavTableViewController {
public:
    TSMultiValueViewController();
    ~TSMultiValueViewController() override;
    QString className() const override { return QStringLiteral("TSMultiValueViewController"); }

    // Sets the dictionary and the title from its "titleKey" or "title".
    void initWithDictionary(const platform::Value& dictionary);
    const platform::Value& dictionary() const { return dictionary_; }
    void setDictionary(const platform::Value& dictionary);
    std::shared_ptr<TSMultiValueViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSMultiValueViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    std::uint32_t selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(std::uint32_t index) { selectedIndex_ = index; }
    QStringList titles() const;
    QString key() const;
    platform::Value values() const;
    // Checks the row of a value: its index in "values", else a number's first equal number in
    // "values", else the number itself; any other value changes nothing.
    void setSelectedValue(const platform::Value& value);

    virtual void updateCell(platform::TableViewCell& cell, const platform::IndexPath& indexPath);
    std::int32_t numberOfRowsInSection(platform::TableView& tableView, std::int32_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    QString titleForFooterInSection(platform::TableView& tableView, std::int32_t section) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

private:
    platform::Value dictionary_;
    std::weak_ptr<TSMultiValueViewControllerDelegate> delegate_;
    std::uint32_t selectedIndex_ = 0;
};
