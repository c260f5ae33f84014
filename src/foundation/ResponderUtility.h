#pragma once

#include "foundation/FoundationFunctions.h"
#include "foundation/ObjectUtility.h"
#include "platform/base/Action.h"
#include "platform/base/Logger.h"
#include "platform/base/Responder.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>
#include <vector>

// Questions put to the responder chain (the receiver, then its next responders: view, view
// controller, superview … window, application), the modal parent controller, and the key values and
// modifier mask of hardware-keyboard commands. A null responder yields nil, NO or 0. Main thread.

// Whether the receiver or a responder after it handles the action.
bool canReallyPerformAction(platform::Responder* responder, std::string_view actionName);
template <typename Signature>
bool canReallyPerformAction(platform::Responder* responder, const platform::Action<Signature>& action)
{
    return canReallyPerformAction(responder, action.name());
}

// The receiver, or the first responder along the chain, that is a kind of T.
template <typename T> T* nearestAncestorResponderOfClass(platform::Responder* responder)
{
    for (platform::Responder* r = responder; r; r = r->nextResponder()) {
        if (auto* found = dynamic_cast<T*>(r))
            return found;
    }
    return nullptr;
}

// The receiver, or the first responder along the chain, that handles the action.
platform::Responder* responderForAction(platform::Responder* responder, std::string_view actionName);
template <typename Signature>
platform::Responder* responderForAction(
    platform::Responder* responder, const platform::Action<Signature>& action)
{
    return responderForAction(responder, action.name());
}

// The next responders in chain order, the receiver excluded.
std::vector<platform::Responder*> ts_responderChain(platform::Responder* responder);

// The root controller that presents features modally: the nearest responder along the chain of the
// class registered as the root of the device's form (see TSResponderClasses). Null when no class is
// registered or none is on the chain.
platform::Responder* ts_modalParentViewController(platform::Responder* responder);

// Kept for old callers; ts_onResponderChain does this better. Sends the action with the objects to
// the first responder along the chain that handles it. A list whose length differs from the action's
// argument count raises the non-fatal assertion and sends nothing.
void logPerformOnFirstResponderDeprecated();
void assertPerformOnFirstResponderArguments();
template <typename... Args>
requires(std::is_same_v<std::decay_t<Args>,
    platform::Value>&&...) void performSelectorOnFirstObjectToRespondToSelector(platform::Responder*
                                                                                    responder,
    const platform::Action<void(Args...)>& action, const std::vector<platform::Value>& objects)
{
    if (!responder)
        return;
    logPerformOnFirstResponderDeprecated();
    if (TSNumberOfArgumentsForSelector(action.name()) != objects.size()) {
        assertPerformOnFirstResponderArguments();
        return;
    }
    if (platform::Responder* receiver = responderForAction(responder, action))
        performSelectorWithObjects(receiver, action, objects);
}

// The key values of the keyboard's special keys.
inline constexpr char16_t kTSKeyValueEscape = 27;
inline constexpr char16_t kTSKeyValueUpArrow = 63232;
inline constexpr char16_t kTSKeyValueDownArrow = 63233;
inline constexpr char16_t kTSKeyValueLeftArrow = 63234;
inline constexpr char16_t kTSKeyValueRightArrow = 63235;
// The key value of a key-input string (escape or one of the arrows), else 0; always 0 on systems
// before 7.0, which had no key commands.
char16_t ts_specialKeyValueForString(const QString& input);

// The modifier mask of key commands from the platform's modifier flags: 1 command, 2 alternate,
// 4 control, 8 shift on 7.0 or later; systems before 7.0 placed the flags differently.
enum TSKeyModifier : std::uint32_t {
    TSKeyModifierCommand = 1,
    TSKeyModifierAlternate = 2,
    TSKeyModifierControl = 4,
    TSKeyModifierShift = 8,
};
std::uint32_t ts_modifiersFromFlags(std::uint32_t flags);
