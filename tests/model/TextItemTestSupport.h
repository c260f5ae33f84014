#pragma once

#include "FakeAttributedString.h"
#include "ModelTestSupport.h"

#include "model/TSItem.h"
#include "model/TSItemFactory.h"

namespace modeltest {

// Tests of the program's own item classes: every class registered, and the written form read back
// through the factory.
class TextItemTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        TSRegisterItemClasses();
    }
    void TearDown() override
    {
        TSImageReference::setFactory({});
        ModelTest::TearDown();
    }

    // The item's written form read back as a new item of the class the form names.
    template <typename T> std::shared_ptr<T> writtenRoundTrip(const TSItem& item)
    {
        const platform::Value written
            = platform::Value(item.dictionaryValueIncludingAllReferredByItems(true));
        EXPECT_TRUE(written["cached"].toBool());
        auto copy = std::dynamic_pointer_cast<T>(TSItemFactory::itemFromFeedDictionary(written, false));
        EXPECT_TRUE(copy) << written.debugDescription().toStdString();
        return copy;
    }

    template <typename T> std::shared_ptr<T> build(const char* jsonText)
    {
        auto item
            = std::dynamic_pointer_cast<T>(TSItemFactory::itemFromFeedDictionary(json(jsonText), false));
        EXPECT_TRUE(item) << jsonText;
        return item;
    }
};

} // namespace modeltest
