#include "translateadapator.h"

#include "jsonhelper.h"
#include "kycreateonce.h"
#include "pyxasdkadaptor.h"

#include <QAtomicPointer>
#include <QVariantMap>

namespace Translate {

namespace {
constexpr float kDefaultOriginalVolume = 0.5f;

std::string text(const PyxaSDK::KyString &value)
{
    return value.data ? std::string(value.data, size_t(value.length)) : std::string();
}

QByteArray utf8(const PyxaSDK::KyString &value)
{
    return QByteArray::fromStdString(text(value));
}
} // namespace

TransLateAdapator *TransLateAdapator::getInstance()
{
    static QAtomicPointer<TransLateAdapator> instance;
    return kyCreateOnce(instance, [] { return new TransLateAdapator; });
}

TransLateAdapator::TransLateAdapator()
{
    qRegisterMetaType<TranlationSource>("TranlationSource");
    qRegisterMetaType<TranlationSource>("Translate::TranlationSource");
    qRegisterMetaType<PyxaSDK::KyTranlationSource>("KyTranlationSource");
    qRegisterMetaType<std::string>("std::string");
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    connect(adaptor, &PyxaSdkAdaptor::sigTranslatioWSMessageRecieved, this, &TransLateAdapator::dealWsMsg);
    connect(adaptor, &PyxaSdkAdaptor::sigMicStatusChangd, this, &TransLateAdapator::micStatusChanged);
    // Without this answer a refused channel choice would go unnoticed.
    connect(adaptor, &PyxaSdkAdaptor::sigTranslationLanguageConfigResult, this,
            &TransLateAdapator::onConfigLanguageResult);
}

TranlationSource TransLateAdapator::translationSource() const
{
    return m_source;
}

int TransLateAdapator::lastLanguageId() const
{
    return PyxaSdkAdaptor::getInstance()->getLastLanguageId();
}

void TransLateAdapator::configLanguage(int languageId, bool closeOriginal, bool openChannel)
{
    m_originalClosed = closeOriginal;
    const QByteArray number = utf8(callStateInfo.number);
    const QByteArray meetingId = utf8(callStateInfo.meetingId);
    const QVariantMap config{{QStringLiteral("meetingId"), QString::fromUtf8(meetingId)},
                             {QStringLiteral("confNo"), QString::fromUtf8(number)},
                             {QStringLiteral("originalEnable"), !closeOriginal},
                             {QStringLiteral("languageId"), languageId}};
    const QByteArray json = JsonHelper::serialize(config);
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    // The signed-in account as typed, in UTF-8 so that characters beyond Latin-1 reach the service intact.
    const QByteArray account = adaptor->userAccount().toUtf8();
    adaptor->sendTranslationLanguageConfig(number.constData(), account.constData(), meetingId.constData(),
                                           json.constData());
    if (openChannel)
        adaptor->openLanguageChannel(languageId, "", adaptor->isMicMuted(), m_originalClosed);
}

void TransLateAdapator::openTranslatorChannel(int languageId)
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    adaptor->openLanguageTranslatorChanel(languageId, "", adaptor->isMicMuted());
}

void TransLateAdapator::reopenLanguageChannel(int languageId)
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    adaptor->openLanguageChannel(languageId, "", adaptor->isMicMuted(), m_originalClosed);
}

void TransLateAdapator::setOriginalVolume(float volume)
{
    m_originalVolume = volume;
    PyxaSdkAdaptor::getInstance()->setAudioCompressLimit(0, volume);
}

void TransLateAdapator::resetOriginal()
{
    m_originalClosed = false;
    PyxaSdkAdaptor::getInstance()->resetLanguageChannel(false);
    m_originalVolume = kDefaultOriginalVolume;
}

void TransLateAdapator::reset()
{
    m_originalClosed = false;
    PyxaSdkAdaptor::getInstance()->resetLanguageChannel(true);
    m_originalVolume = kDefaultOriginalVolume;
    m_source.valid = false;
    m_source.isTranslator = false;
    m_source.channels.clear();
}

QString TransLateAdapator::languageIcon(const TranslationChannel &channel)
{
    static const QList<QPair<QString, QString>> icons{
        {"chinese", "china1"},   {"english", "us1"},    {"arabic", "arab2"},  {"german", "germany"},
        {"russian", "russia2"},  {"french", "france1"}, {"korean", "korea1"}, {"japanese", "janpan1"},
        {"spanish", "spanish3"}, {"italian", "italy1"}};
    const QString key = QString::fromStdString(channel.nameEn).toLower();
    for (const auto &icon : icons) {
        if (icon.first == key)
            return icon.second;
    }
    return QString();
}

void TransLateAdapator::dealWsMsg(const PyxaSDK::KyTranlationSource &msg)
{
    TranlationSource source;
    source.valid = true;
    source.type = msg.type;
    source.text1 = text(msg.text1);
    source.text2 = text(msg.text2);
    for (const PyxaSDK::KyTranslationChannel &channel : msg.channels)
        source.channels.push_back({channel.languageId, text(channel.nameZh), text(channel.nameEn)});
    source.flag4 = msg.flag4;
    source.text5 = text(msg.text5);
    source.text6 = text(msg.text6);
    source.languageId = msg.assignedLanguageId;
    source.originalEnabled = msg.originalEnabled;
    source.channelNameZh = text(msg.assignedNameZh);
    source.channelNameEn = text(msg.assignedNameEn);
    source.sourceLanguageId = msg.sourceLanguageId;
    source.targetLanguageId = msg.targetLanguageId;
    source.leave = msg.leave;
    source.isTranslator = msg.isTranslator;
    m_source = source;
    m_originalClosed = !source.originalEnabled;
    if (source.type == 2)
        configLanguage(source.languageId, m_originalClosed, false);
    emit sigTranslationChanged(m_source, m_source.isTranslator);
}

void TransLateAdapator::onConfigLanguageResult(int code, const QString &data)
{
    if (code != 0 || data.isEmpty()) {
        emit sigTranslationConfig(false);
        return;
    }
    const QVariantMap result = JsonHelper::parse(data).toMap();
    if (result.value(QStringLiteral("code")).toInt() != 0) {
        emit sigTranslationConfig(false);
        return;
    }
    emit sigTranslationConfig(true);
    reopenLanguageChannel(result.value(QStringLiteral("data")).toMap().value(QStringLiteral("languageId")).toInt());
}

void TransLateAdapator::micStatusChanged(bool mute)
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    if (m_source.isTranslator)
        adaptor->refreshTranslatorConfig(mute);
    else
        adaptor->refeshTranslateConfig(mute, m_originalClosed);
}

} // namespace Translate
