/*
 * Lays out a frameless card with a close button above a text view, then fills the view from a file
 * on request. The constructor builds the whole window but shows nothing; the caller runs
 * loadFile() and shows the dialog if that succeeds. Closing destroys the object, so it has to be
 * created with new and its pointer must not be used after the close.
 */
#include "kytextbrowser.h"

#include "dialogparts.h"
#include "imagebutton.h"

#include <QFile>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextStream>
#include <QVBoxLayout>

namespace {
const char kStyleSheet[] = ":/stylesheet/style_Kylicense.qss";
// The 16px margin at the top and bottom of the bar leaves room for the two arrow buttons, which
// are 16px high; without it the handle would slide under them. The handle never shrinks below
// 60px, so it can still be grabbed in a long text.
const char kScrollBarStyle[] =
    "QScrollBar:vertical { width: 16px; margin: 16px 0px 16px 0px; background: rgba(230, 230, 230, 1);"
    " border: none; }"
    "QScrollBar::handle:vertical { background: rgba(0, 0, 0, 0.20); width: 16px; min-height: 60px; }"
    "QScrollBar::handle:vertical:hover { background: rgba(0, 0, 0, 0.40); }"
    "QScrollBar::sub-line:vertical { height: 16px; width: 16px; subcontrol-position: top;"
    " border-image: url(:/res/Common/scrollBar_up_normal.png); }"
    "QScrollBar::sub-line:vertical:hover { border-image: url(:/res/Common/scrollBar_up_hover.png); }"
    "QScrollBar::sub-line:vertical:pressed { border-image: url(:/res/Common/scrollBar_up_pressed.png); }"
    "QScrollBar::add-line:vertical { height: 16px; width: 16px; subcontrol-position: bottom;"
    " border-image: url(:/res/Common/scrollBar_down_normal.png); }"
    "QScrollBar::add-line:vertical:hover { border-image: url(:/res/Common/scrollBar_down_hover.png); }"
    "QScrollBar::add-line:vertical:pressed { border-image: url(:/res/Common/scrollBar_down_pressed.png); }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }";
} // namespace

KyTextBrowser::KyTextBrowser(QWidget *parent) : BaseFramelessDialog(parent)
{
    setObjectName(QStringLiteral("KyTextBrowser"));
    resize(400, 300);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_ShowModal);
    setAttribute(Qt::WA_TranslucentBackground);
    // Deletion happens on close, not on hide. An instance on the stack or held by value would be
    // deleted wrongly.
    setAttribute(Qt::WA_DeleteOnClose);

    m_trueWidget = DialogParts::addCard(this, 5);
    auto *layout = new QVBoxLayout(m_trueWidget);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->setSpacing(0);

    auto *top = new QWidget(m_trueWidget);
    top->setObjectName(QStringLiteral("widget"));
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addStretch();
    // Matches DialogParts::addCloseButton in size and icons, but sets no focus policy.
    auto *close = new ImageButton(top);
    close->setObjectName(QStringLiteral("bt_close"));
    close->setFixedSize(24, 24);
    close->setIconSize(QSize(12, 12));
    close->setIcon(QStringLiteral(":/res/dialog/ic_close.png"));
    close->setHoverIcon(QStringLiteral(":/res/dialog/ic_close_hover.png"));
    topLayout->addWidget(close);
    layout->addWidget(top);
    setTitleBar(top);

    m_textBrowser = new QTextBrowser(m_trueWidget);
    m_textBrowser->setObjectName(QStringLiteral("textBrowser"));
    layout->addWidget(m_textBrowser, 1);

    setStyleSheet(readStyleSheet(QLatin1String(kStyleSheet)));
    setWindowTitle(QStringLiteral("license"));
    DialogParts::addCardShadow(m_trueWidget);
    // Set on the scroll bar itself, after the dialog's style sheet, so these rules take precedence
    // over the dialog's for this bar.
    m_textBrowser->verticalScrollBar()->setStyleSheet(QLatin1String(kScrollBarStyle));
    connect(close, &ImageButton::clicked, this, &KyTextBrowser::on_bt_close_clicked);
}

bool KyTextBrowser::loadFile(const QString &path)
{
    QFile file(path);
    // Text mode turns CRLF line ends into single newlines while reading.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    // Without this the stream would decode with the system locale's codec and could garble
    // non-ASCII text.
    stream.setCodec("UTF-8");
    // Plain text keeps any markup in the file visible as typed instead of rendering it.
    m_textBrowser->setPlainText(stream.readAll());
    return true;
}

void KyTextBrowser::on_bt_close_clicked()
{
    close();
}
