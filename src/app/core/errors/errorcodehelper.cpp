/*
 * Turns error codes into texts for the user from two separate sources. descriptionForKey reads
 * per-language tables that loadErrorCodes fills from a cached JSON file or the built-in one, and
 * finds nothing before that load. apiErrorDescription and callResponseDescription use texts
 * compiled in here and need no loading. isCapabilityEnabled tells callers whether the service's
 * own message may take precedence. The path reader and the capability check are process-wide
 * functions that have to be installed before the methods relying on them are called.
 */
#include "errorcodehelper.h"

#include "kyuilanguage.h"
#include "logmessage.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMutex>
#include <QTimer>

#include <atomic>

namespace {
constexpr auto kContext = "ErrorCodeHelper";
constexpr auto kBuiltInTable = ":/raw/errorcode.json";
constexpr auto kZhCN = "zh_CN";
constexpr auto kZhTW = "zh_TW";
constexpr auto kEnUS = "en_US";
// The service capability that lets callers prefer the server's own message over the texts of this class.
constexpr int kAbilityDynamicErrorCode = 18;
// Sign-in code whose texts always come from this class, whatever the service announces.
constexpr int kCodeWithoutDynamicText = 4104;
constexpr int kCallNotConnected = 1002;
constexpr int kCallInvalidNumber = 1006;
// Looked at only for codes below 1.
constexpr auto kReasonHandledElsewhere = "SIG:491";
constexpr qint64 kDayMs = 86400000;

std::atomic<ErrorCodeHelper *> g_instance{nullptr};
QMutex g_instanceMutex;

// Read without a lock, so install both before other threads use this class. While unset, there is
// no cache path and the capability counts as missing.
ErrorCodeHelper::PathReader g_pathReader;
ErrorCodeHelper::CapabilityCheck g_capabilitySupported;

// Rows of the numeric table. A translated row goes through the translation files under the context
// "ErrorCodeHelper"; the other rows are shown in Chinese in every language.
struct ApiErrorRow
{
    int code;
    // UTF-8, as both the translation lookup and fromUtf8 read it.
    const char *text;
    bool translated;
};

// QT_TRANSLATE_NOOP only marks the text for extraction; the lookup happens in translated(), so it
// follows the translators installed at that moment. The context written here must equal kContext,
// otherwise the lookup misses and the Chinese source text is shown.
const char *const kCannotReachServer = QT_TRANSLATE_NOOP("ErrorCodeHelper", "无法连接服务器，请稍后重试");
const char *const kInvalidNumber = QT_TRANSLATE_NOOP("ErrorCodeHelper", "无效的号码，请重新输入");
const char *const kHandledElsewhere = QT_TRANSLATE_NOOP("ErrorCodeHelper", "已在其他终端处理");
const char *const kNotRegistered = QT_TRANSLATE_NOOP("ErrorCodeHelper", "手机号尚未注册");
const char *const kTooFrequent24h = QT_TRANSLATE_NOOP("ErrorCodeHelper", "您的操作过于频繁，请24小时后再试");
const char *const kRegisterRefused =
    QT_TRANSLATE_NOOP("ErrorCodeHelper", "注册不成功，不支持使用该号段或用户名包含敏感信息");
// Not marked for translation, as the rows using these four have translated set to false. Changing
// such a row to true also requires marking its text.
const char *const kLoginFailedManyTimes = "您登录失败过于频繁，请30分钟后再试";
const char *const kWrongLogin = "登录失败，用户名或密码不正确";
const char *const kNoAdministrator = "终端没有管理员";
const char *const kInvalidCode = "验证码无效";

// Searched from the top and the first match wins, so a second row with the same code would never
// be shown. The search does not depend on the ascending order.
const ApiErrorRow kApiErrors[] = {
    {1001, kInvalidNumber, true},
    {1024, kNotRegistered, true},
    {1030, kLoginFailedManyTimes, false},
    {2001, QT_TRANSLATE_NOOP("ErrorCodeHelper", "用户名或密码不正确"), true},
    {2004, kWrongLogin, false},
    {2006, "设备序列号为空", false},
    {2007, kNoAdministrator, false},
    {2008, "非法设备序列号", false},
    {2009, "登录手机号对应多个国家或地区，请按“+国家码-手机号”的格式输入，例如：+86-13800000000", false},
    {2012, kWrongLogin, false},
    {2013, "密码输入有误，请重新输入", false},
    {2014, "新密码不对", false},
    {2016, QT_TRANSLATE_NOOP("ErrorCodeHelper", "您的账号已被限制登录，请拨打售后服务电话400-606-0216"), true},
    {2021, kWrongLogin, false},
    {2030, QT_TRANSLATE_NOOP("ErrorCodeHelper", "手机号码格式错误"), true},
    {2031, "验证码刚给指定的手机号码发送过，请使用该验证码或90秒后重新申请验证码", false},
    {2032, QT_TRANSLATE_NOOP("ErrorCodeHelper", "手机号已注册"), true},
    {2033, "验证码格式错误", false},
    {2034, QT_TRANSLATE_NOOP("ErrorCodeHelper", "验证码不正确，请重新输入"), true},
    {2035, QT_TRANSLATE_NOOP("ErrorCodeHelper", "申请验证码过于频繁，请稍后再申请"), true},
    {2036, kNotRegistered, true},
    {2037, kInvalidCode, false},
    {2038, kInvalidCode, false},
    {2039, "该用户还未使用Vantor应用", false},
    {2040, "密码已过期，请重置密码", false},
    {2050, "手机号码注册失败，请在注册号码前加0", false},
    {2060, "该用户不是您的联系人", false},
    {2061, "联系人标识不正确", false},
    {2070, "无法搜到该手机号", false},
    {3010, "该用户目前不在线", false},
    {3060, "该用户已经在您的联系人列表中", false},
    {3061, "非法用户标识", false},
    {3069, QT_TRANSLATE_NOOP("ErrorCodeHelper", "无法使用该用户名，请重新输入"), true},
    {3080, "密码格式不正确", false},
    {3902, "您无权删除该文件", false},
    {3903, "云会议室不属于任何单位，无法录制。", false},
    {3904, "录制的存储空间已满，您无法开始录制。请删除已有的录制视频，或联系管理员购买更多存储空间。", false},
    {3907, "修改失败", false},
    {4001, "添加成功", false},
    {4002, "终端已有管理员", false},
    {4003, kNoAdministrator, false},
    {4100, kTooFrequent24h, true},
    {4101, kTooFrequent24h, true},
    {4102, kTooFrequent24h, true},
    {4103, QT_TRANSLATE_NOOP("ErrorCodeHelper", "您登录失败过于频繁，请30分钟后再试"), true},
    {4106, kTooFrequent24h, true},
    {4108, "您和要添加的终端在不同的模式下", false},
    {4109, "该设备已有企业归属，不能再被绑定", false},
    {4121, "该终端只能观看，不能呼叫", false},
    {5001, "这台Ferno不是由您管理或者您不是Ferno家庭圈成员", false},
    {5003, "您不是该会议室的管理员", false},
    {7003, "您和要添加的成员在不同的模式下", false},
    {8001, "您搜索的Ferno尚未绑定", false},
    {8002, "无效的号码, 请重新输入", false},
    {8005, "无效的请求", false},
    {10010, kRegisterRefused, true},
    {600001, "邮箱已存在", false},
    {600003, QT_TRANSLATE_NOOP("ErrorCodeHelper", "邮箱不存在"), true},
    {1000003, "账户被锁定", false},
    {1000004, "登录失败，请使用指定的客户端登录！", false},
    {1000010, kRegisterRefused, true},
    {1000016, QT_TRANSLATE_NOOP("ErrorCodeHelper", "您的操作过于频繁，请30分钟后再试"), true},
    {1000017, QT_TRANSLATE_NOOP("ErrorCodeHelper", "密码输入错误次数过多，请30分钟后再试"), true},
    {40000017, QT_TRANSLATE_NOOP("ErrorCodeHelper", "账号已停用，如需恢复请联系管理员！"), true},
};

QString translated(const char *source)
{
    return QCoreApplication::translate(kContext, source);
}

// A value that is not a string is kept under its key as an empty text.
QHash<QString, QString> textMap(const QJsonObject &object)
{
    QHash<QString, QString> map;
    map.reserve(object.size());
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        map.insert(it.key(), it.value().toString());
    return map;
}

// When the file cannot be opened, bytes is left untouched.
bool readWhole(const QString &path, QByteArray *bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    *bytes = file.readAll();
    return true;
}
} // namespace

// The acquire load pairs with the release store, so a thread that sees the pointer also sees the
// finished object. The second look under the mutex stops two threads from both creating one. The
// object and its timer belong to the thread that makes the first call.
ErrorCodeHelper *ErrorCodeHelper::instance()
{
    ErrorCodeHelper *helper = g_instance.load(std::memory_order_acquire);
    if (!helper) {
        QMutexLocker lock(&g_instanceMutex);
        helper = g_instance.load(std::memory_order_relaxed);
        if (!helper) {
            // Lives until the process ends, like every process-wide service of the client.
            helper = new ErrorCodeHelper;
            g_instance.store(helper, std::memory_order_release);
        }
    }
    return helper;
}

ErrorCodeHelper::ErrorCodeHelper() : m_timer(new QTimer(this))
{
    // As the helper is the receiver, a signal emitted in another thread is queued to the helper's
    // own thread, where its timer has to be started.
    connect(this, &ErrorCodeHelper::startTimerSignal, this, &ErrorCodeHelper::armDailyTimer);
    // The daily tick has no work attached; the timer only runs between startTimerSignal and onTimeOut.
    connect(m_timer, &QTimer::timeout, this, [] {});
}

void ErrorCodeHelper::setCachePathReader(PathReader reader)
{
    g_pathReader = std::move(reader);
}

void ErrorCodeHelper::setCapabilitySupported(CapabilityCheck check)
{
    g_capabilitySupported = std::move(check);
}

QString ErrorCodeHelper::cachePath()
{
    return g_pathReader ? g_pathReader() : QString();
}

// An unusable cached file is logged and replaced by the built-in table; an empty or missing path
// goes there without a message. If both fail, the texts loaded earlier stay in place.
void ErrorCodeHelper::loadErrorCodes(const QString &path)
{
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        QByteArray bytes;
        if (readWhole(path, &bytes) && _applyTable(bytes, true))
            return;
        logMessage("UI", 2, "%s: %s is not a usable error-code table, using the built-in one",
                   "ErrorCodeHelper::loadErrorCodes", path.toUtf8().constData());
    }
    QByteArray bytes;
    if (!readWhole(QString::fromLatin1(kBuiltInTable), &bytes) || !_applyTable(bytes, false))
        logMessage("UI", 2, "%s: built-in error-code table unreadable", "ErrorCodeHelper::loadErrorCodes");
}

void ErrorCodeHelper::loadErrorCodes()
{
    loadErrorCodes(cachePath());
}

// Everything that can reject the table is checked before the first member changes, so false means
// nothing was altered. A cached table must have all three languages; the built-in one may lack
// some.
bool ErrorCodeHelper::_applyTable(const QByteArray &bytes, bool requireAllLanguages)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return false;
    const QJsonObject root = document.object();
    const QString languages[] = {QString::fromLatin1(kZhCN), QString::fromLatin1(kZhTW), QString::fromLatin1(kEnUS)};
    if (requireAllLanguages) {
        for (const QString &language : languages) {
            if (!root.value(language).isObject())
                return false;
        }
    }

    // A table without a version leaves the previous one standing.
    if (root.contains(QLatin1String("version")))
        m_version = root.value(QLatin1String("version")).toString();
    QHash<QString, QString> *maps[] = {&m_zhCN, &m_zhTW, &m_enUS};
    // languages and maps are paired by index and must keep the same order. A language present in
    // the table replaces its map as a whole, so keys that only the old table had are gone; an
    // absent language keeps its old map.
    for (int i = 0; i < 3; ++i) {
        const QJsonValue value = root.value(languages[i]);
        if (value.isObject())
            *maps[i] = textMap(value.toObject());
    }
    return true;
}

QString ErrorCodeHelper::descriptionForKey(const QString &key) const
{
    return descriptionForKey(key, KyUiLanguage::current(QString::fromLatin1(kZhCN)));
}

// Any language other than zh_CN and zh_TW, "zh_HK" included, reads the English table. An unknown
// key gives a null text; no other language is tried.
QString ErrorCodeHelper::descriptionForKey(const QString &key, const QString &language) const
{
    static const QString zhCN = QLocale(QLocale::Chinese, QLocale::China).name();
    static const QString zhTW = QLocale(QLocale::Chinese, QLocale::Taiwan).name();
    if (language == zhCN)
        return m_zhCN.value(key);
    if (language == zhTW)
        return m_zhTW.value(key);
    return m_enUS.value(key);
}

// An unknown code is logged and answered with the "cannot reach the server" text, so the result is
// usable for display in every case.
QString ErrorCodeHelper::apiErrorDescription(int code) const
{
    for (const ApiErrorRow &row : kApiErrors) {
        if (row.code == code)
            return row.translated ? translated(row.text) : QString::fromUtf8(row.text);
    }
    logMessage("UI", 2, "API resonese error code: %d", code);
    return translated(kCannotReachServer);
}

// An empty result means there is no text for this ending. Code 0 with "SIG:491" gives the "handled
// on another terminal" text, whereas 1002 gives the "cannot reach the server" text whatever the
// reason says.
QString ErrorCodeHelper::callResponseDescription(int code, const QString &reason) const
{
    logMessage("UI", 2, "%s, code: %d, reason:%s", "ErrorCodeHelper::callResponseDescription", code,
               reason.toUtf8().constData());
    if (code < 1)
        return reason == QLatin1String(kReasonHandledElsewhere) ? translated(kHandledElsewhere) : QString();
    if (code == kCallNotConnected)
        return translated(kCannotReachServer);
    if (code == kCallInvalidNumber)
        return translated(kInvalidNumber);
    return QString();
}

// False for 4104 without asking the service, and false while no capability check is installed.
bool ErrorCodeHelper::isCapabilityEnabled(int code) const
{
    if (code == kCodeWithoutDynamicText)
        return false;
    return g_capabilitySupported && g_capabilitySupported(kAbilityDynamicErrorCode);
}

// Milliseconds until the next four o'clock. At 03:00 that is 3600 s, so 3600000; at 05:00 it is
// -3600 s, so -3600000 + 86400000 = 82800000, or 23 hours. Whole seconds are compared, so exactly
// four, or less than a second before it, counts as passed and the result is never 0.
qint64 ErrorCodeHelper::dailyTimerInterval(const QDateTime &now)
{
    QDateTime fourOClock = now;
    fourOClock.setTime(QTime(4, 0));
    const qint64 seconds = now.secsTo(fourOClock);
    return seconds >= 1 ? seconds * 1000 : seconds * 1000 + kDayMs;
}

void ErrorCodeHelper::armDailyTimer()
{
    // The interval is at most one day, 86400000 ms, which fits an int. Starting a running timer
    // restarts it with the new interval.
    m_timer->start(static_cast<int>(dailyTimerInterval(QDateTime::currentDateTime())));
}

// Stops the daily timer. The constructor does not connect this to the timer's timeout signal, so
// it takes effect only when called; without a running timer it does nothing.
void ErrorCodeHelper::onTimeOut()
{
    if (m_timer->isActive())
        m_timer->stop();
}
