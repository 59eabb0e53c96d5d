#pragma once

#include <QDateTime>
#include <QFileInfoList>
#include <QFont>
#include <QFontMetrics>
#include <QNetworkProxy>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Build and machine facts, input validation, text layout and file helpers shared by every window. All functions
// are static and may be called from any thread unless noted; the layout helpers need the GUI thread (fonts).
//
// Seams installed by higher subsystems at start-up (each setter accepts nullptr to restore the default):
// - setCloudConfigReader: the cloud-configuration presenter's value reader, used by appName() for "ck".
//   Default: no configuration, every key reads empty.
// - setPrivateBuildOverrideHandler: run after setPrivateBuildOverride stored the value; the cloud-configuration
//   presenter installs its ensureDefaults here. Default: nothing.
// - setMediaFileInfoProvider: the SDK's media information for a file path (native separators). Default: what the
//   adaptor answers without an SDK object, a zero record, so every file counts as unplayable.
// - setMessageBoxFunction: the blocking message box of showErrorAndQuit; returns true when it was closed with OK.
//   Default: an owner-less QMessageBox with an empty title and one OK button.
class AppUtils
{
public:
    struct MediaFileInfo
    {
        int kind = 0; // 0: the SDK cannot play the file
        int width = 0;
        int height = 0;
    };

    using CloudConfigReader = std::function<QString(const QString &key)>;
    using MediaFileInfoProvider = std::function<MediaFileInfo(const QString &nativePath)>;
    using MessageBoxFunction = std::function<bool(const QString &message)>;

    static void setCloudConfigReader(CloudConfigReader reader);
    static void setPrivateBuildOverrideHandler(std::function<void()> handler);
    static void setMediaFileInfoProvider(MediaFileInfoProvider provider);
    static void setMessageBoxFunction(MessageBoxFunction function);

    // Deployment of this build: 0 prd (or empty), 1 customprd, 2 pri, 3 custompri, 0 for anything else.
    static int deploymentType();
    static int deploymentTypeFor(const QString &deployment);

    // Reads buildnumber.txt on every call unless an override is set (and no re-read is forced); callers that ask
    // repeatedly keep their own copy of the answer.
    static bool isPrivateBuild(bool forceReread = false);
    // 1 means private, any other non-zero value public, 0 clears it. Runs the installed override handler after.
    static void setPrivateBuildOverride(int value);

    // The application version: QCoreApplication::applicationVersion when set, else the version this was built as.
    static QString applicationVersion();
    static QString buildNumber();
    static QString buildNumberPart();
    static QString versionCode();
    static QString userDefineVersion();
    static QString appName();
    static QString osVersionText();
    static QString macAddressForIp(const QString &ip);
    static bool systemProxyFor(QNetworkProxy &proxy);
    // Blocks in the message box; after OK the application quits 500 ms later.
    static void showErrorAndQuit(const QString &message);

    static QString customerServiceNumber();
    static QString hiddenServiceNumber();

    // Input validation.
    static bool isValidPasswordWithSymbol(const QString &text);
    static bool isValidPassword(const QString &text);
    static bool isValidEmail(const QString &text);
    static bool isValidPhoneNumber(const QString &text);
    static bool isAllDigits(const QString &text);
    static bool isBlank(const QString &text);
    static QString dialStringPattern();
    // setList: ";"-separated character-class bodies (ranges, "\uXXXX" escapes); empty accepts everything.
    static bool matchesCharacterSets(const QString &text, const QString &setList);
    // Whether setList makes a usable pattern: a malformed class (from a server text) would reject every text.
    static bool isValidCharacterSets(const QString &setList);

    // Text measuring and layout (GUI thread).
    static int textWidth(const QFontMetrics &metrics, const QString &text);
    static QString elideText(const QString &text, int maxWidth, const QFont &font);
    // Breaks text into lines of at most maxWidth (between CJK ideographs and at spaces; other words stay whole);
    // continuation lines start with a space. Returns the number of lines; a text that fits is left alone.
    static int wrapText(QString &text, const QFontMetrics &metrics, int maxWidth);
    // wrapText with the widget's font and current width; text is rewrapped in place and returned.
    static QString elideForWidget(QWidget *widget, QString &text);
    static QString elideForWidget(QWidget *widget, const QString &text);
    // Lines for a text wider than maxWidth, broken only after clause marks (a comma, an enumeration comma, a
    // semicolon or a full stop): as few lines as fit, spread as evenly as the marks allow, so no word is split and
    // no short last clause stands alone; the blank after an ASCII mark starts no line. When no such breaking fits
    // (a clause wider than the width), the text is returned as it is for the label's own word wrap.
    static QString wrapAtClauses(const QString &text, const QFontMetrics &metrics, int maxWidth);

    // Files.
    // Scales the image into size and saves it beside the original as "<base name>_tmp.<suffix>", lowering the
    // quality until it fits limitBytes. (false, "") when the file is already within the limit.
    static QPair<bool, QString> compressImageFile(const QString &path, const QSize &size, qint64 limitBytes);
    // Removes a file or a directory with its contents. True only when something was there and is gone now.
    static bool removePath(const QString &path);
    static QString homeDirName();
    static QFileInfoList fileInfosInDir(const QString &dir, const QString &nameFilter);
    static QStringList fileNamesInDir(const QString &dir, const QString &nameFilter);
    // Drops what the SDK cannot share: reason 2 for an unplayable file (or a path of 1024 characters or more, which
    // the SDK cannot take), 1 for one larger than 1920 x 1080. reason is written only when a path is dropped.
    static QStringList filterPlayableMediaFiles(const QStringList &paths, int &reason);

    static qint64 secsSinceEpoch(const QDateTime &dateTime);
};
