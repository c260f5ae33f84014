// TSNanoRootViewController: the first-run hints and the lightbox of the phone's root.
#include "TSNanoRootViewController.h"

#include "TSNanoLightboxes.h"

#include "phone/timeline/TSNanoTimelineHeaderView.h"
#include "phone/timeline/TSNanoTimelineViewController.h"
#include "ui/TSButton.h"
#include "ui/TSHinting.h"

TSNanoLightboxes& TSNanoRootViewController::lightboxes()
{
    if (!lightboxes_)
        lightboxes_ = std::make_shared<TSNanoLightboxes>(*this);
    return *lightboxes_;
}

bool TSNanoRootViewController::tryShowFirstLaunchLightbox()
{
    return lightboxes().tryShowFirstLaunchLightbox();
}

void TSNanoRootViewController::showFirstFlipMagazinesHint()
{
    // The first magazine is made: the drawer and the guide, where magazines are found, say so. The
    // hint stays due until a timeline is on top to show it.
    setShouldShowFirstFlipMagazinesHint(true);
    tryShowFirstFlipMagazinesHint();
}

void TSNanoRootViewController::tryShowFirstFlipMagazinesHint()
{
    const auto timeline = topTimelineViewController();
    auto* header = timeline ? timeline->headerView() : nullptr;
    if (!shouldShowFirstFlipMagazinesHint() || !header)
        return;
    // The header knows which of its controls each hint points at.
    header->tryShowHintWithTag(QStringLiteral("firstFlipDrawer"));
    header->tryShowHintWithTag(QStringLiteral("firstFlipContentGuide"));
    setShouldShowFirstFlipMagazinesHint(false);
}
