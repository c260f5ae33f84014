#pragma once

#include "model/TSItem.h"

#include <memory>

// A sponsored call to action ("promotedAction"): a picture, a title, a subtitle and a button whose
// target is the item's source address.
class TSPromotedActionItem : public TSItem {
public:
    bool tryUpdateFromDictionary(const platform::Value& dictionary) override;
    platform::Value::Dictionary dictionaryValueIncludingAllReferredByItems(bool includeAll) const override;
    QString itemTypeString() const override { return kTSItemTypePromotedAction; }
    QString title() const override { return title_; }
    std::shared_ptr<TSRemoteImage> contentImage() const override { return image_; }
    QString contentTitle() const override { return title_; }
    QString contentSubtitle() const override { return subtitle_; }
    QString description() const override;

    // A plain reference: the image does not point back at the item.
    std::shared_ptr<TSRemoteImage> image() const { return image_; }
    void setImage(std::shared_ptr<TSRemoteImage> image) { image_ = std::move(image); }
    void setTitle(const QString& title) { title_ = title; }
    QString subtitle() const { return subtitle_; }
    void setSubtitle(const QString& subtitle) { subtitle_ = subtitle; }
    QString actionTitle() const { return actionTitle_; }
    void setActionTitle(const QString& title) { actionTitle_ = title; }
    // The button's target: the item's source address.
    QString actionURLString() const { return sourceURLString(); }

private:
    std::shared_ptr<TSRemoteImage> image_;
    QString title_;
    QString subtitle_;
    QString actionTitle_;
};
