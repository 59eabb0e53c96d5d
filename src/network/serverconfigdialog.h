#pragma once

#include "baseframelessdialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The address of the service: host, HTTP port and HTTPS port. OK checks the host against the host rule and both
// ports (decimal 1-65535), then hands them to UIConfig, which passes "host:httpsPort" to the SDK and stores them;
// the restore button does the same with the deployment's cloud values. Either emits sigOKButtonClicked and closes.
// Callers build it without a parent and run exec().
class ServerConfigDialog : public BaseFramelessDialog
{
    Q_OBJECT

public:
    explicit ServerConfigDialog(QWidget *parent = nullptr);

    // Whether a host text, exactly as typed, passes the host rule.
    static bool isValidHost(const QString &host);

signals:
    void sigOKButtonClicked();

public slots:
    void onOKButtonClicked();
    void onDefaultButtonClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void _setupForm();
    void _retranslateForm();
    void _loadServerConfig();
    void _watchRow(QWidget *row);
    void _apply(const QString &host, const QString &httpPort, const QString &httpsPort);

    QWidget *title = nullptr;
    QLabel *titleLabel = nullptr;
    QPushButton *bt_close = nullptr;
    QWidget *widget_2 = nullptr;
    QLabel *label_3 = nullptr;
    QLineEdit *serverNameEntryLogin = nullptr;
    QLabel *label_2 = nullptr;
    QWidget *widget_4 = nullptr;
    QLabel *label_4 = nullptr;
    QLineEdit *httpPortEntryLogin = nullptr;
    QWidget *widget_5 = nullptr;
    QLabel *label_5 = nullptr;
    QLineEdit *httpsPortEntryLogin = nullptr;
    QLabel *error_label = nullptr;
    QWidget *widget_3 = nullptr;
    QPushButton *generalSetServerOKButton = nullptr;
    QPushButton *generalSetServerDefaultButton = nullptr;
    QPushButton *generalSetServerCancelButton = nullptr;
};
