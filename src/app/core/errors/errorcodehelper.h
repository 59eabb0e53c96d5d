#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class QTimer;

// Texts for the failure codes of the meeting SDK and the service:
// - reason keys ("SIG:422", "CHARGE:670", ...) looked up per language in the error-code table, which is compiled
//   in as ":/raw/errorcode.json" and can be replaced by a newer copy on disk;
// - numeric result codes of the account and contact operations, from a fixed table;
// - the few call responses that have a text of their own.
//
// One process-wide object, created on first use and never destroyed. The table is loaded once on the GUI thread
// while the SDK adaptor starts, before any window asks for a text; every later access reads on the GUI thread.
// Until the load, every reason key gives the empty text; the numeric table needs no load.
//
// Seams installed by higher layers (each setter accepts nullptr to restore the default):
// - setCachePathReader: the application store's text "vantor://qt.app.service/errorCode/cachePath", the path of
//   the on-disk copy of the table. The SDK adaptor installs the key-value cache's reader. Default: the empty text,
//   so the built-in table is used.
// - setCapabilitySupported: whether the service announced a capability id. The capability holder installs its
//   check. Default: no capability is supported.
class ErrorCodeHelper : public QObject
{
    Q_OBJECT

public:
    using PathReader = std::function<QString()>;
    using CapabilityCheck = std::function<bool(int id)>;

    static ErrorCodeHelper *instance();

    static void setCachePathReader(PathReader reader);
    static void setCapabilitySupported(CapabilityCheck check);

    // What the installed path reader answers.
    static QString cachePath();

    // Replaces the three language maps. A path naming an existing file whose JSON parses and holds the three
    // language objects is used; anything else (no path, no file, a damaged or incomplete copy) loads the built-in
    // table, so a bad download never leaves the client without texts.
    void loadErrorCodes(const QString &path);
    // loadErrorCodes with cachePath().
    void loadErrorCodes();

    QString descriptionForKey(const QString &key) const;
    // "zh_CN" and "zh_TW" select their own maps; every other language code reads English. No fall-back between
    // languages: a key missing from the chosen map gives the empty text.
    QString descriptionForKey(const QString &key, const QString &language) const;

    QString apiErrorDescription(int code) const;
    QString callResponseDescription(int code, const QString &reason) const;
    bool isCapabilityEnabled(int code) const;

    QString version() const { return m_version; }

    // Milliseconds from `now` to the next 04:00 local time, as armDailyTimer starts the timer.
    static qint64 dailyTimerInterval(const QDateTime &now);

signals:
    void startTimerSignal();

public slots:
    void onTimeOut();

private slots:
    void armDailyTimer();

private:
    ErrorCodeHelper();

    bool _applyTable(const QByteArray &bytes, bool requireAllLanguages);

    QString m_version;
    QTimer *m_timer = nullptr;
    QHash<QString, QString> m_zhCN;
    QHash<QString, QString> m_zhTW;
    QHash<QString, QString> m_enUS;
};
