/*
 * Builds a small notice in code, with a title, one line of text and a single button that hides it.
 * The title label is also handed to the base class as the title bar.
 */
#include "handupdialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

HandupDialog::HandupDialog(QWidget *parent) : BaseFramelessDialog(parent)
{
    setObjectName(QStringLiteral("HandupDialog"));
    resize(426, 140);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *trueWidget = new QWidget(this);
    trueWidget->setObjectName(QStringLiteral("trueWidget"));
    outer->addWidget(trueWidget);
    auto *column = new QVBoxLayout(trueWidget);
    column->setContentsMargins(0, 0, 0, 0);

    auto *title = new QLabel(tr("提示"), trueWidget);
    title->setObjectName(QStringLiteral("label"));
    title->setMinimumHeight(34);
    title->setAlignment(Qt::AlignCenter);

    auto *message = new QWidget(trueWidget);
    message->setObjectName(QStringLiteral("widget_2"));
    auto *messageRow = new QHBoxLayout(message);
    auto *text = new QLabel(tr("主持人已将您静音，请切换到大窗口举手发言"), message);
    text->setObjectName(QStringLiteral("label_2"));
    messageRow->addWidget(text);

    auto *buttons = new QWidget(trueWidget);
    buttons->setObjectName(QStringLiteral("widget"));
    auto *buttonRow = new QHBoxLayout(buttons);
    auto *ok = new QPushButton(tr("确定"), buttons);
    ok->setObjectName(QStringLiteral("pushButton"));
    ok->setMinimumSize(94, 28);
    // The expanding spacer takes up the spare width and so keeps the button at the right edge.
    buttonRow->addSpacerItem(new QSpacerItem(293, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonRow->addWidget(ok);

    column->addWidget(title);
    column->addWidget(message);
    column->addWidget(buttons);

    // The bits are added to the current flags, so those set by the base class stay.
    setWindowFlags(windowFlags() | Qt::WindowFlags(0x40412));
    setFramelessStyleSheet(QStringLiteral(":/stylesheet/style_handup_dialog.qss"));
    setTitleBar(title);
    // The caller's position stays.
    setMoveToCenterOnShow(false);
    // Connected by hand although the slot's name has the form that connectSlotsByName looks for.
    // Calling that function here as well would run the slot twice for one click.
    connect(ok, &QPushButton::clicked, this, &HandupDialog::on_pushButton_clicked);
}

void HandupDialog::on_pushButton_clicked()
{
    // Hides without sending a close event, and the object stays alive for its caller to delete.
    hide();
}
