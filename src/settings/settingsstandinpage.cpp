/*
 * Lays out a title, a note and a closing stretch in one column, into which a derived page puts its
 * own rows. One method sets both texts, run by the constructor and again on each language change.
 */
#include "settingsstandinpage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr char kTitleStyle[] = "font-size:16px;color:#393946;";
constexpr char kNoteStyle[] = "font-size:12px;color:#8A8F99;";
constexpr int kMargin = 40;
} // namespace

// Both strings are kept as bare pointers and read again at each translation, so they must outlive
// the page, as string literals do.
SettingsStandInPage::SettingsStandInPage(const char *context, const char *title, QWidget *parent)
    : QWidget(parent), m_context(context), m_title(title)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("lb_page_title"));
    m_titleLabel->setStyleSheet(QLatin1String(kTitleStyle));
    m_noteLabel = new QLabel(this);
    m_noteLabel->setObjectName(QStringLiteral("lb_page_note"));
    m_noteLabel->setStyleSheet(QLatin1String(kNoteStyle));
    m_noteLabel->setWordWrap(true);
    m_column->addWidget(m_titleLabel);
    m_column->addWidget(m_noteLabel);
    m_column->addStretch();
    _retranslate();
}

QString SettingsStandInPage::title() const
{
    return m_titleLabel->text();
}

// Rows keep the order of the calls: the first finds three items and goes in at index 2, the second
// at 3.
void SettingsStandInPage::addRow(QWidget *widget)
{
    // Above the closing stretch.
    m_column->insertWidget(m_column->count() - 1, widget, 0, Qt::AlignLeft);
}

void SettingsStandInPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        _retranslate();
    QWidget::changeEvent(event);
}

void SettingsStandInPage::_retranslate()
{
    m_titleLabel->setText(QCoreApplication::translate(m_context, m_title));
    m_noteLabel->setText(tr("此页的设置项即将提供。"));
}
