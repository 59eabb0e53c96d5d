#pragma once

#include "settingsstandinpage.h"

class QLabel;
class QLineEdit;

// The general page of the settings stack: the display name, the password and signing out.
//
// Stand-in of the settings pages: the name (which an administrator may lock) and the sign-out entry; the other
// sections (e-mail, server, language, network, devices, sharing) come with the full page.
class CommonSettingsPage : public SettingsStandInPage
{
    Q_OBJECT

public:
    explicit CommonSettingsPage(QWidget *parent = nullptr);

    // Reads the account's details again (the page becomes the current settings page).
    void refreshAccountInfo();
    // The page is no longer shown (the settings area was left).
    void onPageLeft();
    // An administrator forbids (true) or allows changing the display name.
    void setNameModifyForbidden(bool forbidden);
    bool isNameModifyForbidden() const { return m_nameForbidden; }
    void showChangePasswordDialog();
    // Closes the change-password dialogs the page keeps (the home window closes).
    void closePasswordDialogs();

signals:
    // The page has signed the account out.
    void sigLogout();

private slots:
    void on_bt_logout_clicked();

private:
    QLineEdit *m_name = nullptr;
    QLabel *m_nameLocked = nullptr;
    bool m_nameForbidden = false;
};
