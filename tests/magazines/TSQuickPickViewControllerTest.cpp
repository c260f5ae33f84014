#include "magazines/MagazineScreenTestSupport.h"

#include "magazines/TSQuickPickViewController.h"

#include "foundation/TSStringManager.h"
#include "model/TSPost.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "platform/ui/Event.h"
#include "ui/TSPaperButton.h"
#include "ui/TSTextView.h"
#include "user/TSServiceManager.h"

#include "support/ui/RenderForLooking.h"

using namespace magazinescreens;

namespace {

class QuickPickRecordingDelegate : public TSQuickPickViewControllerDelegate {
public:
    void quickPickViewControllerWantsRelayout(TSQuickPickViewController&) override
    {
        calls << QStringLiteral("relayout");
    }
    void quickPickViewControllerWantsToShowCreateMagazineView(TSQuickPickViewController&) override
    {
        calls << QStringLiteral("create");
    }
    void quickPickViewControllerDidTapShare(TSQuickPickViewController&, const QStringList& targets,
        const QString& comment, const TSSocialRequest::SectionLinksForRanges& links) override
    {
        calls << QStringLiteral("share [%1] \"%2\" %3")
                     .arg(targets.join(QLatin1Char(',')), comment)
                     .arg(links.size());
    }
    void quickPickViewControllerDidTapCancel(TSQuickPickViewController&) override
    {
        calls << QStringLiteral("cancel");
    }
    QStringList calls;
};

class QuickPickSheetTest : public MagazineScreenTest {
protected:
    void TearDown() override
    {
        platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("PersistCrossPostChoices"));
        platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("CrossPostAvailableServices"));
        MagazineScreenTest::TearDown();
    }
    std::shared_ptr<TSQuickPickViewController> sheet()
    {
        auto controller = std::make_shared<TSQuickPickViewController>();
        controller->setDelegate(delegate);
        controller->setItem(std::make_shared<TSPost>());
        showController(controller, controller->popoverContentSize());
        return controller;
    }
    void pick(TSQuickPickViewController& controller, const QString& identifier)
    {
        controller.collectionPickerView()->buttonsForMagazines().at(identifier)->tapped();
        controller.view()->setNeedsLayout();
        controller.view()->layoutIfNeeded();
    }
    std::shared_ptr<QuickPickRecordingDelegate> delegate = std::make_shared<QuickPickRecordingDelegate>();
};

} // namespace

// Five magazines and the create tile fill the grid's one page: 400 by 491 closed, 361 open.
TEST_F(QuickPickSheetTest, TheSheetsSizeFollowsTheGridAndTheCommentArea)
{
    for (int i = 0; i < 5; ++i)
        addMagazine(QString::number(i));
    auto controller = sheet();
    EXPECT_EQ(controller->popoverContentSize(), platform::Size(400, 491));
    controller->textView()->becomeFirstResponder();
    EXPECT_TRUE(controller->isCommentViewExpanded());
    EXPECT_EQ(controller->contentSizeForViewInPopover(), platform::Size(400, 361));
    EXPECT_EQ(delegate->calls, QStringList { QStringLiteral("relayout") });
    controller->resignCommentTextViewFirstResponder();
    EXPECT_FALSE(controller->isCommentViewExpanded());

    useDevice(platform::UserInterfaceIdiom::Phone, QSizeF(320, 480));
    EXPECT_EQ(TSQuickPickViewController::commentViewHeight(), 96);
    EXPECT_EQ(TSQuickPickViewController::commentViewOpenInsetForCollectionPickerHeight(100), 80);
}

TEST_F(QuickPickSheetTest, AddWaitsForAMagazineAndTheFirstPickAsksForALayout)
{
    addMagazine(QStringLiteral("a"));
    addMagazine(QStringLiteral("b"));
    auto controller = sheet();
    EXPECT_FALSE(controller->doneButton()->isEnabled());
    EXPECT_FALSE(controller->shouldShowDataLossConfirmationAlert());
    pick(*controller, QStringLiteral("a"));
    EXPECT_TRUE(controller->doneButton()->isEnabled());
    pick(*controller, QStringLiteral("b")); // the same visibility: no new layout
    EXPECT_EQ(delegate->calls, QStringList { QStringLiteral("relayout") });
    EXPECT_TRUE(controller->shouldShowDataLossConfirmationAlert());
    EXPECT_TRUE(controller->dirtyConfirmationMessage().contains(QStringLiteral("Magazine b")));
    // Cancel never asks.
    controller->cancelButtonTapped();
    EXPECT_EQ(delegate->calls.last(), QStringLiteral("cancel"));
}

// The toggles of the services the person is signed in to; a private magazine hides them and sends
// nothing to them, and a public one again brings them back as they were.
TEST_F(QuickPickSheetTest, APrivateMagazineIsNeverCrossPosted)
{
    signInTo(QStringLiteral("facebook"));
    signInTo(QStringLiteral("twitter"));
    addMagazine(QStringLiteral("open"));
    addMagazine(QStringLiteral("closed"), QStringLiteral("private"));
    auto controller = sheet();
    ASSERT_TRUE(controller->crossPostButtonView());
    ASSERT_EQ(controller->crossPostButtonView()->buttons().size(), 2u);
    EXPECT_FALSE(controller->doneButton()->isEnabled());
    controller->crossPostButtonView()->buttons()[1]->sendActionsForControlEvents(
        platform::ControlEventTouchUpInside);
    pick(*controller, QStringLiteral("open"));
    controller->shareButtonTapped();
    pick(*controller, QStringLiteral("closed"));
    const platform::Rect hidden = controller->crossPostButtonView()->frame();
    EXPECT_GE(hidden.origin.y, controller->view()->bounds().maxY());
    EXPECT_FALSE(controller->crossPostButtonView()->isUserInteractionEnabled());
    controller->shareButtonTapped();
    pick(*controller, QStringLiteral("open"));
    EXPECT_TRUE(controller->crossPostButtonView()->isUserInteractionEnabled());
    controller->shareButtonTapped();
    EXPECT_EQ(delegate->calls.filter(QStringLiteral("share")),
        (QStringList { QStringLiteral("share [twitter] \"\" 0"), QStringLiteral("share [] \"\" 0"),
            QStringLiteral("share [twitter] \"\" 0") }));
    EXPECT_EQ(TSUser::currentUser()->quickPickCrossPostServiceIdentifiers(),
        QStringList { QStringLiteral("twitter") });
}

TEST_F(QuickPickSheetTest, RememberedTogglesStartOnOnlyWhenAskedAndConfiguredServicesNeedAnAccount)
{
    signInTo(QStringLiteral("facebook"));
    TSUser::currentUser()->setQuickPickCrossPostServiceIdentifiers({ QStringLiteral("facebook") });
    auto fresh = sheet();
    EXPECT_TRUE(fresh->crossPostButtonView()->selectedServiceIdentifiers().isEmpty());
    platform::UserDefaults::standard()->setBool(QStringLiteral("PersistCrossPostChoices"), true);
    auto remembered = sheet();
    EXPECT_EQ(remembered->crossPostButtonView()->selectedServiceIdentifiers(),
        QStringList { QStringLiteral("facebook") });

    platform::UserDefaults::standard()->setObject(QStringLiteral("CrossPostAvailableServices"),
        platform::Value::Array { QStringLiteral("twitter"), platform::Value(3) }.build());
    EXPECT_TRUE(remembered->servicesToShowInCrossPostButtonView().empty());
    platform::UserDefaults::standard()->setObject(
        QStringLiteral("CrossPostAvailableServices"), platform::Value::Array {}.build());
    auto none = sheet();
    EXPECT_FALSE(none->crossPostButtonView());
}

// The comment's mentions come along with Add. An at-sign word brings the guide's mention list under
// a one-line comment field and a space ends it; Return while it shows picks its first entry and
// never breaks the line.
TEST_F(QuickPickSheetTest, TheCommentAndItsMentionsGoWithAdd)
{
    addMagazine(QStringLiteral("a"));
    auto controller = sheet();
    const auto& field = controller->textView();
    field->becomeFirstResponder();
    field->insertText(QStringLiteral("Hi @"));
    ASSERT_TRUE(controller->isShowingMentionList());
    EXPECT_EQ(controller->currentMentionString(), QStringLiteral("@"));
    const auto list = controller->mentionViewController();
    EXPECT_EQ(list->parentViewController(), controller.get());
    EXPECT_EQ(list->view()->superview(), controller->textViewContainerView().get());
    EXPECT_EQ(field->platform::View::frame().size.height, 19);
    EXPECT_GE(list->view()->frame().origin.y, field->platform::View::frame().maxY());
    ASSERT_TRUE(list->topGradient()) << "the field's edge shades the list";
    EXPECT_FALSE(list->topGradient()->isHidden());
    // Return with nothing listed inserts nothing.
    field->insertText(QStringLiteral("\n"));
    EXPECT_EQ(field->text(), QStringLiteral("Hi @"));
    EXPECT_TRUE(controller->isShowingMentionList());

    field->insertText(QStringLiteral("a"));
    auto people = std::make_shared<TSSectionGroupList>();
    auto group = std::make_shared<TSSectionGroup>();
    group->addSection(TSSection::sectionWithIdentifier(QStringLiteral("p"), QStringLiteral("Ann")));
    people->addGroup(group);
    // The list narrows as the word grows, and a caret moved elsewhere takes it away.
    EXPECT_EQ(controller->mentionViewController(), list);
    field->moveCaret(platform::kKeyInputHome, false);
    EXPECT_FALSE(controller->isShowingMentionList());
    field->moveCaret(platform::kKeyInputEnd, false);
    field->deleteBackward();
    field->insertText(QStringLiteral("a"));
    const auto shown = controller->mentionViewController();
    ASSERT_TRUE(shown);
    shown->setSectionList(people);
    testsupport::renderForLooking(*controller->view(), QStringLiteral("magazines-flip-sheet-mentions"));
    field->insertText(QStringLiteral("\n"));
    EXPECT_FALSE(controller->isShowingMentionList());
    EXPECT_FALSE(shown->parentViewController());
    EXPECT_EQ(field->text(), QStringLiteral("Hi Ann "));
    EXPECT_GT(field->platform::View::frame().size.height, 19);

    field->insertText(QStringLiteral("!"));
    field->setSelectedRange(platform::Range(0, 0));
    field->insertText(QStringLiteral(">> "));
    ASSERT_EQ(controller->mentions().entries().size(), 1u);
    EXPECT_EQ(controller->mentions().entries()[0].first, platform::Range(6, 3));
    pick(*controller, QStringLiteral("a"));
    controller->shareButtonTapped();
    EXPECT_EQ(delegate->calls.last(), QStringLiteral("share [] \">> Hi Ann !\" 1"));
    EXPECT_EQ(
        controller->dirtyConfirmationMessage(), TSLocString(QStringLiteral("FLIP_UI_CLEAR_MESSAGE_MESSAGE")));
}

TEST_F(QuickPickSheetTest, TheSheetAtTabletAndPhoneSizes)
{
    signInTo(QStringLiteral("facebook"));
    signInTo(QStringLiteral("twitter"));
    for (int i = 0; i < 7; ++i)
        addMagazine(QString::number(i), i == 2 ? QStringLiteral("private") : QStringLiteral("public"));
    auto tablet = sheet();
    pick(*tablet, QStringLiteral("1"));
    tablet->crossPostButtonView()->buttons()[0]->sendActionsForControlEvents(
        platform::ControlEventTouchUpInside);
    advance(0.3);
    testsupport::renderForLooking(*tablet->view(), QStringLiteral("magazines-flip-sheet-tablet"));

    TSUser::forgetCurrentUserForTesting();
    useDevice(platform::UserInterfaceIdiom::Phone, QSizeF(320, 568));
    signInTo(QStringLiteral("twitter"));
    for (int i = 0; i < 4; ++i)
        addMagazine(QString::number(i));
    auto phone = sheet();
    EXPECT_EQ(phone->popoverContentSize().width, 292);
    phone->textView()->becomeFirstResponder();
    phone->textView()->insertText(QStringLiteral("Worth a read"));
    phone->view()->setFrame(platform::Rect(0, 0, 292, phone->contentSizeForViewInPopover().height));
    phone->view()->layoutIfNeeded();
    testsupport::renderForLooking(*phone->view(), QStringLiteral("magazines-flip-sheet-phone-typing"));
}
