#pragma once

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/TSCustomNavViewController.h"

#include <map>

// What the settings cells (built by the settings screens) take from the table screens: their place
// in their group, as bits: 1 first, 2 last (3 a lone row, 0 a middle one).
class TSGroupPositionedCell {
public:
    virtual ~TSGroupPositionedCell() = default;
    virtual void setPosition(std::uint32_t position) = 0;
};

// The base of the table screens under the custom navigation bar: a table in the content view, with
// section headers built from the section titles and footers from the footer titles or a short HTML
// text with links, both built for all sections at once and cached until reloaded.
class TSCustomNavTableViewController : public TSCustomNavViewController,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate {
public:
    explicit TSCustomNavTableViewController(
        platform::TableViewStyle style = platform::TableViewStyle::Grouped);
    ~TSCustomNavTableViewController() override;

    bool useAutomaticKeyboardAdjustment() const override { return true; }

    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    platform::TableViewStyle tableViewStyle() const { return tableViewStyle_; }
    std::optional<platform::Color> tableViewBackgroundColor() const { return tableViewBackgroundColor_; }
    void setTableViewBackgroundColor(const platform::Color& color);
    void reloadCustomHeaderAndFooterViews();

    // Footer hooks for subclasses.
    virtual QString htmlTextForFooterInSection(std::int32_t /*section*/) { return {}; }
    virtual std::optional<platform::Color> htmlTextColorForFooterInSection(std::int32_t /*section*/)
    {
        return std::nullopt;
    }
    bool shouldUseSevenStyling() const;
    std::shared_ptr<const platform::Font> headerLabelFont() const;
    float headerLableHorizonalInset() const;
    void updatePositionForCell(platform::TableViewCell& cell, const platform::IndexPath& indexPath);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // Data-source defaults for subclasses to override.
    std::int32_t numberOfSectionsInTableView(platform::TableView&) override { return 1; }
    std::int32_t numberOfRowsInSection(platform::TableView&, std::int32_t) override { return 0; }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView&, const platform::IndexPath&) override
    {
        return nullptr;
    }

    std::shared_ptr<platform::View> viewForHeaderInSection(
        platform::TableView& tableView, std::int32_t section) override;
    std::optional<float> heightForHeaderInSection(
        platform::TableView& tableView, std::int32_t section) override;
    std::shared_ptr<platform::View> viewForFooterInSection(
        platform::TableView& tableView, std::int32_t section) override;
    std::optional<float> heightForFooterInSection(
        platform::TableView& tableView, std::int32_t section) override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
        const platform::IndexPath& indexPath) override;

private:
    void buildHeaders();
    void buildFooters();

    std::shared_ptr<platform::TableView> tableView_;
    platform::TableViewStyle tableViewStyle_;
    std::optional<platform::Color> tableViewBackgroundColor_;
    std::optional<std::vector<std::shared_ptr<platform::View>>> headerViews_;
    std::optional<std::vector<std::shared_ptr<platform::View>>> footerViews_;
};
