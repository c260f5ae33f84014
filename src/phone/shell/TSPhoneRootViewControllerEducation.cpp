// TSPhoneRootViewController: the first-run hints and the lightbox of the phone's root.
#include "TSPhoneRootViewController.h"

#include "TSPhoneLightboxes.h"

#include "phone/timeline/TSNanoTimelineHeaderView.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "ui/TSButton.h"
#include "ui/TSHinting.h"

TSPhoneLightboxes& TSPhoneRootViewController::lightboxes()
{
    if (!lightboxes_)
        lightboxes_ = std::make_shared<TSPhoneLightboxes>(*this);
    return *lightboxes_;
}

bool TSPhoneRootViewController::tryShowFirstLaunchLightbox()
{
    return lightboxes().tryShowFirstLaunchLightbox();
}

void TSPhoneRootViewController::showFirstFlipMagazinesHint()
{
    // The first magazine is made: the drawer and the guide, where magazines are found, say so. The
    // hint stays due until a timeline is on top to show it.
    setShouldShowFirstFlipMagazinesHint(true);
    tryShowFirstFlipMagazinesHint();
}

void TSPhoneRootViewController::tryShowFirstFlipMagazinesHint()
{
    const auto timeline = topTimelineViewController();
    auto* header = timeline ? timeline->headerView() : nullptr;
    if (!shouldShowFirstFlipMagazinesHint() || !header)
        return;
    auto* menu = header->sidebarButton();
    if (menu && !menu->isHidden() && menu->superview())
        TSHinting::tryShowHintWithTag(menu, QStringLiteral("firstFlipDrawer"));
    TSHinting::tryShowHintWithTag(header, QStringLiteral("firstFlipContentGuide"));
    setShouldShowFirstFlipMagazinesHint(false);
}
