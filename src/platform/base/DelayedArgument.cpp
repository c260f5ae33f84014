/*
 * Builds and compares the argument records by which a cancel picks out pending sends; an invalid
 * value is recorded as no argument.
 */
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

bool DelayedArgument::matches(const DelayedArgument& other, ArgumentMatch match) const
{
    // ObjectsOnly turns Value into None on both sides, so 5 matches 7 or no argument.
    auto kindFor = [match](Kind kind) {
        return match == ArgumentMatch::ObjectsOnly && kind == Kind::Value ? Kind::None : kind;
    };
    const Kind kind = kindFor(kind_);
    if (kind != kindFor(other.kind_))
        return false;
    switch (kind) {
    case Kind::None:
        return true;
    case Kind::Object:
        if (identity_ == other.identity_)
            return true;
        // object_ is set only for types derived from Object; others match by identity alone.
        return match == ArgumentMatch::Equality && object_ && other.object_
            && object_->isEqual(*other.object_);
    case Kind::Value:
        return value_ == other.value_;
    }
    return false;
}

} // namespace platform
