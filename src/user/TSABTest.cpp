#include "user/TSABTest.h"

#include "platform/base/Format.h"

std::shared_ptr<TSABTest> TSABTest::abTestWithId(
    const QString& experimentId, const platform::Value& dictionary)
{
    const auto string = [&](const char* key) {
        const platform::Value value = dictionary[key];
        return value.isString() ? value.toString() : QString();
    };
    auto test = std::make_shared<TSABTest>();
    test->setExperimentId(experimentId);
    test->setGroupId(string("group"));
    test->setDataField(string("data"));
    test->setClientExperiment(dictionary["client_test"].toBool());
    return test;
}

QString TSABTest::usageId() const
{
    return platform::format(QStringLiteral("%@_%@"), experimentId_, groupId_);
}
