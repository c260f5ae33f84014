// A magazine's conversations against a loopback service: the comments already loaded, the pages that
// follow while the loading row shows, where paging ends, the order rows keep, fetching afresh after a
// new comment, what may be picked, and Close.
#include "support/SocialTestSupport.h"

#include "magazines/TSMagazineCommentsViewController.h"

#include "foundation/TSStringManager.h"
#include "model/TSComment.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "support/ExpectAssertions.h"
#include "support/Pump.h"
#include "support/ui/RenderForLooking.h"
#include "ui/TSProgressTableViewCell.h"
#include "user/TSAccount.h"

using namespace socialtest;

namespace {

class ConversationsOwner : public TSMagazineCommentsViewControllerDelegate {
public:
    void magazineCommentsViewControllerDidFinish(TSMagazineCommentsViewController&) override { ++finished; }
    void magazineCommentsViewControllerDidSelectSection(
        TSMagazineCommentsViewController&, const std::shared_ptr<TSSection>& section) override
    {
        opened << section->identifier();
    }
    void magazineCommentsViewControllerShowSectionForAuthorOfItem(
        TSMagazineCommentsViewController&, const std::shared_ptr<TSItem>& item) override
    {
        opened << QStringLiteral("author of ") + item->authorDisplayName();
    }
    void magazineCommentsViewControllerNeedsTessaryAccount(TSMagazineCommentsViewController&) override
    {
        ++askedForAccount;
    }
    int finished = 0;
    int askedForAccount = 0;
    QStringList opened;
};

std::string conversationsComment(const QString& name)
{
    return QStringLiteral(R"({"type": "comment", "id": "c-%1", "userid": "%1", "authorDisplayName": "%1",
        "text": "A word from %1"})")
        .arg(name)
        .toStdString();
}

std::shared_ptr<TSItem> conversationsParsedComment(const QString& name)
{
    return TSComment::commentFromDictionary(platform::JSON::parse(
        QByteArray::fromStdString(conversationsComment(name)), platform::JSON::Fragments::Refused));
}

class MagazineConversationsTest : public LoopbackSocialTest {
protected:
    void SetUp() override
    {
        LoopbackSocialTest::SetUp();
        cover = std::make_shared<TSSectionCover>();
        cover->setRemoteID(QStringLiteral("cover-1"));
        cover->setServiceName(QStringLiteral("tessary"));
        server.server().Get(R"(/v1/social/comments/(\d+))",
            whileRunning([this](const httplib::Request& request, httplib::Response& response) {
                const std::string key = request.get_param_value("pageKey");
                asked << QString::fromStdString(key);
                if (status != 200) {
                    response.status = status;
                    return;
                }
                const std::size_t page = key.empty() ? 0 : std::size_t(std::stoi(key.substr(1)));
                const std::string body = page < pages.size() ? pages[page] : std::string();
                // Appended, not joined to a literal: GCC 12 misreads `"p" + std::string` at -O3 (its
                // bug 105651).
                const std::string next = page + 1 < pages.size()
                    ? std::string("p").append(std::to_string(page + 1))
                    : std::string();
                response.set_content(R"({"success": true, "items": [{"id": "cover-1", "commentsPageKey": ")"
                        + next + R"(", "commentary": [)" + body + "]}]}",
                    "application/json");
            }));
    }
    std::shared_ptr<TSMagazineCommentsViewController> open()
    {
        auto list = std::make_shared<TSMagazineCommentsViewController>();
        list->setSectionCover(cover);
        list->setDelegate(owner);
        list->setShowCustomNavBar(true);
        stack = platform::NavigationController::create(list);
        stack->setNavigationBarHidden(true);
        stack->view()->setFrame(platform::Rect(0, 0, 540, 620));
        stack->view()->layoutIfNeeded();
        return list;
    }
    std::int32_t rows(TSMagazineCommentsViewController& list)
    {
        return list.numberOfRowsInSection(*list.tableView(), 0);
    }
    // The loading row comes into sight: the next page is asked for and answered.
    void showLoadingRow(TSMagazineCommentsViewController& list)
    {
        const auto path = platform::IndexPath::forRow(rows(list) - 1, 0);
        auto cell = list.cellForRowAtIndexPath(*list.tableView(), path);
        auto* progress = dynamic_cast<TSProgressTableViewCell*>(cell.get());
        ASSERT_TRUE(progress) << "no loading row";
        list.willDisplayCell(*list.tableView(), *cell, path);
        EXPECT_TRUE(list.threadsRequest());
        EXPECT_TRUE(progress->showSpinny());
        EXPECT_EQ(progress->progressText(), TSLocString(QStringLiteral("LOADING")));
        ASSERT_TRUE(testsupport::pumpUntil([&] { return !list.threadsRequest(); }));
    }
    // Comments the cover already holds.
    void giveComments(const QStringList& authors)
    {
        for (const auto& author : authors)
            cover->addReferredByItem(conversationsParsedComment(author));
        cover->updateSocialCache();
    }
    static QStringList names(const TSMagazineCommentsViewController& list)
    {
        QStringList out;
        for (const auto& thread : list.cachedThreads())
            out << thread->authorDisplayName();
        return out;
    }

    std::shared_ptr<TSSectionCover> cover;
    std::vector<std::string> pages;
    int status = 200;
    QStringList asked;
    std::shared_ptr<ConversationsOwner> owner = std::make_shared<ConversationsOwner>();
    std::shared_ptr<platform::NavigationController> stack;
};

} // namespace

// A cover that holds its comments and no further page shows them and no loading row.
TEST_F(MagazineConversationsTest, ACoverWithItsCommentsLoadedShowsThemWithoutALoadingRow)
{
    giveComments({ QStringLiteral("Ann"), QStringLiteral("Bo") });
    auto list = open();
    EXPECT_EQ(names(*list), QStringList({ QStringLiteral("Ann"), QStringLiteral("Bo") }));
    EXPECT_EQ(rows(*list), 2);
    EXPECT_EQ(list->title(), QStringLiteral("Conversations"));
    EXPECT_TRUE(asked.isEmpty());
    testsupport::renderForLooking(*stack->view(), QStringLiteral("magazines-conversations-tablet"));
}

// Pages come while the loading row shows; a page of threads already listed ends the paging for
// good, though the service offers another; the rows keep the order they were first shown in.
TEST_F(MagazineConversationsTest, PagesComeUntilOneBringsNothingNew)
{
    pages = { conversationsComment("Ann") + "," + conversationsComment("Bo"), conversationsComment("Bo"),
        conversationsComment("Cy") };
    auto list = open();
    EXPECT_EQ(rows(*list), 1) << "only the loading row";
    showLoadingRow(*list);
    EXPECT_EQ(names(*list), QStringList({ QStringLiteral("Ann"), QStringLiteral("Bo") }));
    EXPECT_EQ(rows(*list), 3);
    showLoadingRow(*list);
    EXPECT_EQ(asked, QStringList({ QString(), QStringLiteral("p1") }));
    EXPECT_TRUE(list->stopFetchingThreads());
    EXPECT_EQ(rows(*list), 2);
    // The loading row could never be picked; a thread can.
    EXPECT_FALSE(
        list->willSelectRowAtIndexPath(*list->tableView(), platform::IndexPath::forRow(2, 0)).isNull()
        == false);
    EXPECT_TRUE(list->willSelectRowAtIndexPath(*list->tableView(), platform::IndexPath::forRow(1, 0)).isNull()
        == false);
}

TEST_F(MagazineConversationsTest, AFailedPageEndsThePagingAndKeepsTheRows)
{
    giveComments({ QStringLiteral("Ann") });
    cover->setCommentsPageKey(QStringLiteral("p1"));
    status = 500;
    auto list = open();
    EXPECT_EQ(rows(*list), 2);
    showLoadingRow(*list);
    EXPECT_TRUE(list->stopFetchingThreads());
    EXPECT_EQ(names(*list), QStringList({ QStringLiteral("Ann") }));
    EXPECT_EQ(rows(*list), 1);
}

// After a comment was posted on a fully loaded list the comments are fetched again from the first
// page: the listed threads stay in their order and the new one joins at the end. Closing the
// composer without posting fetches nothing.
TEST_F(MagazineConversationsTest, APostedCommentFetchesTheCommentsAfresh)
{
    pages = { conversationsComment("Bo") + "," + conversationsComment("Ann") };
    auto list = open();
    showLoadingRow(*list);
    ASSERT_EQ(rows(*list), 2) << "the service has no further page";
    ASSERT_EQ(names(*list), QStringList({ QStringLiteral("Bo"), QStringLiteral("Ann") }));
    asked.clear();

    auto compose = std::make_shared<TSNanoComposeViewController>();
    list->composeViewControllerDidFinish(*compose, false);
    EXPECT_TRUE(asked.isEmpty());

    pages = { conversationsComment("Ann") + "," + conversationsComment("Dee") + ","
        + conversationsComment("Bo") };
    list->composeViewControllerDidFinish(*compose, true);
    ASSERT_TRUE(list->threadsRequest());
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !list->threadsRequest(); }));
    EXPECT_EQ(asked, QStringList({ QString() }));
    EXPECT_EQ(
        names(*list), QStringList({ QStringLiteral("Bo"), QStringLiteral("Ann"), QStringLiteral("Dee") }));
}

// A thread opens in the social card on the list's stack; Close tells the owner; New without the
// person's own account asks the owner for one.
TEST_F(MagazineConversationsTest, AThreadOpensInTheCardAndCloseTellsTheOwner)
{
    giveComments({ QStringLiteral("Ann") });
    auto list = open();
    list->didSelectRowAtIndexPath(*list->tableView(), platform::IndexPath::forRow(0, 0));
    const auto card = std::dynamic_pointer_cast<TSNanoSocialCardViewController>(stack->topViewController());
    ASSERT_TRUE(card);
    EXPECT_EQ(card->item(), list->cachedThreads().front());
    list->socialCardViewControllerDidFinish(*card);
    advance(1);
    EXPECT_EQ(stack->topViewController(), list);

    list->composeButtonTapped();
    EXPECT_EQ(stack->topViewController(), list);
    EXPECT_EQ(owner->askedForAccount, 1);
    // With the account, New writes a comment on the magazine's cover in the compose screen.
    TSUser::currentUser()->setTessaryAccount(
        TSModelObject::createWithDictionary<TSAccount>(platform::Value::Dictionary { { "service", "tessary" },
            { "userid", "7" }, { "screenname", "ann" } }.build()));
    list->composeButtonTapped();
    const auto compose = std::dynamic_pointer_cast<TSNanoComposeViewController>(stack->topViewController());
    ASSERT_TRUE(compose);
    EXPECT_EQ(compose->title(), QStringLiteral("New Comment"));
    list->composeViewControllerDidFinish(*compose, false);
    advance(1);
    EXPECT_EQ(stack->topViewController(), list);
    list->closeButtonTapped();
    EXPECT_EQ(owner->finished, 1);
}

// From a thread's card: its likes and shares come on the list's stack and go back to the card; a
// section or an author picked there is the owner's to open.
TEST_F(MagazineConversationsTest, TheCardsListsComeOnTheStackAndWhatItOpensGoesToTheOwner)
{
    giveComments({ QStringLiteral("Ann") });
    auto list = open();
    list->didSelectRowAtIndexPath(*list->tableView(), platform::IndexPath::forRow(0, 0));
    const auto card = std::dynamic_pointer_cast<TSNanoSocialCardViewController>(stack->topViewController());
    ASSERT_TRUE(card);
    const auto thread = list->cachedThreads().front();

    list->socialCardViewControllerDidTapShowAllLikesForItem(*card, thread);
    advance(1);
    const auto likes = std::dynamic_pointer_cast<TSLikesViewController>(stack->topViewController());
    ASSERT_TRUE(likes);
    EXPECT_EQ(likes->item(), thread);
    list->likesViewControllerDidFinish(*likes);
    advance(1);
    EXPECT_EQ(stack->topViewController(), card);

    list->socialCardViewControllerDidTapShowAllSharesForItem(*card, thread);
    advance(1);
    const auto shares = std::dynamic_pointer_cast<TSSharesViewController>(stack->topViewController());
    ASSERT_TRUE(shares);
    auto magazine = std::make_shared<TSSection>();
    magazine->setIdentifier(QStringLiteral("magazine/5"));
    list->sharesViewControllerDidSelectSection(*shares, magazine);
    list->socialCardViewControllerShowSectionForAuthorOfItem(*card, thread);
    EXPECT_EQ(owner->opened, QStringList({ QStringLiteral("magazine/5"), QStringLiteral("author of Ann") }));
}
