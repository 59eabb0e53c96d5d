#pragma once

#include "baseframelessdialog.h"
#include "kycloudconfiginterface.h"
#include "kytextbrowser.h"

#include <QMap>
#include <QObject>
#include <QPointer>

class AboutContent;
class ImageButton;
class QLabel;
class QWidget;

// The About dialog of the windows shown before sign-in: a title bar over the About content (AboutContent: logo,
// version, the upgrade-check button with its status line, the Qt/LGPL entry, the agreement links and the copyright
// notice). What shows, the addresses and the notice follow the cloud configuration. The upgrade controller owns it and
// runs it modally; it may end it with done(6).
class AboutDialog : public BaseFramelessDialog, public KyCloudConfigInterface
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent = nullptr);
    ~AboutDialog() override;

    void onCloudConfigChanged(QMap<QString, QString> changes) override;

    // The viewer opened last; null once it closed.
    KyTextBrowser *textBrowser() const { return m_textBrowser; }

signals:
    void sigUpButtonClicked(int type);

public slots:
    void onUpgradeStateChange(int type);
    void onDownloadPercent(int percent);
    void onUpButtonClicked();
    void on_bt_rightArrow_clicked();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void _retranslate();
    void _updateVersionText();
    void _openLicense();

    QWidget *m_trueWidget = nullptr;
    QLabel *m_titleLabel = nullptr;
    ImageButton *m_close = nullptr;
    AboutContent *m_content = nullptr;
    QPointer<KyTextBrowser> m_textBrowser;
};
