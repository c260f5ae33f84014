/*
 * Checks the gradient tile styles: an index past the last style wraps round, and equal identifiers
 * get equal styles.
 */
#include "toc/TSTileGradientStyle.h"

#include <gtest/gtest.h>

TEST(TSTileGradientStyleTest, StylesHoldTheirColoursAndWrap)
{
    EXPECT_EQ(TSTileGradientStyle::topColor(0).argbHex(), 0xFF0E7C2Au);
    EXPECT_EQ(TSTileGradientStyle::bottomColor(3).argbHex(), 0xFFBD61CBu);
    // With four styles, index 5 wraps to 5 - 4 = 1.
    EXPECT_EQ(TSTileGradientStyle::topColor(5), TSTileGradientStyle::topColor(1));
}

TEST(TSTileGradientStyleTest, IdentifierPicksAStableStyleInRange)
{
    const QString identifier = QStringLiteral("sid/curator%2Fmagazine%2F123");
    EXPECT_LT(TSTileGradientStyle::styleForIdentifier(identifier), TSTileGradientStyle::count);
    EXPECT_EQ(TSTileGradientStyle::styleForIdentifier(identifier),
        TSTileGradientStyle::styleForIdentifier(QString(identifier)));
    // 5381 % 4 is 1, so a null identifier still gets a valid style.
    EXPECT_EQ(TSTileGradientStyle::styleForIdentifier(QString()), 5381u % 4);
}
