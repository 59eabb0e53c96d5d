#include "meetingclock.h"

#include "kycache.h"
#include "kycachekeys.h"
#include "logmessage.h"

#include <QDateTime>
#include <QLabel>
#include <QTimer>

#include <utility>

namespace {
constexpr char kUi[] = "UI";
constexpr int kTickMs = 1000;
// Ticks of the one-second duration clock between two writes of the resume time.
constexpr int kResumeTimeEveryTicks = 30;
} // namespace

MeetingClock::MeetingClock(Window window, QObject *parent)
    : QObject(parent), _window(std::move(window)), _timer(new QTimer(this))
{
    connect(_timer, &QTimer::timeout, this, &MeetingClock::onTimerEvent);
}

void MeetingClock::restart()
{
    _seconds = 0;
    _ticks = 0;
    _timer->start(kTickMs);
}

void MeetingClock::stop()
{
    _timer->stop();
}

void MeetingClock::release()
{
    if (_timer) {
        _timer->stop();
        _timer->deleteLater();
        _timer = nullptr;
    }
}

void MeetingClock::onTimerEvent()
{
    ++_ticks;
    ++_seconds;
    emit ticked();
    if (_window.label)
        _window.label->setText(_window.inWaitingRoom && _window.inWaitingRoom() ? QString() : durationText(_seconds));
    // The home window offers a rejoin while the resume time is recent; refresh it now and then, not every second.
    if (_ticks % kResumeTimeEveryTicks == 0) {
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        logMessage(kUi, 2, "resume: %s now:%d", "MeetingWindow::onTimerEvent", int(now));
        KyCache::instance()->set(now, KyCacheKeys::meetingResumeLastTime());
    }
}

// "mm:ss" below an hour, "hh:mm:ss" from then on (hours grow past two digits).
QString MeetingClock::durationText(qint64 seconds)
{
    const auto part = [](qint64 value) { return QString::number(value).rightJustified(2, QLatin1Char('0')); };
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds % 3600 / 60;
    const qint64 rest = seconds % 60;
    if (hours > 0)
        return QStringLiteral("%1:%2:%3").arg(part(hours), part(minutes), part(rest));
    return QStringLiteral("%1:%2").arg(part(minutes), part(rest));
}
