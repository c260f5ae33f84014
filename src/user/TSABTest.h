#pragma once

#include "platform/base/Object.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <memory>

// One A/B test the server put the user in: the experiment, the group drawn, and the test's own data
// (free-form text; for the default-magazines test the JSON text of an array of magazine dictionaries).
class TSABTest : public platform::Object {
public:
    TSABTest() = default;

    QString className() const override { return QStringLiteral("TSABTest"); }

    // From the server's experiment dictionary: "group", "data" (strings) and "client_test" (boolean).
    static std::shared_ptr<TSABTest> abTestWithId(
        const QString& experimentId, const platform::Value& dictionary);

    QString experimentId() const { return experimentId_; }
    void setExperimentId(const QString& value) { experimentId_ = value; }
    QString groupId() const { return groupId_; }
    void setGroupId(const QString& value) { groupId_ = value; }
    QString dataField() const { return dataField_; }
    void setDataField(const QString& value) { dataField_ = value; }
    bool isClientExperiment() const { return isClientExperiment_; }
    void setClientExperiment(bool value) { isClientExperiment_ = value; }
    // "<experiment>_<group>", as usage events name the test.
    QString usageId() const;

private:
    QString experimentId_;
    QString groupId_;
    QString dataField_;
    bool isClientExperiment_ = false;
};
