/*
 * Fakes that stand in for the root and its services, and the fixture that wires them to a known
 * user. A test sets the public fields of FakeHost and its helpers to choose what a flow is told,
 * runs the flow, then reads back the recorded lines, alerts, sheets and toasts. Work that would
 * finish later is held with its callbacks, so the test must finish it by hand. The host shares
 * ownership of its service fakes, and the fixture holds the objects it installs as process-wide
 * shared ones for the length of a test.
 */
#pragma once

#include "FlowHostDefaults.h"
#include "app/TSIssueReportUploading.h"
#include "app/TSReadLaterSaving.h"
#include "app/TSSocialActions.h"
#include "app/TSURLShortening.h"
#include "magazines/TSMagazineControlling.h"

#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSPost.h"
#include "model/TSSection.h"
#include "model/TSSectionManaging.h"
#include "ui/TSAlertView.h"
#include "ui/TSGridActionSheet.h"
#include "user/TSAccount.h"
#include "user/TSUser.h"

#include "platform/base/URL.h"
#include "platform/device/RecordingURLOpener.h"
#include "support/ExpectAssertions.h"
#include "support/VirtualClockTest.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace rootflowtest {

// Alerts as the person would see them; a test answers one by its button title.
struct ShownAlert {
    QString title;
    QString message;
    // Kept apart from the other buttons because answerAlert() compares against it to decide
    // whether the completion is told that the alert was cancelled.
    QString cancelButton;
    QStringList otherButtons;
    // May be empty; answerAlert() then checks the title and calls nothing.
    TSRootFlowHost::AlertCompletion completion;
};

// The social requests the flows send, one line each ("like <remoteID>").
class RecordingSocialActions : public TSSocialActions {
public:
    void likeItem(const ItemPtr& item, const FeedPtr&, const QString&) override;
    void unlikeItem(const ItemPtr& item, const FeedPtr&, const QString&) override;
    void shareItem(
        const ItemPtr& item, const std::shared_ptr<TSAccount>&, const FeedPtr&, const QString&) override;
    void followAuthorOfItem(const ItemPtr& item, const FeedPtr&, const QString&) override;
    void postComment(const QString& text, const ItemPtr& item, const FeedPtr&,
        const TSSocialRequest::SectionLinksForRanges&, const QString&) override;
    void removeReplyItem(const ItemPtr& reply, const ItemPtr&) override;
    void markItemsReadIfNeeded(const std::vector<ItemPtr>& items, bool, const FeedPtr&) override;
    void markItemUnreadIfNeeded(const ItemPtr& item, const FeedPtr&) override;
    // Gives a new, unsent request on each call, so callers can rely on a non-null result.
    RequestPtr fetchAllUnreadCountsForAccount(const std::shared_ptr<TSAccount>&) override;
    // The request is not looked at, so cancelling any request, even one of another type, records
    // the same line.
    void cancelRequest(const RequestPtr&) override { calls << QStringLiteral("cancelUnreadCounts"); }
    void tryShowErrorAlertForSocialAction(
        TSSocialRequestType type, const ItemPtr&, const platform::ErrorPtr& error) override;

    // Lines are in call order and are not cleared between steps; a test that checks a later step
    // should clear the list first or compare the whole history.
    QStringList calls;
};

// The magazine client: each request is recorded and its blocks kept for the test to answer.
class RecordingMagazineController : public TSMagazineControlling {
public:
    // One unanswered request. Entries stay in the list after a test runs a block, so the position
    // of a request is stable throughout a test.
    struct Pending {
        // Same text as the line in calls and as the value returned to the flow, which lets a test
        // find the entry for a given request.
        QString call;
        // Null for a create request, and for a delete or move that was given no magazine.
        MagazinePtr magazine;
        // Just one of the two blocks is meant to be run per request; the fake itself calls neither
        // and may hold empty ones, so check before calling.
        FinishBlock didFinish;
        FailBlock didFail;
    };
    QString createMagazineNamed(const QString& name, const QString&, const std::shared_ptr<platform::Image>&,
        const QString&, const QString&, const QString& defaultIdentifier, bool suppressAlerts,
        FinishBlock didFinish, FailBlock didFail) override;
    QString editMagazine(const MagazinePtr& magazine, const QStringList& keys, bool, FinishBlock didFinish,
        FailBlock didFail) override;
    QString deleteMagazine(const MagazinePtr& magazine, FinishBlock didFinish, FailBlock didFail) override;
    QString moveMagazine(const MagazinePtr& magazine, const MagazinePtr& after, FinishBlock didFinish,
        FailBlock didFail) override;
    void flipItem(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>&,
        const MagazinePtr& magazine, const QString& comment, const SectionLinksForRanges&,
        const QStringList& targets) override;
    void deleteItem(const std::shared_ptr<TSItem>& item, const QString& target) override;
    void promoteItemToCoverOfMagazineWithIdentifier(
        const std::shared_ptr<TSItem>& item, const QString& magazineIdentifier) override;
    void resetCoverOfMagazine(const MagazinePtr& magazine) override;
    void addContributor(
        const std::shared_ptr<TSSectionLink>& contributor, const MagazinePtr& magazine) override;
    void removeContributor(
        const std::shared_ptr<TSSectionLink>& contributor, const MagazinePtr& magazine) override;
    void acceptContributorInviteWithToken(const QString& token, const MagazinePtr& magazine) override;
    void promoteMagazine(
        const MagazinePtr& magazine, const QStringList& targets, std::int32_t count) override;
    void updateMagazine(const MagazinePtr& magazine) override;
    // Fetches have no completion to keep, so they appear in calls but not in pending.
    void tryFetchMagazineList() override { calls << QStringLiteral("fetchMagazines"); }
    void tryFetchContributorMagazineList() override { calls << QStringLiteral("fetchContributorMagazines"); }
    void userAddedMagazine(const std::shared_ptr<TSSection>& section) override;
    void userRemovedMagazine(const std::shared_ptr<TSSection>& section) override;

    QStringList calls;
    // Holds create, edit, delete and move requests in order of arrival. A block that starts
    // another request appends here and may reallocate the vector, so move or copy the block out
    // before running it.
    std::vector<Pending> pending;
};

// A shortener whose answers the test gives; `needsShortening` says whether a request starts.
class FakeShortener : public TSURLShortening {
public:
    // True means that the callback has been kept and will be run by answer(); false means that it
    // has been discarded.
    bool tryShortenURLForItem(const std::shared_ptr<TSItem>& item, Callback callback) override;
    bool tryShortenURLForSection(const std::shared_ptr<TSSection>& section, Callback callback) override;
    void generateInviteToContributeURLForMagazine(
        const std::shared_ptr<TSSection>&, InviteCallback callback) override
    {
        // Invite links bypass needsShortening and the requests counter. answer() does not serve
        // them either, so a test runs these callbacks itself.
        inviteCallbacks.push_back(std::move(callback));
    }
    // Answers the oldest waiting request.
    void answer(const platform::ErrorPtr& error);

    // Read at the moment of each request; changing it later does not affect callbacks that are
    // already waiting.
    bool needsShortening = false;
    // Counts started requests only and never goes down, whereas callbacks shrinks with each
    // answer. After two requests and one answer, requests is 2 and one callback waits.
    int requests = 0;
    std::vector<Callback> callbacks;
    std::vector<InviteCallback> inviteCallbacks;
};

// Read-later service with a switchable availability. It starts out unavailable, so a test of
// saving must set available first; saved items are listed by remote ID.
class FakeReadLater : public TSReadLaterSaving {
public:
    // The delegate is ignored, so no outcome of a save or of a service choice is ever reported
    // back through it.
    void setDelegate(std::weak_ptr<TSReadLaterSavingDelegate>) override { }
    bool canReadLater() const override { return available; }
    void saveItemToReadLater(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>&) override;
    QString currentReadLaterServiceDisplayName() const override { return serviceName; }
    bool isReadingListSupported() const override { return false; }
    std::shared_ptr<platform::ViewController> newSelectServiceViewController() override;

    bool available = false;
    // Appears in texts that flows build from the service's display name, so expected strings in
    // tests depend on it.
    QString serviceName = QStringLiteral("Pocket");
    QStringList saved;
};

// Keeps every upload's completion for the test to answer.
class FakeUploader : public TSIssueReportUploading {
public:
    void uploadIssueReport(const std::shared_ptr<TSIssueReport>& report, Completion completion) override
    {
        // The report is shared with the flow, not copied, so a test sees changes that are made to
        // it after the upload began.
        uploads.push_back({ report, std::move(completion) });
    }
    struct Upload {
        std::shared_ptr<TSIssueReport> report;
        Completion completion;
    };
    // Completions stay here after use. The upload succeeds or fails only when a test calls one,
    // and until then the flow remains in its waiting state.
    std::vector<Upload> uploads;
};

// The root as the flows see it: records every hook it is asked for, one line per call, and the
// alerts, sheets and toasts it shows.
class FakeHost : public FlowHostDefaults<> {
public:
    FakeHost();

    std::shared_ptr<TSFeed> selectedFeed() const override { return feed; }
    std::shared_ptr<TSItem> selectedItem() const override { return item; }
    // Usage context is left empty, so flows under test get no inferred value from the host.
    QString inferredContextForUsage() const override { return QString(); }
    bool isShowingItemDetail() const override { return showingDetail; }
    bool isShowingCover() const override { return showingCover; }
    bool hasFullscreenWebView() const override { return fullscreenWebView; }
    // Returned by value, so a flow may go on iterating over its copy while the test or a callback
    // changes stackSections.
    std::vector<std::shared_ptr<TSSection>> navigationStackSections() const override { return stackSections; }
    std::shared_ptr<platform::View> rootView() const override { return view; }

    void showFeed(const std::shared_ptr<TSFeed>& shown) override;
    void escapeCurrentFeed() override { calls << QStringLiteral("escapeCurrentFeed"); }
    void reloadSelectedSection() override { calls << QStringLiteral("reloadSelectedSection"); }
    void showSectionForLink(
        const std::shared_ptr<TSSectionLink>& link, const std::shared_ptr<platform::View>&) override;
    void showSectionForAuthorOfItem(const std::shared_ptr<TSItem>&) override
    {
        calls << QStringLiteral("showAuthorSection");
    }
    void displayWebViewWithURL(const platform::URL& url) override;
    void showPopoverForURL(
        const platform::URL& url, platform::Rect, const std::shared_ptr<platform::View>&) override;
    // Returns the personLinkPopover flag: true tells the flow that the host has handled the link.
    bool showPopoverForPersonLink(const std::shared_ptr<TSSectionLink>& link, platform::Rect,
        const std::shared_ptr<platform::View>&) override;
    void showSearchWithTerm(const QString& term) override { calls << QStringLiteral("search ") + term; }
    void openURLFromInside(const platform::URL& url) override;
    void showComposeForItem(const std::shared_ptr<TSItem>&, std::int32_t type) override;
    void showComposeForItemWithService(
        const std::shared_ptr<TSItem>&, const std::shared_ptr<TSServiceDescription>& service) override;
    void showComposeForItemWithAccount(
        const std::shared_ptr<TSItem>&, std::int32_t type, const std::shared_ptr<TSAccount>&) override;
    void presentAccountSetupControllerWithServiceNamed(
        const QString& serviceName, const std::shared_ptr<TSAccount>& relogin) override;
    void presentTessaryAccountSetupViewWithContextString(const QString& context) override;
    void showQuickPickUIForItem(const std::shared_ptr<TSItem>& item, bool fromPasteboard, platform::Rect rect,
        const std::shared_ptr<platform::View>&, std::uint32_t arrows) override;
    // Ignored without a line, so tests cannot observe this usage detail through calls.
    void setNavFromValueForUsageWithIsFromPasteboard(bool) override { }
    void tryShowActionSheet(const std::shared_ptr<TSGridActionSheet>& sheet, platform::Rect,
        const std::shared_ptr<platform::View>&) override
    {
        // Grid sheets and plain action sheets go to separate lists, and neither adds a line to
        // calls. The placement arguments are dropped.
        gridSheets.push_back(sheet);
    }
    void currentlySelectedMagazineDidFinishEditing() override
    {
        calls << QStringLiteral("selectedMagazineEdited");
    }
    void invalidateAndRefetchCommentaryForSectionCoverInFeedIfNeeded(const std::shared_ptr<TSFeed>&) override
    {
        calls << QStringLiteral("refetchCoverCommentary");
    }
    void showFirstFlipMagazinesHint() override { calls << QStringLiteral("firstFlipHint"); }
    void showMagazineContributorsViewForSectionCover(const std::shared_ptr<TSItem>&) override
    {
        calls << QStringLiteral("contributors");
    }
    void showEditMagazineViewForSection(const std::shared_ptr<TSSection>&) override
    {
        calls << QStringLiteral("editMagazine");
    }
    void showEditMagazineItemsViewForSection(const std::shared_ptr<TSSection>&) override
    {
        calls << QStringLiteral("editMagazineItems");
    }
    std::vector<std::shared_ptr<TSServiceDescription>> composeServicesForItem(
        const std::shared_ptr<TSItem>&) const override
    {
        return composeServices;
    }
    void presentIssueReportForm(const std::shared_ptr<TSIssueReport>&) override
    {
        calls << QStringLiteral("issueForm");
        // The form has no controller here, so a null entry takes its place. It keeps the count
        // right for a later dismissal, and it means that entries of presented must be checked for
        // null before use.
        presented.push_back(nullptr);
    }
    void showCreatedMagazineInQuickPick(const std::shared_ptr<TSSection>& magazine) override
    {
        calls << QStringLiteral("quickPickShows ") + magazine->identifier();
    }
    void quickPickDidFinish() override { calls << QStringLiteral("quickPickDone"); }
    void presentPromoteMagazineForMagazine(const std::shared_ptr<TSSection>&, std::int32_t count) override
    {
        // Only the count is recorded; the magazine is not, so a count of 3 gives "promotePrompt
        // 3".
        calls << QStringLiteral("promotePrompt %1").arg(count);
    }
    void willShowMailComposeViewForItem(const std::shared_ptr<TSItem>&) override
    {
        calls << QStringLiteral("willShowMail");
    }
    void didHideMailComposeView() override { calls << QStringLiteral("didHideMail"); }
    void willShowMessageComposeViewForItem(const std::shared_ptr<TSItem>&) override
    {
        calls << QStringLiteral("willShowMessage");
    }
    void didHideMessageComposeView() override { calls << QStringLiteral("didHideMessage"); }
    void mailComposeControllerDidFinishWithResult(std::int32_t result) override
    {
        // The result is written as its plain number, so tests compare against the numeric value
        // and not a name.
        calls << QStringLiteral("mailResult %1").arg(result);
    }
    void messageComposeViewControllerDidFinishWithResult(std::int32_t result) override
    {
        calls << QStringLiteral("messageResult %1").arg(result);
    }
    void didMuteAuthorOfItem(
        const std::shared_ptr<TSItem>&, const std::shared_ptr<TSSection>& section) override;
    std::shared_ptr<platform::Image> shareByEmailImageForCurrentScreen() const override
    {
        return screenImage;
    }
    // Null unless a test sets it, which lets a test cover sharing by mail both with and without a
    // picture of the screen.
    std::shared_ptr<platform::Image> screenImage;
    bool shouldPresentCoverStyleEmailComposer() const override { return false; }

    void presentNestedModalViewController(
        const std::shared_ptr<platform::ViewController>& controller, bool) override;
    void dismissNestedModalViewControllerAnimated(bool) override;
    // Runs the completion before returning, so a flow's follow-up work has already happened when
    // the call comes back.
    void dismissPresentedViewControllers(bool, std::function<void()> completion) override;
    void showAlert(const QString& title, const QString& message, const QString& cancelButtonTitle,
        const QStringList& otherButtonTitles, AlertCompletion completion) override;
    void showActionSheet(const std::shared_ptr<TSActionSheet>& sheet, platform::Rect,
        const std::shared_ptr<platform::View>&) override
    {
        sheets.push_back(sheet);
    }
    std::shared_ptr<TSPopoverController> popoverController() const override { return popover; }
    // Only stores the value, without a line in calls; popoverController() hands the same object
    // back.
    void setPopoverController(const std::shared_ptr<TSPopoverController>& value) override { popover = value; }
    // Leaves popover untouched: a flow that wants it cleared has to do so through
    // setPopoverController().
    void dismissPopoverAnimated(bool) override { calls << QStringLiteral("dismissPopover"); }

    void showUserFeedbackText(const QString& text, double duration, bool isError) override;
    void showUserFeedbackTextWithLink(
        const QString& text, double duration, const QString& linkedText, const platform::URL& link) override
    {
        // The link is filled in last, together with the linked text in one pass, so percent
        // escapes in its address are not mistaken for markers. Text "Added" for 3 seconds linked
        // on "Open" starts "Added (3s) [Open -> " and ends with the address.
        toasts << QStringLiteral("%1 (%2s) [%3 -> %4]")
                      .arg(text)
                      .arg(duration)
                      .arg(linkedText, link.absoluteString());
    }
    void tryStartShowingURLShorteningProgressView() override { calls << QStringLiteral("shorteningOverlay"); }
    void stopShowingURLShorteningProgressView(const QString& text) override;
    void showURLShorteningAlertViewForError(const platform::ErrorPtr&) override
    {
        calls << QStringLiteral("shorteningAlert");
    }
    void startShowingProgress(const QString& text) override { calls << QStringLiteral("progress ") + text; }
    void stopShowingProgress(const QString& text, double duration) override;

    std::shared_ptr<TSSocialActions> socialActions() const override
    {
        // While realSocial is set, nothing reaches the recording object, so social->calls stays
        // empty and the test must look at the effects of the real one.
        return realSocial ? realSocial : social;
    }
    std::shared_ptr<TSMagazineControlling> magazineController() const override { return magazines; }
    std::shared_ptr<TSURLShortening> urlShortener() const override { return shortener; }
    std::shared_ptr<TSReadLaterSaving> readLaterController() const override { return readLater; }
    std::shared_ptr<TSIssueReportUploading> issueReportService() const override { return uploader; }
    std::shared_ptr<TSItemSource> itemSource() const override { return source; }
    bool notificationUnreadCountRequestDidEnd(const std::shared_ptr<TSSocialRequest>& request, bool) override
    {
        // The null check comes first because notificationRequest starts out null; without it, a
        // null request would compare equal and be claimed as the notification one.
        return request && request == notificationRequest;
    }
    bool shouldUpdateNotifications() const override { return true; }
    bool isPhone() const override { return phone; }
    bool isNetworkReachable() const override { return reachable; }
    // The item plays no part: the inAppMail flag decides for all of them, and it is off by
    // default.
    bool canSendInAppMailForItem(const std::shared_ptr<TSItem>&) const override { return inAppMail; }
    void presentInAppMailComposeForItem(
        const std::shared_ptr<TSItem>&, const QStringList&, const QString&, const QString& context) override
    {
        // Recipients and the other string are not recorded; the line carries only the context.
        calls << QStringLiteral("inAppMail ") + context;
    }

    // Answers the newest alert with the button of that title (or its cancel button).
    void answerAlert(const QString& buttonTitle);
    // Same as answering with the newest alert's own cancel title, so a test need not know its
    // wording.
    void cancelAlert();
    QStringList alertTitles() const;

    // Shared by nearly all hooks, so the order of lines shows the order in which a flow did
    // things, such as dismissing before presenting. Alerts, sheets and toasts are kept in their
    // own lists and cannot be ordered against these lines.
    QStringList calls;
    QStringList toasts;
    // Newest last, which is the one answerAlert() takes. Answered alerts remain.
    std::vector<ShownAlert> alerts;
    std::vector<std::shared_ptr<TSActionSheet>> sheets;
    std::vector<std::shared_ptr<TSGridActionSheet>> gridSheets;
    // Used as a stack: presenting pushes, a nested dismissal pops the last entry, and dismissing
    // everything clears it.
    std::vector<std::shared_ptr<platform::ViewController>> presented;
    // What selectedFeed() returns; SetUp fills it with the "news" feed, and a test may replace it
    // or set it to null.
    std::shared_ptr<TSFeed> feed;
    std::shared_ptr<TSItem> item;
    std::vector<std::shared_ptr<TSSection>> stackSections;
    std::shared_ptr<platform::View> view;
    std::shared_ptr<TSPopoverController> popover;
    // The one request that the host claims as its own when an unread count ends. Comparison is by
    // identity, so a test must store the very object that the flow will report.
    std::shared_ptr<TSSocialRequest> notificationRequest;
    std::shared_ptr<TSItemSource> source;
    // Returned for every item alike; empty by default, so flows find no service to compose with
    // until a test adds some.
    std::vector<std::shared_ptr<TSServiceDescription>> composeServices;
    // When set, the flows' social requests go through it instead of the recording one.
    std::shared_ptr<TSSocialActions> realSocial;
    bool showingDetail = false;
    bool showingCover = false;
    bool fullscreenWebView = false;
    bool phone = false;
    // The network counts as reachable by default; a test of the offline path must switch it off
    // before starting the flow.
    bool reachable = true;
    bool inAppMail = false;
    // Whether the device root shows its own popover for a long-pressed person link.
    bool personLinkPopover = false;

    // These fakes are created with the host and are non-null from the start. They are held by
    // their concrete types so that tests can reach the recorded fields, while the accessors above
    // return them as interfaces.
    std::shared_ptr<RecordingSocialActions> social = std::make_shared<RecordingSocialActions>();
    std::shared_ptr<RecordingMagazineController> magazines = std::make_shared<RecordingMagazineController>();
    std::shared_ptr<FakeShortener> shortener = std::make_shared<FakeShortener>();
    std::shared_ptr<FakeReadLater> readLater = std::make_shared<FakeReadLater>();
    std::shared_ptr<FakeUploader> uploader = std::make_shared<FakeUploader>();
};

// The model's view of the sections: only a cover-stories section.
class FakeSectionManager : public TSSectionManaging {
public:
    // Callers get null here and have to cope without a placeholder section.
    std::shared_ptr<TSSection> socialPlaceholderSection() override { return nullptr; }
    std::shared_ptr<TSSection> coverStoriesSection() override { return cover; }
    // Public so that a test can replace it, or set it to null to act as if there were no cover
    // stories.
    std::shared_ptr<TSSection> cover = TSSection::sectionWithIdentifier(QStringLiteral("coverstories"));
};

// A fresh user (id 7, a Twitter account, no own account) on a tablet, the shipped services, and a
// host showing the feed of the section "news".
class RootFlowTest : public testsupport::VirtualClockTest {
protected:
    // An override in a derived fixture has to call this one first, since the user and the host's
    // feed do not exist until it has run.
    void SetUp() override;
    // Clears the shared opener, section manager and device info, so the next test does not see
    // this one's objects.
    void TearDown() override;

    // Only builds the account; it belongs to no user until it is passed to tryAddAccount(), as
    // SetUp does for the first one.
    static std::shared_ptr<TSAccount> account(const QString& service, const QString& userID);
    // A post of the service with a remote ID, an author "ann" and a web source.
    static std::shared_ptr<TSPost> post(
        const QString& id, const QString& service = QStringLiteral("twitter"));
    // The service name goes on the section, not on the feed, so flows have to reach it through the
    // feed's section.
    static std::shared_ptr<TSFeed> feedOf(
        const QString& sectionIdentifier, const QString& service = QStringLiteral("twitter"));
    // A user magazine section with a target.
    std::shared_ptr<TSSection> magazine(const QString& identifier, const QString& target);

    // Held by value and built anew with the fixture for each test, so recorded lines do not carry
    // over from one test to the next.
    FakeHost host;
    // The same object as the shared current user; it is null before SetUp and after TearDown.
    std::shared_ptr<TSUser> user;
    // Installed as the shared section manager during SetUp, so changing its cover in a test takes
    // effect for code that asks the shared one.
    std::shared_ptr<FakeSectionManager> sections = std::make_shared<FakeSectionManager>();
    // Receives the addresses that code opens through the shared opener, so a test can inspect them
    // without leaving the process.
    std::shared_ptr<platform::RecordingURLOpener> opener = std::make_shared<platform::RecordingURLOpener>();
};

} // namespace rootflowtest
