#include "platform/base/DelayedArgument.h"

namespace platform {

DelayedArgument DelayedArgument::ofValue(platform::Value value)
{
    DelayedArgument argument;
    if (!value.isValid())
        return argument;
    argument.kind_ = Kind::Value;
    argument.value_ = std::move(value);
    return argument;
}

bool DelayedArgument::matches(const DelayedArgument& other, ObjectMatch match) const
{
    if (kind_ != other.kind_)
        return false;
    switch (kind_) {
    case Kind::None:
        return true;
    case Kind::Object:
        if (identity_ == other.identity_)
            return true;
        return match == ObjectMatch::Equality && object_ && other.object_ && object_->isEqual(*other.object_);
    case Kind::Value:
        return value_ == other.value_;
    }
    return false;
}

} // namespace platform
