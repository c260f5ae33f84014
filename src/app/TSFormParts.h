#pragma once

#include "app/TSAppDelegate.h"
#include "guide/TSSectionTileTableViewCell.h"
#include "items/TSNanoAttributionParts.h"
#include "social/TSCommentsSource.h"
#include "toc/TSTOCPageServices.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class TSAccountScreens;
class TSProfileHeaderViews;
class TSRootViewController;
class TSSection;
struct TSRootEnvironment;
class TSReadLaterScreens;
class TSSocialFormatting;

// What the shared layers ask of the form the program runs as, one answer for each slot a shared
// folder reads, and the form's own parts, which only its own folders read. Each form answers in one
// class (TSPadParts in pad/parts, TSNanoParts in phone/parts), and installFormParts() puts every
// answer in its slot: adding a slot here adds an answer both forms must give before they compile.
// An answer may be the same shared piece on both forms. Main thread.
class TSFormParts {
public:
    virtual ~TSFormParts();

    // "tablet" or "phone", for what the program and its tests say.
    virtual QString formName() const = 0;
    // The form's root above the shell, made as the application delegate's launch asks for it: the
    // section and content page the last run left open.
    virtual std::shared_ptr<TSRootViewController> makeRoot(const std::shared_ptr<TSSection>& restoreSection,
        std::uint32_t restoreContentPageIndex, const TSRootEnvironment& environment) const = 0;

    // The settings' own-account, account information and account management screens.
    virtual std::shared_ptr<TSAccountScreens> accountScreens() const = 0;
    // The settings' read-later sign-in and account screens.
    virtual std::shared_ptr<TSReadLaterScreens> readLaterScreens() const = 0;
    // The phrases of the social controller's alerts and comment lists.
    virtual std::shared_ptr<TSSocialFormatting> socialFormatting() const = 0;
    // The tiles of the section pickers' tile rows.
    virtual TSSectionTileTableViewCell::TileMaker sectionTileMaker() const = 0;
    // The own-account band of the profile screen.
    virtual std::shared_ptr<TSProfileHeaderViews> profileHeaderViews() const = 0;
    // The contents page's own-account button.
    virtual TSTOCPageServices::AccountButtonMaker contentsAccountButtonMaker() const = 0;
    // The attribution views' small social buttons and follow button.
    virtual TSNanoAttributionParts::Makers attributionParts() const = 0;
    // The item's source above the social card's comments.
    virtual TSCommentsSource::Maker commentsSource() const = 0;

    // The form's own slots, which only its own folders read: its pages, its root's screens, its
    // views' collaborators. uninstallOwnParts() takes them back (tests).
    virtual void installOwnParts() const = 0;
    virtual void uninstallOwnParts() const = 0;
};

// Every answer of the form in its slot, then the form's own parts. The program's entry calls it for
// the form it starts, after installServiceLayers(); so do the tests that start a form as it does.
void installFormParts(const TSFormParts& parts);
// What the application delegate makes its root with: the form's root, given the section and page the
// delegate restores, in the process's standard environment.
TSAppDelegate::RootFactory formRootFactory(std::shared_ptr<const TSFormParts> parts);
// Every slot of installFormParts() emptied again (tests).
void uninstallFormParts(const TSFormParts& parts);
// The names of the form's answers that are empty: a slot the form leaves unfilled.
QStringList emptyFormParts(const TSFormParts& parts);
