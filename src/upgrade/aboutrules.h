#pragma once

#include <QObject>
#include <QString>

class QLabel;

// The copyright and agreement-link rules of the About dialog, shared with the About settings page so that both show
// the same notice and links.
class AboutRules : public QObject
{
    Q_OBJECT

public:
    // The notice line: "customCopyRight" shows the configured content even when it is empty; any other type shows
    // the content when there is one, else the built-in notice.
    static QString copyRightText();
    // Builds the two agreement links for the UI language: the Chinese addresses for zh_CN and zh_TW, the English ones
    // for en_US (even when empty); any other language leaves both labels as they are.
    static void updateLicenseLinks(QLabel *service, QLabel *privacy);
    // Makes a label report its link clicks to openLink instead of letting Qt open any scheme.
    static void setupLinkLabel(QLabel *label);
    // Opens an http or https address in the system browser; anything else is logged and not opened.
    static bool openLink(const QString &address);
    // The anchor for one link word; the address is escaped so that it cannot leave its attribute.
    static QString linkText(const QString &address, const QString &word);
};
