/*
 * Builds, sizes and places one toast. The caller runs a setup method, which sets the style sheets,
 * measures the text and gives toast and label their geometry by hand, without a layout; popup()
 * then places the finished size and shows it. An event filter on the active window, or on the
 * parent when none is active, calls place() again at each move. The destructor signals, so that
 * the owner can forget a toast that went with its parent.
 */
#include "kytoastdialog.h"

#include "apputils.h"
#include "kyframelesshelper.h"
#include "kyplaintext.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

namespace {
// Qt reads eight hex digits with alpha first: 99 is 153 of 255, a black plate of 60 % opacity. The
// QWidget rule also matches child widgets, which is why the label gets a transparent background of
// its own.
const char kPlainStyle[] = "QWidget { background-color: #99000000; border: 1px;border-radius: 3px; }";
const char kColoredStyle[] = "background-color: %1;border: 1px;border-radius: 3px;border-color:%2";
const char kIconLabelStyle[] = "QLabel{background-color:%1;color:%2;font-size: 12px}";
const char kPlainLabelStyle[] = "QLabel{background-color:transparent;color:white;}";
const char kFramedWindowStyle[] = "background-color:transparent;";
const char kFramedPanelStyle[] = "background-color:white;border-radius:3px;";
// Dark text on the white panel (the kit's text colour).
const char kFramedLabelStyle[] = "color: rgba(57, 57, 70, 204); background: transparent; font: 400 %1px;";
const char kFontFamily[] = "Microsoft YaHei";
constexpr int kFontPixelSize = 12;
constexpr int kMaxToastWidth = 420;
// Horizontal and vertical padding around the text block.
constexpr int kPadX = 40;
constexpr int kPadY = 18;
// Margin a narrow parent keeps on the sides of the text.
constexpr int kParentMargin = 60;
constexpr int kIconSize = 16;
constexpr int kIconGap = 6;
const QMargins kFramedMargins(2, 1, 2, 3);
} // namespace

KyToastDialog::KyToastDialog(QWidget *parent, int positionMode)
    : QWidget(parent), _label(new QLabel(this)), _positionMode(positionMode)
{
    setObjectName(QStringLiteral("KyToastDialog"));
    // A QWidget subclass does not draw its style sheet background by itself unless this attribute
    // is set.
    setAttribute(Qt::WA_StyledBackground);
    if (!parent) {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
    }
    _label->setObjectName(QStringLiteral("toastLabel"));
    _label->setAlignment(Qt::AlignCenter);
    QFont font{QString::fromLatin1(kFontFamily)};
    font.setPixelSize(kFontPixelSize);
    _label->setFont(font);
    setMaximumWidth(kMaxToastWidth);
}

KyToastDialog::~KyToastDialog()
{
    // KyToast disconnects before it deletes a toast, so this reaches it only when something else,
    // such as the parent, destroys the toast. The signal does not say which toast went.
    emit dialogDestory();
}

QString KyToastDialog::text() const
{
    return _label->text();
}

QSize KyToastDialog::layoutText(const QString &text, const QFont &font, int maxToastWidth, QString *shown) const
{
    const QFontMetrics metrics(font);
    const QWidget *host = parentWidget();
    // The limit of 420 leaves 380 pixels for text, while a parent 300 wide leaves 240. A parent 50
    // wide would give -10, so the result is held at one line height or more to keep the wrapping
    // width positive.
    int available = maxToastWidth - kPadX;
    if (host && host->width() < maxToastWidth)
        available = host->width() - kParentMargin;
    available = qMax(available, metrics.height());

    *shown = text;
    const int textWidth = AppUtils::textWidth(metrics, text);
    if (textWidth > available) {
        const int lines = AppUtils::wrapText(*shown, metrics, available);
        // Leading counts only between lines: three lines of height 16 with leading 1 make 50
        // pixels.
        return QSize(available, lines * metrics.height() + metrics.leading() * (lines - 1));
    }
    return QSize(textWidth, metrics.height() + metrics.leading());
}

void KyToastDialog::setupPlain(const QString &text)
{
    setStyleSheet(QLatin1String(kPlainStyle));
    _label->setStyleSheet(QLatin1String(kPlainLabelStyle));
    QString shown;
    const QSize block = layoutText(text, _label->font(), kMaxToastWidth, &shown);
    KyPlainText::set(_label, shown);
    // Half the padding goes on each side: a 100 x 16 block gives a 140 x 34 toast with the label
    // at 20, 9.
    resize(block.width() + kPadX, block.height() + kPadY);
    _label->setGeometry(kPadX / 2, kPadY / 2, block.width(), block.height());
}

void KyToastDialog::setupColored(const QString &text, const QString &background, const QString &border)
{
    setupPlain(text);
    // Has to follow setupPlain(), which sets the dark plate. Only the toast's own sheet is
    // replaced, so the label keeps its white text.
    setStyleSheet(QString::fromLatin1(kColoredStyle).arg(background, border));
}

void KyToastDialog::setupWithIcon(const QString &text, const QString &iconPath, const QString &background,
                                  const QString &textColor)
{
    setStyleSheet(QString::fromLatin1(kColoredStyle).arg(background, background));
    _label->setStyleSheet(QString::fromLatin1(kIconLabelStyle).arg(background, textColor));
    QString shown;
    // The icon and its gap come off the limit first: 398 leaves 358 for the text, and 358 + 22 +
    // 40 is the maximum width of 420 again.
    const QSize block = layoutText(text, _label->font(), kMaxToastWidth - kIconSize - kIconGap, &shown);
    KyPlainText::set(_label, shown);
    const int iconRoom = kIconSize + kIconGap;
    // The centring below reads height(), so the resize comes first. A text block 14 high gives a
    // toast of 34, with the icon at y 9 and the label at y 10.
    resize(block.width() + iconRoom + kPadX, qMax(block.height(), kIconSize) + kPadY);
    _iconLabel = new QLabel(this);
    _iconLabel->setObjectName(QStringLiteral("toastIcon"));
    _iconLabel->setStyleSheet(QStringLiteral("background:transparent;"));
    _iconLabel->setScaledContents(true);
    _iconLabel->setPixmap(
        QPixmap(iconPath).scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    _iconLabel->setGeometry(kPadX / 2, (height() - kIconSize) / 2, kIconSize, kIconSize);
    _label->setGeometry(kPadX / 2 + iconRoom, (height() - block.height()) / 2, block.width(), block.height());
}

void KyToastDialog::setupColorToast(const QString &text, const QString &textColor, const QString &background,
                                    bool singleLine, const QString &iconPath, bool toolWindow)
{
    // Changing the window flags hides the widget, so this belongs before popup(). A toast without
    // a parent is left out: these flags would take away the stay-on-top hint set in the
    // constructor.
    if (toolWindow && parentWidget()) {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        setAttribute(Qt::WA_ShowWithoutActivating);
    }
    // With an icon, singleLine has no effect and no shadow is added.
    if (!iconPath.isEmpty()) {
        setupWithIcon(text, iconPath, background, textColor);
        return;
    }
    setStyleSheet(QString::fromLatin1(kColoredStyle).arg(background, background));
    _label->setStyleSheet(QString::fromLatin1(kIconLabelStyle).arg(background, textColor));
    QString shown;
    QSize block;
    if (singleLine) {
        // One line however long: the toast grows with the text instead of wrapping it.
        setMaximumWidth(QWIDGETSIZE_MAX);
        const QFontMetrics metrics(_label->font());
        shown = text;
        block = QSize(AppUtils::textWidth(metrics, text), metrics.height() + metrics.leading());
    } else {
        block = layoutText(text, _label->font(), kMaxToastWidth, &shown);
    }
    KyPlainText::set(_label, shown);
    resize(block.width() + kPadX, block.height() + kPadY);
    _label->setGeometry(kPadX / 2, kPadY / 2, block.width(), block.height());
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(QStringLiteral("#3D000000")));
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 3);
    setGraphicsEffect(shadow);
}

void KyToastDialog::setupFramed(const QString &text, int fontPixelSize)
{
    setStyleSheet(QLatin1String(kFramedWindowStyle));
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("trueWidget"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QLatin1String(kFramedPanelStyle));
    auto *shadow = new QGraphicsDropShadowEffect(panel);
    shadow->setColor(QColor(QStringLiteral("#3D000000")));
    shadow->setBlurRadius(15);
    shadow->setOffset(0, 0);
    panel->setGraphicsEffect(shadow);

    _label->setParent(panel);
    _label->setStyleSheet(QString::fromLatin1(kFramedLabelStyle).arg(fontPixelSize));
    // The style sheet decides what is drawn and this font what is measured, so both take the same
    // pixel size.
    QFont font = _label->font();
    font.setPixelSize(fontPixelSize);
    _label->setFont(font);
    QString shown;
    const int outer = kFramedMargins.left() + kFramedMargins.right();
    const QSize block = layoutText(text, font, kMaxToastWidth - outer, &shown);
    KyPlainText::set(_label, shown);

    setContentsMargins(kFramedMargins);
    const QSize panelSize(block.width() + kPadX, block.height() + kPadY);
    // With margins 2, 1, 2, 3 a 100 x 16 block gives a 140 x 34 panel at 2, 1 inside a 144 x 38
    // toast.
    resize(panelSize.width() + outer, panelSize.height() + kFramedMargins.top() + kFramedMargins.bottom());
    panel->setGeometry(QRect(QPoint(kFramedMargins.left(), kFramedMargins.top()), panelSize));
    _label->setGeometry(kPadX / 2, kPadY / 2, block.width(), block.height());
    // setParent() hides a widget, so the label needs its own show() to appear with the panel.
    _label->show();
}

void KyToastDialog::popup()
{
    // Needs the size from the setup method, and runs before show() so that the toast does not
    // first appear elsewhere.
    place();
    // The watched window need not be the parent: place() positions over the parent whichever
    // window moved. Qt removes the filter when the toast is destroyed.
    _watched = QApplication::activeWindow();
    if (!_watched)
        _watched = parentWidget();
    if (_watched)
        _watched->installEventFilter(this);
    show();
    raise();
}

bool KyToastDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _watched && event->type() == QEvent::Move)
        place();
    return QWidget::eventFilter(watched, event);
}

void KyToastDialog::paintEvent(QPaintEvent *event)
{
    // Without a translucent window, WA_StyledBackground has already had the plate drawn.
    Q_UNUSED(event)
    if (!testAttribute(Qt::WA_TranslucentBackground))
        return;
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void KyToastDialog::place()
{
    QWidget *host = parentWidget();
    // The helper's numbers differ from the enum's: PositionBottom (1) passes 1, but PositionTop
    // (2) passes 0. Other values, out of range ones included, centre the toast. host is null for a
    // toast without a parent.
    switch (_positionMode) {
    case PositionBottom:
        KyFramelessHelper::moveToFrameLessWidgetPosition(this, host, 1);
        break;
    case PositionTop:
        KyFramelessHelper::moveToFrameLessWidgetPosition(this, host, 0);
        break;
    default:
        KyFramelessHelper::moveToFrameLessCenter(this, host);
        break;
    }
}
