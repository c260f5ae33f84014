#pragma once

#include "layout/TSPage.h"

// A section's cover: its items are one element, the feed's section cover.
class TSCoverPage : public TSPage {
public:
    QString className() const override { return QStringLiteral("TSCoverPage"); }
};
