/*
 * Draws a small frameless chat bubble with a name, a description and one line of content, and
 * reports a mouse release on it as a click. The constructor nests the three labels in a container
 * that a style sheet paints, and paintEvent adds the tail in the strip left free below it. The
 * setters hand text to KyPlainText, partly shortened to a pixel width, and the getters read it
 * back from the labels, so no separate full copy is kept here.
 */
#include "imbubbleview.h"

#include "kyplaintext.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr int kNameWidth = 100;

// The parent owns the label; the object name makes it addressable from the style sheet.
QLabel *label(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}
} // namespace

IMBubbleView::IMBubbleView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("IMBubbleView"));
    resize(207, 74);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    // The bottom 8 px hold the tail.
    grid->setContentsMargins(0, 0, 0, 8);
    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("widget_container"));
    grid->addWidget(m_container, 0, 0);

    auto *column = new QVBoxLayout(m_container);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    // setContentsMargins needs all four sides, so the style's own bottom margin is fetched to keep
    // it while the other three are set.
    const int defaultBottom = style()->pixelMetric(QStyle::PM_LayoutBottomMargin);

    auto *first = new QHBoxLayout;
    first->setObjectName(QStringLiteral("horizontalLayout"));
    first->setSpacing(3);
    first->setContentsMargins(12, 12, 12, defaultBottom);
    m_name = label(m_container, "lb_name");
    m_name->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_description = label(m_container, "lb_desc");
    first->addWidget(m_name);
    first->addWidget(m_description);
    column->addLayout(first);

    auto *second = new QVBoxLayout;
    second->setObjectName(QStringLiteral("verticalLayout_2"));
    second->setSpacing(0);
    second->setContentsMargins(12, 0, 12, defaultBottom);
    m_content = label(m_container, "lb_content");
    second->addWidget(m_content);
    column->addLayout(second);
    // The expanding spacer takes up spare height, which keeps both text rows at the top.
    column->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));

    resize(200, 66);
    QFile sheet(QStringLiteral(":/stylesheet/style_imbubbleview.qss"));
    // If the resource cannot be opened, the bubble simply stays without a style sheet.
    if (sheet.open(QIODevice::ReadOnly))
        setStyleSheet(tr(sheet.readAll().constData()));
    // Leaves the strip beside the tail see-through when the bubble is a window of its own;
    // otherwise the tail would stand on a filled rectangle.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
}

void IMBubbleView::setName(const QString &name)
{
    KyPlainText::setElided(m_name, name, kNameWidth);
}

void IMBubbleView::setDescription(const QString &description)
{
    KyPlainText::set(m_description, description);
}

// The text is cut to the width the label has at this moment. Nothing here repeats that on a
// resize, so after a change of width the content has to be set again.
void IMBubbleView::setContent(const QString &content)
{
    // Before the bubble is first shown its labels have not been laid out yet.
    if (!isVisible() && layout())
        layout()->activate();
    KyPlainText::setElided(m_content, content, m_content->width());
}

QString IMBubbleView::name() const
{
    return m_name->text();
}

QString IMBubbleView::description() const
{
    return m_description->text();
}

QString IMBubbleView::content() const
{
    return m_content->text();
}

// The list is built on the first call and shared afterwards; returning it by value is cheap
// because Qt containers copy on write. Codes can differ in letter case alone, such as "/::D" and
// "/::d", so they have to be compared case-sensitively.
QStringList IMBubbleView::emoticonCodes()
{
    static const QStringList codes{
        "/::)",    "/::~",      "/::B",       "/::|",    "/:8-)",     "/::<",   "/::$",       "/::X",     "/::Z",
        "/::'(",   "/::-|",     "/::@",       "/::P",    "/::D",      "/::O",   "/::(",       "/::+",     "/:--b",
        "/::Q",    "/::T",      "/:,@P",      "/:,@-D",  "/::d",      "/:,@o",  "/::g",       "/:|-)",    "/::!",
        "/::L",    "/::>",      "/::,@",      "/:,@f",   "/::-S",     "/:?",    "/:,@x",      "/:,@@",    "/::8",
        "/:,@!",   "/:!!!",     "/:xx",       "/:bye",   "/:wipe",    "/:dig",  "/:handclap", "/:&-(",    "/:B-)",
        "/:<@",    "/:@>",      "/::-O",      "/:>-|",   "/:P-(",     "/::'|",  "/:X-)",      "/::*",     "/:@x",
        "/:8*",    "/:pd",      "/:<W>",      "/:beer",  "/:basketb", "/:oo",   "/:coffee",   "/:eat",    "/:pig",
        "/:rose",  "/:fade",    "/:showlove", "/:heart", "/:break",   "/:cake", "/:li",       "/:bome",   "/:kn",
        "/:footb", "/:ladybug", "/:shit",     "/:moon",  "/:sun",     "/:gift", "/:hug",      "/:strong", "/:weak",
        "/:share", "/:v",       "/:@)",       "/:jj",    "/:@@",      "/:bad",  "/:lvu",      "/:no",     "/:ok",
    };
    return codes;
}

// The button is not checked, so a release of the right button counts too. The signal comes last,
// so no member is used after the slots have run.
void IMBubbleView::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    emit clicked();
}

// The container is drawn by the style sheet; the tail below it points down at x = 22.
void IMBubbleView::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // The container starts at y = 0, so its height is also the y of its lower edge. In a bubble 66
    // px high with the 8 px margin the tail runs from (15, 58) and (30, 58) down to (22, 66).
    const int top = m_container->height();
    const int bottom = height();
    const QPoint tail[] = {QPoint(15, top), QPoint(22, bottom), QPoint(30, top)};
    painter.drawPolygon(tail, 3);
}
