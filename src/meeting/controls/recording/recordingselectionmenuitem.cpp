/*
 * Draws one clickable row, a title with a small icon beside it, and turns a left-button press and
 * release into a signal that carries the row itself. The setters store each value and pass it on
 * to a label at once, so the getters and the display agree. preferredSize works out the width from
 * the title and the row's layout, for the owner to size itself by.
 */
#include "recordingselectionmenuitem.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {
constexpr char kRecordingIcon[] = ":/icons/meeting_recording.png";
constexpr int kIconSize = 12;
// The container is selected by its object name, so the name set in the constructor and these rules
// belong together.
constexpr char kStyleSheet[] = "QLabel{font-size:12px;font-weight:400;color:rgba(255, 255, 255, 0.8);}"
                               "#containerWidget{background:rgba(35, 36, 51, 0.96);}"
                               "#containerWidget:hover{background:rgba(68, 181, 255, 0.8);}";
constexpr char kWhite[] = "color: white;";
constexpr char kDimmed[] = "color: rgba(255, 255, 255, 0.4);";
} // namespace

RecordingSelectionMenuItem::RecordingSelectionMenuItem(QWidget *parent, const QString &title, bool iconVisible)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RecordingSelectionMenuItem"));
    resize(355, 211);
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    _container = new QWidget(this);
    _container->setObjectName(QStringLiteral("containerWidget"));
    _container->setAttribute(Qt::WA_StyledBackground);
    // Has Qt repaint the container as the pointer enters or leaves, which the ":hover" rule needs
    // in order to show.
    _container->setAttribute(Qt::WA_Hover);
    outer->addWidget(_container);
    _rowLayout = new QHBoxLayout(_container);
    _rowLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    _rowLayout->setContentsMargins(16, 6, 16, 6);
    _labelTitle = new QLabel(_container);
    _labelTitle->setObjectName(QStringLiteral("label_title"));
    _rowLayout->addWidget(_labelTitle);
    _labelIcon = new QLabel(_container);
    _labelIcon->setObjectName(QStringLiteral("label_icon"));
    _labelIcon->setFixedSize(kIconSize, kIconSize);
    _labelIcon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _labelIcon->setScaledContents(true);
    _labelIcon->setAlignment(Qt::AlignCenter);
    _rowLayout->addWidget(_labelIcon);
    setAttribute(Qt::WA_Hover);
    setStyleSheet(QLatin1String(kStyleSheet));
    installEventFilter(this);
    // The setters write to the labels, so they can run only after both exist.
    setTitle(title);
    setTitleColor(0);
    setRecordingIconVisible(iconVisible);
}

RecordingSelectionMenuItem::~RecordingSelectionMenuItem() = default;

void RecordingSelectionMenuItem::setTitle(const QString &title)
{
    _title = title;
    _labelTitle->setText(title);
    adjustSize();
}

void RecordingSelectionMenuItem::setTitleColor(int color)
{
    _titleColor = color;
    // The label's own sheet overrides the colour from the row's sheet, while font size and weight
    // still come from there. A value other than 1 gives white.
    _labelTitle->setStyleSheet(QLatin1String(color == 1 ? kDimmed : kWhite));
}

void RecordingSelectionMenuItem::setRecordingIconVisible(bool visible)
{
    _iconVisible = visible;
    // Without the icon the label is emptied, not hidden: it keeps its 12 pixels, so the row's
    // width does not jump when a recording starts.
    _labelIcon->setPixmap(visible ? QPixmap(QLatin1String(kRecordingIcon)) : QPixmap());
}

QSize RecordingSelectionMenuItem::preferredSize() const
{
    const QMargins margins = _rowLayout->contentsMargins();
    // A title 72 pixels wide with a spacing of 6 gives 12 + 72 + 6 + 32 = 122. The spacing is not
    // set in the constructor, so it comes from the style.
    const int text = QFontMetrics(_labelTitle->font()).horizontalAdvance(_title);
    return QSize(_labelIcon->width() + text + _rowLayout->spacing() + margins.right() + margins.left(), height());
}

void RecordingSelectionMenuItem::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        _pressed = true;
    QWidget::mousePressEvent(event);
}

void RecordingSelectionMenuItem::mouseReleaseEvent(QMouseEvent *event)
{
    // Read before _pressed is cleared. A release without an earlier left press on this row reports
    // nothing, and another button's press or release in between leaves _pressed as it is.
    const bool click = _pressed && event->button() == Qt::LeftButton;
    if (event->button() == Qt::LeftButton)
        _pressed = false;
    QWidget::mouseReleaseEvent(event);
    // Comes last, so the row's own state is settled before a slot hides the menu or changes this
    // row.
    if (click)
        emit sigMenuItemDidClicked(this);
}

bool RecordingSelectionMenuItem::eventFilter(QObject *watched, QEvent *event)
{
    return QWidget::eventFilter(watched, event);
}
