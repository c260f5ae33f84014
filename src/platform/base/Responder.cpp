/*
 * Keeps each responder's handlers as a short list of names and type-erased functions, and walks
 * the responder chain by action name. The templates in the header check the argument types and
 * make the call.
 */
#include "platform/base/Responder.h"

#include "platform/base/Logger.h"
#include "platform/base/RequiredActions.h"

#include <QtCore/QDebug>

#include <algorithm>

namespace platform {

Responder::Responder() = default;
Responder::~Responder() = default;

Responder::Handlers::const_iterator Responder::handlerNamed(std::string_view name) const
{
    return std::find_if(
        handlers_.begin(), handlers_.end(), [name](const auto& entry) { return entry.first == name; });
}

void Responder::setHandler(std::string_view name, std::shared_ptr<HandlerBase> handler)
{
    const auto found = handlerNamed(name);
    // A replaced handler keeps its place; the index turns the const iterator into something that
    // can be written to.
    if (found != handlers_.end())
        handlers_[std::size_t(found - handlers_.begin())].second = std::move(handler);
    else
        handlers_.emplace_back(std::string(name), std::move(handler));
}

void Responder::removeHandler(std::string_view actionName)
{
    const auto found = handlerNamed(actionName);
    if (found != handlers_.end())
        handlers_.erase(found);
}

// Returns a shared reference, so a handler that removes or replaces itself while it runs is kept
// alive by the caller.
std::shared_ptr<Responder::HandlerBase> Responder::findHandler(std::string_view name) const
{
    const auto found = handlerNamed(name);
    return found == handlers_.end() ? nullptr : found->second;
}

void Responder::warnSignatureMismatch(std::string_view name) const
{
    qWarning().noquote() << description() << "handles"
                         << QString::fromLatin1(name.data(), qsizetype(name.size()))
                         << "with other argument types than the send; not delivered";
}

// Compares names only. A typed send also checks the argument types and passes over a responder
// whose types differ.
Responder* responderInChain(Responder* start, std::string_view actionName)
{
    for (Responder* r = start; r; r = r->nextResponder()) {
        if (r->handles(actionName))
            return r;
    }
    return nullptr;
}

void warnNoResponderInChain(std::string_view actionName, const Responder* top)
{
    // Copied because a string_view need not end in a null character, which %s relies on.
    const QByteArray name(actionName.data(), qsizetype(actionName.size()));
    qWarning("Couldn't find object in responder chain to handle \"%s\"", name.constData());
    // Only a chain that reached the application had someone to answer: a view outside any window
    // (a page taken off screen, a view not yet placed) has no chain to the root at all.
    if (top && top->isApplicationResponder() && isActionRequired(actionName))
        TS_ASSERTION_FAILURE(
            QStringLiteral("No responder answers the required action \"%1\"").arg(QString::fromLatin1(name)));
}

} // namespace platform
