// TSNanoRootViewController: the table of contents at the bottom of the stack and its callbacks.
#include "TSNanoRootViewController.h"

#include "TSNanoNavigationController.h"

#include "model/TSSection.h"
#include "platform/ui/View.h"
#include "usage/TSUsageFactoryV1.h"
#include "user/TSUser.h"

namespace {

const QString kPhoneTOCIdentifier = QStringLiteral("favorites");

} // namespace

std::shared_ptr<TSNanoTOCViewController> TSNanoRootViewController::tocViewController()
{
    if (!contents_) {
        contents_ = std::make_shared<TSNanoTOCViewController>();
        contents_->setDelegate(std::static_pointer_cast<TSNanoTOCViewControllerDelegate>(sharedFrom(this)));
        contents_->setItemSource(itemSource());
        contents_->setIdentifier(kPhoneTOCIdentifier);
        contents_->setTransitionStyle(1);
    }
    if (auto user = TSUser::currentUser())
        contents_->setSections(user->tocSectionsWithCoverStories());
    return contents_;
}

void TSNanoRootViewController::tocViewControllerDidSelectSection(
    TSNanoTOCViewController& toc, const SectionPtr& section)
{
    // A second tap while the first section's timeline is on its way in is not a second pick.
    if (!section || !toc.isOnTopOfStack())
        return;
    usageFromContextDictionary_ = TSUsageFactoryV1::fromContextDictionaryWithSourceIdentifier(
        QStringLiteral("toc"), section, nullptr);
    didSelectSection(section, QString());
}

void TSNanoRootViewController::tocViewControllerDidFlip(
    TSNanoTOCViewController&, std::int32_t, std::int32_t, bool)
{
    // The kept timeline is for coming straight back; turning the contents' pages is moving on.
    lastPoppedTimeline_.reset();
}

void TSNanoRootViewController::tocViewControllerDidTapTessaryAccountButton(TSNanoTOCViewController&)
{
    const auto user = TSUser::currentUser();
    if (user && user->tessaryAccount())
        showContentGuideWithPreselectedSectionIdentifierPath({ QStringLiteral("profile") }, QString());
    else
        presentTessaryAccountLoginViewWithContextString(QStringLiteral("toc"));
}

void TSNanoRootViewController::tocViewControllerDidTapContentGuideButton(TSNanoTOCViewController&)
{
    showContentGuide(std::shared_ptr<platform::Object>());
}

void TSNanoRootViewController::tocViewControllerDidTapSearchView(
    TSNanoTOCViewController&, platform::View* searchView)
{
    presentQuickSearchForSearchView(searchView, true);
}

void TSNanoRootViewController::tocViewControllerReloadAllSections(TSNanoTOCViewController&)
{
    reloadAllSections(nullptr);
}

void TSNanoRootViewController::tocViewControllerShowContentGuide(
    TSNanoTOCViewController&, const QStringList& path)
{
    showContentGuideWithPreselectedSectionIdentifierPath(path, QString());
}

void TSNanoRootViewController::tocViewControllerShowSettings(TSNanoTOCViewController&)
{
    showSettings();
}
