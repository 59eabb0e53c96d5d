/*
 * Lays out a fixed-size notice with a wrapping text above one confirm button. The caller replaces
 * the text with setText() before running the dialog; the button ends it with the accepted result.
 * The window does not delete itself on close, so its lifetime stays with the caller.
 */
#include "quithintdialog.h"
#include "dialogparts.h"
#include "kyplaintext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Shared with the password dialogs: the same white card, text and blue button.
const char kStyleSheet[] = ":/stylesheet/style_RePassword.qss";
} // namespace

QuitHintDialog::QuitHintDialog(QWidget *parent) : BaseFramelessDialog(parent)
{
    setObjectName(QStringLiteral("QuitHintDialog"));
    setFixedSize(381, 143);
    m_trueWidget = DialogParts::addCard(this, 5);
    auto *layout = new QVBoxLayout(m_trueWidget);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(12);

    // Placeholder that stays visible until setText() is called.
    m_text = new QLabel(QStringLiteral("xxx"), m_trueWidget);
    m_text->setObjectName(QStringLiteral("lb_text"));
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The stretch gives the label all the height above the 35px button row, so a longer text can
    // wrap over several lines.
    layout->addWidget(m_text, 1);

    auto *row = new QWidget(m_trueWidget);
    row->setObjectName(QStringLiteral("widget_2"));
    row->setFixedHeight(35);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    // Pushes the button to the right edge of the row.
    rowLayout->addStretch();
    m_ok = new QPushButton(tr("确认"), row);
    m_ok->setObjectName(QStringLiteral("bt_ok"));
    m_ok->setFixedSize(104, 35);
    // Neither a click nor the Tab key gives the button focus.
    m_ok->setFocusPolicy(Qt::NoFocus);
    rowLayout->addWidget(m_ok);
    layout->addWidget(row);

    setStyleSheet(readStyleSheet(QLatin1String(kStyleSheet)));
    DialogParts::addCardShadow(m_trueWidget);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

void QuitHintDialog::setText(const QString &text)
{
    // Goes through the shared helper rather than QLabel::setText(), so keep callers on this method
    // instead of writing to the label.
    KyPlainText::set(m_text, text);
}

QString QuitHintDialog::text() const
{
    return m_text->text();
}
