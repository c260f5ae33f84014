/*
 * Builds the plain page in code: a full-screen view with one centred title. The view is handed
 * over with setView() once it is complete.
 */
#include "TSPlainRootViewController.h"

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

void TSPlainRootViewController::loadView()
{
    const platform::Rect bounds = platform::Screen::mainScreen().bounds();
    auto view = platform::View::create(bounds);
    view->setBackgroundColor(platform::Color::fromRGBHex(0xF4F1EA));
    view->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);

    // On a screen 480 high the label starts at 200 and ends at 260, so its middle, 230, sits 10
    // above the screen's.
    auto title
        = platform::Label::create(platform::Rect(0, bounds.size.height / 2 - 40, bounds.size.width, 60));
    title->setText(QStringLiteral("Tessary"));
    title->setFont(platform::Font::boldSystemFont(44));
    title->setTextColor(platform::Color::fromRGBHex(0xC8102E));
    title->setTextAlignment(platform::TextAlignment::Center);
    // Flexible margins above and below share a change in height, which keeps the title near the
    // middle.
    title->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleTopMargin
        | platform::AutoresizingFlexibleBottomMargin);
    view->addSubview(title);
    setView(view);
}
