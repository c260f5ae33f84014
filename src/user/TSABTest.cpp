#include "user/TSABTest.h"

#include "foundation/DictionaryUtility.h"
#include "platform/base/Format.h"

#include <QtCore/QHashFunctions>

std::shared_ptr<TSABTest> TSABTest::abTestWithId(
    const QString& experimentId, const platform::Value& dictionary)
{
    auto test = std::make_shared<TSABTest>();
    test->experimentId_ = experimentId;
    const auto group = dictionary.value(QStringLiteral("group"));
    test->groupId_
        = group.isString() ? group.toString() : (group.isNumber() ? group.numberString() : QString());
    test->dataField_ = dictionary.value(QStringLiteral("data")).toString();
    // Numbers and texts ("1", "true", "YES") as the server may send them; anything else is NO.
    const auto client = dictionary.value(QStringLiteral("client_test"));
    test->isClientExperiment_ = (client.isNumber() || client.isBool() || client.isString())
        && boolForKey(dictionary, QStringLiteral("client_test"));
    return test;
}

QString TSABTest::usageId() const
{
    return platform::format(QStringLiteral("%@_%@"), experimentId_, groupId_);
}

QString TSABTest::description() const
{
    return Object::description() + platform::format(" experimentId = %@;", experimentId_)
        + platform::format(" groupId = %@;", groupId_)
        + platform::format(
            " isClientExperiment = %@;", isClientExperiment_ ? QStringLiteral("YES") : QStringLiteral("NO"));
}

bool TSABTest::isEqual(const platform::Object& other) const
{
    if (this == &other)
        return true;
    const auto* test = dynamic_cast<const TSABTest*>(&other);
    return test && !experimentId_.isNull() && !groupId_.isNull() && experimentId_ == test->experimentId_
        && groupId_ == test->groupId_ && isClientExperiment_ == test->isClientExperiment_;
}

std::size_t TSABTest::hash() const
{
    return std::size_t(qHash(experimentId_)) ^ std::size_t(qHash(groupId_))
        ^ std::size_t(isClientExperiment_ ? 1 : 0);
}
