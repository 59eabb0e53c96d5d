#include "businesstexthelper.h"

#include "jsonhelper.h"
#include "logmessage.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>

BusinessTextHelper *BusinessTextHelper::instance()
{
    static std::atomic<BusinessTextHelper *> instance{nullptr};
    static QMutex mutex;
    BusinessTextHelper *helper = instance.load(std::memory_order_acquire);
    if (!helper) {
        QMutexLocker locker(&mutex);
        helper = instance.load(std::memory_order_relaxed);
        if (!helper) {
            // Lives until the process ends: notices may ask for texts while the application shuts down.
            helper = new BusinessTextHelper;
            instance.store(helper, std::memory_order_release);
        }
    }
    return helper;
}

QString BusinessTextHelper::keyOf(int kind, int code)
{
    return QStringLiteral("%1-%2").arg(kind).arg(code);
}

void BusinessTextHelper::loadContent(const PyxaSDK::KyInteractiveToolInfo &info, int kind)
{
    if (info.errorCode != 0)
        return;
    for (int32_t i = 0; i < info.contentTexts.size(); ++i) {
        const PyxaSDK::KyInteractiveToolContentText &item = info.contentTexts.elements[i];
        _contentMap[keyOf(kind, item.index)] = QString::fromUtf8(item.text.data, item.text.length);
    }
}

QString BusinessTextHelper::getTextWith(int kind, int code, const QString &defaultText) const
{
    const QString key = keyOf(kind, code);
    const auto it = _contentMap.constFind(key);
    if (it != _contentMap.constEnd())
        return it.value().toString();
    logMessage("UI", 2, "%s not found key = %s, _contentMap = %s", "BusinessTextHelper::getTextWith",
               key.toUtf8().constData(), JsonHelper::serializeStr(QVariantMap(_contentMap)).toUtf8().constData());
    return defaultText;
}

QString BusinessTextHelper::highlightText(const QString &text, const QString &value)
{
    // Both texts come from the server or the host (tool titles, names): escaped, so they cannot add markup to the
    // notice. Escaping both alike keeps every occurrence of the value findable in the text.
    const QString escapedValue = value.toHtmlEscaped();
    QString result = text.toHtmlEscaped();
    if (!escapedValue.isEmpty())
        result.replace(escapedValue, QStringLiteral("<font color=\"#3876FF\">%1</font>").arg(escapedValue));
    return QStringLiteral("<p>%1</p>").arg(result);
}

QString BusinessTextHelper::textAfterPlaceholder(const QString &text)
{
    static const QString placeholder = QStringLiteral("{0}");
    const int first = text.indexOf(placeholder);
    if (first < 0)
        return text;
    const int start = first + placeholder.size();
    const int second = text.indexOf(placeholder, start);
    const QString after = second < 0 ? text.mid(start) : text.mid(start, second - start);
    return after.mid(1);
}

QString BusinessTextHelper::formatHms(int seconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds % 3600 / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString BusinessTextHelper::formatDuration(int seconds)
{
    const QString hms = formatHms(seconds);
    return seconds / 3600 == 0 ? hms.mid(3) : hms;
}

QString BusinessTextHelper::formatTime(uint time, const QString &format)
{
    return QDateTime::fromTime_t(time).toString(format);
}

QString BusinessTextHelper::builtInText(Tool tool, int code)
{
    // Rows are the codes 1 to 16, columns sign-in, quiz, vote, evaluation; null where the tool has no such text.
    static const char *const texts[16][4] = {
        {QT_TRANSLATE_NOOP("MeetingControlManager", "签到"), QT_TRANSLATE_NOOP("MeetingControlManager", "答题"),
         QT_TRANSLATE_NOOP("MeetingControlManager", "投票"), QT_TRANSLATE_NOOP("MeetingControlManager", "评价")},
        {QT_TRANSLATE_NOOP("MeetingControlManager", "主持人发起签到："),
         QT_TRANSLATE_NOOP("MeetingControlManager", "主持人发起答题："),
         QT_TRANSLATE_NOOP("MeetingControlManager", "主持人发起投票："),
         QT_TRANSLATE_NOOP("MeetingControlManager", "主持人发起评价：")},
        {QT_TRANSLATE_NOOP("MeetingControlManager", "请点击下方按钮，完成签到。"),
         QT_TRANSLATE_NOOP("MeetingControlManager", "请点击下方按钮，完成答题。"),
         QT_TRANSLATE_NOOP("MeetingControlManager", "请点击下方按钮，完成投票"),
         QT_TRANSLATE_NOOP("MeetingControlManager", "请点击下方按钮，完成评价。")},
        {QT_TRANSLATE_NOOP("MeetingControlManager", "签到"), QT_TRANSLATE_NOOP("MeetingControlManager", "开始答题"),
         QT_TRANSLATE_NOOP("MeetingControlManager", "开始投票"),
         QT_TRANSLATE_NOOP("MeetingControlManager", "开始评价")},
        {QT_TRANSLATE_NOOP("MeetingControlManager", "签到进行中"),
         QT_TRANSLATE_NOOP("MeetingControlManager", "答题进行中"),
         QT_TRANSLATE_NOOP("MeetingControlManager", "投票进行中"),
         QT_TRANSLATE_NOOP("MeetingControlManager", "评价进行中")},
        {QT_TRANSLATE_NOOP("MeetingControlManager", "签到"), QT_TRANSLATE_NOOP("MeetingControlManager", "查看"),
         QT_TRANSLATE_NOOP("MeetingControlManager", "查看"), QT_TRANSLATE_NOOP("MeetingControlManager", "查看")},
        {QT_TRANSLATE_NOOP("MeetingControlManager", "签到进行中 (已签到)"), nullptr, nullptr,
         QT_TRANSLATE_NOOP("MeetingControlManager", "评价进行中（已评价）")},
        {QT_TRANSLATE_NOOP("MeetingControlManager", "签到已结束："),
         QT_TRANSLATE_NOOP("MeetingControlManager", "答题已结束"),
         QT_TRANSLATE_NOOP("MeetingControlManager", "投票已结束"),
         QT_TRANSLATE_NOOP("MeetingControlManager", "评价已结束")},
        {nullptr, nullptr, nullptr, nullptr},
        {QT_TRANSLATE_NOOP("MeetingControlManager", "关闭"), QT_TRANSLATE_NOOP("MeetingControlManager", "知道了"),
         QT_TRANSLATE_NOOP("MeetingControlManager", "知道了"), QT_TRANSLATE_NOOP("MeetingControlManager", "知道了")},
        {nullptr, QT_TRANSLATE_NOOP("MeetingControlManager", "主持人公布答题结果："),
         QT_TRANSLATE_NOOP("MeetingControlManager", "主持人公布投票结果"), nullptr},
        {nullptr, QT_TRANSLATE_NOOP("MeetingControlManager", "请点击下方按钮，查看答题结果。"),
         QT_TRANSLATE_NOOP("MeetingControlManager", "请点击下方按钮，查看投票结果。"), nullptr},
        {nullptr, QT_TRANSLATE_NOOP("MeetingControlManager", "查看结果"),
         QT_TRANSLATE_NOOP("MeetingControlManager", "查看结果"), nullptr},
        {nullptr, QT_TRANSLATE_NOOP("MeetingControlManager", "答题结果公布中"),
         QT_TRANSLATE_NOOP("MeetingControlManager", "投票结果公布中"), nullptr},
        {nullptr, QT_TRANSLATE_NOOP("MeetingControlManager", "查看"),
         QT_TRANSLATE_NOOP("MeetingControlManager", "查看"), nullptr},
        {nullptr, QT_TRANSLATE_NOOP("MeetingControlManager", "答题结果"),
         QT_TRANSLATE_NOOP("MeetingControlManager", "投票结果"), nullptr},
    };
    if (code < 1 || code > 16 || tool < SignIn || tool > Evaluation)
        return QString();
    const char *text = texts[code - 1][tool];
    return text ? QCoreApplication::translate("MeetingControlManager", text) : QString();
}
