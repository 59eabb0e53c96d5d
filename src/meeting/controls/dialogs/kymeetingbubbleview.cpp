/*
 * Shows a text with a coloured count in a small bubble that can close itself. setContent stores
 * the raw parts and _refreshTexts renders them, both at once and again on each show, because the
 * wrapping depends on the label's width. The time-out set beforehand is applied only in
 * showBubble, so a plain show() starts no timer.
 */
#include "kymeetingbubbleview.h"

#include "apputils.h"
#include "imagebutton.h"
#include "kyframelesshelper.h"
#include "kyplaintext.h"
#include "waitingroombubbleview.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

KyMeetingBubbleView::KyMeetingBubbleView(QWidget *parent) : QWidget(parent), _closeTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("KyMeetingBubbleView"));
    QVBoxLayout *column = WaitingRoomBubbleView::addContainer(this, 8);
    _container = column->parentWidget();

    auto *row1 = new QHBoxLayout;
    row1->setSpacing(10);
    row1->setContentsMargins(8, 0, 8, 0);
    _tips = new QLabel(tr("人在等候室"), _container);
    _tips->setObjectName(QStringLiteral("lb_tips"));
    // Our markup (the count's colour) around escaped text: read as rich text whatever the text starts with.
    _tips->setTextFormat(Qt::RichText);
    _tips->setWordWrap(true);
    WaitingRoomBubbleView::setPointSize(_tips, 12);
    row1->addWidget(_tips);
    row1->addWidget(WaitingRoomBubbleView::addCloseButton(_container), 0, Qt::AlignTop);

    auto *row2 = new QHBoxLayout;
    row2->setContentsMargins(0, 0, 8, 0);
    auto *never = new QPushButton(tr("不再提醒"), _container);
    never->setObjectName(QStringLiteral("btn_never_prompt"));
    never->setMinimumHeight(12);
    WaitingRoomBubbleView::setPointSize(never, 10);
    _view = new QPushButton(tr("查看等候室"), _container);
    _view->setObjectName(QStringLiteral("btn_view"));
    _view->setMinimumSize(52, 16);
    WaitingRoomBubbleView::setPointSize(_view, 10);
    row2->addWidget(never);
    row2->addWidget(_view);
    column->addLayout(row1, 1);
    column->addLayout(row2, 2);

    // Connects by object name: a child called btn_view is tied to on_btn_view_clicked, and so on.
    // It must therefore run after the children exist and are named, and renaming a child or a slot
    // breaks the link without a compile error.
    QMetaObject::connectSlotsByName(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    resize(200, 80);
    setStyleSheet(KyFramelessHelper::readStyleSheet(QStringLiteral(":/stylesheet/style_kymeetingbubbleview.qss")));
    setAttribute(Qt::WA_TranslucentBackground);
    _closeTimer->setSingleShot(true);
    connect(_closeTimer, &QTimer::timeout, this, &KyMeetingBubbleView::onTimeout);
}

void KyMeetingBubbleView::setTimeout(int milliseconds)
{
    // Only stored: a timer already running keeps its old interval until the next showBubble.
    _timeout = milliseconds;
}

void KyMeetingBubbleView::setContent(int count, const QString &text, const QString &buttonText)
{
    _count = count;
    _text = text;
    _buttonText = buttonText;
    _refreshTexts();
}

void KyMeetingBubbleView::_refreshTexts()
{
    const QString countText = QStringLiteral("<font color=#3876FF>%1</font>").arg(_count);
    // Wrapped as plain text to the label's width first; the label shows rich text, so the line breaks become
    // "<br/>" and only then does the count go in.
    QString sentence = KyPlainText::escaped(AppUtils::elideForWidget(_tips, _text));
    // With count 3, "有%1人" becomes "有<font color=#3876FF>3</font>人". The count goes in after
    // escaping, or its tags would show as literal text. Using replace instead of arg leaves a text
    // without "%1" unchanged.
    sentence.replace(QStringLiteral("%1"), countText);
    _tips->setText(sentence);
    _view->setText(_buttonText);
}

void KyMeetingBubbleView::showBubble()
{
    // Starting a running timer restarts it, so a repeated call gives the bubble its full time
    // again.
    show();
    if (_timeout > 0)
        _closeTimer->start(_timeout);
}

void KyMeetingBubbleView::hideBubble()
{
    // Stopping the timer as well keeps a leftover time-out from closing the bubble after a later
    // show.
    hide();
    stopTimer();
}

void KyMeetingBubbleView::stopTimer()
{
    _closeTimer->stop();
}

void KyMeetingBubbleView::on_btn_never_prompt_clicked()
{
    // Set before closing and emitting, so a receiver that asks isNeverPrompt already gets true.
    // showBubble does not consult the flag; the owner has to check it.
    _neverPrompt = true;
    close();
    emit sigNeverPromptBtnClicked();
}

void KyMeetingBubbleView::on_btn_view_clicked()
{
    close();
    emit sigCheckBtnClicked();
}

void KyMeetingBubbleView::on_wrb_btn_close_clicked()
{
    close();
    emit sigCloseBtnClicked();
}

void KyMeetingBubbleView::onTimeout()
{
    // Closes without a signal, so the owner is told of button choices but not of a time-out.
    close();
}

void KyMeetingBubbleView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The label's width may have changed since setContent, so the text is wrapped anew. While no
    // text has been set, the constructor's wording stays.
    if (!_text.isEmpty())
        _refreshTexts();
}

void KyMeetingBubbleView::paintEvent(QPaintEvent *event)
{
    WaitingRoomBubbleView::paintArrow(this, _container->height());
    QWidget::paintEvent(event);
}
