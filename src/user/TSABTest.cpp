#include "user/TSABTest.h"

#include "platform/base/Format.h"

std::shared_ptr<TSABTest> TSABTest::abTestWithId(
    const QString& experimentId, const platform::Value& dictionary)
{
    auto test = std::make_shared<TSABTest>();
    test->experimentId_ = experimentId;
    const auto group = dictionary.value(QStringLiteral("group"));
    test->groupId_
        = group.isString() ? group.toString() : (group.isNumber() ? group.numberString() : QString());
    test->dataField_ = dictionary.value(QStringLiteral("data")).toString();
    test->isClientExperiment_ = dictionary.value(QStringLiteral("client_test")).toBool();
    return test;
}

QString TSABTest::usageId() const
{
    return platform::format(QStringLiteral("%@_%@"), experimentId_, groupId_);
}

QString TSABTest::description() const
{
    return Object::description()
        + platform::format(QStringLiteral(" experimentId=%@; groupId=%@; isClientExperiment=%d;"),
            experimentId_, groupId_, isClientExperiment_ ? 1 : 0);
}
