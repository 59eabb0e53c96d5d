#pragma once

#include "basewidget.h"
#include "kycloudconfiginterface.h"

#include <QMap>
#include <QString>
#include <QUrl>

class QPushButton;

namespace Ui {
class ProfileWidget;
}

// The pop-up beside the home window's module bar: the user's picture, display name, phone number and enterprise,
// and up to three entries (create an enterprise, download the mobile app, the support centre). Which rows show
// follows three cloud-configuration keys, the private-build state and whether the user belongs to an enterprise.
// A click on the picture asks for the avatar editor. GUI thread.
class ProfileWidget : public BaseWidget, public KyCloudConfigInterface
{
    Q_OBJECT

public:
    explicit ProfileWidget(QWidget *parent = nullptr);
    ~ProfileWidget() override;

    void onCloudConfigChanged(QMap<QString, QString> changes) override;

    // The service's web pages the entries open: https on the configured host, with the fixed paths.
    static QUrl downloadPageUrl();
    static QUrl supportPageUrl();
    // The address the support entry opens: the cloud "userGuideUrl" when it is an http or https address (the
    // system's URL handler would launch any other scheme), else the built-in support page.
    static QUrl guideUrl(const QString &configured);

signals:
    void on_edit_user_info_clicked(QString path);
    void on_profile_create_clicked();
    void onEditedUserPhotoError();

public slots:
    void updateUserPhoto();
    void updateUserInfo();
    bool isShouldIntercept(QObject *ignored);
    void on_btn_profile_download_clicked();
    void on_btn_profile_guide_clicked();
    void on_btn_profile_create_clicked();

    void updateCompanyName();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Fixed size (shrink to the content) or the default constraint for the two outer layouts.
    void _setShrinkToContent(bool shrink);
    static bool _allEntriesShown();

    Ui::ProfileWidget *ui;
    QPushButton *btn_info_head = nullptr;
};
