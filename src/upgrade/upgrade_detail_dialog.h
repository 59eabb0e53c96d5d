#pragma once

#include "baseframelessdialog.h"
#include "upgradedialogtype.h"

#include <QList>
#include <QObject>
#include <QSize>

class ImageButton;
class QLabel;
class QLayout;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpacerItem;
class QWidget;

// The larger upgrade dialog, with the release notes: shown after a check from the About settings page and from the
// home window's new-version tip. Like the compact dialog it decides nothing; its signals carry the state that was
// showing when the user pressed a button.
class upgrade_detail_dialog : public BaseFramelessDialog
{
    Q_OBJECT

public:
    explicit upgrade_detail_dialog(QWidget *parent = nullptr);

    void setState(UpgradeDialogType type, const QString &version, const QString &notes);
    UpgradeDialogType state() const { return m_state; }

signals:
    void sgOKClickAction(UpgradeDialogType type);
    void sgLaterClickAction(UpgradeDialogType type);
    void sgCloseClickAction(UpgradeDialogType type);

public slots:
    void onDownloadPercent(int value);
    void btOKClickAction();
    void btLaterClickAction();
    void btCloseAction();

private:
    // Full size with the notes, or shrunk to its content (download failed: no notes to show).
    void _setCompact(bool compact);

    UpgradeDialogType m_state = UpgradeDialogTypeNewVersion;
    QWidget *m_trueWidget = nullptr;
    ImageButton *m_close = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_version = nullptr;
    QWidget *m_separator = nullptr;
    QSpacerItem *m_noteSpacer = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    QWidget *m_dlWidget = nullptr;
    QProgressBar *m_progress = nullptr;
    QWidget *m_upgradeBtnWidget = nullptr;
    QPushButton *m_later = nullptr;
    QPushButton *m_ok = nullptr;
    // The dialog's, the card's and the content's layouts: fixed while compact, default otherwise.
    QList<QLayout *> m_layouts;
    bool m_compact = false;
    QSize m_fullMinimum;
    QSize m_fullMaximum;
    QSize m_fullSize;
};
