// The likes and shares lists against a loopback service: their pages, the order their rows keep,
// when paging stops, their titles and which rows a person may pick.
#include "support/SocialTestSupport.h"

#include "model/TSSectionLink.h"
#include "model/TSShare.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "profiles/TSProfileTableViewCell.h"
#include "social/TSLikesViewController.h"
#include "social/TSSharesViewController.h"
#include "social/TSSocialPersonTableViewCell.h"
#include "support/Pump.h"
#include "support/ui/RenderForLooking.h"
#include "ui/TSProgressTableViewCell.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"

using namespace socialtest;

namespace {

// Runs the likes list through pages that a test puts in a vector, and the shares list through
// shares placed directly on the item. The likes handler turns the page key into an index and
// offers the next key while another page remains, and fetchAll() keeps asking until the list
// itself declines. The keys received collect in asked, the rows are read back through names(), and
// ListsPresenter, delegate to both lists, notes closings and picks as text. pages and status must
// be set before the first fetch, and a list's view is loaded before its table is used.
class ListsPresenter : public TSLikesViewControllerDelegate, public TSSharesViewControllerDelegate {
public:
    void likesViewControllerDidFinish(TSLikesViewController&) override { heard << QStringLiteral("finish"); }
    // A pick is noted by its display name, so likes and shares can be compared in the same way
    // although one hands over a link and the other a section. Both closings are noted as the same
    // word.
    void likesViewControllerDidSelectSectionLink(
        TSLikesViewController&, const std::shared_ptr<TSSectionLink>& link) override
    {
        heard << link->displayName();
    }
    void sharesViewControllerDidFinish(TSSharesViewController&) override
    {
        heard << QStringLiteral("finish");
    }
    void sharesViewControllerDidSelectSection(
        TSSharesViewController&, const std::shared_ptr<TSSection>& section) override
    {
        heard << section->displayName();
    }
    QStringList heard;
};

// One arg() call fills all four places, so "Ann" gives the ID l-Ann, the display name, the remote
// ID tessary/user/Ann and the title. Calling it twice with one name therefore gives the same like
// by the same person, which the test of known people uses. The name goes into the JSON unescaped,
// so it must hold no quotes or backslashes.
std::string listsLike(const QString& name)
{
    return QStringLiteral(
        R"({"type": "like", "id": "l-%1", "authorDisplayName": "%1", "sectionLinks": [{"type": "author",
        "remoteid": "tessary/user/%1", "title": "%1"}]})")
        .arg(name)
        .toStdString();
}

class TSSocialListsTest : public LoopbackSocialTest {
protected:
    void SetUp() override
    {
        LoopbackSocialTest::SetUp();
        item = sharedPost();
        server.server().Get(R"(/v1/social/likes/(\d+))",
            whileRunning([this](const httplib::Request& request, httplib::Response& response) {
                const std::string key = request.get_param_value("pageKey");
                // Noted before the status is looked at, so a request that is about to fail is
                // recorded as well.
                asked << QString::fromStdString(key);
                if (status != 200) {
                    response.status = status;
                    return;
                }
                // The first request carries no key and means page 0; "p1" loses its letter and
                // becomes 1. A key of another shape would make stoi throw, so the handler takes
                // back only what it gave out.
                const std::size_t page = key.empty() ? 0 : std::size_t(std::stoi(key.substr(1)));
                // An index past the end gives an empty commentary list, so a test that sets no
                // pages still gets a valid answer.
                const std::string body = page < pages.size() ? pages[page] : std::string();
                // With two pages, page 0 offers "p1" because 1 < 2, and page 1 offers an empty key
                // because 2 is not less than 2.
                const std::string next
                    = page + 1 < pages.size() ? "p" + std::to_string(page + 1) : std::string();
                // The page text is placed between the brackets as it is, so several likes on one
                // page have to be joined with commas by the test.
                response.set_content(R"({"success": true, "items": [{"id": "post-1", "likesPageKey": ")"
                        + next + R"(", "commentary": [)" + body + "]}]}",
                    "application/json");
            }));
    }
    // The limit of five rounds lets a list that never stops asking fail the later checks instead
    // of looping for ever. Every round waits until the request is gone, since shouldFetch() can
    // judge the next step only after the answer is in.
    void fetchAll(TSSocialPeopleListViewController& list)
    {
        for (int round = 0; round < 5 && list.shouldFetch(); ++round) {
            list.tryFetch();
            ASSERT_TRUE(testsupport::pumpUntil([&] { return !list.request(); }));
        }
    }
    // Keeps the order of the list's own entries, because the tests check places as well as people.
    QStringList names(const TSSocialPeopleListViewController& list) const
    {
        QStringList out;
        for (const auto& entry : list.cachedEntries())
            out << entry->authorDisplayName();
        return out;
    }

    std::vector<std::string> pages;
    // Any value but 200 is answered with that status and no body, whatever pages holds.
    int status = 200;
    QStringList asked;
    std::shared_ptr<TSPost> item;
    std::shared_ptr<ListsPresenter> presenter = std::make_shared<ListsPresenter>();
};

TEST_F(TSSocialListsTest, LikesComePageAfterPageUntilTheServiceHasNoMore)
{
    pages = { listsLike("Ann") + "," + listsLike("Bo"), listsLike("Cy") };
    auto list = std::make_shared<TSLikesViewController>();
    list->setItem(item);
    list->setDelegate(presenter);
    list->view();
    EXPECT_TRUE(list->shouldFetch()) << "no likes yet: the first page is asked for";
    fetchAll(*list);
    // Two requests, the first without a key. The answer to "p1" had an empty key, so there was no
    // third.
    EXPECT_EQ(asked, (QStringList { "", "p1" }));
    EXPECT_EQ(names(*list), (QStringList { "Ann", "Bo", "Cy" }));
    EXPECT_FALSE(list->shouldFetch());
    // No loading row once the pages are done; each liker is the profiles' row; a pick names the liker.
    EXPECT_EQ(list->numberOfRowsInSection(*list->tableView(), 0), 3);
    // Rows count from 0, so row 2 is Cy, the one liker from the second page; this shows that later
    // pages are added after the earlier ones. A cell of another class makes the cast null and
    // stops the test.
    const auto row = std::dynamic_pointer_cast<TSProfileTableViewCell>(
        list->cellForRowAtIndexPath(*list->tableView(), platform::IndexPath::forRow(2, 0)));
    ASSERT_TRUE(row);
    // The cell was asked for directly, not placed by the table, so it needs a frame before its
    // layout means anything.
    row->setFrame(platform::Rect(0, 0, 375, 68));
    row->layoutIfNeeded();
    EXPECT_EQ(row->nameLabel()->text(), QStringLiteral("Cy"));
    list->view()->setFrame(platform::Rect(0, 0, 375, 667));
    list->tableView()->reloadData();
    list->view()->layoutIfNeeded();
    testsupport::renderForLooking(*list->view(), QStringLiteral("likes-list-phone"));
    list->didSelectRowAtIndexPath(*list->tableView(), platform::IndexPath::forRow(1, 0));
    EXPECT_EQ(presenter->heard, QStringList { QStringLiteral("Bo") });
}

TEST_F(TSSocialListsTest, APageOfKnownPeopleStopsThePagingAndRowsKeepTheirPlaces)
{
    // The second page brings only someone already shown, though the service offers a third.
    pages = { listsLike("Ann") + "," + listsLike("Bo"), listsLike("Bo"), listsLike("Cy") };
    auto list = std::make_shared<TSLikesViewController>();
    list->setItem(item);
    list->view();
    fetchAll(*list);
    EXPECT_EQ(asked, (QStringList { "", "p1" }));
    EXPECT_TRUE(list->stopFetching());
    EXPECT_EQ(names(*list), (QStringList { "Ann", "Bo" }));
}

TEST_F(TSSocialListsTest, AFailedPageEndsThePagingSilently)
{
    auto list = std::make_shared<TSLikesViewController>();
    // The failure comes on the very first page, so the list has no rows at all and must still stop
    // without showing an alert.
    status = 500;
    list->setItem(item);
    list->view();
    list->tryFetch();
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !list->request(); }));
    EXPECT_TRUE(list->stopFetching());
    EXPECT_TRUE(platform::AlertView::visibleAlerts().empty());
}

TEST_F(TSSocialListsTest, TheSharesTitleTakesTheServicesWordOrShareAndShares)
{
    // A name no service goes by, so the title has to fall back on the general word, singular for 1
    // and plural for 4.
    item->setServiceName(QStringLiteral("nosuchservice"));
    struct Row {
        std::uint32_t count;
        QString title;
    };
    for (const Row& row : { Row { 1, QStringLiteral("1 Share") }, Row { 4, QStringLiteral("4 Shares") } }) {
        item->setShareCount(row.count);
        // A new list for each count, and its view is never loaded: the title must follow from the
        // item alone.
        auto list = std::make_shared<TSSharesViewController>();
        list->setItem(item);
        EXPECT_EQ(list->sharesTitle(), row.title);
    }
}

TEST_F(TSSocialListsTest, ASharesRowIsAMagazineAPersonOrAnUnpickableProgressRow)
{
    // The link decides the row: s1 links to a magazine, s2 to an author, and s3 has no link to
    // name anyone, so it gets the progress row. The rows keep the order given here.
    item->addReferredByItems(
        { TSShare::shareFromDictionary(socialJSON(
              R"({"type": "share", "id": "s1", "sectionLinks": [{"type": "magazine", "remoteid": "m1", "title": "Walks"}]})")),
            TSShare::shareFromDictionary(socialJSON(
                R"({"type": "share", "id": "s2", "sectionLinks": [{"type": "author", "remoteid": "u2", "title": "Bo"}]})")),
            TSShare::shareFromDictionary(socialJSON(R"({"type": "share", "id": "s3"})")) });
    auto list = std::make_shared<TSSharesViewController>();
    list->setItem(item);
    list->setDelegate(presenter);
    list->view();
    auto& table = *list->tableView();
    EXPECT_TRUE(std::dynamic_pointer_cast<TSSocialPersonTableViewCell>(
        list->cellForRowAtIndexPath(table, platform::IndexPath::forRow(0, 0))));
    // A person is the profiles' row, as tall as that row makes itself for the person.
    const auto person = std::dynamic_pointer_cast<TSProfileTableViewCell>(
        list->cellForRowAtIndexPath(table, platform::IndexPath::forRow(1, 0)));
    ASSERT_TRUE(person);
    EXPECT_EQ(person->profileSection()->displayName(), QStringLiteral("Bo"));
    // The height is compared with the cell class's own sum for the same person and table width, so
    // the table and the cell cannot drift apart without failing here.
    EXPECT_EQ(*list->heightForRowAtIndexPath(table, platform::IndexPath::forRow(1, 0)),
        TSProfileTableViewCell::heightForProfileSection(
            person->profileSection(), table.bounds().width(), false));
    EXPECT_TRUE(std::dynamic_pointer_cast<TSProgressTableViewCell>(
        list->cellForRowAtIndexPath(table, platform::IndexPath::forRow(2, 0))));
    EXPECT_EQ(*list->heightForRowAtIndexPath(table, platform::IndexPath::forRow(2, 0)), 60.0f);
    // A null index path refuses the selection before it happens, so a row that stands for nobody
    // never reaches the delegate.
    EXPECT_TRUE(list->willSelectRowAtIndexPath(table, platform::IndexPath::forRow(2, 0)).isNull());
    list->didSelectRowAtIndexPath(table, platform::IndexPath::forRow(0, 0));
    list->didSelectRowAtIndexPath(table, platform::IndexPath::forRow(1, 0));
    // Both names are the titles of the links, handed to the delegate as sections.
    EXPECT_EQ(presenter->heard, (QStringList { "Walks", "Bo" }));
}

TEST_F(TSSocialListsTest, WithoutTheCloseButtonTheListHasNoLeftItem)
{
    auto list = std::make_shared<TSLikesViewController>();
    // Set before the view is loaded, when the list makes its bar item. The second list leaves the
    // setting alone and has the button, so having it is the default.
    list->setShowCloseButton(false);
    list->setItem(item);
    list->view();
    EXPECT_FALSE(list->navigationItem()->leftBarButtonItem());
    auto closable = std::make_shared<TSLikesViewController>();
    closable->setItem(item);
    closable->setDelegate(presenter);
    closable->view();
    ASSERT_TRUE(closable->navigationItem()->leftBarButtonItem());
    // Called directly, in place of a tap on the bar item; the delegate must hear of it once.
    closable->closeButtonTapped();
    EXPECT_EQ(presenter->heard, QStringList { QStringLiteral("finish") });
}

} // namespace
