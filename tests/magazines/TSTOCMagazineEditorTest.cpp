// The contents' grid of the person's magazines through the magazine service: a move the server takes
// or refuses, and a deletion asked of the root up the grid's responder chain.
#include "magazines/MagazineTestSupport.h"

#include "magazines/TSTOCMagazineEditor.h"

#include "foundation/TSRootActions.h"
#include "toc/TSTOCViewController.h"

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

using namespace magazinetest;

namespace {

// Where the root would be: it hears the deletion question and answers it.
class TOCEditorRootView : public platform::View {
public:
    TOCEditorRootView()
    {
        handle(kTSTryDeleteMagazine,
            [this](std::shared_ptr<TSSection> magazine, std::function<void(bool)> done) {
                asked << (magazine ? magazine->identifier() : QString());
                if (done)
                    done(answer);
            });
    }
    QStringList asked;
    bool answer = true;
};

class TOCMagazineEditorTest : public MagazineServiceTest {
protected:
    void TearDown() override
    {
        TSTOCMagazineEditing::setMaker({});
        MagazineServiceTest::TearDown();
    }
};

} // namespace

TEST_F(TOCMagazineEditorTest, AMoveGoesToTheServerWhichMayRefuseIt)
{
    answer("/v1/", R"({"success":true})");
    auto editor = std::make_shared<TSTOCMagazineEditor>(std::weak_ptr<platform::EventResponder>());
    const auto moved = magazine(QStringLiteral("m2"), QStringLiteral("t2"));
    const auto anchor = magazine(QStringLiteral("m1"), QStringLiteral("t1"));
    QStringList heard;
    editor->moveMagazineAfterMagazine(
        moved, anchor, [&] { heard << QStringLiteral("moved"); },
        [&] { heard << QStringLiteral("refused"); });
    ASSERT_TRUE(waitForRequests("v1/curator/moveMagazineAfterMagazine", 1));
    const auto sent = requestsTo("v1/curator/moveMagazineAfterMagazine").front();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_NE(sent.body.find("moveId=t2"), std::string::npos);
    EXPECT_NE(sent.body.find("anchorId=t1"), std::string::npos);
    EXPECT_EQ(heard, QStringList({ QStringLiteral("moved") }));

    answer("/v1/curator/moveMagazineAfterMagazine", R"({"success":false,"errorcode":5})");
    editor->moveMagazineAfterMagazine(
        moved, nullptr, [&] { heard << QStringLiteral("moved"); },
        [&] { heard << QStringLiteral("refused"); });
    ASSERT_TRUE(waitForRequests("v1/curator/moveMagazineAfterMagazine", 2));
    EXPECT_EQ(heard, QStringList({ QStringLiteral("moved"), QStringLiteral("refused") }));
}

// The grids made once the editor is installed delete through the root: the question goes up from the
// grid's screen and its answer comes back to the grid.
TEST_F(TOCMagazineEditorTest, TheGridsAskTheRootBeforeDeleting)
{
    TSTOCMagazineEditor::install();
    auto root = std::make_shared<TOCEditorRootView>();
    auto grid = TSTOCViewController::create(2);
    ASSERT_TRUE(std::dynamic_pointer_cast<TSTOCMagazineEditor>(grid->magazineEditor()));
    root->addSubview(grid->view());

    std::vector<bool> answers;
    grid->magazineEditor()->tryDeleteMagazine(magazine(QStringLiteral("m1"), QStringLiteral("t1")),
        [&](bool deleted) { answers.push_back(deleted); });
    root->answer = false;
    grid->magazineEditor()->tryDeleteMagazine(magazine(QStringLiteral("m2"), QStringLiteral("t2")),
        [&](bool deleted) { answers.push_back(deleted); });
    EXPECT_EQ(root->asked, QStringList({ QStringLiteral("m1"), QStringLiteral("m2") }));
    EXPECT_EQ(answers, std::vector<bool>({ true, false }));
}
