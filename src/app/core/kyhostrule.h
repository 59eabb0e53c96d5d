#pragma once

#include <QString>

// The rule every server-address field applies (the general settings page, the server dialog, the login window's
// quick host): a host name or IPv4 address of 3 to 255 characters, dot-separated labels of letters, digits and
// hyphens, 1 to 63 each, none starting with a hyphen. The whole text must match: a pasted line's trailing line
// break or anything else around the address is refused, not sent to the SDK. Static; any thread.
class KyHostRule
{
public:
    KyHostRule() = delete;

    static bool isValidHost(const QString &host);
};
