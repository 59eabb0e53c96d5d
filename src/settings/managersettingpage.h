#pragma once

#include "basepagerwidget.h"

#include <QUrl>

class QLabel;
class QPushButton;
class QWidget;

// The management page of the settings stack, shown to accounts that may manage their enterprise: a note that
// enterprise resources are managed in the service's web console and a button that opens the console in the system
// browser. Nothing of the account travels with the address.
class ManagerSettingPage : public BasePagerWidget
{
    Q_OBJECT

public:
    explicit ManagerSettingPage(QWidget *parent = nullptr);

    // The console's address: HTTPS, the console host this client was built for, the path "/console".
    static QUrl consoleUrl();

    void pageWillAppear() override {}

public slots:
    void on_enter_button_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void _retranslate();

    QLabel *m_heading = nullptr;
    QWidget *m_band = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_description = nullptr;
    QPushButton *m_enter = nullptr;
};
