#include "DemoRootTest.h"

#include "app/TSAppDelegate.h"
#include "app/TSFormParts.h"
#include "foundation/TSRootActions.h"
#include "foundation/Trampolines.h"
#include "pad/parts/TSPadParts.h"
#include "phone/parts/TSNanoParts.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/SlotDirectory.h"
#include "platform/ui/Application.h"
#include "user/TSSocialFormatting.h"

#include <gtest/gtest.h>

namespace {

// Each form started as the program starts it (the service layers, the form's parts, the application
// delegate's launch with the form's root) against the demo service: every slot that something made
// is filled, and every answer of the form's parts is given.
class FormPartsTest : public DemoRootTest {
protected:
    void SetUp() override
    {
        DemoRootTest::SetUp();
        // The fixture puts the tablet's parts in place; each test starts its own form instead.
        TSPadParts::uninstall();
    }
    void TearDown() override
    {
        if (delegate_) {
            auto& application = platform::Application::shared();
            for (const auto& open : application.windows())
                application.removeWindow(open.get());
            TSAppDelegate::setShared(nullptr);
            delegate_.reset();
        }
        if (parts_)
            uninstallFormParts(*parts_);
        DemoRootTest::TearDown();
    }

    // What main does for the form, after the service layers the fixture installed.
    void startAsTheProgramDoes(std::shared_ptr<const TSFormParts> parts, bool phone)
    {
        auto device = std::make_shared<platform::DeviceInfo>();
        device->setIdiom(phone ? platform::UserInterfaceIdiom::Phone : platform::UserInterfaceIdiom::Pad);
        device->setScreenSize(phone ? QSizeF(375, 667) : QSizeF(768, 1024));
        platform::DeviceInfo::setCurrentForTesting(device);
        parts_ = parts;
        // Only what this start reads or writes counts: an earlier test may have left slots empty.
        platform::markSlots();
        installFormParts(*parts);
        auto services = TSAppDelegate::Services::standard();
        services.openExternalURL = [](const platform::URL&) { return true; };
        delegate_ = TSAppDelegate::create(std::move(services), formRootFactory(parts));
        TSAppDelegate::setShared(delegate_);
        delegate_->didFinishLaunching();
        platform::Application::shared().finishLaunching();
        run(2);
        // The settings, whose account and read-later rows ask the form's screens.
        auto* root = dynamic_cast<platform::Responder*>(delegate_->rootViewController().get());
        ASSERT_TRUE(root);
        ts_onResponderChain(root, kTSShowSettings, static_cast<platform::Control*>(nullptr));
        run(1);
    }

    static QStringList emptySlots()
    {
        QStringList empty;
        for (const auto& slot : platform::madeSlots()) {
            if (slot.touchedSinceMark && !slot.filled)
                empty << slot.name;
        }
        return empty;
    }

    std::shared_ptr<const TSFormParts> parts_;
    std::shared_ptr<TSAppDelegate> delegate_;
};

TEST_F(FormPartsTest, TheTabletStartedAsTheProgramStartsItFillsEverySlot)
{
    const auto parts = std::make_shared<TSPadParts>();
    EXPECT_EQ(emptyFormParts(*parts), QStringList());
    startAsTheProgramDoes(parts, false);
    ASSERT_TRUE(delegate_->rootViewController());
    EXPECT_EQ(emptySlots(), QStringList());
}

TEST_F(FormPartsTest, ThePhoneStartedAsTheProgramStartsItFillsEverySlot)
{
    const auto parts = std::make_shared<TSNanoParts>();
    EXPECT_EQ(emptyFormParts(*parts), QStringList());
    startAsTheProgramDoes(parts, true);
    ASSERT_TRUE(delegate_->rootViewController());
    EXPECT_EQ(emptySlots(), QStringList());
}

// A form that leaves one answer out is told by name, and the slot it leaves empty is found among
// those the start made.
TEST_F(FormPartsTest, AFormThatLeavesAnAnswerOutIsFound)
{
    struct PhoneWithoutPhrases : TSNanoParts {
        std::shared_ptr<TSSocialFormatting> socialFormatting() const override { return nullptr; }
    };
    const auto parts = std::make_shared<PhoneWithoutPhrases>();
    EXPECT_EQ(emptyFormParts(*parts), QStringList { QStringLiteral("socialFormatting") });
    startAsTheProgramDoes(parts, true);
    EXPECT_TRUE(emptySlots().contains(QStringLiteral("std::shared_ptr<TSSocialFormatting>")))
        << emptySlots().join(QStringLiteral(", ")).toStdString();
}

} // namespace
