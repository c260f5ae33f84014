#pragma once

#include "foundation/TSRootActions.h"
#include "platform/base/Action.h"
#include "platform/ui/View.h"

#include <cstdint>

// The view that holds the tablet root's pages. When the root view is turned and the container is
// shorter than the turned screen, touches in the band just above its top edge still reach it. The
// three-finger accessibility scroll turns pages through the responder chain.
class TSPadContainerView : public platform::View {
public:
    // The platform's scroll directions.
    enum ScrollDirection : std::int32_t { ScrollDirectionRight = 1, ScrollDirectionLeft = 2 };

    using View::View;
    static std::shared_ptr<TSPadContainerView> create(const platform::Rect& frame);
    QString className() const override { return QStringLiteral("TSPadContainerView"); }

    bool pointInside(platform::Point point, const platform::Event* event) const override;
    // Answers whether the direction turns a page.
    bool accessibilityScroll(std::int32_t direction) override;
};
