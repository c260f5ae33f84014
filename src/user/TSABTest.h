#pragma once

#include "platform/base/Object.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <memory>

// One A/B test the user takes part in, as the server's experiments dictionary describes it: the
// group the user is in, a free-form data string the test passes to the program, and whether the
// program itself runs the experiment.
class TSABTest : public platform::Object {
public:
    // A test from one entry of the experiments dictionary ("group", "data", "client_test"); values of
    // another kind read as empty or NO.
    static std::shared_ptr<TSABTest> abTestWithId(
        const QString& experimentId, const platform::Value& dictionary);

    QString className() const override { return QStringLiteral("TSABTest"); }
    QString description() const override;
    // The same experiment, group and kind; a test without an experiment or a group equals no other.
    bool isEqual(const platform::Object& other) const override;
    std::size_t hash() const override;

    const QString& experimentId() const { return experimentId_; }
    const QString& groupId() const { return groupId_; }
    const QString& dataField() const { return dataField_; }
    bool isClientExperiment() const { return isClientExperiment_; }
    // "<experiment>_<group>", as usage events and ad requests report it.
    QString usageId() const;

    void setExperimentId(const QString& value) { experimentId_ = value; }
    void setGroupId(const QString& value) { groupId_ = value; }
    void setDataField(const QString& value) { dataField_ = value; }
    void setIsClientExperiment(bool value) { isClientExperiment_ = value; }

private:
    QString experimentId_;
    QString groupId_;
    QString dataField_;
    bool isClientExperiment_ = false;
};
