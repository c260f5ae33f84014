#pragma once

#include "platform/base/Action.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/Responder.h"
#include "platform/base/Value.h"
#include "platform/graphics/Geometry.h"

#include <QtCore/QString>

#include <cstddef>

#include <memory>
#include <utility>
#include <vector>

// The checked cast used on objects of unknown class: the object when it is a T (or derives from
// one), else null.
template <typename T, typename U> std::shared_ptr<T> ts_ifIsKindOfClass(const std::shared_ptr<U>& object)
{
    return std::dynamic_pointer_cast<T>(object);
}

namespace tsdetail {
template <typename... Args, std::size_t... I>
void performWithValues(platform::Responder* receiver, const platform::Action<void(Args...)>& action,
    const std::vector<platform::Value>& objects, std::index_sequence<I...>)
{
    // Arguments the list does not give stay nil; extra ones are not passed.
    receiver->perform(action, (I < objects.size() ? objects[I] : platform::Value())...);
}
} // namespace tsdetail

// Sends an action whose arguments are all objects (Values) with the arguments taken from a list,
// as the responder chain and pending social actions replay them. A list of the wrong length raises
// the non-fatal assertion and the send goes on, missing arguments nil. The receiver must handle
// the action (callers test that first); a null receiver does nothing.
template <typename... Args>
requires(std::is_same_v<std::decay_t<Args>, platform::Value>&&...) void performSelectorWithObjects(
    platform::Responder* receiver, const platform::Action<void(Args...)>& action,
    const std::vector<platform::Value>& objects)
{
    if (!receiver)
        return;
    if (objects.size() != sizeof...(Args)) {
        TS_ASSERTION_FAILURE(platform::format("Called %@ with selector=%@ and arguments=%@",
            QStringLiteral("performSelector:withObjects:"), action.qName(),
            platform::Value(platform::Value::Array(objects))));
    }
    tsdetail::performWithValues(receiver, action, objects, std::index_sequence_for<Args...> {});
}

// A send kept to be made later, as the pending social action and the delayed sends keep theirs: the
// action's name and its arguments in order, an object argument in a Value's object slot and any
// other argument as the value it is.
struct TSInvocation {
    QString selector;
    std::vector<platform::Value> arguments;
};

// The invocation's argument at index when that argument is an object; null for an argument of any
// other kind and for an index past the last argument.
std::shared_ptr<platform::Object> objectArgumentAtIndex(const TSInvocation& invocation, std::size_t index);

// The same, when the object is a T.
template <typename T>
std::shared_ptr<T> objectArgumentAtIndex(const TSInvocation& invocation, std::size_t index)
{
    return std::dynamic_pointer_cast<T>(objectArgumentAtIndex(invocation, index));
}

// The origin of a rectangle as a sort by frame reads it: the rectangle as it was given, not
// standardised, so a frame with a negative size keeps the corner it was made from.
inline float CGRectFrameOriginX(const platform::Rect& frame)
{
    return frame.origin.x;
}

inline float CGRectFrameOriginY(const platform::Rect& frame)
{
    return frame.origin.y;
}
