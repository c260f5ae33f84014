/*
 * Carries one ad as a plain platform object, so the page can hold and describe it without knowing
 * the ad's type; a null ad is accepted and described as "(null)".
 */
#pragma once

#include "layout/TSPage.h"

// A page that shows one ad (the ad record belongs to the ads layer).
class TSAdPage : public TSPage {
public:
    static std::shared_ptr<TSAdPage> pageWithAd(std::shared_ptr<platform::Object> ad)
    {
        auto page = std::make_shared<TSAdPage>();
        page->ad_ = std::move(ad);
        return page;
    }
    QString className() const override { return QStringLiteral("TSAdPage"); }
    QString description() const override
    {
        return TSPage::description() + QStringLiteral(" ad = ")
            + (ad_ ? ad_->description() : QStringLiteral("(null)"));
    }
    const std::shared_ptr<platform::Object>& ad() const { return ad_; }
    void setAd(std::shared_ptr<platform::Object> ad) { ad_ = std::move(ad); }

private:
    std::shared_ptr<platform::Object> ad_;
};
