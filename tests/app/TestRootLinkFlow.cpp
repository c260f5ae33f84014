#include "RootFlowTestSupport.h"

#include "app/TSRootLinkFlow.h"

#include "foundation/TSStringManager.h"
#include "model/TSSectionLink.h"

#include "platform/ui/ActionSheet.h"

#include <gtest/gtest.h>

using namespace rootflowtest;

namespace {

class RootLinkFlowTest : public RootFlowTest {
protected:
    std::shared_ptr<TSRootLinkFlow> flow = std::make_shared<TSRootLinkFlow>(host);
};

TEST_F(RootLinkFlowTest, OnlyWebAddressesReachTheWebView)
{
    struct Row {
        const char* url;
        QString call;
    };
    const std::vector<Row> rows {
        { "https://news.example/a", QStringLiteral("webView https://news.example/a") },
        { "HTTP://news.example/b", QStringLiteral("webView HTTP://news.example/b") },
        { "tessary://showSection/abc", QStringLiteral("openOwnURL tessary://showSection/abc") },
        { "javascript:alert(1)", QString() },
        { "file:///etc/passwd", QString() },
        { "data:text/html,hi", QString() },
        { "mailto:a@b.example", QString() },
        { "ftp://files.example/x", QString() },
        { "http:///no-host", QString() },
        { "", QString() },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        host.calls.clear();
        testsupport::ExpectAssertions quiet(0);
        const bool taken = TSRootLinkFlow::displayWebViewWithURLString(host, QString::fromUtf8(row.url));
        EXPECT_EQ(taken, !row.call.isEmpty());
        EXPECT_EQ(host.calls, row.call.isEmpty() ? QStringList() : QStringList { row.call });
    }
}

TEST_F(RootLinkFlowTest, TapsOnOwnLinksOpenTheSectionOrGoToTheURLHandling)
{
    flow->attributedLabelTappedURL(platform::URL(QStringLiteral("https://news.example/a")), nullptr);
    EXPECT_TRUE(host.calls.isEmpty()) << "web links are the device root's to open";

    flow->attributedLabelTappedURL(platform::URL(QStringLiteral("tessary://showSearch?term=x")), nullptr);
    EXPECT_EQ(host.calls, QStringList { QStringLiteral("openOwnURL tessary://showSearch?term=x") });

    host.calls.clear();
    flow->attributedLabelLongPressedURL(
        platform::URL(QStringLiteral("javascript:alert(1)")), platform::Rect(), nullptr);
    flow->attributedLabelLongPressedURL(
        platform::URL(QStringLiteral("https://news.example/a")), platform::Rect(), nullptr);
    EXPECT_EQ(host.calls, QStringList { QStringLiteral("urlPopover https://news.example/a") });
}

TEST_F(RootLinkFlowTest, TheSectionLinkMenuOffersOnlyWhatTheLinkHas)
{
    const auto titles = [this] {
        QStringList list;
        const auto& sheet = host.sheets.back();
        for (std::int32_t i = 0; i < sheet->numberOfButtons(); ++i)
            list << sheet->buttonTitleAtIndex(i);
        return list;
    };
    auto link = std::make_shared<TSSectionLink>();
    flow->showPopoverForSectionLink(link, platform::Rect(), nullptr);
    EXPECT_EQ(titles(), QStringList { TSLocString(QStringLiteral("CANCEL_BUTTON")) });

    link->setSourceURLString(QStringLiteral("https://news.example/s"));
    link->setIdentifier(QStringLiteral("news"));
    flow->showPopoverForSectionLink(link, platform::Rect(), nullptr);
    EXPECT_EQ(titles(),
        (QStringList { TSLocString(QStringLiteral("VIEW_ON_WEB_POPOVER")),
            TSLocString(QStringLiteral("CANCEL_BUTTON")) }))
        << "the section on screen is not offered again";
}

} // namespace
