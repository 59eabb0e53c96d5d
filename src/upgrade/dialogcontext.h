#pragma once

#include "aboutdialog.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QDialog;

// The upgrade controller. This is its stand-in until the upgrade flow is built: the entry points start-up and
// shut-down call (each logs its call), the About dialog of the windows shown before sign-in, and the flag of a
// download the user started. No SDK signals, no upgrade dialogs, no download to stop.
class DialogContext : public QObject
{
    Q_OBJECT

public:
    // Function-local static, thread-safe first initialisation; never destroyed before the process ends.
    static DialogContext *instance();

    // The co-chair notice belongs to the home window's dialogs, which this target cannot link: start-up installs
    // the function that makes one (parentless, hidden). createCoChairDialog gives null until then.
    using CoChairDialogFactory = std::function<QDialog *()>;
    static void setCoChairDialogFactory(CoChairDialogFactory factory);
    static QDialog *createCoChairDialog();

    void init();
    void close();

    // A download was started from an upgrade dialog (or, when a check starts one, the opposite of its automatic
    // flag). The login window clears it at every successful sign-in.
    bool isUserStartDownload = false;

    // The About dialog created by init() or by the first onAboutExec(); null before either and after close().
    AboutDialog *aboutDialog() const { return m_aboutDialog; }

public slots:
    // Runs the About dialog modally and logs its result. The result 6 (an upgrade check ended the dialog) would
    // start the pending upgrade; the stand-in has none.
    void onAboutExec();

private:
    DialogContext();

    QPointer<AboutDialog> m_aboutDialog;
};
