#include "translatechannelname.h"

#include "baselabel.h"
#include "translateadapator.h"

#include <QLabel>
#include <QPixmap>

namespace {
const Translate::TranslationChannel *findChannel(const Translate::TranlationSource &source, int languageId)
{
    for (const Translate::TranslationChannel &channel : source.channels) {
        if (channel.languageId == languageId)
            return &channel;
    }
    return nullptr;
}
} // namespace

QString Translate::channelName(const TranlationSource &source, int languageId)
{
    const TranslationChannel *channel = findChannel(source, languageId);
    if (!channel)
        return QString();
    const bool chinese = BaseLabel::language() == QLatin1String("zh_CN");
    return QString::fromStdString(chinese ? channel->nameZh : channel->nameEn);
}

void Translate::showChannel(const TranlationSource &source, int languageId, QLabel *text, QLabel *image)
{
    const TranslationChannel *channel = findChannel(source, languageId);
    if (!channel)
        return;
    text->setText(channelName(source, languageId));
    const QString stem = TransLateAdapator::languageIcon(*channel);
    image->setPixmap(
        stem.isEmpty() ? QPixmap() : QPixmap(QStringLiteral(":res/meeting/tranlate/") + stem + QStringLiteral(".png")));
}
