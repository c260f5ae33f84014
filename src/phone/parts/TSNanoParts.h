#pragma once

#include "app/TSFormParts.h"

// The phone's parts above the shell, in one list that the program, the walkthrough and the benchmarks
// install at start (after installServiceLayers()): its answers to what the shared layers ask of a
// form, and its own parts (the media layer's audio page button, the header's audio button and drawer,
// and the video page's inline player in the timeline). install() is installFormParts() with the
// phone's parts; uninstall() takes them away again (tests).
class TSNanoParts : public TSFormParts {
public:
    static void install();
    static void uninstall();

    QString formName() const override { return QStringLiteral("phone"); }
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

private:
    static void installMediaParts();
};
