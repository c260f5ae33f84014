/*
 * Makes the contents screen on first use, renews its sections whenever it is asked for, and acts
 * as its delegate. Taps, turns and requests from the screen become calls on the host, which does
 * the navigating; the only state kept here is the screen itself. dropContents() cuts the tie in
 * both directions, and the next tocViewController() starts afresh.
 */
#include "TSNanoRootTOC.h"

#include "TSNanoRootTOCHost.h"
#include "TSNanoTOCViewController.h"

#include "model/TSSection.h"
#include "platform/ui/View.h"
#include "usage/TSUsageFactoryV1.h"
#include "user/TSUser.h"

namespace {

// Given to the contents made here and compared in the drag and remove answers, so both must use
// this one constant.
const QString kRootTOCIdentifier = QStringLiteral("favorites");

} // namespace

std::shared_ptr<TSNanoRootTOC> TSNanoRootTOC::create(TSNanoRootTOCHost& host)
{
    return std::make_shared<TSNanoRootTOC>(Key(), host);
}

TSNanoRootTOC::TSNanoRootTOC(Key, TSNanoRootTOCHost& host)
    : host_(host)
{
}

TSNanoRootTOC::~TSNanoRootTOC() = default;

std::shared_ptr<TSNanoTOCViewController> TSNanoRootTOC::tocViewController()
{
    if (!contents_) {
        contents_ = std::make_shared<TSNanoTOCViewController>();
        contents_->setDelegate(std::static_pointer_cast<TSNanoTOCViewControllerDelegate>(sharedFrom(this)));
        contents_->setItemSource(host_.itemSource());
        contents_->setIdentifier(kRootTOCIdentifier);
        contents_->setTransitionStyle(1);
    }
    // Runs on every call and not just the first, so a caller gets the current user's sections.
    // Without a user the sections already set stay. Use contentsViewController() to look at the
    // contents without making or refilling them.
    if (auto user = TSUser::currentUser())
        contents_->setSections(user->tocSectionsWithCoverStories());
    return contents_;
}

void TSNanoRootTOC::dropContents()
{
    if (contents_) {
        // The stack or a tab bar may hold the contents longer than this object does; without a
        // delegate, a screen that lingers there no longer calls back here.
        contents_->setDelegate({});
        contents_.reset();
    }
}

void TSNanoRootTOC::tocViewControllerDidSelectSection(TSNanoTOCViewController& toc, const SectionPtr& section)
{
    // A second tap while the first section's timeline is on its way in is not a second pick.
    if (!section || !toc.isOnTopOfStack() || host_.selectedFeed())
        return;
    // The usage context is set before the section is selected, so it describes where the tap came
    // from, including the page of the contents it was made on.
    platform::Value::Dictionary context(TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
        QStringLiteral("toc"), host_.selectedSection(), host_.selectedItem()));
    context.set(QStringLiteral("pageIndex"), platform::Value(toc.selectedIndex()));
    host_.setUsageFromContextDictionary(std::move(context).build());
    host_.didSelectSection(section, QString());
}

void TSNanoRootTOC::tocViewControllerDidFlip(TSNanoTOCViewController&, std::int32_t, std::int32_t, bool)
{
    // The kept timeline is for coming straight back; turning the contents' pages is moving on.
    host_.forgetLastPoppedTimelineViewController();
}

std::optional<bool> TSNanoRootTOC::tocViewControllerCanDragSection(
    TSNanoTOCViewController& toc, const SectionPtr&)
{
    // Only the reader's own sections are theirs to move and take out.
    return toc.identifier() == kRootTOCIdentifier;
}

std::optional<bool> TSNanoRootTOC::tocViewControllerCanRemoveSection(
    TSNanoTOCViewController& toc, const SectionPtr&)
{
    // The same rule as for dragging: contents with another identifier get a definite no to both.
    return toc.identifier() == kRootTOCIdentifier;
}

void TSNanoRootTOC::tocViewControllerDidTapTessaryAccountButton(TSNanoTOCViewController&)
{
    const auto user = TSUser::currentUser();
    // Having no user counts like having no account: both lead to the login, and only a user with
    // an account gets the guide opened at the profile.
    if (user && user->tessaryAccount())
        host_.showContentGuideWithPreselectedSectionIdentifierPath({ QStringLiteral("profile") }, QString());
    else
        host_.presentTessaryAccountLoginViewWithContextString(QStringLiteral("toc"));
}

void TSNanoRootTOC::tocViewControllerDidTapContentGuideButton(TSNanoTOCViewController&)
{
    // The empty path means that no section is preselected in the guide.
    host_.showContentGuideWithPreselectedSectionIdentifierPath({}, QString());
}

void TSNanoRootTOC::tocViewControllerDidTapSearchView(
    TSNanoTOCViewController& contents, platform::View* searchView)
{
    host_.presentQuickSearchForContents(contents, searchView);
}

void TSNanoRootTOC::tocViewControllerReloadAllSections(TSNanoTOCViewController&)
{
    host_.reloadAllSections();
}

void TSNanoRootTOC::tocViewControllerShowContentGuide(TSNanoTOCViewController&, const QStringList& path)
{
    host_.showContentGuideWithPreselectedSectionIdentifierPath(path, QString());
}

void TSNanoRootTOC::tocViewControllerShowSettings(TSNanoTOCViewController&)
{
    host_.showSettings();
}
