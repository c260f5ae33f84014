#pragma once

#include "model/TSItem.h"

#include <memory>

// A web page placed in a feed ("web"), by address or as inline HTML with a base address.
class TSWebItem : public TSItem {
public:
    static std::shared_ptr<TSWebItem> webItemFromDictionary(const platform::Value& dictionary);

    bool tryUpdateFromDictionary(const platform::Value& dictionary) override;
    // Both written forms (the full one and the feed cache's) carry "type" and the page keys, so a
    // cached web item reads back as a web item.
    platform::Value::Dictionary dictionaryValueIncludingAllReferredByItems(bool includeAll) const override;
    QString itemTypeString() const override { return kTSItemTypeWeb; }
    QString description() const override;

    // The page to load when there is no inline HTML.
    QString urlString() const { return urlString_; }
    void setURLString(const QString& url) { urlString_ = url; }
    QString htmlString() const { return htmlString_; }
    void setHTMLString(const QString& html) { htmlString_ = html; }
    // Where the inline HTML's relative links resolve.
    QString baseURLString() const { return baseURLString_; }
    void setBaseURLString(const QString& url) { baseURLString_ = url; }
    // The web view is made clear so that the page shows through.
    bool wantsTranslucentBackground() const { return wantsTranslucentBackground_; }
    void setWantsTranslucentBackground(bool translucent) { wantsTranslucentBackground_ = translucent; }

private:
    QString urlString_;
    QString htmlString_;
    QString baseURLString_;
    bool wantsTranslucentBackground_ = false;
};
