/*
 * Ties a grid page to its franchise and to its place in the series. The page stores the two marks
 * but does not work them out: the phone builder's handleFranchise sets them once the order of the
 * pages is final.
 */
#pragma once

#include "layout/TSGridPage.h"
#include "model/TSFranchise.h"

// A page of a franchise (a curated series of items), marked when it is the series' first or last.
class TSFranchisePage : public TSGridPage {
public:
    // T lets a subclass be built through the same steps; it must be default-constructible and
    // offer setFranchise.
    template <typename T = TSFranchisePage>
    static std::shared_ptr<T> pageWithItems(
        TSItemList items, std::shared_ptr<TSGridLayout> layout, std::shared_ptr<TSFranchise> franchise)
    {
        auto page = TSGridPage::pageWithItems<T>(std::move(items), std::move(layout));
        page->setFranchise(std::move(franchise));
        return page;
    }

    QString className() const override { return QStringLiteral("TSFranchisePage"); }
    const std::shared_ptr<TSFranchise>& franchise() const { return franchise_; }
    void setFranchise(std::shared_ptr<TSFranchise> franchise) { franchise_ = std::move(franchise); }
    bool firstPageOfFranchise() const { return firstPageOfFranchise_; }
    void setFirstPageOfFranchise(bool first) { firstPageOfFranchise_ = first; }
    bool lastPageOfFranchise() const { return lastPageOfFranchise_; }
    void setLastPageOfFranchise(bool last) { lastPageOfFranchise_ = last; }

private:
    std::shared_ptr<TSFranchise> franchise_;
    // Both marks are true at once when one page holds the whole series.
    bool firstPageOfFranchise_ = false;
    bool lastPageOfFranchise_ = false;
};
