#pragma once

#include "baseframelessdialog.h"
#include "upgradedialogtype.h"

#include <QObject>

class ImageButton;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

// The compact upgrade dialog: new version, forced upgrade, downloading, downloaded, download failed, up to date.
// It decides nothing: the upgrade controller sets its state, runs it and reacts to its signals, which carry the
// state that was showing.
class UpgradeDialog : public BaseFramelessDialog
{
    Q_OBJECT

public:
    explicit UpgradeDialog(QWidget *parent = nullptr);

    void setState(UpgradeDialogType type, const QString &version);
    void setTitleText(const QString &text);
    UpgradeDialogType state() const { return m_state; }

signals:
    void sgUpgradeClick(UpgradeDialogType type);
    void sgCloseUpgrade(UpgradeDialogType type);

public slots:
    void onUpgradeClickAction();
    void closeUpgrade();
    void laterAction();
    void setDownloadPercent(int percent);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    UpgradeDialogType m_state = UpgradeDialogTypeNewVersion;
    QWidget *m_trueWidget = nullptr;
    ImageButton *m_close = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_version = nullptr;
    QWidget *m_dlWidget = nullptr;
    QProgressBar *m_progress = nullptr;
    QWidget *m_btWidget = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_ok = nullptr;
};
