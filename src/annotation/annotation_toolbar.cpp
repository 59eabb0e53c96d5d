#include "annotation_toolbar.h"

#include "imagebutton.h"
#include "kyhdpiscaling.h"
#include "paint_toolbar_color.h"
#include "paint_toolbar_notice.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kTickMs = 1000;
constexpr int kClickLockMs = 1000;
constexpr int kNoticeDeleteMs = 1000;
const char kStyleSheet[] = ":/stylesheet/style_annotation_toolbar.qss";

QString labelStyle(bool selected)
{
    return selected ? QStringLiteral("QLabel{color:#87BEFF; font-size: 13px;}")
                    : QStringLiteral("QLabel{color:white; font-size: 13px;}");
}

// The colour button's image per AnnotationColor.
const char *colorImage(int color)
{
    switch (color) {
    case Black:
        return "black";
    case Blue:
        return "blue";
    case Yellow:
        return "yellow";
    default:
        return "red";
    }
}

// One group: its label above its button.
void addGroup(QHBoxLayout *row, QLabel *label, QToolButton *button, const char *labelName, const char *buttonName)
{
    label->setObjectName(QLatin1String(labelName));
    button->setObjectName(QLatin1String(buttonName));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    // The groups share the bar's width evenly.
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *group = new QVBoxLayout;
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(0);
    group->addWidget(label, 1);
    group->addWidget(button, 2);
    row->addLayout(group);
}
} // namespace

Annotation_ToolBar::Annotation_ToolBar(QWidget *parent) : BaseFramelessWidget(parent)
{
    registerAnnotationMetaTypes();
    setObjectName(QStringLiteral("Annotation_ToolBar"));
    resize(432, 78);
    setMinimumSize(432, 78);
    setWindowTitle(QStringLiteral("Form"));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const struct
    {
        AnnotationAction action;
        const char *image;
        const char *label;
        const char *button;
    } tools[] = {{Mouse, "mouse", "lb_mouse", "bt_mouse"},
                 {Pencil, "pencil", "lb_pencil", "bt_pencil"},
                 {MarkPen, "highlighter", "lb_markPen", "bt_markPen"},
                 {Eraser, "eraser", "lb_eraser", "bt_eraser"}};
    for (const auto &entry : tools) {
        Tool tool{entry.action, entry.image, new QToolButton(this), new QLabel(this)};
        addGroup(row, tool.label, tool.button, entry.label, entry.button);
        const int action = entry.action;
        connect(tool.button, &QToolButton::clicked, this, [this, action] { _chooseTool(action); });
        m_tools << tool;
    }
    m_cleanLabel = new QLabel(this);
    m_clean = new QToolButton(this);
    addGroup(row, m_cleanLabel, m_clean, "lb_clean", "bt_clean");
    m_colorLabel = new QLabel(this);
    m_color = new QToolButton(this);
    addGroup(row, m_colorLabel, m_color, "lb_color", "bt_color");
    m_saveLabel = new QLabel(this);
    m_save = new QToolButton(this);
    addGroup(row, m_saveLabel, m_save, "lb_save", "bt_save");

    m_close = new ImageButton(this);
    m_close->setObjectName(QStringLiteral("bt_close"));
    m_close->setFixedHeight(24);
    m_close->setIconSize(QSize(12, 12));
    auto *closeColumn = new QVBoxLayout;
    closeColumn->setContentsMargins(0, 0, 0, 0);
    closeColumn->addWidget(m_close);
    closeColumn->addStretch();
    row->addLayout(closeColumn);

    for (int tool = Mouse; tool <= Eraser; ++tool)
        _styleTool(tool, tool == m_currentTool);
    m_clean->setStyleSheet(paint_toolbar_color::buttonStyle(QStringLiteral("clear"), false));
    m_save->setStyleSheet(paint_toolbar_color::buttonStyle(QStringLiteral("save"), false));
    for (QLabel *label : {m_cleanLabel, m_colorLabel, m_saveLabel})
        label->setStyleSheet(labelStyle(false));
    _styleColorButton();
    _retranslate();

    setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint);
    setFramelessAttribute(KyFL::Resizable, false);
    setFramelessAttribute(KyFL::Effect, false);
    setAttribute(Qt::WA_TranslucentBackground);
    // The dark panel is painted here; the frameless base only paints over it.
    setBackgroundColor(Qt::transparent);

    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &Annotation_ToolBar::onTimerEvent);
    m_timer->start(kTickMs);

    setFramelessStyleSheet(QLatin1String(kStyleSheet));
    setTitleBar(this);

    m_color->setAttribute(Qt::WA_Hover);
    m_color->installEventFilter(this);
    connect(m_clean, &QToolButton::clicked, this, &Annotation_ToolBar::_onClean);
    connect(m_save, &QToolButton::clicked, this, [this] { emit sigAnnotationAction(Save); });
    connect(m_close, &QPushButton::clicked, this, &Annotation_ToolBar::requestClose);
}

void Annotation_ToolBar::requestClose()
{
    if (m_colorPopup)
        m_colorPopup->hide();
    emit sigAnnotationAction(Close);
}

Annotation_ToolBar::~Annotation_ToolBar()
{
    delete m_colorPopup;
    if (m_cleanNotice && m_cleanNotice->isVisible()) {
        m_cleanNotice->close();
        delete m_cleanNotice.data();
    }
}

void Annotation_ToolBar::currentState(int *tool, int *color) const
{
    if (tool)
        *tool = m_currentTool;
    if (color)
        *color = m_currentColor;
}

void Annotation_ToolBar::reset()
{
    m_previousTool = m_currentTool;
    _styleTool(m_previousTool, false);
    m_currentTool = Pencil;
    _styleTool(m_currentTool, true);
    emit sigAnnotationAction(Pencil);
    m_currentColor = Red;
    _styleColorButton();
    emit sigAnnotationColor(Red);
}

// A tool click locks every tool button for a second, the current tool's included, so that a double click or a
// quick second click does not switch twice.
void Annotation_ToolBar::_chooseTool(int tool)
{
    if (!m_clickReady)
        return;
    m_clickReady = false;
    QTimer::singleShot(kClickLockMs, this, [this] { m_clickReady = true; });
    if (tool == m_currentTool)
        return;
    m_previousTool = m_currentTool;
    _styleTool(m_previousTool, false);
    m_currentTool = tool;
    _styleTool(m_currentTool, true);
    emit sigAnnotationAction(AnnotationAction(m_currentTool));
}

void Annotation_ToolBar::_styleTool(int tool, bool selected)
{
    for (const Tool &entry : qAsConst(m_tools)) {
        if (entry.action != tool)
            continue;
        const QString image = QLatin1String(entry.image);
        entry.button->setStyleSheet(
            selected ? QStringLiteral("QToolButton{border: 0px; image: url(:/res/AnnotationBoard/%1_selected.png);}"
                                      "QToolButton:hover{border: 0px; image: "
                                      "url(:/res/AnnotationBoard/%1_selected.png);}QToolButton:pressed{border: 0px; "
                                      "image: url(:/res/AnnotationBoard/%1_selected.png);}")
                           .arg(image)
                     : paint_toolbar_color::buttonStyle(image, false));
        entry.label->setStyleSheet(labelStyle(selected));
    }
}

void Annotation_ToolBar::_styleColorButton()
{
    m_color->setStyleSheet(paint_toolbar_color::buttonStyle(QLatin1String(colorImage(m_currentColor)), false));
}

// The overlays let the mouse through while the confirmation is up; the current tool comes back with the answer.
void Annotation_ToolBar::_onClean()
{
    emit sigAnnotationAction(Mouse);
    auto *notice = new paint_toolbar_notice(paint_toolbar_notice::ClearAnnotation);
    notice->setWindowFlags(notice->windowFlags() | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint |
                           Qt::X11BypassWindowManagerHint);
    connect(notice, &paint_toolbar_notice::clearAnnotation, this, [this](bool confirmed) {
        emit sigAnnotationAction(AnnotationAction(m_currentTool));
        if (confirmed)
            emit sigAnnotationAction(Clean);
        _deleteCleanNoticeLater();
    });
    connect(notice, &paint_toolbar_notice::sigClosed, this, [this] {
        emit sigAnnotationAction(AnnotationAction(m_currentTool));
        _deleteCleanNoticeLater();
    });
    // A confirmation still waiting for its deletion goes now; only the newest one is kept.
    if (m_cleanNotice && m_cleanNotice != notice)
        m_cleanNotice->deleteLater();
    m_cleanNotice = notice;
    notice->show();
}

void Annotation_ToolBar::_deleteCleanNoticeLater()
{
    QTimer::singleShot(kNoticeDeleteMs, this, [this] {
        if (m_cleanNotice) {
            m_cleanNotice->deleteLater();
            m_cleanNotice = nullptr;
        }
    });
}

void Annotation_ToolBar::onTimerEvent()
{
    paint_toolbar_color::countDown(m_popupCountdown, m_colorPopup);
}

// The popup numbers its colours apart from AnnotationColor: 1 black, 2 blue, 3 red, 4 yellow.
void Annotation_ToolBar::onRecvColorFlag(int num)
{
    static const int colors[] = {Black, Blue, Red, Yellow};
    if (num >= 1 && num <= 4) {
        m_currentColor = colors[num - 1];
        _styleColorButton();
    }
    emit sigAnnotationColor(AnnotationColor(m_currentColor));
}

bool Annotation_ToolBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_color && event->type() == QEvent::HoverMove) {
        if (paint_toolbar_color::popUnder(m_colorPopup, m_color, m_popupCountdown))
            connect(m_colorPopup, &paint_toolbar_color::sendColorNum, this, &Annotation_ToolBar::onRecvColorFlag);
        return true;
    }
    if (event->type() == QEvent::Hide && m_cleanNotice && m_cleanNotice->isVisible()) {
        m_cleanNotice->close();
        delete m_cleanNotice.data();
        m_cleanNotice = nullptr;
        return true;
    }
    return BaseFramelessWidget::eventFilter(watched, event);
}

void Annotation_ToolBar::paintEvent(QPaintEvent *event)
{
    paint_toolbar_color::paintPanel(this, KyHDPIScaling::isWidgetCompositionEnabled());
    BaseFramelessWidget::paintEvent(event);
}

void Annotation_ToolBar::moveEvent(QMoveEvent *event)
{
    if (m_colorPopup)
        m_colorPopup->hide();
    BaseFramelessWidget::moveEvent(event);
}

void Annotation_ToolBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        _retranslate();
    BaseFramelessWidget::changeEvent(event);
}

void Annotation_ToolBar::_retranslate()
{
    const QStringList texts{tr("鼠标"), tr("铅笔"), tr("荧光笔"), tr("擦除")};
    for (int i = 0; i < m_tools.size(); ++i)
        m_tools[i].label->setText(texts[i]);
    m_cleanLabel->setText(tr("清除"));
    m_colorLabel->setText(tr("颜色"));
    m_saveLabel->setText(tr("保存"));
}
