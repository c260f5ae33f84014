#include "app/TSFormParts.h"

#include "app/TSRootEnvironment.h"
#include "app/TSRootViewController.h"
#include "items/TSNanoAttributionParts.h"
#include "platform/base/ThreadCheck.h"
#include "profiles/TSProfileHeaderViews.h"
#include "settings/TSAccountScreens.h"
#include "settings/TSReadLaterScreens.h"
#include "user/TSSocialFormatting.h"

TSFormParts::~TSFormParts() = default;

void installFormParts(const TSFormParts& parts)
{
    TS_ASSERT_MAIN_THREAD();
    TSAccountScreens::setShared(parts.accountScreens());
    TSReadLaterScreens::setShared(parts.readLaterScreens());
    TSSocialFormatting::setShared(parts.socialFormatting());
    TSSectionTileTableViewCell::setTileMaker(parts.sectionTileMaker());
    TSProfileHeaderViews::setShared(parts.profileHeaderViews());
    TSTOCPageServices::setAccountButtonMaker(parts.contentsAccountButtonMaker());
    TSNanoAttributionParts::setMakers(parts.attributionParts());
    TSCommentsSource::setMaker(parts.commentsSource());
    parts.installOwnParts();
}

TSAppDelegate::RootFactory formRootFactory(std::shared_ptr<const TSFormParts> parts)
{
    return [parts = std::move(parts)] {
        auto delegate = TSAppDelegate::shared();
        auto root = parts->makeRoot(delegate ? delegate->restoreSection() : nullptr,
            delegate ? delegate->restoreContentPageIndex() : TSRootViewController::kNotFound,
            TSRootEnvironment::standard());
        return TSAppDelegate::Root { root, root };
    };
}

void uninstallFormParts(const TSFormParts& parts)
{
    TS_ASSERT_MAIN_THREAD();
    parts.uninstallOwnParts();
    TSAccountScreens::setShared(nullptr);
    TSReadLaterScreens::setShared(nullptr);
    TSSocialFormatting::setShared(nullptr);
    TSSectionTileTableViewCell::setTileMaker(nullptr);
    TSProfileHeaderViews::setShared(nullptr);
    TSTOCPageServices::setAccountButtonMaker({});
    TSNanoAttributionParts::setMakers({});
    TSCommentsSource::setMaker({});
}

QStringList emptyFormParts(const TSFormParts& parts)
{
    QStringList empty;
    const auto check = [&empty](bool filled, const char* name) {
        if (!filled)
            empty << QString::fromLatin1(name);
    };
    check(bool(parts.accountScreens()), "accountScreens");
    check(bool(parts.readLaterScreens()), "readLaterScreens");
    check(bool(parts.socialFormatting()), "socialFormatting");
    check(bool(parts.sectionTileMaker()), "sectionTileMaker");
    check(bool(parts.profileHeaderViews()), "profileHeaderViews");
    check(bool(parts.contentsAccountButtonMaker()), "contentsAccountButtonMaker");
    const auto attribution = parts.attributionParts();
    check(bool(attribution.miniSocialButtons), "attributionParts.miniSocialButtons");
    check(bool(attribution.followButton), "attributionParts.followButton");
    check(bool(parts.commentsSource()), "commentsSource");
    return empty;
}
