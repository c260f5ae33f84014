/*
 * Checks that an education view shows the headline of its style and that its fitted height leaves
 * no gap or overflow at a width of 320. Each round sets the style first, then measures, frames,
 * attaches and lays out the view, since the label frames are read only after that layout.
 */
#include "support/ui/TabletScreenTest.h"

#include "notifications/TSEducationView.h"
#include "platform/ui/Label.h"
#include "support/ui/RenderForLooking.h"

namespace {

using TSEducationViewTest = testsupport::TabletScreenTest;

TEST_F(TSEducationViewTest, EachStyleShowsItsOwnTextsStackedWithinTheWidth)
{
    for (const std::int32_t style : { TSEducationView::NewAccount, TSEducationView::ExistingAccount }) {
        SCOPED_TRACE(style);
        auto view = std::make_shared<TSEducationView>();
        view->setStyle(style);
        const bool existing = style == TSEducationView::ExistingAccount;
        EXPECT_EQ(view->headlineLabel()->text(),
            existing ? QStringLiteral("Everything you follow, in one feed")
                     : QStringLiteral("This is your home feed"));
        const platform::Size size = view->sizeThatFits(platform::Size(320, 1000));
        view->setFrame(platform::Rect(0, 0, 320, size.height));
        root->addSubview(view);
        view->layoutIfNeeded();
        const auto body = view->bodyLabel()->frame();
        // The body's bottom edge plus one padding has to equal the height sizeThatFits gave, so a
        // spacing change made in measuring but not in layout, or the other way round, shows up
        // here.
        EXPECT_EQ(body.origin.y + body.size.height + TSEducationView::kPadding, size.height);
        EXPECT_GT(view->headlineLabel()->frame().origin.y, view->titleLabel()->frame().origin.y);
        EXPECT_EQ(body.size.width, 320 - 2 * TSEducationView::kPadding);
        testsupport::renderForLooking(*view,
            existing ? QStringLiteral("notifications-education-existing")
                     : QStringLiteral("notifications-education-new"));
        view->removeFromSuperview();
    }
}

} // namespace
