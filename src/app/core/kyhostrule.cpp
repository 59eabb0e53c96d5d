#include "kyhostrule.h"

#include <QRegularExpression>

bool KyHostRule::isValidHost(const QString &host)
{
    // anchoredPattern gives \A...\z: unlike "^...$", nothing may follow, not even a final line break.
    static const QRegularExpression rule(QRegularExpression::anchoredPattern(
        QStringLiteral("(?=.{3,255}\\z)[a-zA-Z0-9][-a-zA-Z0-9]{0,62}(\\.[a-zA-Z0-9][-a-zA-Z0-9]{0,62})+")));
    return rule.match(host).hasMatch();
}
