#pragma once

#include <QString>

// Build-time customisation of the client. Packaging replaces the placeholder texts for customer builds; the
// client reads only the custom type, which is compared with customer codes such as "qorn".
class CustomProfile
{
public:
    static CustomProfile *instance();

    QString customType() const;
    // Runs the client as another customisation would (tools and tests); the build's type until called.
    void overrideCustomType(const QString &type);

private:
    CustomProfile();

    QString m_customType;
};
