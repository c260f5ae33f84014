// TSPadRootViewController: the cover, the first-launch category page and the first launch's end.
#include "TSPadRootViewController.h"

#include "TSPadOwnAccountSignIn.h"
#include "TSPadOwnAccountSignUp.h"

#include "TSPadFullscreenWeb.h"
#include "TSPadRootCoverDelegate.h"

#include "flip/TSFlipViewController.h"
#include "foundation/TSPreferences.h"
#include "guide/TSFirstLaunchCategoryPickerView.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSModelObject.h"
#include "model/TSSection.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "pad/root/TSPadContainerView.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "toc/TSCoverView.h"
#include "ui/TSPaperButton.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV2.h"
#include "usage/TSUsageLogger.h"
#include "user/TSAccount.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

#include <algorithm>

namespace {

// Both page views may be created with an empty rect while there is no container yet, so they have
// to stretch with whatever view they are later put in.
constexpr auto kFlexibleSize = platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight;

QString remoteIdentifierOf(const platform::Value& dictionary)
{
    return dictionary.value(QStringLiteral("remoteid")).toString();
}

// Tells a tile or section that stands for an account service from a plain category. The picker
// callbacks and the Done handler share this one test, and an empty identifier is refused before
// any lookup is made.
bool namesService(const QString& identifier)
{
    return !identifier.isEmpty() && TSServiceManager::defaultManager()->serviceWithId(identifier) != nullptr;
}

// Duplicates are found by pointer first and by isEqual second. The argument is dereferenced, so it
// must not be null; the Done handler keeps null sections out of both of its lists.
bool containsSection(
    const TSRootViewController::SectionList& sections, const TSRootViewController::SectionPtr& s)
{
    return std::any_of(sections.begin(), sections.end(),
        [&s](const TSRootViewController::SectionPtr& other) { return other == s || other->isEqual(*s); });
}

} // namespace

// Makes the cover on first use and replaces it when the first-launch state no longer matches the
// one it was built for. The result refers to the member itself, so a later call can change what a
// kept reference points to.
const std::shared_ptr<TSCoverView>& TSPadRootViewController::coverPageView()
{
    const bool firstLaunch = !isFirstLaunchSetupFinished();
    // A cover built during first launch has showFirstLaunch() true; once the setup is finished
    // firstLaunch is false here, the two differ and the old cover is dropped.
    if (coverPageView_ && coverPageView_->showFirstLaunch() != firstLaunch) {
        coverPageView_->setDelegate({});
        coverPageView_->removeFromSuperview();
        // The member is emptied before the reload, so if the reload asks for the cover again it
        // finds no stale view to throw away a second time.
        coverPageView_.reset();
        reloadFlipData(false);
    }
    // A separate test rather than an else, because a cover has to be made both on the first call
    // and right after the old one was dropped.
    if (!coverPageView_) {
        // The delegate is made once and reused by later covers.
        if (!coverDelegate_)
            coverDelegate_ = std::make_shared<TSPadRootCoverDelegate>(self());
        coverPageView_ = TSCoverView::create(containerView_ ? containerView_->bounds() : platform::Rect());
        coverPageView_->setDelegate(coverDelegate_);
        coverPageView_->setShowFirstLaunch(firstLaunch);
        coverPageView_->setAutoresizingMask(kFlexibleSize);
        coverShowsFirstLaunch_ = firstLaunch;
    }
    // The cover shows the stories of the cover-stories section, given on every call as the feed may
    // have been made since.
    std::shared_ptr<TSFeed> feed;
    if (environment().sectionManager && itemSource())
        if (auto section = environment().sectionManager->coverStoriesSection())
            feed = itemSource()->feedForSection(section);
    // The feed stays null without a section manager, an item source or a cover-stories section,
    // and that null replaces a feed set earlier. Comparing pointers first keeps repeated calls
    // from setting the same feed again.
    if (feed != coverPageView_->feed())
        coverPageView_->setFeed(feed);
    return coverPageView_;
}

// The picker is made once and kept until handleFirstLaunchAccountSetupSuccess drops it, so coming
// back to the page gives the same view.
const std::shared_ptr<TSFirstLaunchCategoryPickerView>& TSPadRootViewController::firstLaunchPickerView()
{
    if (!firstLaunchPickerView_) {
        firstLaunchPickerView_ = std::make_shared<TSFirstLaunchCategoryPickerView>(
            containerView_ ? containerView_->bounds() : platform::Rect());
        firstLaunchPickerView_->setAutoresizingMask(kFlexibleSize);
        firstLaunchPickerView_->setDelegate(
            std::static_pointer_cast<TSFirstLaunchCategoryPickerViewDelegate>(self()));
        firstLaunchPickerView_->setShowsPageCountLabel(false);
        firstLaunchPickerView_->setShowDoneButton(true);
        firstLaunchPickerView_->setShowGetStartedLabel(true);
        std::vector<platform::Value> dictionaries;
        if (environment().sectionManager) {
            // Held by name: a range over the elements of the returned temporary would dangle.
            const platform::Value offered
                = environment().sectionManager->firstLaunchPickerSectionDictionaries();
            dictionaries = offered.elements();
        }
        // This runs only at creation: a picker made while there is no section manager gets an
        // empty list and is not filled by later calls.
        firstLaunchPickerView_->setButtonDicts(std::move(dictionaries));
    }
    return firstLaunchPickerView_;
}

// --- The first-launch screens' usage --------------------------------------------------------------

void TSPadRootViewController::addFirstLaunchUsageEvent(const std::shared_ptr<TSUsageEvent>& event)
{
    if (!event)
        return;
    // The environment's hook goes first and the shared logger is just the fallback. The logger is
    // not created for this, so with neither at hand the event is dropped.
    if (environment().addUsageEvent)
        environment().addUsageEvent(event);
    else if (const auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->tryAddUsageEvent(event);
}

// A legal page shown over the first-launch screens counts as the screen on display.
void TSPadRootViewController::didBecomeActiveViewController()
{
    TSRootViewController::didBecomeActiveViewController();
    // The flag holds back enter events only; willResignActiveViewController does not look at it,
    // and setFirstLaunchSetupFinished clears it.
    if (isFirstLaunchSetupFinished() || preventFirstLaunchScreenEnterUsageEvents_)
        return;
    // The web page's context is tested before the page index because the index still names the
    // screen underneath. A web page with some other context falls through to that index.
    const QString context = fullscreenWeb_ ? fullscreenWeb_->usageContext() : QString();
    if (context == TSUsageV2Values::kClientContextPrivacyPolicy)
        addFirstLaunchUsageEvent(TSUsageFactoryV2::firstLaunchPrivacyPolicyEnterEvent());
    else if (context == TSUsageV2Values::kClientContextTermsOfUse)
        addFirstLaunchUsageEvent(TSUsageFactoryV2::firstLaunchTermsOfUseEnterEvent());
    else if (selectedPageIndex_ == TSPadPageSequence::coverPageIndex)
        addFirstLaunchUsageEvent(TSUsageFactoryV2::firstLaunchCoverEnterEvent());
    else if (selectedPageIndex_ == TSPadPageSequence::firstLaunchPageIndex)
        addFirstLaunchUsageEvent(TSUsageFactoryV2::firstLaunchCategorySelectorEnterEvent());
}

// The exit of a screen is a success once the person moved on from it (signed in from the cover,
// tapped the picker's Done); the flag is spent with the event.
void TSPadRootViewController::willResignActiveViewController()
{
    TSRootViewController::willResignActiveViewController();
    if (isFirstLaunchSetupFinished())
        return;
    // The exit of a legal page leaves both success flags alone, so a success noted for the screen
    // beneath waits for that screen's own exit.
    const QString context = fullscreenWeb_ ? fullscreenWeb_->usageContext() : QString();
    if (context == TSUsageV2Values::kClientContextTermsOfUse) {
        addFirstLaunchUsageEvent(TSUsageFactoryV2::firstLaunchTermsOfUseExitEvent());
    } else if (context == TSUsageV2Values::kClientContextPrivacyPolicy) {
        addFirstLaunchUsageEvent(TSUsageFactoryV2::firstLaunchPrivacyPolicyExitEvent());
    } else if (selectedPageIndex_ == TSPadPageSequence::coverPageIndex) {
        addFirstLaunchUsageEvent(
            TSUsageFactoryV2::firstLaunchCoverExitEventWithSuccess(usageCoverExitWasSuccessful_));
        usageCoverExitWasSuccessful_ = false;
    } else if (selectedPageIndex_ == TSPadPageSequence::firstLaunchPageIndex) {
        addFirstLaunchUsageEvent(TSUsageFactoryV2::firstLaunchCategorySelectorExitEventWithSuccess(
            usageCategoryPickerExitWasSuccessful_));
        // After Done the first exit from the picker reports true; without another Done the next
        // one reports false.
        usageCategoryPickerExitWasSuccessful_ = false;
    }
}

// The base class takes the new value first, so that the reload at the end already works from it.
void TSPadRootViewController::setFirstLaunchSetupFinished(bool finished)
{
    TSRootViewController::setFirstLaunchSetupFinished(finished);
    preventFirstLaunchScreenEnterUsageEvents_ = false;
    // Which pages can be reached depends on it.
    reloadFlipData(false);
}

// A plain category may be selected by the tap. For a service tile the answer is false: the tap
// opens the account setup instead and does not select the tile by itself.
bool TSPadRootViewController::categoryPickerViewShouldSelectButtonWithDictionary(
    TSFirstLaunchCategoryPickerView&, const platform::Value& dictionary)
{
    const QString identifier = remoteIdentifierOf(dictionary);
    if (!namesService(identifier))
        return true;
    presentAccountSetupControllerWithServiceNamed(
        identifier, nullptr, QStringLiteral("usageSocialLoginOriginFirstLaunchPlaceholderTile"));
    return false;
}

// Keeps the Done button in step with the selection, and treats deselecting a service tile as
// giving up that account.
void TSPadRootViewController::categoryPickerViewDidSetSelected(
    TSFirstLaunchCategoryPickerView& view, bool selected, const platform::Value& dictionary)
{
    // Done needs at least one selected tile: the first selection enables it and undoing the last
    // one disables it again.
    if (auto* done = view.doneButton())
        done->setEnabled(!view.selectedCategoryDicts().empty());
    if (selected)
        return;
    const QString identifier = remoteIdentifierOf(dictionary);
    if (!namesService(identifier))
        return;
    // Each step may come back empty, and then no account is removed.
    if (auto user = TSUser::currentUser())
        if (auto account = user->accountWithName(identifier))
            if (auto owned = std::dynamic_pointer_cast<TSAccount>(account))
                user->removeAccount(owned);
}

// Builds the first table of contents in stages: the picks, then the defaults, then the conditional
// sections, with the cover stories in front. The list is only remembered here, and
// handleFirstLaunchAccountSetupSuccess gives it to the user.
void TSPadRootViewController::categoryPickerViewDidTapDone(TSFirstLaunchCategoryPickerView& view)
{
    // Set before the account setup is presented, so that an exit of the picker caused by it counts
    // as a success.
    usageCategoryPickerExitWasSuccessful_ = true;
    SectionList picked;
    for (const auto& dictionary : view.selectedCategoryDicts())
        if (auto section = TSModelObject::createWithDictionary<TSSection>(dictionary))
            picked.push_back(section);

    auto manager = environment().sectionManager;
    if (manager) {
        SectionList defaults;
        const platform::Value defaultDictionaries
            = manager->firstLaunchDefaultSectionDictionariesWithCategoryPicker();
        for (const auto& dictionary : defaultDictionaries.elements())
            if (dictionary.isDictionary())
                if (auto section = TSModelObject::createWithDictionary<TSSection>(dictionary))
                    defaults.push_back(section);
        // Counted over all defaults, including those the loop skips because they were picked
        // already.
        const auto serviceCount = std::count_if(defaults.begin(), defaults.end(),
            [](const SectionPtr& section) { return namesService(section->identifier()); });
        // Take picks A, B, C, D and two service placeholders S1, S2. S1 goes in at 0; the list
        // then has five entries, so S2 goes in at 3, giving S1, A, B, S2, C, D. With A alone the
        // list has two entries at S2's turn, insertAt stays 1 and the result is S1, S2, A.
        std::size_t insertAt = 0;
        int placeholders = 0;
        for (const auto& section : defaults) {
            // Tested against the growing list, so a section repeated within the defaults is added
            // once too.
            if (containsSection(picked, section))
                continue;
            if (isPlaceholderSection(section)) {
                // With two services offered the second waits behind the first few picks.
                if (serviceCount == 2 && placeholders == 1 && picked.size() >= 3)
                    insertAt = 3;
                picked.insert(
                    picked.begin() + static_cast<std::ptrdiff_t>(std::min(insertAt, picked.size())), section);
                // Moves past the section just inserted, so placeholders keep the order of the
                // defaults instead of being reversed.
                ++insertAt;
                ++placeholders;
            } else {
                picked.push_back(section);
            }
        }
        manager->addConditionalFirstLaunchSectionsToFirstLaunchSections(picked);
        // Inserted after all other changes to the list, which puts the cover stories first
        // whatever was added before.
        if (auto cover = manager->coverStoriesSection())
            picked.insert(picked.begin(), cover);
    }
    // A second tap on Done replaces this list as a whole, so picks from an abandoned attempt do
    // not pile up.
    firstLaunchPickedSections_ = picked;

    if (itemSource()) {
        // Feeds are requested just for the sections that fit on the first page, while the full
        // list is handed over beside them. If 9 fit and 14 were picked, at most 9 feeds are
        // passed; a section without a feed is not made up for by a later one.
        const Index fitting = pages_.maxNumberOfSectionsAtPageIndex(0);
        std::vector<FeedPtr> feeds;
        for (std::size_t i = 0; i < picked.size() && i < fitting; ++i)
            if (auto feed = itemSource()->feedForSection(picked[i]))
                feeds.push_back(feed);
        itemSource()->beginLoadingFeeds(feeds, picked);
    }
    presentTessaryAccountSetupViewWithContextString(QStringLiteral("getStarted"), QString());
}

// Unlike Done, this neither collects the selected tiles nor marks the picker's exit as a success.
void TSPadRootViewController::categoryPickerViewDidTapLogin(TSFirstLaunchCategoryPickerView&)
{
    presentTessaryAccountLoginViewWithContextString(QString());
}

// Ends the first launch. The order matters: the picks are stored before the contents are read
// back, and the setup is marked finished before the contents page is shown.
void TSPadRootViewController::handleFirstLaunchAccountSetupSuccess()
{
    auto user = TSUser::currentUser();
    if (user && !firstLaunchPickedSections_.empty())
        user->addTOCSections(firstLaunchPickedSections_);
    // Emptied so that another call cannot add the same sections twice.
    firstLaunchPickedSections_.clear();
    if (firstLaunchPickerView_) {
        firstLaunchPickerView_->setDelegate({});
        firstLaunchPickerView_->removeFromSuperview();
        firstLaunchPickerView_.reset();
    }
    // Read from the user after the picks were added, so they are part of the list. Without a user
    // the contents are empty.
    setTocSections(user ? user->tocSectionsWithCoverStories() : SectionList(), false);
    tocIdentifier_ = kFavoritesTOCIdentifier;
    if (const auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->transmitCollectedUsageDataToBackend();
    // This reloads the flip data, and the reachable pages depend on the finished state, so it has
    // to come before the navigation to the contents.
    setFirstLaunchSetupFinished(true);
    navigateToHomeSpaceFromFirstLaunch();
    addFirstLaunchUsageEvent(TSUsageFactoryV2::firstLaunchActivatedEvent());
}

void TSPadRootViewController::navigateToHomeSpaceFromFirstLaunch()
{
    showPageAtIndex(TSPadPageSequence::firstTOCPageIndex, true);
}

void TSPadRootViewController::presentTessaryAccountSetupViewWithContextString(
    const QString& context, const QString& lightboxIdentifier)
{
    // Used without a null check, as is ownAccountSignIn_ below, so both objects must exist before
    // a first-launch button can be tapped.
    ownAccountSignUp_->presentWithContextString(context, lightboxIdentifier);
}

void TSPadRootViewController::presentTessaryAccountLoginViewWithContextString(const QString& context)
{
    ownAccountSignIn_->presentLoginWithContextString(context);
}
