#include "pad/root/TSPadMagazineScreens.h"

#include "pad/root/TSPadFirstFlipLightbox.h"
#include "pad/root/TSPadRootScreens.h"

#include "app/TSRootMagazineScreens.h"
#include "magazines/TSQuickPickViewController.h"

namespace {

void installPadMagazineScreens(bool on)
{
    auto screens = std::make_shared<TSPadRootScreens>(*TSPadRootScreens::shared());
    if (on) {
        screens->quickPick
            = [](const std::shared_ptr<TSItem>& item) -> std::shared_ptr<platform::ViewController> {
            auto sheet = std::make_shared<TSQuickPickViewController>();
            sheet->setItem(item);
            return sheet;
        };
        screens->firstFlipLightbox = [] {
            return TSPadRootLightboxesHost::FirstFlipLightbox { std::make_shared<TSPadFirstFlipLightbox>(),
                TSRootMagazineScreens::makeFirstMagazineFormStack() };
        };
    } else {
        screens->quickPick = {};
        screens->firstFlipLightbox = {};
    }
    TSPadRootScreens::setShared(std::move(screens));
}

} // namespace

void TSPadMagazineScreens::install()
{
    installPadMagazineScreens(true);
}

void TSPadMagazineScreens::uninstall()
{
    installPadMagazineScreens(false);
}
