/*
 * Runs the unmute prompt and its one-second countdown. startRequest stores the request, replaces
 * any earlier timer and resets the text, but does not show the dialog; that is left to the caller.
 * _countdownStep then drives _remaining down, rewriting the label near the end and closing at
 * zero. _timer is non-null only while a countdown runs, and the buttons do not touch it.
 */
#include "meetingmuterequestdialog.h"

#include "imagebutton.h"
#include "kydialogcard.h"
#include "kyframelesshelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

MeetingMuteRequestDialog::MeetingMuteRequestDialog(QWidget *parent) : BaseFramelessDialog(parent)
{
    setObjectName(QStringLiteral("MeetingMuteRequestDialog"));
    setFixedSize(420, 148);
    QVBoxLayout *column = kyAddDialogCard(this, 10, QMargins(20, 0, 0, 0), QColor(QStringLiteral("#444444")), 20);
    QWidget *trueWidget = column->parentWidget();

    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 3, 10, 3);
    auto *close = new ImageButton(trueWidget);
    close->setObjectName(QStringLiteral("bt_close"));
    close->setFixedSize(24, 24);
    close->setIconSize(QSize(12, 12));
    close->setIcon(QStringLiteral(":/res/meeting/bubble_close.png"));
    top->addStretch();
    top->addWidget(close);

    _label = new QLabel(tr("主持人希望您解除静音"), trueWidget);
    _label->setObjectName(QStringLiteral("label"));
    _label->setMaximumHeight(20);
    QFont labelFont = _label->font();
    labelFont.setPointSize(14);
    _label->setFont(labelFont);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(12);
    bottom->setContentsMargins(0, 20, 20, 0);
    auto *cancel = new QPushButton(tr("保持静音"), trueWidget);
    cancel->setObjectName(QStringLiteral("bt_cancel"));
    cancel->setFixedSize(80, 32);
    auto *ok = new QPushButton(tr("解除静音"), trueWidget);
    ok->setObjectName(QStringLiteral("bt_ok"));
    ok->setFixedSize(80, 32);
    bottom->addStretch();
    bottom->addWidget(cancel);
    bottom->addWidget(ok);
    column->addLayout(top);
    column->addWidget(_label);
    column->addLayout(bottom);

    // The shared prompt style first; the dialog's own rules after it win.
    setStyleSheet(
        KyFramelessHelper::readStyleSheet(QStringLiteral(":/stylesheet/style_upgrade.qss")) +
        QStringLiteral("#trueWidget{background-color: white; border-radius: 3px;}"
                       "#bt_ok{color: white; border: none; border-radius: 2px;"
                       " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #69AEFF, stop:1 #3876FF);}"
                       "#bt_cancel{background-color: white; border: 1px solid #D8D8D8; border-radius: 2px;}"));
    setWindowFlags(windowFlags() | Qt::WindowFlags(0x813));
    setAttribute(Qt::WA_TranslucentBackground);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Reads _info at the click, not when connected, so startRequest can replace the data without
    // reconnecting.
    connect(ok, &QPushButton::clicked, this, [this] { emit sgUnmute(_info); });
}

void MeetingMuteRequestDialog::startRequest(const QVariantMap &info)
{
    _info = info;
    // deleteLater leaves the old timer alive until control returns to the event loop, so it is
    // stopped first; otherwise two timers could count the same _remaining down.
    if (_timer) {
        _timer->stop();
        _timer->deleteLater();
    }
    _remaining = kRequestSeconds;
    // An earlier request may have been cut off in its last seconds, leaving the countdown in the
    // label.
    _label->setText(tr("主持人希望您解除静音"));
    _timer = new QTimer(this);
    connect(_timer, &QTimer::timeout, this, &MeetingMuteRequestDialog::_countdownStep);
    _timer->start(1000);
}

QString MeetingMuteRequestDialog::labelText() const
{
    // During the last five seconds this returns the font markup along with the text, as set by
    // _countdownStep.
    return _label->text();
}

void MeetingMuteRequestDialog::_countdownStep()
{
    // Counting starts at 60: the 54th tick leaves 6 and changes nothing, the 55th leaves 5 and
    // shows the first number, and the 60th reaches 0 and closes.
    --_remaining;
    if (_remaining <= 0) {
        _remaining = kRequestSeconds;
        _timer->stop();
        // This runs inside the timer's own timeout signal, so the timer must not be deleted
        // directly. Clearing the pointer afterwards keeps the next startRequest from touching a
        // deleted object.
        _timer->deleteLater();
        _timer = nullptr;
        _label->setText(tr("主持人希望您解除静音"));
        close();
    } else if (_remaining <= kShownCountdown) {
        _label->setText(QStringLiteral("<font color = black>%1</font>").arg(tr("主持人希望您解除静音")) +
                        QStringLiteral("<font color = blue>%1</font>").arg(tr("（%1s）").arg(_remaining)));
    }
}
