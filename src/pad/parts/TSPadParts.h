#pragma once

#include "app/TSFormParts.h"

// The tablet's parts above the shell, in one list that the program, the walkthrough and the
// benchmarks install at start (after installServiceLayers()): its answers to what the shared layers
// ask of a form, and its own parts (the item views, TSPadItemParts; the table-of-contents pages and
// the section cover item views; the social buttons of the items' cards, opened items and corners;
// the services' sign-in screen, the flip-into-magazine sheet and the first-flip form; the compose
// panel's account picker). Each part fills only its own slots, so the order among them does not
// matter. install() is installFormParts() with the tablet's parts; uninstall() takes them away
// again (tests).
class TSPadParts : public TSFormParts {
public:
    static void install();
    static void uninstall();

    QString formName() const override { return QStringLiteral("tablet"); }
    std::shared_ptr<TSRootViewController> makeRoot(const std::shared_ptr<TSSection>& restoreSection,
        std::uint32_t restoreContentPageIndex, const TSRootEnvironment& environment) const override;
    std::shared_ptr<TSAccountScreens> accountScreens() const override;
    std::shared_ptr<TSReadLaterScreens> readLaterScreens() const override;
    std::shared_ptr<TSSocialFormatting> socialFormatting() const override;
    TSSectionTileTableViewCell::TileMaker sectionTileMaker() const override;
    std::shared_ptr<TSProfileHeaderViews> profileHeaderViews() const override;
    TSTOCPageServices::AccountButtonMaker contentsAccountButtonMaker() const override;
    TSNanoAttributionParts::Makers attributionParts() const override;
    TSCommentsSource::Maker commentsSource() const override;
    void installOwnParts() const override;
    void uninstallOwnParts() const override;
};
