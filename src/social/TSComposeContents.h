#pragma once

#include "user/TSComposeSource.h"

#include <QtCore/QString>

#include <memory>

// A compose screen's contents as they are when the person sends, held for the social controller to
// read: the text, the account, the link, the item and the photos under their links.
class TSComposeContents : public TSComposeSource {
public:
    TSComposeContents(QString text, std::shared_ptr<TSAccount> account, QString url,
        std::shared_ptr<TSItem> item, PicturesForURLStrings pictures)
        : text_(std::move(text))
        , account_(std::move(account))
        , url_(std::move(url))
        , item_(std::move(item))
        , pictures_(std::move(pictures))
    {
    }
    QString text() const override { return text_; }
    std::shared_ptr<TSAccount> account() const override { return account_; }
    QString primaryURLString() const override { return url_; }
    std::shared_ptr<TSItem> socialRequestItem() const override { return item_; }
    PicturesForURLStrings imageForURLStrings() const override { return pictures_; }

private:
    QString text_;
    std::shared_ptr<TSAccount> account_;
    QString url_;
    std::shared_ptr<TSItem> item_;
    PicturesForURLStrings pictures_;
};
