#pragma once

#include "model/TSItem.h"

#include <memory>

class TSAlbum;

// One photograph with a caption ("image"), on its own or as a member of an album; inside an album
// it takes its source, primary source and root from the album.
class TSPicture : public TSItem {
public:
    // The user default that makes every picture take a whole page (a debug setting).
    static inline const QString kDebugForceFullPagePicturesKey = QStringLiteral("DebugForceFullPagePictures");

    bool tryUpdateFromDictionary(const platform::Value& dictionary) override;
    platform::Value::Dictionary dictionaryValueIncludingAllReferredByItems(bool includeAll) const override;
    QString itemTypeString() const override { return kTSItemTypeImage; }
    TSItemKind itemKind() const override { return TSItemKind::Picture; }
    QString title() const override { return title_; }
    std::shared_ptr<TSRemoteImage> contentImage() const override { return image_; }
    std::shared_ptr<TSItem> primarySourceItem() const override;
    QString sourceURLString() const override;
    std::shared_ptr<TSItem> rootItem() override;
    bool wantsFullPage() const override;
    QString description() const override;

    void setTitle(const QString& title) { title_ = title; }
    std::shared_ptr<TSRemoteImage> image() const { return image_; }
    // Keeps the image's item pointer in step (the old image lets go, the new one points here).
    void setImage(std::shared_ptr<TSRemoteImage> image);
    bool hideEmbeddedWebView() const { return hideEmbeddedWebView_; }
    void setHideEmbeddedWebView(bool hide) { hideEmbeddedWebView_ = hide; }
    // The album holding the picture, if any.
    std::shared_ptr<TSAlbum> album() const;

private:
    QString title_;
    std::shared_ptr<TSRemoteImage> image_;
    bool hideEmbeddedWebView_ = false;
};
