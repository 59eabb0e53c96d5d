#include "translateitemview.h"

#include "translateadapator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

namespace {
const char kImageDir[] = ":res/meeting/tranlate/";
const char kUnchecked[] = ":res/meeting/tranlate/weizhuanzhong1.png";
const char kChecked[] = ":res/meeting/tranlate/xuanzhong2.png";
const char kCheckedInactive[] = ":res/meeting/tranlate/xuanzhong_dis1.png";

// The English name of each language row, in the order of the areas 1 to 10.
const char *const kLanguageNames[] = {"Chinese", "English", "Arabic",   "German",  "Russian",
                                      "French",  "Korean",  "Japanese", "Spanish", "Italian"};
} // namespace

TranslateItemView::TranslateItemView(QWidget *parent, const QString &text, Area area, int languageId)
    : QWidget(parent), m_area(area), m_languageId(languageId)
{
    static const int registered = qRegisterMetaType<TranslateItemView::Area>("TranslateItemView::Area");
    Q_UNUSED(registered)
    setObjectName(QStringLiteral("TranslateItemView"));
    resize(400, 20);
    auto *outer = new QHBoxLayout(this);
    outer->setSpacing(5);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *inner = new QHBoxLayout;
    m_check = new QLabel(this);
    m_check->setObjectName(QStringLiteral("check_view"));
    m_check->setFixedSize(12, 12);
    m_check->setScaledContents(true);
    m_check->setAutoFillBackground(false);
    m_flag = new QLabel(this);
    m_flag->setObjectName(QStringLiteral("area_view"));
    m_flag->setFixedSize(16, 16);
    m_flag->setScaledContents(true);
    m_label = new QLabel(text, this);
    m_label->setObjectName(QStringLiteral("label"));
    inner->addWidget(m_check);
    inner->addWidget(m_flag);
    inner->addWidget(m_label);
    outer->addLayout(inner);

    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral(
        "#TranslateItemView{background-color:white;} QLabel{color: rgba(57, 57, 70, 0.8); font-size: 12px;}"));
    m_check->setPixmap(QPixmap(QLatin1String(kUnchecked)));
    QString stem;
    if (area >= Chinese && area <= Italian) {
        Translate::TranslationChannel channel;
        channel.nameEn = kLanguageNames[area - Chinese];
        stem = Translate::TransLateAdapator::languageIcon(channel);
    }
    if (stem.isEmpty())
        m_flag->hide();
    else
        m_flag->setPixmap(QPixmap(QLatin1String(kImageDir) + stem + QLatin1String(".png")));
}

TranslateItemView::Area TranslateItemView::areaOf(const std::string &englishName)
{
    const QString key = QString::fromStdString(englishName);
    for (int n = 0; n < int(sizeof kLanguageNames / sizeof kLanguageNames[0]); ++n) {
        if (key.compare(QLatin1String(kLanguageNames[n]), Qt::CaseInsensitive) == 0)
            return Area(Chinese + n);
    }
    return None;
}

void TranslateItemView::setChecked(bool checked)
{
    m_checked = checked;
    _showMark();
}

void TranslateItemView::setInactive(bool inactive)
{
    m_inactive = inactive;
    m_label->setStyleSheet(inactive ? QStringLiteral("QLabel{color:rgba(57, 57, 70, 0.3);}")
                                    : QStringLiteral("QLabel{color:rgba(57, 57, 70, 0.8);}"));
    if (m_checked)
        _showMark();
}

void TranslateItemView::setText(const QString &text)
{
    m_label->setText(text);
}

QString TranslateItemView::text() const
{
    return m_label->text();
}

void TranslateItemView::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (m_checked || m_inactive)
        return;
    setChecked(true);
    emit checkStateChanged(true, m_area, m_languageId);
}

void TranslateItemView::_showMark()
{
    const char *image = !m_checked ? kUnchecked : (m_inactive ? kCheckedInactive : kChecked);
    m_check->setPixmap(QPixmap(QLatin1String(image)));
}
