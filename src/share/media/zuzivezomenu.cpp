/*
 * Fills a frameless popup with one custom row per play mode and turns a press on a row into a
 * signal. Each row carries its mode as payload, which is how the handler learns the choice. Hiding
 * schedules deletion, so an instance serves one opening and has to be made with new.
 */
#include "zuzivezomenu.h"

#include "kymenuitem.h"

#include <QWidgetAction>

ZuZivezoMenu::ZuZivezoMenu(int mode, QWidget *parent) : QMenu(parent), _mode(mode)
{
    qRegisterMetaType<ShareMediaPack::PlaybackMode>("ShareMediaPack::PlaybackMode");
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    _addRow(ShareMediaPack::Sequential, tr("顺序播放"), QStringLiteral("playMode"));
    _addRow(ShareMediaPack::CurrentItemInLoop, tr("单个循环"), QStringLiteral("signle_play"));
    _addRow(ShareMediaPack::Loop, tr("列表循环"), QStringLiteral("loop_play"));
    _addRow(ShareMediaPack::Random, tr("随机播放"), QStringLiteral("random_play"));
}

void ZuZivezoMenu::_addRow(int mode, const QString &text, const QString &icon)
{
    // Filling %1 leaves %2 open for the look: playMode with normal gives
    // :/icons/playMode_normal.png.
    const QString base = QStringLiteral(":/icons/%1_%2.png").arg(icon);
    const QVariant payload(mode);
    auto *item = new KyMenuItem({{payload, text, QStringLiteral("#99ffffff"), base.arg(QLatin1String("normal"))},
                                 {payload, QString(), QStringLiteral("#cc53bbff"), base.arg(QLatin1String("hover"))},
                                 {payload, QString(), QStringLiteral("#53bbff"), base.arg(QLatin1String("click"))}});
    item->setObjectName(QStringLiteral("playMode%1").arg(mode));
    item->setIconSize(16, 16);
    item->setIconSpacing(12);
    item->setMargins(9, 20, 9, 20);
    item->setSelected(mode == _mode);
    connect(item, &KyMenuItem::pressed, this, [this](const QVariant &chosen) {
        // The mode is stored and reported before the menu hides, since hiding schedules its
        // deletion.
        _mode = chosen.toInt();
        emit playModeChanged(static_cast<ShareMediaPack::PlaybackMode>(_mode));
        hide();
    });
    auto *action = new QWidgetAction(this);
    // The action takes ownership of the row and the menu owns the action, so the rows go with the
    // menu.
    action->setDefaultWidget(item);
    addAction(action);
}

void ZuZivezoMenu::hideEvent(QHideEvent *event)
{
    QMenu::hideEvent(event);
    // Deferred because the hide can come from a row's own press handler, which is still running.
    deleteLater();
}
