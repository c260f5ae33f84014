/*
 * Test doubles and a fixture for exercising the root's flows without a real interface or network.
 * Calls that reach a fake are mostly turned into short text lines for a test to compare, while
 * completions are stored so that the test decides when and how each one ends. FakeHost hands out
 * the social, magazine, shortening, read-later and upload fakes, so a flow that is given the host
 * reaches them through it. SetUp must clear the process-wide stores before it installs a user and
 * fills the host's feed; TearDown detaches those shared objects before the base class finishes.
 */
#include "RootFlowTestSupport.h"

#include "foundation/FoundationFunctions.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "model/TSItemFactory.h"
#include "model/TSSectionLink.h"
#include "model/TSServiceDescription.h"
#include "user/TSServiceManager.h"

#include "platform/base/DeviceInfo.h"
#include "platform/base/Paths.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace rootflowtest {

namespace {

// Null is accepted and gives a marker text, so a recorded line shows that a flow passed no item
// instead of the test crashing. An item with an empty remote ID gives an empty string, which stays
// distinct from the marker.
QString idOf(const std::shared_ptr<TSItem>& item)
{
    return item ? item->remoteID() : QStringLiteral("<null>");
}

} // namespace

// The feed and the trailing string are left out of the line, so tests can compare the item alone:
// an item with remote ID p1 gives "like p1".
void RecordingSocialActions::likeItem(const ItemPtr& item, const FeedPtr&, const QString&)
{
    calls << QStringLiteral("like ") + idOf(item);
}

void RecordingSocialActions::unlikeItem(const ItemPtr& item, const FeedPtr&, const QString&)
{
    calls << QStringLiteral("unlike ") + idOf(item);
}

// The account is not part of the line, so sharing p1 through two different accounts records "share
// p1" twice.
void RecordingSocialActions::shareItem(
    const ItemPtr& item, const std::shared_ptr<TSAccount>&, const FeedPtr&, const QString&)
{
    calls << QStringLiteral("share ") + idOf(item);
}

void RecordingSocialActions::followAuthorOfItem(const ItemPtr& item, const FeedPtr&, const QString&)
{
    calls << QStringLiteral("follow ") + idOf(item);
}

void RecordingSocialActions::postComment(const QString& text, const ItemPtr& item, const FeedPtr&,
    const TSSocialRequest::SectionLinksForRanges&, const QString&)
{
    // Both strings go into one arg call, which fills the two markers in a single pass. Comment
    // text that itself contains %1 or %2 is therefore recorded as typed.
    calls << QStringLiteral("comment %1 %2").arg(idOf(item), text);
}

// Just the reply is named; the second item is dropped, so a test of the parent needs another way
// to check it.
void RecordingSocialActions::removeReplyItem(const ItemPtr& reply, const ItemPtr&)
{
    calls << QStringLiteral("removeReply ") + idOf(reply);
}

// One line is written per batch, not per item, and it keeps the order of the vector: p1 and p2
// give "markRead [p1,p2]". An empty batch still leaves "markRead []", so a needless call remains
// visible.
void RecordingSocialActions::markItemsReadIfNeeded(const std::vector<ItemPtr>& items, bool, const FeedPtr&)
{
    QStringList ids;
    for (const auto& item : items)
        ids << idOf(item);
    calls << QStringLiteral("markRead [%1]").arg(ids.join(QLatin1Char(',')));
}

void RecordingSocialActions::markItemUnreadIfNeeded(const ItemPtr& item, const FeedPtr&)
{
    calls << QStringLiteral("markUnread ") + idOf(item);
}

TSSocialActions::RequestPtr RecordingSocialActions::fetchAllUnreadCountsForAccount(
    const std::shared_ptr<TSAccount>&)
{
    calls << QStringLiteral("fetchUnreadCounts");
    // Each call makes a new request that is only typed here, not sent. Callers get a non-null
    // object whose identity they can keep and later compare, as FakeHost does with
    // notificationRequest.
    auto request = std::make_shared<TSSocialRequest>();
    request->setRequestType(TSSocialRequestTypeUnreadCount);
    return request;
}

void RecordingSocialActions::tryShowErrorAlertForSocialAction(
    TSSocialRequestType type, const ItemPtr&, const platform::ErrorPtr& error)
{
    // The type is written as its number. A null error is written as code 0, so it reads the same
    // as an error whose code really is 0.
    calls << QStringLiteral("errorAlert %1 %2").arg(type).arg(error ? error->code() : 0);
}

QString RecordingMagazineController::createMagazineNamed(const QString& name, const QString&,
    const std::shared_ptr<platform::Image>&, const QString&, const QString&, const QString& defaultIdentifier,
    bool suppressAlerts, FinishBlock didFinish, FailBlock didFail)
{
    // The returned string doubles as the recorded line and as the call stored in the pending
    // entry, so a test can match all three. Two requests with equal arguments return equal strings
    // and are told apart only by their position in pending. Name "Trips" with default "m1" and
    // alerts suppressed gives "create Trips default=m1 suppress=1".
    const QString call = QStringLiteral("create %1 default=%2 suppress=%3")
                             .arg(name, defaultIdentifier)
                             .arg(suppressAlerts ? 1 : 0);
    calls << call;
    // No magazine exists yet when one is being created, so the entry holds null; a test that
    // finishes the request has to supply the section itself.
    pending.push_back({ call, nullptr, std::move(didFinish), std::move(didFail) });
    return call;
}

// The magazine must not be null, since its identifier is read directly. Keys are joined in the
// order given: magazine m1 with keys title and description records "edit m1 [title,description]".
// The bool is not recorded.
QString RecordingMagazineController::editMagazine(
    const MagazinePtr& magazine, const QStringList& keys, bool, FinishBlock didFinish, FailBlock didFail)
{
    const QString call
        = QStringLiteral("edit %1 [%2]").arg(magazine->identifier(), keys.join(QLatin1Char(',')));
    calls << call;
    pending.push_back({ call, magazine, std::move(didFinish), std::move(didFail) });
    return call;
}

QString RecordingMagazineController::deleteMagazine(
    const MagazinePtr& magazine, FinishBlock didFinish, FailBlock didFail)
{
    // Unlike an edit, a delete accepts a null magazine and records the marker text; the pending
    // entry then holds null as well.
    const QString call
        = QStringLiteral("delete ") + (magazine ? magazine->identifier() : QStringLiteral("<null>"));
    calls << call;
    pending.push_back({ call, magazine, std::move(didFinish), std::move(didFail) });
    return call;
}

QString RecordingMagazineController::moveMagazine(
    const MagazinePtr& magazine, const MagazinePtr& after, FinishBlock didFinish, FailBlock didFail)
{
    // Either side may be null. A null second magazine shows as the marker after the word "after",
    // so moving m2 with nothing before it can be told from moving it behind m1.
    const QString call = QStringLiteral("move %1 after %2")
                             .arg(magazine ? magazine->identifier() : QStringLiteral("<null>"),
                                 after ? after->identifier() : QStringLiteral("<null>"));
    calls << call;
    pending.push_back({ call, magazine, std::move(didFinish), std::move(didFail) });
    return call;
}

// Nothing is added to pending here, as the call takes no completion blocks; the recorded line is
// its whole effect.
void RecordingMagazineController::promoteItemToCoverOfMagazineWithIdentifier(
    const std::shared_ptr<TSItem>& item, const QString& magazineIdentifier)
{
    calls << QStringLiteral("promoteToCover %1 of %2").arg(idOf(item), magazineIdentifier);
}

void RecordingMagazineController::userAddedMagazine(const std::shared_ptr<TSSection>& section)
{
    calls << QStringLiteral("added ") + section->identifier();
}

void RecordingMagazineController::userRemovedMagazine(const std::shared_ptr<TSSection>& section)
{
    calls << QStringLiteral("removed ") + section->identifier();
}

// The feed and the section links are ignored. Null items and magazines are written as the marker,
// and no targets leave an empty end: "flip p1 into m1 comment=hi targets=".
void RecordingMagazineController::flipItem(const std::shared_ptr<TSItem>& item,
    const std::shared_ptr<TSFeed>&, const MagazinePtr& magazine, const QString& comment,
    const SectionLinksForRanges&, const QStringList& targets)
{
    calls << QStringLiteral("flip %1 into %2 comment=%3 targets=%4")
                 .arg(idOf(item), magazine ? magazine->identifier() : QStringLiteral("<null>"), comment,
                     targets.join(QLatin1Char(',')));
}

void RecordingMagazineController::deleteItem(const std::shared_ptr<TSItem>& item, const QString& target)
{
    calls << QStringLiteral("deleteItem %1 from %2").arg(idOf(item), target);
}

void RecordingMagazineController::resetCoverOfMagazine(const MagazinePtr& magazine)
{
    calls << QStringLiteral("resetCover ") + magazine->identifier();
}

// This line names the magazine by its target, whereas removeContributor names it by its
// identifier. Expected texts for the two must be written accordingly.
void RecordingMagazineController::addContributor(
    const std::shared_ptr<TSSectionLink>&, const MagazinePtr& magazine)
{
    calls << QStringLiteral("addContributor to ") + magazine->magazineTarget();
}

void RecordingMagazineController::removeContributor(
    const std::shared_ptr<TSSectionLink>& contributor, const MagazinePtr& magazine)
{
    // A link that is null or has no author contributes an empty name, which leaves two spaces in a
    // row before "from". Tests that compare the whole line must allow for that.
    calls << QStringLiteral("removeContributor %1 from %2")
                 .arg(contributor && contributor->author() ? contributor->author()->identifier() : QString(),
                     magazine ? magazine->identifier() : QStringLiteral("<null>"));
}

// The magazine is named by its target here too and must not be null.
void RecordingMagazineController::acceptContributorInviteWithToken(
    const QString& token, const MagazinePtr& magazine)
{
    calls << QStringLiteral("acceptInvite %1 for %2").arg(token, magazine->magazineTarget());
}

void RecordingMagazineController::promoteMagazine(
    const MagazinePtr& magazine, const QStringList& targets, std::int32_t count)
{
    // The two strings are filled first and the number in a second arg call, so m1 with targets a
    // and b and count 3 gives "promote m1 [a,b] 3".
    calls << QStringLiteral("promote %1 [%2] %3")
                 .arg(magazine->identifier(), targets.join(QLatin1Char(',')))
                 .arg(count);
}

void RecordingMagazineController::updateMagazine(const MagazinePtr& magazine)
{
    calls << QStringLiteral("updateMagazine ") + magazine->identifier();
}

bool FakeShortener::tryShortenURLForItem(const std::shared_ptr<TSItem>&, Callback callback)
{
    // When nothing needs shortening, the callback is dropped without being run and requests stays
    // as it was. The false result is the caller's only signal to carry on by itself.
    if (!needsShortening)
        return false;
    ++requests;
    callbacks.push_back(std::move(callback));
    return true;
}

bool FakeShortener::tryShortenURLForSection(const std::shared_ptr<TSSection>&, Callback callback)
{
    if (!needsShortening)
        return false;
    ++requests;
    // Section requests join the same queue as item requests, so answer() serves both kinds
    // strictly in order of arrival.
    callbacks.push_back(std::move(callback));
    return true;
}

void FakeShortener::answer(const platform::ErrorPtr& error)
{
    // A failed ASSERT returns from this helper only; the calling test keeps running, but is marked
    // as failed.
    ASSERT_FALSE(callbacks.empty());
    // The callback is moved out and its slot erased before it runs. It may start another
    // shortening request, which appends to the same vector and could otherwise reallocate it under
    // the running callback.
    auto callback = std::move(callbacks.front());
    callbacks.erase(callbacks.begin());
    callback(error);
}

// The item is noted whatever the value of available, so a flow that skips the canReadLater() check
// still shows up in saved.
void FakeReadLater::saveItemToReadLater(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>&)
{
    saved << idOf(item);
}

std::shared_ptr<platform::ViewController> FakeReadLater::newSelectServiceViewController()
{
    // A new plain controller is made on each call, so a test can check that one was presented but
    // not compare it with an earlier one.
    return std::make_shared<platform::ViewController>();
}

// The root view is 1024 wide and 768 high with its origin at 0,0, which gives flows real bounds to
// place popovers in.
FakeHost::FakeHost()
    : view(std::make_shared<platform::View>(platform::Rect(0, 0, 1024, 768)))
{
}

void FakeHost::showFeed(const std::shared_ptr<TSFeed>& shown)
{
    calls << QStringLiteral("showFeed ") + (shown ? shown->identifier() : QStringLiteral("<null>"));
}

void FakeHost::showSectionForLink(
    const std::shared_ptr<TSSectionLink>& link, const std::shared_ptr<platform::View>&)
{
    calls << QStringLiteral("showSectionForLink ") + (link ? link->identifier() : QStringLiteral("<null>"));
}

void FakeHost::displayWebViewWithURL(const platform::URL& url)
{
    calls << QStringLiteral("webView ") + url.absoluteString();
}

void FakeHost::showPopoverForURL(
    const platform::URL& url, platform::Rect, const std::shared_ptr<platform::View>&)
{
    calls << QStringLiteral("urlPopover ") + url.absoluteString();
}

bool FakeHost::showPopoverForPersonLink(
    const std::shared_ptr<TSSectionLink>& link, platform::Rect, const std::shared_ptr<platform::View>&)
{
    // The attempt is recorded before the flag is returned, so the line appears even when the host
    // declines and the flow falls back to something else. The link must not be null.
    calls << QStringLiteral("personLinkPopover ") + link->identifier();
    return personLinkPopover;
}

void FakeHost::openURLFromInside(const platform::URL& url)
{
    calls << QStringLiteral("openOwnURL ") + url.absoluteString();
}

void FakeHost::showComposeForItem(const std::shared_ptr<TSItem>&, std::int32_t type)
{
    // The item is not recorded; only the numeric type tells one compose call from another.
    calls << QStringLiteral("compose type %1").arg(type);
}

void FakeHost::showComposeForItemWithService(
    const std::shared_ptr<TSItem>&, const std::shared_ptr<TSServiceDescription>& service)
{
    calls << QStringLiteral("compose service ")
            + (service ? service->identifier() : QStringLiteral("<null>"));
}

void FakeHost::showComposeForItemWithAccount(
    const std::shared_ptr<TSItem>&, std::int32_t type, const std::shared_ptr<TSAccount>& account)
{
    // A null account writes an empty service name, so the line ends in a space after "account".
    calls << QStringLiteral("compose type %1 account %2")
                 .arg(type)
                 .arg(account ? account->serviceName() : QString());
}

void FakeHost::presentAccountSetupControllerWithServiceNamed(
    const QString& serviceName, const std::shared_ptr<TSAccount>& relogin)
{
    // Only whether an account was passed matters: "signIn twitter" for a first sign-in, "signIn
    // twitter relogin" when there is one to renew.
    calls << QStringLiteral("signIn ") + serviceName + (relogin ? QStringLiteral(" relogin") : QString());
}

void FakeHost::presentTessaryAccountSetupViewWithContextString(const QString& context)
{
    calls << QStringLiteral("ownSignUp ") + context;
}

void FakeHost::showQuickPickUIForItem(const std::shared_ptr<TSItem>& shown, bool fromPasteboard,
    platform::Rect rect, const std::shared_ptr<platform::View>&, std::uint32_t arrows)
{
    // Flags become 0 or 1 and the rectangle is written as x, y, width, height, so a rectangle at
    // 10,20 sized 30 by 40 reads "rect=10,20,30,40".
    calls << QStringLiteral("quickPick %1 pasteboard=%2 rect=%3,%4,%5,%6 arrows=%7")
                 .arg(shown ? shown->sourceURLString() : QStringLiteral("<null>"))
                 .arg(fromPasteboard ? 1 : 0)
                 .arg(rect.origin.x)
                 .arg(rect.origin.y)
                 .arg(rect.size.width)
                 .arg(rect.size.height)
                 .arg(arrows);
}

void FakeHost::didMuteAuthorOfItem(const std::shared_ptr<TSItem>&, const std::shared_ptr<TSSection>& section)
{
    // No section means the mute is not limited to one, and the line then says "everywhere" in
    // place of an identifier.
    calls << QStringLiteral("didMute ") + (section ? section->identifier() : QStringLiteral("everywhere"));
}

void FakeHost::presentNestedModalViewController(
    const std::shared_ptr<platform::ViewController>& controller, bool)
{
    calls << QStringLiteral("presentNested");
    presented.push_back(controller);
}

void FakeHost::dismissNestedModalViewControllerAnimated(bool)
{
    calls << QStringLiteral("dismissNested");
    // Dismissing with nothing presented is tolerated: the line is recorded and the vector stays
    // empty, since pop_back on an empty vector is undefined.
    if (!presented.empty())
        presented.pop_back();
}

void FakeHost::dismissPresentedViewControllers(bool, std::function<void()> completion)
{
    calls << QStringLiteral("dismissPresented");
    // The list is emptied before the completion runs, and the completion runs at once instead of
    // after an animation. Code inside it that presents something new therefore starts from an
    // empty list, and its own entry survives.
    presented.clear();
    if (completion)
        completion();
}

void FakeHost::showAlert(const QString& title, const QString& message, const QString& cancelButtonTitle,
    const QStringList& otherButtonTitles, AlertCompletion completion)
{
    // Showing an alert adds no line to calls; tests look in alerts, where the completion waits for
    // answerAlert().
    alerts.push_back({ title, message, cancelButtonTitle, otherButtonTitles, std::move(completion) });
}

void FakeHost::showUserFeedbackText(const QString& text, double duration, bool isError)
{
    // Text "Saved" for 2 seconds gives "Saved (2s)", and the same toast as an error gives "Saved
    // (2s, error)".
    toasts << QStringLiteral("%1 (%2s%3)")
                  .arg(text)
                  .arg(duration)
                  .arg(isError ? QStringLiteral(", error") : QString());
}

void FakeHost::stopShowingURLShorteningProgressView(const QString& text)
{
    // An empty text drops the trailing space as well, so hiding the overlay silently and hiding it
    // with a message give clearly different lines.
    calls << (text.isEmpty() ? QStringLiteral("hideShorteningOverlay")
                             : QStringLiteral("hideShorteningOverlay ") + text);
}

void FakeHost::stopShowingProgress(const QString& text, double duration)
{
    // The quotes keep an empty text visible: stopping with no message and no duration records
    // "stopProgress '' 0".
    calls << QStringLiteral("stopProgress '%1' %2").arg(text).arg(duration);
}

void FakeHost::answerAlert(const QString& buttonTitle)
{
    ASSERT_FALSE(alerts.empty());
    // The alert is copied because its completion may show another one; that grows the vector and
    // would leave a reference into it dangling.
    const ShownAlert alert = alerts.back();
    const bool cancelled = buttonTitle == alert.cancelButton;
    // A title that the alert does not offer fails the test and prints the title, instead of
    // running the completion with a button nobody could press.
    ASSERT_TRUE(cancelled || alert.otherButtons.contains(buttonTitle)) << buttonTitle.toStdString();
    // With cancel button "Cancel" and other button "Delete", answering "Delete" passes ("Delete",
    // false) and answering "Cancel" passes ("Cancel", true). The alert stays in the list
    // afterwards, so a second answer runs the completion again unless a newer alert has been
    // shown.
    if (alert.completion)
        alert.completion(buttonTitle, cancelled);
}

void FakeHost::cancelAlert()
{
    ASSERT_FALSE(alerts.empty());
    answerAlert(alerts.back().cancelButton);
}

// Titles come oldest first and include alerts already answered, as nothing here removes them.
QStringList FakeHost::alertTitles() const
{
    QStringList titles;
    for (const auto& alert : alerts)
        titles << alert.title;
    return titles;
}

void RootFlowTest::SetUp()
{
    // The base fixture goes first, so its set-up is in place before any shared object below is
    // created.
    VirtualClockTest::SetUp();
    TSRegisterItemClasses();
    // State left by an earlier test in the same process is dropped here: first the current user,
    // then the shared defaults, then the files on disk.
    TSUser::forgetCurrentUserForTesting();
    platform::UserDefaults::resetSharedStoresForTesting();
    QDir(platform::Paths::preferences()).removeRecursively();
    QDir(TSDocumentsDirectory()).removeRecursively();
    // removeRecursively() deletes the directory itself along with its contents, so it has to be
    // created again before anything can write into it.
    QDir().mkpath(TSDocumentsDirectory());
    TSPreferences::resetSharedInstanceForTesting();
    QFile::remove(TSServiceManager::allServicesFilePath());
    TSServiceManager::resetDefaultManagerForTesting();
    // The result is ignored; the call makes sure the manager has been requested anew, after its
    // file was removed and before the user and the account are set up.
    TSServiceManager::defaultManager();
    TSUser::registerArchiveClasses();
    TSUser::install();
    TSSectionManaging::setShared(sections);
    auto info = std::make_shared<platform::DeviceInfo>();
    info->setIdiom(platform::UserInterfaceIdiom::Pad);
    // The tablet idiom set here and the host's phone flag are separate switches. A test for a
    // phone has to consider both.
    platform::DeviceInfo::setCurrentForTesting(info);
    platform::URLOpener::setShared(opener);
    user = TSUser::currentUser();
    // The number must stay equal to the author identifier "7" that magazine() writes, or its
    // sections would no longer carry this user's ID.
    user->setUserId(7);
    user->tryAddAccount(account(QStringLiteral("twitter"), QStringLiteral("42")));
    // The host is built with the fixture, before SetUp runs, so its feed is filled only now that
    // the stores and the user are ready.
    host.feed = feedOf(QStringLiteral("news"));
}

void RootFlowTest::TearDown()
{
    platform::URLOpener::setShared(nullptr);
    // The fixture lets go of its own reference before the shared user is forgotten, so it does not
    // keep the old user alive into the next steps.
    user.reset();
    TSUser::forgetCurrentUserForTesting();
    TSSectionManaging::setShared(nullptr);
    TSServiceManager::resetDefaultManagerForTesting();
    platform::DeviceInfo::setCurrentForTesting(nullptr);
    VirtualClockTest::TearDown();
}

// The screen name is the service followed by the user ID, so "twitter" and "42" give "twitter42".
std::shared_ptr<TSAccount> RootFlowTest::account(const QString& service, const QString& userID)
{
    return TSModelObject::createWithDictionary<TSAccount>(platform::Value::Dictionary {
        { "service", service }, { "userid", userID },
        { "screenname", service + userID } }.build());
}

std::shared_ptr<TSPost> RootFlowTest::post(const QString& id, const QString& service)
{
    auto item = std::make_shared<TSPost>();
    item->setRemoteID(id);
    item->setServiceName(service);
    item->setSourceURLString(QStringLiteral("https://news.example/") + id);
    auto author = std::make_shared<TSAuthor>();
    // The author's identifier is derived from the post while the user name is fixed: posts p1 and
    // p2 have authors "author-p1" and "author-p2", both named "ann". Tests that need one shared
    // author must set it themselves.
    author->setIdentifier(QStringLiteral("author-") + id);
    author->setUsername(QStringLiteral("ann"));
    item->setAuthor(author);
    return item;
}

std::shared_ptr<TSFeed> RootFlowTest::feedOf(const QString& sectionIdentifier, const QString& service)
{
    auto feed = std::make_shared<TSFeed>(sectionIdentifier);
    // The title is the identifier in capitals, so "news" is shown as "NEWS" and a test can tell
    // which of the two a flow used.
    auto section = TSSection::sectionWithIdentifier(sectionIdentifier, sectionIdentifier.toUpper());
    section->setServiceName(service);
    feed->setSection(section);
    return feed;
}

std::shared_ptr<TSSection> RootFlowTest::magazine(const QString& identifier, const QString& target)
{
    auto section = TSSection::sectionWithIdentifier(identifier, identifier.toUpper());
    section->setFeedType(QStringLiteral("magazine"));
    section->setMagazineTarget(target);
    auto author = std::make_shared<TSAuthor>();
    // Matches the user ID set in SetUp, which marks the section as written by the current user.
    author->setIdentifier(QStringLiteral("7"));
    section->setAuthor(author);
    return section;
}

} // namespace rootflowtest
