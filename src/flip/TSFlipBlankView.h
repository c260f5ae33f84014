#pragma once

#include "flip/TSFlipHalfViews.h"
#include "platform/ui/View.h"

// A page without content, put where the engine has no page of the data source (while turning over
// several views it does not keep). Each half it gives is a new plain white view.
class TSFlipBlankView : public platform::View, public TSFlipHalfViews {
public:
    using View::View;
    bool shouldFlipUseTopAndBottomViews() override { return true; }
    std::shared_ptr<platform::View> topHalfView() override;
    std::shared_ptr<platform::View> bottomHalfView() override;
    QString className() const override { return QStringLiteral("TSFlipBlankView"); }
};
