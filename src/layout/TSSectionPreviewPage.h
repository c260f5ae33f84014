#pragma once

#include "layout/TSGridPage.h"

inline const QString kTSSectionPreviewPageIdentifier = QStringLiteral("sectionPreviewPage");

// The page that previews a section leading with a franchise; the tablet root sets its items later.
class TSSectionPreviewPage : public TSGridPage {
public:
    TSSectionPreviewPage() { setIdentifier(kTSSectionPreviewPageIdentifier); }
    QString className() const override { return QStringLiteral("TSSectionPreviewPage"); }
    const TSItemList& previewItems() const { return previewItems_; }
    void setPreviewItems(TSItemList items) { previewItems_ = std::move(items); }

private:
    TSItemList previewItems_;
};
