#pragma once

#include "platform/base/Coding.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

// The root of the user's list and dictionary archives: either a list of records or one
// property-list value (the server's unknown user-state keys).
class TSArchivedCollection : public platform::Coding {
public:
    inline static const QString kClassName = QStringLiteral("TSArchivedCollection");

    TSArchivedCollection() = default;

    static void registerCodingClass();

    bool holdsRecords() const { return holdsRecords_; }
    const std::vector<std::shared_ptr<platform::Coding>>& records() const { return records_; }
    const platform::Value& value() const { return value_; }

    // For writing: the records are borrowed for the duration of the archive.
    void setRecordsToWrite(std::vector<const platform::Coding*> records);
    void setValue(platform::Value value);

    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    bool initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    bool holdsRecords_ = false;
    std::vector<const platform::Coding*> recordsToWrite_;
    std::vector<std::shared_ptr<platform::Coding>> records_;
    platform::Value value_;
};
