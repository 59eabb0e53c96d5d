/*
 * Asks for confirmation with texts chosen by the kind given at construction and reports the answer
 * through signals. Confirming emits the signal that belongs to the kind, while cancelling or using
 * the title's close button emits sigClosed; each path then closes the dialog. The right to close,
 * m_canClose, matters to the confirm button only for closing the whiteboard, but it replaces the
 * message for each kind.
 */
#include "paint_toolbar_notice.h"

#include "imagebutton.h"
#include "uiconfig.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char kStyleSheet[] = ":/stylesheet/style_whiteboard_clear.qss";
} // namespace

paint_toolbar_notice::paint_toolbar_notice(int kind, QWidget *parent) : BaseFramelessDialog(parent), m_kind(kind)
{
    setObjectName(QStringLiteral("paint_toolbar_notice"));
    resize(413, 189);

    m_titleBar = new QWidget(this);
    m_titleBar->setObjectName(QStringLiteral("widget"));
    m_title = new QLabel(m_titleBar);
    m_title->setObjectName(QStringLiteral("label"));
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_close = new ImageButton(m_titleBar);
    m_close->setObjectName(QStringLiteral("bt_close"));
    m_close->setMinimumSize(24, 24);
    m_close->setIconSize(QSize(12, 12));
    auto *titleRow = new QHBoxLayout(m_titleBar);
    titleRow->addWidget(m_title);
    titleRow->addStretch();
    titleRow->addWidget(m_close);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("label_2"));
    m_message->setWordWrap(true);

    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("pushButton_2"));
    m_cancel->setFixedSize(80, 30);
    m_confirm = new QPushButton(this);
    m_confirm->setObjectName(QStringLiteral("pushButton"));
    m_confirm->setMinimumSize(80, 30);
    m_confirm->setFixedHeight(30);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_confirm);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_titleBar, 1);
    layout->addWidget(m_message, 3);
    layout->addLayout(buttons, 2);

    setWindowTitle(UIConfig::instance()->appName());
    setFramelessStyleSheet(QLatin1String(kStyleSheet));
    setTitleBar(m_titleBar);
    // Runs while m_canClose still has its initial true, so the dialog starts with the text of its
    // kind.
    _retranslate();
    connect(m_close, &QPushButton::clicked, this, &paint_toolbar_notice::_onTitleClose);
    // Connects the on_..._clicked slots through the object names set above: "pushButton" is
    // confirm and "pushButton_2" is cancel. Renaming either object or slot would silently leave
    // that button without an effect.
    QMetaObject::connectSlotsByName(this);
}

void paint_toolbar_notice::setCanClose(bool canClose)
{
    m_canClose = canClose;
    if (canClose)
        return;
    m_message->setText(tr("您没有权限关闭白板"));
    m_cancel->hide();
}

// Without the right to close, a CloseWhiteboard dialog emits nothing here and just closes. The
// signal goes out before close(), so receivers run while the dialog is still open.
void paint_toolbar_notice::on_pushButton_clicked()
{
    if (m_kind == CloseWhiteboard) {
        if (m_canClose)
            emit closeWhiteboard();
    } else if (m_kind == ClearWhiteboard) {
        emit clearDraw();
    } else if (m_kind == ClearAnnotation) {
        emit clearAnnotation(true);
    }
    close();
}

// A cancelled ClearAnnotation sends two signals, clearAnnotation(false) and then sigClosed. The
// title's close button sends sigClosed alone.
void paint_toolbar_notice::on_pushButton_2_clicked()
{
    if (m_kind == ClearAnnotation)
        emit clearAnnotation(false);
    emit sigClosed();
    close();
}

void paint_toolbar_notice::_onTitleClose()
{
    emit sigClosed();
    close();
}

void paint_toolbar_notice::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(UIConfig::instance()->appName());
        _retranslate();
    }
    BaseFramelessDialog::changeEvent(event);
}

// Each kind keeps its own texts in every language; without the right to close, that message stays.
void paint_toolbar_notice::_retranslate()
{
    switch (m_kind) {
    case CloseWhiteboard:
        m_title->setText(tr("关闭白板"));
        m_message->setText(tr("关闭白板将会使通话中的所有人退出白板功能"));
        break;
    case ClearAnnotation:
        m_title->setText(tr("清除提示"));
        m_message->setText(tr("您将清除所有人的标注内容，请确认是否继续？"));
        break;
    // Takes ClearWhiteboard and also a number outside the enum, since the constructor accepts a
    // plain int.
    default:
        m_title->setText(tr("清除白板"));
        m_message->setText(tr("    确定清除白板中的所有内容？"));
        break;
    }
    // Has to follow the switch, which has just written the message of the kind; otherwise a
    // language change would bring that message back.
    if (!m_canClose)
        m_message->setText(tr("您没有权限关闭白板"));
    m_cancel->setText(tr("取消"));
    m_confirm->setText(tr("确定"));
}
