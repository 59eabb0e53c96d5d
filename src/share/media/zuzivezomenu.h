#pragma once

#include "sharemediapack.h"

#include <QMenu>

// The play-mode popup of the media-file player: one row per mode (sequence, loop one, loop all, random), the current
// mode selected. A choice reports the mode and hides the menu; every hide, chosen or dismissed, deletes it.
class ZuZivezoMenu : public QMenu
{
    Q_OBJECT

public:
    ZuZivezoMenu(int mode, QWidget *parent);

    int mode() const { return _mode; }

signals:
    void playModeChanged(ShareMediaPack::PlaybackMode mode);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void _addRow(int mode, const QString &text, const QString &icon);

    int _mode;
};
