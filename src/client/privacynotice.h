#pragma once

#include "basewidget.h"
#include "kycloudconfiginterface.h"

#include <QMap>
#include <QString>

#include <functional>

class QUrl;

namespace Ui {
class privacyNotice;
}

// The first-start notice asking the user to accept the service agreement and the privacy policy. Start-up shows it,
// application-modal and above the login window, while the acceptance is not stored and the cloud configuration
// asks for it. Agree stores the acceptance (application store, "privacyDisplayed") and reports true; refuse reports
// false and quits the application. The notice closes itself in both cases (delete-on-close is set by its creator).
//
// The body's two links come from the cloud configuration, English or Chinese by the UI language, and open in the
// system's default handler; the body keeps no text selection.
class privacyNotice : public BaseWidget, public KyCloudConfigInterface
{
    Q_OBJECT

public:
    explicit privacyNotice(QWidget *parent = nullptr);
    ~privacyNotice() override;

    void setCallback(const std::function<void(bool)> &callback);
    // Rebuilds the body when the map carries one of the four agreement addresses.
    void onCloudConfigChanged(QMap<QString, QString> changes) override;

public slots:
    void on_bt_agree_clicked();
    void on_bt_no_clicked();
    void onService();
    void onPrivacy();
    void sltOpenURL(const QUrl &url);
    void onLanguageChanged();

protected:
    void changeEvent(QEvent *event) override;

private:
    QString _serviceUrl() const;
    QString _privacyUrl() const;

    Ui::privacyNotice *m_ui;
    std::function<void(bool)> m_callback;
};
