#include "inoutreminderview.h"

#include "kyframelesshelper.h"
#include "kyplaintext.h"
#include "ui_inoutreminderview.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

namespace {
const char kStyleSheet[] = ":/stylesheet/style_inoutReminderView.qss";
const char kHideIcon[] = ":/res/meeting/inoutHideIcon.png";
const char kShowIcon[] = ":/res/meeting/inoutShowIcon.png";
const char kExpandedTabStyle[] =
    "#bt_showHide{qproperty-iconSize: 18px 12px;border-top-left-radius: 3px;border-bottom-left-radius: "
    "3px;border-top-right-radius: 16px;;border-bottom-right-radius: 16px;}";
const char kFoldedTabStyle[] =
    "#bt_showHide{qproperty-iconSize: 12px 12px;border-top-left-radius: 0px;border-bottom-left-radius: "
    "0px;border-top-right-radius: 16px;;border-bottom-right-radius: 16px;}";
const char kNameMarkup[] = "<font style = 'color:#92BFFF;'>%1</font>";
constexpr int kRowPad = 10;
constexpr int kExpandedLeftMargin = 6;
} // namespace

InoutReminderView::InoutReminderView(QWidget *parent)
    // A child of the notice bar's layout: it neither moves with the mouse nor centres itself on the screen.
    : BaseWidget(parent, false, false), _ui(new Ui::InoutReminderView), _timer(new QTimer(this))
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowStaysOnTopHint);
    _ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(KyFramelessHelper::readStyleSheet(QLatin1String(kStyleSheet)));
    connect(_ui->bt_showHide, &QPushButton::clicked, this, &InoutReminderView::onShowHideClicked);
    _ui->bt_showHide->setCursor(Qt::PointingHandCursor);

    // Rows come and go without the panel changing its height.
    for (QWidget *widget : {_ui->widget_inout, _ui->widget_1, _ui->widget_2, _ui->widget_3, _ui->widget_4}) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }
    // Names are other participants' texts: the label shows the markup we build around them, nothing else.
    for (int i = 0; i < kMaxRows; ++i)
        rowLabel(i)->setTextFormat(Qt::RichText);

    collapseRows();
    connect(_timer, &QTimer::timeout, this, &InoutReminderView::onInoutTimerEvent);
}

InoutReminderView::~InoutReminderView()
{
    delete _ui;
}

QWidget *InoutReminderView::rowWidget(int index) const
{
    QWidget *const widgets[kMaxRows] = {_ui->widget_1, _ui->widget_2, _ui->widget_3, _ui->widget_4};
    return widgets[index];
}

QLabel *InoutReminderView::rowLabel(int index) const
{
    QLabel *const labels[kMaxRows] = {_ui->lb_1, _ui->lb_2, _ui->lb_3, _ui->lb_4};
    return labels[index];
}

void InoutReminderView::buildRow(const QWidget *rowWidget, const QFont &font, Row &row)
{
    const QFontMetrics metrics(font);
    const int pad = metrics.lineSpacing() + kRowPad;
    const QString elided =
        metrics.elidedText(row.name, Qt::ElideRight, rowWidget->width() - pad - metrics.horizontalAdvance(row.suffix));
    // Measured on the plain text the user sees; the markup goes around the escaped name only.
    row.width = metrics.horizontalAdvance(elided + row.suffix) + pad;
    row.text = QString::fromLatin1(kNameMarkup).arg(KyPlainText::isolated(elided).toHtmlEscaped()) + row.suffix;
}

void InoutReminderView::applyRow(QLabel *label, const Row &row)
{
    label->setFixedWidth(row.width);
    label->setText(row.text);
}

void InoutReminderView::addReminder(const QString &name, const QString &kind)
{
    Row row;
    row.name = name;
    row.suffix = kind == QLatin1String("out") ? tr(" 离开了会议") : tr(" 加入了会议");
    if (_rows.size() >= kMaxRows)
        _rows.removeFirst();
    _rows.append(row);
    if (!_applyPosted) {
        _applyPosted = true;
        QMetaObject::invokeMethod(this, &InoutReminderView::_applyRows, Qt::QueuedConnection);
    }
    refreshState();
}

void InoutReminderView::_applyRows()
{
    _applyPosted = false;
    _shown.resize(kMaxRows);
    const QVector<Row> before = _shown;
    for (int i = 0; i < _rows.size(); ++i) {
        Row &row = _rows[i];
        if (row.text.isEmpty()) {
            // A row that moved up keeps what it was measured to (the row widgets are equally wide).
            const auto measured = std::find_if(before.cbegin(), before.cend(), [&row](const Row &shown) {
                return !shown.text.isEmpty() && shown.name == row.name && shown.suffix == row.suffix;
            });
            if (measured != before.cend()) {
                row = *measured;
            } else {
                // The font comes from the style sheet; before the first show it is applied only on request.
                rowLabel(i)->ensurePolished();
                buildRow(rowWidget(i), rowLabel(i)->font(), row);
            }
        }
        if (_shown.at(i).text != row.text || _shown.at(i).width != row.width) {
            applyRow(rowLabel(i), row);
            _shown[i] = row;
        }
    }
}

void InoutReminderView::refreshState()
{
    if (_showRows)
        expandRows();
    else
        collapseRows();
    _timer->start(kAutoHideMs);
}

void InoutReminderView::expandRows()
{
    _setTabLook(true);
    for (int i = 0; i < kMaxRows; ++i)
        rowWidget(i)->setVisible(i < _rows.size());
    _ui->widget_inout->show();
    _ui->verticalLayout->setContentsMargins(kExpandedLeftMargin, 0, 0, 0);
}

void InoutReminderView::collapseRows()
{
    _setTabLook(false);
    for (int i = 0; i < kMaxRows; ++i)
        rowWidget(i)->hide();
    _ui->widget_inout->hide();
    _ui->verticalLayout->setContentsMargins(0, 0, 0, 0);
}

void InoutReminderView::_setTabLook(bool expanded)
{
    // Style sheets are costly to apply; a burst of reminders would apply the same one again for each of them.
    if (_tabLookKnown && _expanded == expanded)
        return;
    _tabLookKnown = true;
    _expanded = expanded;
    QPushButton *tab = _ui->bt_showHide;
    tab->setFixedSize(expanded ? 66 : 26, 32);
    tab->setText(expanded ? tr("隐藏") : QString());
    tab->setIcon(QIcon(QLatin1String(expanded ? kHideIcon : kShowIcon)));
    tab->setStyleSheet(QLatin1String(expanded ? kExpandedTabStyle : kFoldedTabStyle));
}

void InoutReminderView::onShowHideClicked()
{
    const bool wasShown = _showRows;
    _showRows = !_showRows;
    if (wasShown)
        collapseRows();
    else
        expandRows();
    _timer->start(kAutoHideMs);
    emit sigShowHideAction(_showRows);
}

void InoutReminderView::onInoutTimerEvent()
{
    hide();
    collapseRows();
    _rows.clear();
    _timer->stop();
}

void InoutReminderView::showEvent(QShowEvent *event)
{
    BaseWidget::showEvent(event);
    _timer->start(kAutoHideMs);
}

void InoutReminderView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        _ui->retranslateUi(this);
        // The form's texts name the open tab; a folded tab shows only its icon.
        if (!_expanded)
            _ui->bt_showHide->setText(QString());
    }
    BaseWidget::changeEvent(event);
}

void InoutReminderView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget *parent = parentWidget();
    if (!parent) {
        BaseWidget::mouseDoubleClickEvent(event);
        return;
    }
    // The panel lies over the video: a double click on it belongs to the window below (it locks a cell).
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    QCoreApplication::postEvent(parent, new QMouseEvent(event->type(), mapToParent(event->pos()), event->button(),
                                                        event->buttons(), event->modifiers()));
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}
