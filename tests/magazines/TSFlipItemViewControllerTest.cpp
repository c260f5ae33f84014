// The compose way of flipping: the magazines offered, Done's state, the flips it sends and Cancel.
#include "magazines/MagazineScreenTestSupport.h"

#include "magazines/TSFlipItemViewController.h"
#include "magazines/TSMagazineControlling.h"

#include "foundation/TSStringManager.h"
#include "model/TSPost.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "ui/TSPillContainerView.h"
#include "ui/TSPillView.h"

#include "support/ui/RenderForLooking.h"

using namespace magazinescreens;

namespace {

// Records the flips; the screen asks nothing else of the client.
class FlipRecordingMagazineClient : public TSMagazineControlling {
public:
    // The stubs return a null string and drop their finish and fail blocks, so nothing that waits
    // for an answer from them would continue.
    QString createMagazineNamed(const QString&, const QString&, const std::shared_ptr<platform::Image>&,
        const QString&, const QString&, const QString&, bool, FinishBlock, FailBlock) override
    {
        return {};
    }
    QString editMagazine(const MagazinePtr&, const QStringList&, bool, FinishBlock, FailBlock) override
    {
        return {};
    }
    QString deleteMagazine(const MagazinePtr&, FinishBlock, FailBlock) override { return {}; }
    QString moveMagazine(const MagazinePtr&, const MagazinePtr&, FinishBlock, FailBlock) override
    {
        return {};
    }
    void flipItem(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed,
        const MagazinePtr& magazine, const QString& comment, const SectionLinksForRanges& links,
        const QStringList& targets) override
    {
        // Links and targets are noted as counts, the feed as present or not, and the item by
        // pointer identity with expectedItem. The later arg calls work on text already filled in,
        // so a comment used in a test must not contain a marker such as "%3", which would be
        // replaced.
        flips << QStringLiteral("%1 \"%2\" feed=%3 links=%4 targets=%5 item=%6")
                     .arg(magazine->identifier(), comment)
                     .arg(feed ? 1 : 0)
                     .arg(links.size())
                     .arg(targets.size())
                     .arg(item == expectedItem ? 1 : 0);
    }
    void deleteItem(const std::shared_ptr<TSItem>&, const QString&) override { }
    void promoteItemToCoverOfMagazineWithIdentifier(const std::shared_ptr<TSItem>&, const QString&) override
    {
    }
    void resetCoverOfMagazine(const MagazinePtr&) override { }
    void addContributor(const std::shared_ptr<TSSectionLink>&, const MagazinePtr&) override { }
    void removeContributor(const std::shared_ptr<TSSectionLink>&, const MagazinePtr&) override { }
    void acceptContributorInviteWithToken(const QString&, const MagazinePtr&) override { }
    void promoteMagazine(const MagazinePtr&, const QStringList&, std::int32_t) override { }
    void updateMagazine(const MagazinePtr&) override { }
    void tryFetchMagazineList() override { }
    void tryFetchContributorMagazineList() override { }
    void userAddedMagazine(const std::shared_ptr<TSSection>&) override { }
    void userRemovedMagazine(const std::shared_ptr<TSSection>&) override { }

    // Set anew by each screen() call, so item=1 can be expected just for the screen opened last; a
    // flip from an earlier one would be noted as item=0.
    std::shared_ptr<TSItem> expectedItem;
    QStringList flips;
};

// Flattens a group list into one string per group, such as "MY MAGAZINES: a,b", keeping the order
// of groups and sections, so one comparison covers names, members and order. A list without groups
// gives an empty result.
QStringList flipChoiceGroups(const TSSectionGroupList& list)
{
    QStringList groups;
    for (const auto& group : list.groups()) {
        QStringList names;
        for (const auto& section : group->sections())
            names << section->identifier();
        groups << group->displayName() + QStringLiteral(": ") + names.join(QLatin1Char(','));
    }
    return groups;
}

class FlipItemScreenTest : public MagazineScreenTest {
protected:
    // Opens a screen on a fresh post, with item, client and callback in place before it is shown,
    // and then reports it as appeared. A test may open several; they share the client and the sent
    // list, so what they send adds up.
    std::shared_ptr<TSFlipItemViewController> screen()
    {
        auto controller = std::make_shared<TSFlipItemViewController>();
        client->expectedItem = std::make_shared<TSPost>();
        controller->setItem(client->expectedItem);
        controller->setMagazineController(client);
        // Adds one entry per callback, with the magazines joined by commas: "c,a,b" means one call
        // with three magazines, where three calls would give three entries. The lambda holds the
        // fixture's pointer, so a screen must not call it after the test has ended.
        controller->setFlipsSent(
            [this](const auto&, const std::vector<std::shared_ptr<TSSection>>& magazines) {
                QStringList names;
                for (const auto& magazine : magazines)
                    names << magazine->identifier();
                sent << names.join(QLatin1Char(','));
            });
        showController(controller, platform::Size(540, 620));
        controller->viewDidAppear(false);
        return controller;
    }
    // Skips the typing and reports a pick as the type-ahead would, with the controller's own
    // picker as the sender. That picker is dereferenced, so it must exist by then.
    static void choose(TSFlipItemViewController& controller, const std::shared_ptr<TSSection>& magazine)
    {
        controller.mentionSectionPickerDidFinishWithSection(
            *controller.mentionSectionPickerViewController(), magazine);
    }
    std::shared_ptr<FlipRecordingMagazineClient> client = std::make_shared<FlipRecordingMagazineClient>();
    QStringList sent;
};

} // namespace

// The choices come in three fixed groups, each only with a magazine in it; the last used magazine is
// offered twice, and a magazine without identifier never.
TEST_F(FlipItemScreenTest, TheChoicesAreTheRecentOwnAndContributedMagazines)
{
    // With no magazines there are no groups at all, rather than three empty ones.
    EXPECT_TRUE(TSFlipItemViewController::magazineChoices()->groups().empty());

    addMagazine(QStringLiteral("a"));
    addMagazine(QStringLiteral("b"));
    addMagazine(QStringLiteral("c"), QStringLiteral("public"), true);
    // This one has a null identifier. It is a contributed magazine like c, so the expected third
    // group, which lists c alone, shows that it was left out.
    addMagazine(QString(), QStringLiteral("public"), true);
    // Index 1 of the person's own magazines is b, which therefore shows up under RECENT as well as
    // in its usual group.
    TSUser::currentUser()->setLastUsedMagazine(TSUser::currentUser()->magazines().at(1));
    EXPECT_EQ(flipChoiceGroups(*TSFlipItemViewController::magazineChoices()),
        QStringList({ QStringLiteral("RECENT: b"), QStringLiteral("MY MAGAZINES: a,b"),
            QStringLiteral("CONTRIBUTOR MAGAZINES: c") }));

    // The type-ahead matches these magazines alone and lists them while nothing is typed.
    auto controller = screen();
    const auto& picker = controller->mentionSectionPickerViewController();
    // Four is 1 + 2 + 1 over the three groups, with b counted in both of its groups.
    EXPECT_EQ(picker->overrideLocalSections().size(), 4u);
    // Asserted, not just expected, because the next line dereferences it.
    ASSERT_TRUE(picker->sectionGroupListToShowWhenEmpty());
    EXPECT_EQ(picker->sectionGroupListToShowWhenEmpty()->groups().size(), 3u);
    EXPECT_EQ(controller->title(), TSLocString(QStringLiteral("FLIP_UI_TITLE")));
}

// Done waits for a magazine; it flips into every magazine named, in pill order, with the one comment
// and neither mentions nor cross-posts, and says once which flips it sent. Cancel sends nothing.
TEST_F(FlipItemScreenTest, DoneFlipsIntoEveryChosenMagazineAndCancelIntoNone)
{
    const auto a = addMagazine(QStringLiteral("a"));
    const auto b = addMagazine(QStringLiteral("b"));
    const auto c = addMagazine(QStringLiteral("c"), QStringLiteral("public"), true);

    auto cancelled = screen();
    EXPECT_FALSE(cancelled->isDoneButtonEnabled());
    choose(*cancelled, a);
    EXPECT_TRUE(cancelled->isDoneButtonEnabled());
    const auto& field = cancelled->pillContainerView();
    // Takes the newest pill away through the field's own deletion handler. Done must go off again,
    // so its state follows the pills present and not whether a magazine was ever picked.
    field->pillViewWasDeleted(*field->pillViews().back());
    EXPECT_FALSE(cancelled->isDoneButtonEnabled());
    // A magazine and a comment are in place before Cancel, so the empty lists below prove that a
    // complete flip was dropped and not that there was nothing to send.
    choose(*cancelled, b);
    cancelled->setBodyText(QStringLiteral("Worth it"));
    cancelled->cancelButtonTapped();
    EXPECT_TRUE(client->flips.isEmpty());
    EXPECT_TRUE(sent.isEmpty());

    // A new screen brings a new post, and the client now expects that one.
    auto controller = screen();
    // The order c, a, b differs from the order in which the magazines were added and mixes
    // contributed with own ones, so the flips can match it just by following the pills.
    for (const auto& magazine : { c, a, b })
        choose(*controller, magazine);
    // The "@ann" is plain text here and was not picked as a mention, which is why links=0 is
    // expected and the comment arrives unchanged.
    controller->setBodyText(QStringLiteral("For @ann and all"));
    testsupport::renderForLooking(*controller->view(), QStringLiteral("magazines-flip-compose-tablet"));
    controller->doneButtonTapped();
    // One client call per magazine, all with the same comment and the same post. The list is
    // compared whole, so it also shows that the cancelled screen added nothing later.
    EXPECT_EQ(client->flips,
        QStringList({ QStringLiteral("c \"For @ann and all\" feed=0 links=0 targets=0 item=1"),
            QStringLiteral("a \"For @ann and all\" feed=0 links=0 targets=0 item=1"),
            QStringLiteral("b \"For @ann and all\" feed=0 links=0 targets=0 item=1") }));
    EXPECT_EQ(sent, QStringList({ QStringLiteral("c,a,b") }));
}

TEST_F(FlipItemScreenTest, TheScreenAtPhoneSize)
{
    useDevice(platform::UserInterfaceIdiom::Phone, QSizeF(320, 568));
    const auto a = addMagazine(QStringLiteral("a"));
    addMagazine(QStringLiteral("b"));
    auto controller = screen();
    // screen() shows the view at 540 by 620, so it is brought to phone size afterwards.
    controller->view()->setFrame(platform::Rect(0, 0, 320, 568));
    choose(*controller, a);
    controller->setBodyText(QStringLiteral("Worth a read"));
    // Forces the layout now, so that the picture shows the pill and the text at the narrow width.
    controller->view()->layoutIfNeeded();
    testsupport::renderForLooking(*controller->view(), QStringLiteral("magazines-flip-compose-phone"));
    // Done is still on after the resize, with a chosen and b left alone.
    EXPECT_TRUE(controller->isDoneButtonEnabled());
}
