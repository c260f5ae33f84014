/*
 * Runs the first-launch screen as a stack of flipped pages: an optional cover, then pages of
 * interest tiles. The flip controller asks for pages through viewForIndex, which builds the picker
 * pages together on first need from the tiles fetched in loadView. The pickers report taps back
 * here: a tile for a service without an account waits for a sign-in, and a change of selection
 * updates the Done buttons. Done merges the picks with the default sections, starts loading feeds
 * and sends the account request up the responder chain. A shared_ptr must own the object, since
 * several methods call sharedFrom(this).
 */
#include "phone/guide/TSNanoFirstLaunchViewController.h"

#include "foundation/TSRootActions.h"
#include "guide/TSFirstLaunchCategoryPickerView.h"
#include "guide/TSFirstLaunchCoverPage.h"
#include "guide/TSSignOutPrompt.h"

#include "flip/TSFlipViewController.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "model/TSModelObject.h"
#include "model/TSSection.h"
#include "net/TSItemSource.h"
#include "net/TSSectionManager.h"
#include "ui/TSContainerViewControllerCallbacks.h"
#include "ui/TSPaperButton.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageFactoryV2.h"
#include "usage/TSUsageLogger.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

#include "foundation/Trampolines.h"
#include "platform/base/Format.h"
#include "platform/base/Responder.h"
#include "platform/base/ThreadCheck.h"
#include "platform/device/ScreenReader.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace {

constexpr platform::GestureAction kFirstLaunchHandleTap { "handleTap:" };
// The ordinary picker pages have indexes 0 and 1, so this number is also the picker index of the
// hidden page.
constexpr std::uint32_t kFirstLaunchPickerPages = 2;
// Once revealed, the hidden page stays for the life of the process.
bool firstLaunchHiddenPageRevealed = false;

QString firstLaunchRemoteId(const platform::Value& dictionary)
{
    return dictionary.value(QStringLiteral("remoteid")).toString();
}

// The service a tile or a section stands for, or none.
std::shared_ptr<TSService> firstLaunchServiceNamed(const QString& identifier)
{
    if (identifier.isEmpty())
        return nullptr;
    return TSServiceManager::defaultManager()->service(identifier);
}

// Null means that no user is loaded, that the user has no account of this name, or that the
// account is not a TSAccount. Callers treat all three as not signed in.
std::shared_ptr<TSAccount> firstLaunchAccountForService(const QString& identifier)
{
    auto user = TSUser::currentUserIfLoaded();
    if (!user)
        return nullptr;
    return std::dynamic_pointer_cast<TSAccount>(user->accountWithName(identifier));
}

// Usage is best effort: with no event, or no logger created yet, nothing is recorded and no logger
// is created for it.
void firstLaunchAddUsageEvent(const std::shared_ptr<TSUsageEvent>& event)
{
    if (!event)
        return;
    if (const auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->tryAddUsageEvent(event);
}

} // namespace

TSNanoFirstLaunchViewController::TSNanoFirstLaunchViewController(
    std::shared_ptr<TSSectionManager> sectionManager)
    : sectionManager_(sectionManager ? std::move(sectionManager) : TSSectionManager::defaultManager())
{
    // Records which services have an account before this screen starts any sign-in.
    // signOutOfServiceNamed relies on it: a service in the set gets a prompt before its account
    // goes, one outside it is removed at once. Filled any later, the set could take in accounts
    // made on this screen.
    if (auto user = TSUser::currentUserIfLoaded())
        for (const auto& account : user->accounts())
            if (account && !account->serviceName().isEmpty())
                servicesSignedInBefore_.insert(account->serviceName());
}

TSNanoFirstLaunchViewController::~TSNanoFirstLaunchViewController()
{
    // The recognizer and the pickers are shared and could outlive this object, so their links back
    // to it are cut here.
    if (tapRecognizer_)
        tapRecognizer_->setDelegate(nullptr);
    for (const auto& picker : categoryPickerViews_)
        picker->setDelegate({});
}

// --- Pages ---------------------------------------------------------------------------------------------

std::uint32_t TSNanoFirstLaunchViewController::numberOfCategoryPickerViews()
{
    return firstLaunchHiddenPageRevealed ? kFirstLaunchPickerPages + 1 : kFirstLaunchPickerPages;
}

bool TSNanoFirstLaunchViewController::hasRevealedHiddenPage()
{
    return firstLaunchHiddenPageRevealed;
}

// Clears the flag alone; picker pages that a live controller has already built stay as they are.
void TSNanoFirstLaunchViewController::resetHiddenPageForTesting()
{
    firstLaunchHiddenPageRevealed = false;
}

// Zero-based positions within the last page's buttonDicts(). Being a set, it says nothing about
// the order of tapping.
const QSet<std::size_t>& TSNanoFirstLaunchViewController::hiddenPagePattern()
{
    static const QSet<std::size_t> pattern { 1, 3, 5, 6, 7, 8 };
    return pattern;
}

std::vector<platform::Value> TSNanoFirstLaunchViewController::thirdPageButtonDicts()
{
    // Uses the same "remoteid" key that firstLaunchRemoteId reads, so the delegate methods treat
    // these tiles like the fetched ones.
    const auto tile = [](const char* remoteid, const char* title, const char* colour) {
        return platform::Value::Dictionary {
            { "remoteid", QString::fromUtf8(remoteid) }, { "title", QString::fromUtf8(title) },
            { "selectedBackgroundColor", QString::fromUtf8(colour) }
        }.build();
    };
    return {
        tile("flickr/group%2F99461419%40N00", "Wooden Boats", "9A5B18"),
        tile("fivehundredpx/term%2Fdouble+rainbow", "Double Rainbow", "D12C55"),
        tile("instagram/tag%2Flighthouse", "Lighthouses", "2F6E8E"),
        tile("instagram/place%2Fharbour", "Harbour Towns", "3C7A4B"),
        tile("twitter/user%2Fnightskywatch", "Night Sky", "27305E"),
        tile("flickr/group%2Fvintage-maps", "Old Maps", "8C6A3F"),
        tile("twitter/user%2Ftidetables", "Tides", "1F7F8C"),
        tile("fivehundredpx/term%2Fmarket+stalls", "Market Stalls", "B8572B"),
        tile("instagram/tag%2Fbreadbaking", "Bread", "A4802E"),
    };
}

// With no intro pages, an index equal to coverPageIndex() still counts as a picker page, hence the
// first half of the test.
QString TSNanoFirstLaunchViewController::identifierForViewAtIndex(std::int32_t index) const
{
    if (numberOfIntroPages() > 0 && index == coverPageIndex())
        return kCoverViewIdentifier;
    return kCategoryPickerViewIdentifier;
}

std::vector<platform::Value> TSNanoFirstLaunchViewController::interestSectionDictsForViewAtPickerIndex(
    std::uint32_t pickerIndex) const
{
    std::vector<platform::Value> dictionaries;
    // Page p takes the entries from p * kButtonsPerPage up to the start of the next page. If a
    // page held 9 tiles and the list 12 entries, page 0 would get entries 0 to 8, page 1 the three
    // left over, and a further page an empty list.
    const std::size_t start = std::size_t(pickerIndex) * kButtonsPerPage;
    for (std::size_t i = start; i < firstLaunchSectionDicts_.size() && i < start + kButtonsPerPage; ++i)
        dictionaries.push_back(firstLaunchSectionDicts_[i]);
    return dictionaries;
}

std::shared_ptr<TSFirstLaunchCategoryPickerView> TSNanoFirstLaunchViewController::copyPickerViewForIndex(
    std::uint32_t pickerIndex) const
{
    auto picker = std::make_shared<TSFirstLaunchCategoryPickerView>(platform::Rect());
    picker->setCategoryPageIndex(pickerIndex);
    picker->setTotalPageCount(numberOfCategoryPickerViews());
    picker->setShowGetStartedLabel(true);
    // With two pages, index 1 gets the Done button; once the hidden page is revealed the count is
    // three and index 2 gets it. The reveal flag therefore has to be set before the hidden page is
    // built.
    picker->setShowDoneButton(pickerIndex + 1 == numberOfCategoryPickerViews());
    picker->setShowsPageCountLabel(false);
    picker->setBackgroundColor(TSColorPalette::pageColor());
    return picker;
}

void TSNanoFirstLaunchViewController::makePickerPages()
{
    // The picker views themselves hold what is selected, so building them again would lose the
    // picks. Later calls leave them alone.
    if (!categoryPickerViews_.empty())
        return;
    auto delegate = std::static_pointer_cast<TSFirstLaunchCategoryPickerViewDelegate>(
        std::static_pointer_cast<TSNanoFirstLaunchViewController>(sharedFrom(this)));
    for (std::uint32_t i = 0; i < numberOfCategoryPickerViews(); ++i) {
        auto picker = copyPickerViewForIndex(i);
        picker->setDelegate(delegate);
        // Indexes 0 and 1 take slices of the fetched list. Index 2 comes up here when the hidden
        // page was revealed earlier in this process, and takes the fixed tiles.
        picker->setButtonDicts(i < kFirstLaunchPickerPages ? interestSectionDictsForViewAtPickerIndex(i)
                                                           : thirdPageButtonDicts());
        // Laid out now, so that every page's tiles (and those preselected) exist before it shows.
        if (flipViewController_)
            picker->setFrame(flipViewController_->view()->bounds());
        picker->setNeedsLayout();
        picker->layoutIfNeeded();
        categoryPickerViews_.push_back(std::move(picker));
    }
    // Tiles can come preselected, so Done may have to be enabled before the first tap.
    updateDoneButtons();
}

// --- Life cycle ----------------------------------------------------------------------------------------

void TSNanoFirstLaunchViewController::loadView()
{
    const platform::Rect frame = platform::Screen::mainScreen().applicationFrame();
    auto root = platform::View::create(platform::Rect(platform::Point(), frame.size));
    root->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    root->setBackgroundColor(TSColorPalette::pageColor());
    setView(root);
    auto self = std::static_pointer_cast<TSNanoFirstLaunchViewController>(sharedFrom(this));
    // If loadView runs again, the flip controller is reused and its view moves into the new root.
    if (!flipViewController_) {
        flipViewController_ = TSFlipViewController::create();
        flipViewController_->setOrientation(0);
        flipViewController_->setDataSource(std::static_pointer_cast<TSFlipViewDataSource>(self));
        flipViewController_->setDelegate(std::static_pointer_cast<TSFlipViewControllerDelegate>(self));
        flipViewController_->setShouldUseRetinaSnapshots(true);
    }
    auto flipView = flipViewController_->view();
    flipView->setFrame(root->bounds());
    flipView->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    // The steps of containment go in order: the child is added, its view enters the hierarchy, and
    // then it is told that the move is complete.
    addChildViewController(flipViewController_);
    root->addSubview(flipView);
    flipViewController_->didMoveToParentViewController(this);
    if (!tapRecognizer_) {
        handle(kFirstLaunchHandleTap, [this](platform::GestureRecognizer&) { handleTap(); });
        tapRecognizer_ = std::make_shared<platform::TapGestureRecognizer>();
        tapRecognizer_->addTarget(std::static_pointer_cast<platform::Responder>(self), kFirstLaunchHandleTap);
        tapRecognizer_->setDelegate(std::static_pointer_cast<platform::GestureRecognizerDelegate>(self));
        root->addGestureRecognizer(tapRecognizer_);
    }
    // The list is asked for once per controller. makePickerPages slices it a single time, so it
    // has to be filled before the first picker page is requested; entries arriving later would get
    // no tile.
    if (!sectionDictsFetched_) {
        sectionDictsFetched_ = true;
        if (sectionManager_) {
            const platform::Value offered = sectionManager_->firstLaunchPickerSectionDictionaries();
            firstLaunchSectionDicts_ = offered.elements();
        }
    }
    if (const auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->logAndSendEnterEventWithIdentifier(QStringLiteral("first_launch"));
}

// The four appearance methods share one shape. In the history stack neither the base class nor the
// flip controller hears of the change; otherwise the base class goes first and the call is then
// passed on to the flip controller.
void TSNanoFirstLaunchViewController::viewWillAppear(bool animated)
{
    if (isShowingInHistoryStack())
        return;
    TSNanoViewController::viewWillAppear(animated);
    ts_tryForwardViewWillAppear(flipViewController_.get(), animated);
    if (flipViewController_)
        flipViewController_->setFlipsToTop(false);
}

void TSNanoFirstLaunchViewController::viewDidAppear(bool animated)
{
    if (isShowingInHistoryStack())
        return;
    TSNanoViewController::viewDidAppear(animated);
    ts_tryForwardViewDidAppear(flipViewController_.get(), animated);
}

void TSNanoFirstLaunchViewController::viewWillDisappear(bool animated)
{
    if (isShowingInHistoryStack())
        return;
    TSNanoViewController::viewWillDisappear(animated);
    ts_tryForwardViewWillDisappear(flipViewController_.get(), animated);
}

void TSNanoFirstLaunchViewController::viewDidDisappear(bool animated)
{
    if (isShowingInHistoryStack())
        return;
    TSNanoViewController::viewDidDisappear(animated);
    ts_tryForwardViewDidDisappear(flipViewController_.get(), animated);
}

// --- Usage ---------------------------------------------------------------------------------------------

void TSNanoFirstLaunchViewController::addEnterEventForPageAtIndex(std::int32_t index)
{
    firstLaunchAddUsageEvent(identifierForViewAtIndex(index) == kCoverViewIdentifier
            ? TSUsageFactoryV2::firstLaunchCoverEnterEvent()
            : TSUsageFactoryV2::firstLaunchCategorySelectorEnterEvent());
}

void TSNanoFirstLaunchViewController::addExitEventForPageAtIndex(std::int32_t index, bool success)
{
    firstLaunchAddUsageEvent(identifierForViewAtIndex(index) == kCoverViewIdentifier
            ? TSUsageFactoryV2::firstLaunchCoverExitEventWithSuccess(success)
            : TSUsageFactoryV2::firstLaunchCategorySelectorExitEventWithSuccess(success));
}

void TSNanoFirstLaunchViewController::didBecomeActiveViewController()
{
    TSNanoViewController::didBecomeActiveViewController();
    // A negative selected index, such as -1, is logged as page 0.
    if (flipViewController_)
        addEnterEventForPageAtIndex(std::max(0, flipViewController_->selectedIndex()));
}

// The success flags work for one exit. A tap handler raises its flag before sending its request;
// this method reads the flag for the page showing and lowers it again. So leaving the interests
// after Done logs true, while coming back and leaving without a tap logs false.
void TSNanoFirstLaunchViewController::willResignActiveViewController()
{
    TSNanoViewController::willResignActiveViewController();
    if (!flipViewController_)
        return;
    const std::int32_t index = std::max(0, flipViewController_->selectedIndex());
    if (identifierForViewAtIndex(index) == kCoverViewIdentifier) {
        addExitEventForPageAtIndex(index, usageCoverExitWasSuccessful_);
        usageCoverExitWasSuccessful_ = false;
    } else {
        addExitEventForPageAtIndex(index, usageCategoryPickerExitWasSuccessful_);
        usageCategoryPickerExitWasSuccessful_ = false;
    }
}

// --- The flip engine -------------------------------------------------------------------------------------

TSFlipIndexSet TSNanoFirstLaunchViewController::visibleIndexesForFlipViewController(TSFlipViewController&)
{
    TSFlipIndexSet indexes;
    // With one intro page and two pickers the set is 0, 1, 2. After the reveal it gains 3, which
    // is why showThirdPage asks the flip controller to reload.
    const auto count = numberOfIntroPages() + std::int32_t(numberOfCategoryPickerViews());
    for (std::int32_t i = 0; i < count; ++i)
        indexes.insert(i);
    return indexes;
}

std::shared_ptr<platform::View> TSNanoFirstLaunchViewController::viewForIndex(std::int32_t index)
{
    std::shared_ptr<platform::View> page;
    if (identifierForViewAtIndex(index) == kCoverViewIdentifier) {
        // The cover is made on first request and kept. If the maker returns nothing, it is tried
        // again at the next request.
        if (!coverPage_ && coverPageMaker_)
            coverPage_ = coverPageMaker_(*this);
        page = coverPage_ ? coverPage_->coverView() : nullptr;
        if (!page) {
            // No covers layer: a plain page in its place.
            page = platform::View::create(platform::Rect());
            page->setBackgroundColor(TSColorPalette::pageColor());
        }
    } else {
        makePickerPages();
        // The subtraction is converted to an unsigned type, so a negative result becomes a huge
        // number and fails the range check like any index past the end; both give a null page.
        // With one intro page, flip index 2 is picker index 1.
        const auto pickerIndex = std::size_t(index - numberOfIntroPages());
        if (pickerIndex < categoryPickerViews_.size())
            page = categoryPickerViews_[pickerIndex];
    }
    // Picker pages and the cover are reused, and the bounds may have changed since they were last
    // handed out, so the frame is set on each request.
    if (page && flipViewController_)
        page->setFrame(flipViewController_->view()->bounds());
    return page;
}

void TSNanoFirstLaunchViewController::willBeginFlippingFromView(
    TSFlipViewController&, platform::View* fromView, std::int32_t fromIndex, platform::View*, std::int32_t)
{
    // The cover prepares itself for the turn. A picker page may have changed since its last
    // snapshot, so a new one is requested.
    if (identifierForViewAtIndex(fromIndex) == kCoverViewIdentifier) {
        if (coverPage_)
            coverPage_->willBeginFlipping();
    } else if (fromView) {
        setNeedsSnapshot(fromView);
    }
}

void TSNanoFirstLaunchViewController::didFlipFromIndex(
    TSFlipViewController&, std::int32_t fromIndex, std::int32_t toIndex, bool)
{
    const QString from = identifierForViewAtIndex(fromIndex);
    const QString to = identifierForViewAtIndex(toIndex);
    if (to == kCategoryPickerViewIdentifier) {
        // Arriving at the first picker page from the cover reads out the prompt to pick; any other
        // arrival at a picker page reads out a page number. Turning to the cover posts nothing.
        const QString announcement = from == kCoverViewIdentifier && toIndex == firstCategoryPickerPageIndex()
            ? TSLocString(QStringLiteral("FIRST_LAUNCH_PICK"))
            : platform::format(TSLocString(QStringLiteral("ACCESSIBILITY_PAGE_N_FORMAT")), toIndex - 1);
        platform::ScreenReader::shared().post(
            platform::AccessibilityNotification::PageScrolled, platform::Value(announcement));
    }
    // Only a turn between the cover and the interests is a change of screen.
    if (from == to)
        return;
    // Going from the cover on to the interests counts as a successful exit; turning back from the
    // interests to the cover does not.
    addExitEventForPageAtIndex(fromIndex, from == kCoverViewIdentifier);
    addEnterEventForPageAtIndex(toIndex);
}

void TSNanoFirstLaunchViewController::didComeToRestAtIndex(TSFlipViewController&, std::int32_t index, bool)
{
    if (index == coverPageIndex() && coverPage_)
        coverPage_->didEndFlippingOnTop(true);
}

// --- Taps ------------------------------------------------------------------------------------------------

void TSNanoFirstLaunchViewController::didTapSignInButton()
{
    // Raised before the request goes out, because handling the request may make this screen
    // resign, and willResignActiveViewController reads the flag at that point.
    usageCoverExitWasSuccessful_ = true;
    ts_onResponderChain(
        this, kTSPresentTessaryAccountLoginViewWithContextString, QStringLiteral("getStarted"));
}

void TSNanoFirstLaunchViewController::showFlipHint()
{
    if (flipViewController_)
        flipViewController_->showAnimatedFlipHintWithDirection(0);
}

void TSNanoFirstLaunchViewController::flipToNextView()
{
    if (flipViewController_)
        flipViewController_->flipToNextView();
}

// Filters touches for this screen's own tap recognizer and lets other recognizers through. A touch
// on a control or an exclusive-touch view is refused, or pressing a tile with a screen reader
// running could also turn the page. A touch that hit no view is accepted.
bool TSNanoFirstLaunchViewController::shouldReceiveTouch(
    platform::GestureRecognizer& recognizer, const platform::Touch& touch)
{
    if (&recognizer != tapRecognizer_.get())
        return true;
    if (platform::Application::shared().isIgnoringInteractionEvents())
        return false;
    const auto hit = touch.view();
    return !(hit && (dynamic_cast<platform::Control*>(hit.get()) || hit->isExclusiveTouch()));
}

void TSNanoFirstLaunchViewController::handleTap()
{
    // Without a screen reader a tap beside the tiles does nothing; the flip engine holds input back
    // while it turns.
    if (platform::ScreenReader::shared().isRunning() && flipViewController_)
        flipViewController_->flipToNextView();
}

// --- The interest pages ----------------------------------------------------------------------------------

bool TSNanoFirstLaunchViewController::categoryPickerViewShouldSelectButtonWithDictionary(
    TSFirstLaunchCategoryPickerView&, const platform::Value& dictionary)
{
    const auto service = firstLaunchServiceNamed(firstLaunchRemoteId(dictionary));
    if (!service)
        return true;
    // Already signed in (an account kept after taking the tile back): nothing to sign in to.
    if (firstLaunchAccountForService(service->identifier()))
        return true;
    ts_onResponderChain(this, kTSPresentFirstLaunchAccountSetupForServiceName, service->identifier());
    return false;
}

void TSNanoFirstLaunchViewController::categoryPickerViewDidSetSelected(
    TSFirstLaunchCategoryPickerView&, bool selected, const platform::Value& dictionary)
{
    // Holds a reference for the whole method, since removing an account below could set off code
    // that lets go of this screen.
    auto self = sharedFrom(this);
    // Checked when a tile is cleared as well as when one is selected, because taking away a
    // surplus tile can also complete the pattern.
    checkHiddenPagePattern();
    updateDoneButtons();
    if (selected)
        return;
    if (const auto service = firstLaunchServiceNamed(firstLaunchRemoteId(dictionary)))
        signOutOfServiceNamed(service->identifier());
}

void TSNanoFirstLaunchViewController::signOutOfServiceNamed(const QString& serviceName)
{
    const auto account = firstLaunchAccountForService(serviceName);
    auto user = TSUser::currentUserIfLoaded();
    if (!account || !user)
        return;
    if (!servicesSignedInBefore_.contains(serviceName)) {
        // Signed in on this screen a moment ago: taking the tile back undoes that.
        user->removeAccount(account);
        return;
    }
    // An account from before the first launch is the person's own; it goes only when they say so.
    TSSignOutPrompt::promptUserToSignOutOfAccount(account, true);
}

// Turns the selected tiles of the last page into positions and compares them with the pattern as
// sets. Positions 1, 3, 5, 6, 7 and 8 match in whatever order they were tapped; leaving out 8 or
// adding 0 does not. The selection comes as dictionaries, so each position is found by looking for
// an equal one in buttonDicts(). Picks on earlier pages have no effect.
void TSNanoFirstLaunchViewController::checkHiddenPagePattern()
{
    if (firstLaunchHiddenPageRevealed || categoryPickerViews_.empty())
        return;
    const auto& last = categoryPickerViews_.back();
    const auto selected = last->selectedCategoryDicts();
    QSet<std::size_t> positions;
    const auto& dictionaries = last->buttonDicts();
    for (const auto& dictionary : selected) {
        const auto at = std::find(dictionaries.begin(), dictionaries.end(), dictionary);
        if (at != dictionaries.end())
            positions.insert(std::size_t(at - dictionaries.begin()));
    }
    if (positions == hiddenPagePattern())
        showThirdPage();
}

void TSNanoFirstLaunchViewController::showThirdPage()
{
    if (firstLaunchHiddenPageRevealed)
        return;
    // Set first so that numberOfCategoryPickerViews() returns 3 when copyPickerViewForIndex builds
    // index 2, which gives the new page the right total and the Done button.
    firstLaunchHiddenPageRevealed = true;
    makePickerPages();
    auto picker = copyPickerViewForIndex(kFirstLaunchPickerPages);
    picker->setDelegate(std::static_pointer_cast<TSFirstLaunchCategoryPickerViewDelegate>(
        std::static_pointer_cast<TSNanoFirstLaunchViewController>(sharedFrom(this))));
    picker->setButtonDicts(thirdPageButtonDicts());
    if (flipViewController_)
        picker->setFrame(flipViewController_->view()->bounds());
    categoryPickerViews_.push_back(std::move(picker));
    // The older pages were built with a total of two and need the new one. The added page gets its
    // first layout here, before updateDoneButtons looks at its button.
    for (const auto& page : categoryPickerViews_) {
        page->setTotalPageCount(numberOfCategoryPickerViews());
        page->setNeedsLayout();
        page->layoutIfNeeded();
    }
    updateDoneButtons();
    // Makes the flip controller read the page set again, which now includes the added page.
    if (flipViewController_)
        flipViewController_->setNeedsReloadData();
}

// Done is enabled while at least one picked tile, on whichever page, yields a section. Pages
// without the button are passed over, and one whose state already fits is left alone, so a new
// snapshot is requested just for pages that change.
void TSNanoFirstLaunchViewController::updateDoneButtons()
{
    const bool enabled = !allPickedSections().empty();
    for (const auto& page : categoryPickerViews_) {
        auto* done = page->doneButton();
        if (!done || done->isEnabled() == enabled)
            continue;
        done->setEnabled(enabled);
        setNeedsSnapshot(page.get());
    }
}

// Gathers the selection from the picker views page by page, so picks on page 0 come before those
// on page 1. allPickedSections keeps that order.
std::vector<platform::Value> TSNanoFirstLaunchViewController::allPickedSectionDicts() const
{
    std::vector<platform::Value> picked;
    for (const auto& page : categoryPickerViews_)
        for (auto& dictionary : page->selectedCategoryDicts())
            picked.push_back(std::move(dictionary));
    return picked;
}

TSNanoFirstLaunchViewController::SectionList TSNanoFirstLaunchViewController::allPickedSections() const
{
    SectionList sections;
    // A dictionary that makes no section is dropped, so the list holds no null entries.
    // allSectionsToAdd depends on this when it dereferences them.
    for (const auto& dictionary : allPickedSectionDicts())
        if (auto section = TSModelObject::createWithDictionary<TSSection>(dictionary))
            sections.push_back(std::move(section));
    return sections;
}

TSNanoFirstLaunchViewController::SectionList TSNanoFirstLaunchViewController::defaultSections() const
{
    SectionList sections;
    // Without a manager there are no defaults, and allSectionsToAdd then works from the picks
    // alone.
    if (!sectionManager_)
        return sections;
    const platform::Value dictionaries
        = sectionManager_->firstLaunchDefaultSectionDictionariesWithCategoryPicker();
    for (const auto& dictionary : dictionaries.elements())
        if (dictionary.isDictionary())
            if (auto section = TSModelObject::createWithDictionary<TSSection>(dictionary))
                sections.push_back(std::move(section));
    return sections;
}

// Puts the picks first, adds the defaults that are not among them, then orders the result. Picks
// A, S, B, C, where S is a service, with defaults B, D give A, S, B, C, D, since B is already
// there.
TSNanoFirstLaunchViewController::SectionList TSNanoFirstLaunchViewController::allSectionsToAdd() const
{
    SectionList list = allPickedSections();
    const auto holds = [&list](const SectionPtr& section) {
        return std::any_of(list.begin(), list.end(),
            [&section](const SectionPtr& other) { return other == section || other->isEqual(*section); });
    };
    // The list grows during the loop, so a section repeated within the defaults is added once. The
    // picks are not compared with one another.
    for (const auto& section : defaultSections())
        if (!holds(section))
            list.push_back(section);
    // Two ordinary sections come first; the services follow them, in their order.
    SectionList services;
    SectionList others;
    for (const auto& section : list)
        (firstLaunchServiceNamed(section->identifier()) ? services : others).push_back(section);
    // Continuing with A, S, B, C, D: the others are A, B, C, D, so the list becomes A, B, S, C, D.
    // With two others or fewer the list keeps the order it had, so S, A, B stays S, A, B.
    if (others.size() > 2) {
        list.assign(others.begin(), others.begin() + 2);
        list.insert(list.end(), services.begin(), services.end());
        list.insert(list.end(), others.begin() + 2, others.end());
    }
    // Comes last, so whatever the manager does to the list is not reordered afterwards.
    if (sectionManager_)
        sectionManager_->addConditionalFirstLaunchSectionsToFirstLaunchSections(list);
    return list;
}

void TSNanoFirstLaunchViewController::categoryPickerViewDidTapDone(TSFirstLaunchCategoryPickerView&)
{
    TS_ASSERT_MAIN_THREAD();
    auto self = sharedFrom(this);
    // Raised before the account request for the same reason as the cover's flag: the exit event
    // may be logged while that request is being handled.
    usageCategoryPickerExitWasSuccessful_ = true;
    sectionsToAdd_ = allSectionsToAdd();
    // Loading starts ahead of the account setup with at most three feeds: the cover stories, then
    // the first two sections to add. A section without a feed is skipped, and with no item source
    // the account request still goes out.
    if (itemSource_) {
        std::vector<std::shared_ptr<TSFeed>> feeds;
        if (sectionManager_)
            if (auto cover = sectionManager_->coverStoriesSection())
                if (auto feed = itemSource_->feedForSection(cover))
                    feeds.push_back(feed);
        for (std::size_t i = 0; i < sectionsToAdd_.size() && i < 2; ++i)
            if (auto feed = itemSource_->feedForSection(sectionsToAdd_[i]))
                feeds.push_back(feed);
        itemSource_->beginLoadingFeeds(feeds, sectionsToAdd_);
    }
    ts_onResponderChain(
        this, kTSPresentTessaryAccountSetupViewWithContextString, QStringLiteral("getStarted"));
}

void TSNanoFirstLaunchViewController::categoryPickerViewDidTapLogin(TSFirstLaunchCategoryPickerView&)
{
    didTapSignInButton();
}

// Completes the tap that categoryPickerViewShouldSelectButtonWithDictionary turned down while the
// service had no account. The search stops at the first page with a tile for the service; if no
// page has one, nothing changes.
void TSNanoFirstLaunchViewController::didLoginToServiceName(const QString& serviceName)
{
    for (const auto& page : categoryPickerViews_)
        if (page->hasCategoryButtonForServiceNamed(serviceName)) {
            page->selectButtonForServiceNamed(serviceName);
            return;
        }
}
