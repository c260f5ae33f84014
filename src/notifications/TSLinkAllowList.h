#pragma once

#include "platform/base/URL.h"

#include <QtCore/QStringList>

// Which addresses that come from outside the reader's own screens (an ad, a hot spot, a promoted
// action, a push) may be opened. Web addresses may; of the reader's own commands only those that
// show something or ask before they change anything, so an advertiser or a push cannot sign the
// person out, follow, post or mail in their name. Everything else is refused.
namespace TSLinkAllowList {

// The hosts of the reader's own scheme that outside addresses may name.
const QStringList& allowedOwnCommands();
bool isOwnSchemeURL(const platform::URL& url);
bool isWebURL(const platform::URL& url);
// Web addresses and the allowed own commands.
bool isAllowedOutsideLink(const platform::URL& url);

// Where an outside address leads: one of the reader's own screens, a page for the web view, or
// nowhere; a refusal is logged with what the address came from ("an ad's").
enum class OutsideLinkTarget { Refused, OwnScreen, WebPage };
OutsideLinkTarget targetOfOutsideLink(const platform::URL& url, const QString& from);

} // namespace TSLinkAllowList
