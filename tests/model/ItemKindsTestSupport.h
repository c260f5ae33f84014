#pragma once

#include "ModelTestSupport.h"

#include "model/TSItem.h"
#include "model/TSItemFactory.h"
#include "model/TSRemoteImage.h"

#include <typeinfo>

// Tests of the program's own item classes: the whole type table is registered for each test and
// taken away after it.
namespace kindstest {

inline const QStringList& allItemTypes()
{
    static const QStringList types { kTSItemTypeLike, kTSItemTypeStar, kTSItemTypeShare,
        kTSItemTypeSharedWith, kTSItemTypeComment, kTSItemTypeSection, kTSItemTypeSectionCover,
        kTSItemTypeAlbum, kTSItemTypeGroup, kTSItemTypeImage, kTSItemTypeWeb, kTSItemTypePromotedAction,
        kTSItemTypeAudio, kTSItemTypeNotification, kTSItemTypeActivity };
    return types;
}

class KindsTest : public modeltest::ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        TSRegisterItemClasses();
    }
    void TearDown() override
    {
        TSItemFactory::unregisterItemTypes(allItemTypes());
        TSItemFactory::setSocialActionMakers({});
        TSImageReference::setFactory({});
        ModelTest::TearDown();
    }

    // A nested build (no top-level rules).
    static std::shared_ptr<TSItem> build(const platform::Value& dictionary)
    {
        return TSItemFactory::itemFromFeedDictionary(dictionary, false);
    }
    static std::shared_ptr<TSItem> build(const char* json) { return build(modeltest::json(json)); }
    template <typename T> static std::shared_ptr<T> buildAs(const char* json)
    {
        auto item = std::dynamic_pointer_cast<T>(build(json));
        EXPECT_TRUE(item) << json;
        return item;
    }
    // The item read back from its written form (the full one, or the feed cache's).
    template <typename T> static std::shared_ptr<T> reread(const TSItem& item, bool includeAll = true)
    {
        const platform::Value written = item.dictionaryValueIncludingAllReferredByItems(includeAll);
        auto again = build(written);
        EXPECT_TRUE(again) << written.debugDescription().toStdString();
        if (again) {
            const TSItem& read = *again;
            EXPECT_EQ(typeid(read), typeid(item)) << again->className().toStdString();
        }
        return std::dynamic_pointer_cast<T>(again);
    }
};

} // namespace kindstest
