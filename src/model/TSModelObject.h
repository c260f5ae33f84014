#pragma once

#include "model/TSCoding.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

#include <memory>

// The common base of the records built from the service's dictionaries. A record sets its defaults
// in its constructor and reads keys only in updateWithDictionary, so one path serves building and
// refreshing; createWithDictionary builds one.
class TSModelObject : public platform::Object, public TSCoding {
public:
    // A new T in its default state that has read the dictionary (an invalid dictionary reads
    // nothing).
    template <typename T> static std::shared_ptr<T> createWithDictionary(const platform::Value& dictionary)
    {
        auto record = std::make_shared<T>();
        record->initWithDictionary(dictionary);
        return record;
    }

    void initWithDictionary(const platform::Value& dictionary) override { updateWithDictionary(dictionary); }
    // Reads nothing here.
    void updateWithDictionary(const platform::Value& dictionary) override;
    // Records that can be written override this; the base reports the missing writer as a
    // non-fatal assertion and answers nil.
    platform::Value dictionaryValue() const override;

    // "<Class: address> " followed by the written dictionary as pretty-printed JSON.
    QString debugDescription() const;
};
