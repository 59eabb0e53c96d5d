/*
 * Lays out a heading and a band with two texts and a button, and opens the web console in the
 * system browser when the button is clicked. The constructor creates the widgets first, then
 * _retranslate fills in their texts, and changeEvent runs it again when the language changes.
 */
#include "managersettingpage.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#ifndef KY_CONSOLE_HOST
#error "KY_CONSOLE_HOST: the console host of the service, set by the build"
#endif

namespace {
const char kStyleSheet[] = ":/stylesheet/style_managerSetting.qss";

QLabel *namedLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}
} // namespace

ManagerSettingPage::ManagerSettingPage(QWidget *parent) : BasePagerWidget(parent)
{
    setObjectName(QStringLiteral("ManagerSettingPage"));
    resize(496, 354);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(40, 30, 40, 30);
    column->setSpacing(16);

    m_heading = namedLabel("new_title_label", this);
    column->addWidget(m_heading);

    m_band = new QWidget(this);
    m_band->setObjectName(QStringLiteral("backgroundWidget"));
    m_band->setFixedHeight(62);
    m_band->setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(m_band);
    row->setContentsMargins(20, 0, 20, 0);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addStretch();
    m_name = namedLabel("title_label", m_band);
    texts->addWidget(m_name);
    m_description = namedLabel("desc_label", m_band);
    texts->addWidget(m_description);
    texts->addStretch();
    row->addLayout(texts, 1);
    m_enter = new QPushButton(m_band);
    m_enter->setObjectName(QStringLiteral("enter_button"));
    m_enter->setFixedSize(100, 32);
    m_enter->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_enter);
    column->addWidget(m_band);
    column->addStretch();

    _retranslate();
    setStyleSheet(readStyleSheet(QLatin1String(kStyleSheet)));
    // Connects the button to on_enter_button_clicked by matching the slot's name with the object
    // name "enter_button". The button has to exist and be named by now, and renaming either side
    // alone breaks the click without a compile error.
    QMetaObject::connectSlotsByName(this);
}

QUrl ManagerSettingPage::consoleUrl()
{
    // The host is joined to its neighbours by the compiler, so KY_CONSOLE_HOST must be a quoted
    // string literal holding the bare host, without scheme or path.
    return QUrl(QStringLiteral("https://" KY_CONSOLE_HOST "/console"), QUrl::TolerantMode);
}

void ManagerSettingPage::on_enter_button_clicked()
{
    QDesktopServices::openUrl(consoleUrl());
}

void ManagerSettingPage::_retranslate()
{
    m_heading->setText(tr("请在网页上登录云视讯管理平台:"));
    m_name->setText(tr("云视讯管理平台"));
    m_description->setText(tr("更方便的管理企业资源"));
    m_enter->setText(tr("立即进入"));
}

void ManagerSettingPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        _retranslate();
    BasePagerWidget::changeEvent(event);
}
