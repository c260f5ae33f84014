/*
 * Sets up and clears the process-wide state that tests of the tablet root depend on, and moves
 * their virtual clock. installItemViews() and uninstallItemViews() are a pair that a test calls
 * itself, whereas RootClockTest forgets the stored user on its own before and after each test.
 */
#include "PadRootCoreTestSupport.h"

#include "foundation/FoundationFunctions.h"
#include "foundation/TSPreferences.h"
#include "items/TSAttributionController.h"
#include "items/TSItemViewCollaborators.h"
#include "layout/TSItemViewMetrics.h"
#include "model/TSAttributionRules.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "pad/items/TSGridAccessoryViews.h"
#include "pad/items/TSItemViewFactory.h"
#include "pad/items/TSItemViewSizeMetrics.h"
#include "pad/items/TSMediaItemView.h"
#include "pad/items/TSPadGridAccessoryViews.h"
#include "pad/items/TSPadItemViewCollaborators.h"
#include "pad/items/TSPictureView.h"
#include "pad/items/TSPostView.h"
#include "pad/items/TSSectionItemView.h"
#include "platform/base/Paths.h"
#include "platform/base/UserDefaults.h"
#include "user/TSUser.h"

#include "support/Pump.h"

#include <QtCore/QDir>

#include <algorithm>
#include <memory>

namespace padrootcore {

void installItemViews()
{
    TSItemViewMetrics::setShared(std::make_shared<TSItemViewSizeMetrics>());
    TSAttributionController::install();
    TSPostView::registerItemViewClass();
    TSPictureView::registerItemViewClass();
    TSSectionItemView::registerItemViewClass();
    TSPadGridAccessoryViews::install();
    TSPadItemViewCollaborators::install();
}

void uninstallItemViews()
{
    TSItemViewFactory::unregisterAllItemViewClassesForTesting();
    TSItemViewCollaborators::resetMakersForTesting({});
    TSSectionItemView::resetPartsForTesting({});
    TSMediaItemView::setPrimarySourceStrip({});
    TSGridAccessoryViews::setShared(nullptr);
    TSAttributionRules::setShared(nullptr);
    TSItemViewMetrics::setShared(nullptr);
}

// Clears the user both in memory and on disk, as either one alone could bring old sections back.
// Removing the documents directory takes the directory itself away, so it is made again at once.
void forgetStoredUser()
{
    TSUser::forgetCurrentUserForTesting();
    platform::UserDefaults::resetSharedStoresForTesting();
    QDir(platform::Paths::preferences()).removeRecursively();
    QDir(TSDocumentsDirectory()).removeRecursively();
    QDir().mkpath(TSDocumentsDirectory());
    TSPreferences::resetSharedInstanceForTesting();
}

void RootClockTest::SetUp()
{
    VirtualClockTest::SetUp();
    forgetStoredUser();
}

void RootClockTest::TearDown()
{
    forgetStoredUser();
    VirtualClockTest::TearDown();
}

// Events are pumped before the first step and after each one, so answers already waiting arrive
// before time moves. The last step may be shorter than a frame: 0.02 seconds is one step of 1/60
// and one of about 0.0033. The 1e-9 bound stops rounding residue from causing an extra step.
void RootClockTest::run(double seconds)
{
    constexpr double kFrame = 1.0 / 60;
    testsupport::pumpEvents();
    while (seconds > 1e-9) {
        const double step = std::min(seconds, kFrame);
        advance(step);
        testsupport::pumpEvents();
        seconds -= step;
    }
}

// Both conditions are needed, because a feed that hasn't started is not loading either. True means
// that an attempt has ended, not that it succeeded.
bool RootClockTest::loaded(const std::shared_ptr<TSFeed>& feed)
{
    return testsupport::pumpUntil([&] { return feed->hasAttemptedLoad() && !feed->isLoading(); });
}

// Derives the display name from the identifier, so "news" is shown as "News"; the identifier must
// not be empty.
std::shared_ptr<TSSection> RootClockTest::section(const QString& id)
{
    return TSSection::sectionWithIdentifier(id, id.at(0).toUpper() + id.mid(1));
}

TSRootEnvironment RootClockTest::baseEnvironment(
    const std::shared_ptr<TSItemSource>& itemSource, const std::shared_ptr<TSSectionManager>& sectionManager)
{
    TSRootEnvironment env;
    env.itemSource = itemSource;
    env.sectionManager = sectionManager;
    env.isNetworkReachable = [] { return true; };
    env.isResolvingClientServerConflicts = [] { return false; };
    env.isWatchdogRunning = [] { return false; };
    return env;
}

} // namespace padrootcore
