#pragma once

#include <QByteArray>
#include <QString>

// Hides the values of secrets (passwords, tokens, keys, the launch URL's "param") in texts that go to the log or
// stay visible to other local users. A secret is any "name=value" whose name is one of the known secret names,
// wherever it stands: in a URL's query, after a later "?", in a fragment, in a command-line option
// ("--loginToken=..."), or percent-encoded inside another item's value ("pwd%3D..."). The name counts from the
// last character that cannot belong to a name (anything but letters, digits, "_" and "%"), compared after
// percent-decoding and in any letter case; the value runs to the next "&" or the end, so a value holding "?", "#"
// or "=" is hidden whole. Stateless; any thread.
class KySecretMask
{
public:
    KySecretMask() = delete;

    // The text with every secret value replaced by "***". Masking a masked text changes nothing.
    static QString mask(const QString &text);
    // The same on UTF-8 bytes (every character that matters is ASCII, so no character is cut).
    static QByteArray mask(const QByteArray &text);
    // Whether every secret value in the text begins with the mask, as in a masked text and in a line that puts other
    // text after a masked value; a value at the very end may be a cut mask ("pwd=**").
    static bool hidesSecrets(const QString &text);
    // The text up to its first secret item, without the character that separates that item from what comes before
    // it ("Tester?pwd=x" gives "Tester", "pwd=x" the empty text); the whole text when it holds no secret item.
    static QString beforeSecrets(const QString &text);
    // Overwrites the secret values of a NUL-terminated text in place with '*', keeping its length: for the
    // process' own arguments, whose memory is what other local users read as the command line.
    static void overwriteInPlace(char *text);
    // Whether a name, already decoded, is a secret name (letter case ignored).
    static bool isSecretName(const QString &name);
};
