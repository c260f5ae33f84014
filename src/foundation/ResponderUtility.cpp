#include "foundation/ResponderUtility.h"

#include "foundation/DeviceUtility.h"
#include "foundation/TSResponderClasses.h"
#include "platform/base/DeviceInfo.h"

using platform::Responder;

bool canReallyPerformAction(Responder* responder, std::string_view actionName)
{
    return responderForAction(responder, actionName) != nullptr;
}

Responder* responderForAction(Responder* responder, std::string_view actionName)
{
    for (Responder* r = responder; r; r = r->nextResponder()) {
        if (r->handles(actionName))
            return r;
    }
    return nullptr;
}

std::vector<Responder*> ts_responderChain(Responder* responder)
{
    std::vector<Responder*> chain;
    for (Responder* r = responder ? responder->nextResponder() : nullptr; r; r = r->nextResponder())
        chain.push_back(r);
    return chain;
}

Responder* ts_modalParentViewController(Responder* responder)
{
    const bool phone = platform::DeviceInfo::current()->isPhone();
    const auto isKind = TSResponderClasses::classNamed(TSResponderClasses::rootClassName(
        phone ? TSResponderClasses::Form::Phone : TSResponderClasses::Form::Tablet));
    if (!isKind)
        return nullptr;
    for (Responder* r = responder; r; r = r->nextResponder()) {
        if (isKind(*r))
            return r;
    }
    return nullptr;
}

void logPerformOnFirstResponderDeprecated()
{
    TS_LOG_WARNING(
        QStringLiteral("This method has been deprecated in favor of -[UIResponder ts_onResponderChain]"));
}

void assertPerformOnFirstResponderArguments()
{
    platform::Logger::assertionFailure(
        QStringLiteral("Called performSelectorOnFirstObjectToRespondToSelector:"
                       "withObjects: but argument array didn't match selector."),
        "-[UIResponder(Utility) performSelectorOnFirstObjectToRespondToSelector:withObjects:]", 30, __FILE__);
}

char16_t ts_specialKeyValueForString(const QString& input)
{
    if (!ts_systemVersionIs7_0OrGreater() || input.size() != 1)
        return 0;
    // The key-input strings are one character each, the key values themselves.
    const char16_t c = input.at(0).unicode();
    for (const char16_t key : { kTSKeyValueEscape, kTSKeyValueDownArrow, kTSKeyValueLeftArrow,
             kTSKeyValueUpArrow, kTSKeyValueRightArrow }) {
        if (c == key)
            return key;
    }
    return 0;
}

std::uint32_t ts_modifiersFromFlags(std::uint32_t flags)
{
    // Read per call (it is cheap) rather than once, so the answer follows the system version the
    // process reports and no first caller races another.
    const bool modern = ts_systemVersionIs7_0OrGreater();
    const std::uint32_t command = modern ? 1u << 20 : 1u << 16;
    const std::uint32_t alternate = 1u << 19;
    const std::uint32_t control = modern ? 1u << 18 : 1u << 20;
    const std::uint32_t shift = 1u << 17;
    std::uint32_t result = 0;
    if (flags & command)
        result |= TSKeyModifierCommand;
    if (flags & alternate)
        result |= TSKeyModifierAlternate;
    if (flags & control)
        result |= TSKeyModifierControl;
    if (flags & shift)
        result |= TSKeyModifierShift;
    return result;
}
