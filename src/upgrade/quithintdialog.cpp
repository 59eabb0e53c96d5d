#include "quithintdialog.h"
#include "kyplaintext.h"

#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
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
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(5, 5, 5, 5);
    m_trueWidget = new QWidget(this);
    m_trueWidget->setObjectName(QStringLiteral("trueWidget"));
    grid->addWidget(m_trueWidget, 0, 0);
    auto *layout = new QVBoxLayout(m_trueWidget);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(12);

    m_text = new QLabel(QStringLiteral("xxx"), m_trueWidget);
    m_text->setObjectName(QStringLiteral("lb_text"));
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(m_text, 1);

    auto *row = new QWidget(m_trueWidget);
    row->setObjectName(QStringLiteral("widget_2"));
    row->setFixedHeight(35);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addStretch();
    m_ok = new QPushButton(tr("确认"), row);
    m_ok->setObjectName(QStringLiteral("bt_ok"));
    m_ok->setFixedSize(104, 35);
    m_ok->setFocusPolicy(Qt::NoFocus);
    rowLayout->addWidget(m_ok);
    layout->addWidget(row);

    setStyleSheet(readStyleSheet(QLatin1String(kStyleSheet)));
    auto *shadow = new QGraphicsDropShadowEffect(m_trueWidget);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(QStringLiteral("#444444")));
    shadow->setBlurRadius(5);
    m_trueWidget->setGraphicsEffect(shadow);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

void QuitHintDialog::setText(const QString &text)
{
    KyPlainText::set(m_text, text);
}

QString QuitHintDialog::text() const
{
    return m_text->text();
}
