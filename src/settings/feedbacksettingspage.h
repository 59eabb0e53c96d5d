#pragma once

#include "basepagerwidget.h"
#include "kycloudconfiginterface.h"

#include <QMap>
#include <QPointer>
#include <QString>

#include "kydialog.h"
class QLabel;
class QPushButton;
class QTextEdit;
class QTimer;

// The feedback page of the settings stack. The user types a comment and submits it: the SDK uploads the client's
// logs with the comment and the page reports the result in a toast. Below, the customer-service area: a telephone
// line, a video-service line whose link calls the service after a confirmation, and on the client's own brand the
// service account's picture, caption and the web-site line. Cloud switches and two user-store switches decide which
// of them show.
//
// While an upload runs the text area is empty and disabled; it comes back 2000 ms after the result. A failed upload
// (or one without a result within the upload time-out) puts the typed comment back.
class FeedbackSettingsPage : public BasePagerWidget, public KyCloudConfigInterface
{
    Q_OBJECT

public:
    static constexpr int kReenableDelayMs = 2000;
    static constexpr int kDefaultUploadTimeoutMs = 120000;

    explicit FeedbackSettingsPage(QWidget *parent = nullptr);
    ~FeedbackSettingsPage() override;

    // How long an upload may go without a result before it counts as failed; tests shorten it. Pages read it at
    // each submit; zero or less restores the default.
    static void setUploadTimeout(int ms);

    void pageWillAppear() override {}
    void onCloudConfigChanged(QMap<QString, QString> changes) override;

    bool isUploading() const { return m_isUploading; }
    // The number the video-service line calls: the cloud's "serviceVideoNumber", else the built-in one.
    QString videoServiceNumber() const;
    // The confirmation of the video-service call while it is open.
    KyDialog *videoServiceDialog() const { return m_videoDialog; }

signals:
    // The user confirmed the call to the video customer service.
    void sigMeetingStart(const QString &callNumber);

public slots:
    void onFeedBackTextChanged();
    void onUplogClicked();
    void onUplogCallback(bool isSuccess);
    void onRefreshFeatures();

protected:
    void changeEvent(QEvent *event) override;

private:
    void _buildForm();
    void _retranslate();
    void _updateServiceLinks();
    void _updateVideoServiceLine();
    void _confirmVideoServiceCall();

    QTextEdit *m_text = nullptr;
    QPushButton *m_submit = nullptr;
    QWidget *m_serviceView = nullptr;
    QLabel *m_picture = nullptr;
    QLabel *m_caption = nullptr;
    QLabel *m_videoService = nullptr;
    QLabel *m_phone = nullptr;
    QLabel *m_webSite = nullptr;

    bool m_isUploading = false;
    // The comment of the running upload, as typed; it goes back into the text area when the upload fails.
    QString m_pendingComment;
    QTimer *m_uploadTimer = nullptr;
    QPointer<KyDialog> m_videoDialog;
};
