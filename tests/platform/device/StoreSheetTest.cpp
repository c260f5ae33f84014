// The store sheet: unavailable here; the recording one answers as told.
#include "platform/device/LocalStoreSheet.h"
#include "platform/device/RecordingStoreSheet.h"

#include "support/Pump.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(StoreSheet, LocalIsUnavailable)
{
    // With no sheet set, shared() gives the local one, whose answer is tested here.
    StoreSheet::setShared(nullptr);
    std::optional<bool> loaded;
    ErrorPtr error;
    StoreSheet::shared()->loadProduct(QStringLiteral("358801284"), [&](bool ok, ErrorPtr e) {
        loaded = ok;
        error = e;
    });
    // The answer must not come from inside loadProduct, so nothing is there until events are
    // pumped.
    EXPECT_FALSE(loaded.has_value());
    testsupport::pumpEvents();
    EXPECT_EQ(loaded, false);
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->matches(kStoreSheetErrorDomain, kStoreSheetUnavailableError));
}

TEST(StoreSheet, RecordingKeepsProductsAndAnswersAsTold)
{
    RecordingStoreSheet sheet;
    std::vector<bool> answers;
    // The first request is made before setLoads(true) but delivered after it. It still answers
    // false, so the answer is settled at the request, not at delivery.
    sheet.loadProduct(QStringLiteral("1"), [&](bool ok, ErrorPtr) { answers.push_back(ok); });
    sheet.setLoads(true);
    // Success must also come without an error.
    sheet.loadProduct(QStringLiteral("2"), [&](bool ok, ErrorPtr e) { answers.push_back(ok && !e); });
    testsupport::pumpEvents();
    EXPECT_EQ(answers, std::vector<bool>({ false, true }));
    EXPECT_EQ(sheet.requestedProducts(), QStringList({ "1", "2" }));
}

} // namespace
