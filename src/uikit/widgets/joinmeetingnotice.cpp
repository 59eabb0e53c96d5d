/*
 * Fills a small notice with picture, text and text colour, and hides it by a timer that starts
 * with each show event. setNotice doesn't show the widget; the caller does.
 */
#include "joinmeetingnotice.h"

#include "kyplaintext.h"
#include "ui_joinmeetingnotice.h"

#include <QPixmap>
#include <QTimer>

namespace {
const char kFrameStyle[] = "#frameMain{background-color:#FFFFFF;border: none;border-radius: 3px;}";
// Indexed by IconKind, so the order has to match the enum.
const char *const kIcons[] = {":/res/home/info_warning.png", ":/res/dialog/dialog-succes.png",
                              ":/res/meeting/diableFunction.png"};
const char kNormalColor[] = "color:#4a4a4a;";
const char kErrorColor[] = "color:red;";
} // namespace

JoinMeetingNotice::JoinMeetingNotice(QWidget *parent) : QWidget(parent), _ui(new Ui::JoinMeetingNotice)
{
    _ui->setupUi(this);
    _ui->frameMain->setStyleSheet(QLatin1String(kFrameStyle));
    _hideTimer = new QTimer(this);
    _hideTimer->setSingleShot(true);
    _hideTimer->setInterval(kShowMs);
    connect(_hideTimer, &QTimer::timeout, this, &QWidget::hide);
}

void JoinMeetingNotice::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // start() on a running timer begins anew: shown at 0 ms, hidden and shown again at 2000 ms,
    // the notice stays until 5000 ms.
    _hideTimer->start();
}

JoinMeetingNotice::~JoinMeetingNotice()
{
    delete _ui;
}

void JoinMeetingNotice::setNotice(const QString &text, int iconKind, int textColor)
{
    // The range test guards the array access; any other kind shows no picture.
    if (iconKind >= IconWarning && iconKind <= IconDisabled)
        _ui->label->setPixmap(QPixmap(QLatin1String(kIcons[iconKind])));
    else
        _ui->label->clear();
    // Any value but TextError gives the normal colour.
    _ui->lb_title->setStyleSheet(QLatin1String(textColor == TextError ? kErrorColor : kNormalColor));
    KyPlainText::set(_ui->lb_title, text);
}

QString JoinMeetingNotice::text() const
{
    return _ui->lb_title->text();
}
