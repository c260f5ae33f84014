#pragma once

#include "layout/TSGridPage.h"

inline const QString kTSAppCoverPageIdentifier = QStringLiteral("appCoverPage");

// The phone's cover page of the cover-stories feed: one item, the best cover item.
class TSAppCoverPage : public TSGridPage {
public:
    QString className() const override { return QStringLiteral("TSAppCoverPage"); }
    QString identifier() const override { return kTSAppCoverPageIdentifier; }
};
