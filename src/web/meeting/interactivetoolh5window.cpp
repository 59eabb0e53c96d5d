/*
 * Shows an interactive tool's page in a frameless dialog and passes on what the page reports: the
 * page object's signals come in and the dialog's own signals go out. The dialog also remembers
 * whether the latest quiz report had status 1. If so, the next show puts a finished notice in the
 * page's place. A new address or a quiz report with another status clears that memory.
 */
#include "interactivetoolh5window.h"

#include "answerfinishedwidget.h"
#include "imagebutton.h"
#include "interactivetoolh5webenginepage.h"
#include "kyplaintext.h"
#include "kywebguard.h"
#include "kywebview.h"
#include "kywebviewdatahandlerimpl.h"
#include "logmessage.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSpacerItem>
#include <QUrl>

namespace {
constexpr char kStyleSheet[] = ":/stylesheet/style_interactivetoolh5window.qss";
} // namespace

InteractiveToolH5Window::InteractiveToolH5Window(QWidget *parent) : BaseFramelessDialog(parent)
{
    // First, because the title label, close button and container used further down are created
    // there.
    _buildForm();
    resize(700, 460);
    setStyleSheet(readStyleSheet(QLatin1String(kStyleSheet)));
    // Needs the size set just above. On a 1920 by 1080 screen at the origin the centres are (959,
    // 539) and (349, 229), so the dialog moves to (610, 310). Without a screen it stays where it
    // is.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::SubWindow);

    _webView = new KyWebView(this);
    _webView->setViewDataHandler(new KyWebViewDataHandlerImpl(this));
    // A failed load hides the view, and the next successful one shows it again, also after the
    // finished notice had replaced it.
    connect(_webView, &KyWebView::sigLoadFinished, this, [this](bool ok) { _webView->setVisible(ok); });
    // Loads the stored address directly, since setUrl() does nothing for an address it already
    // has.
    connect(_webView, &KyWebView::sigLoadFailedRefresh, this, [this] { _webView->load(QUrl(_url)); });

    _page = new InteractiveToolH5WebEnginePage(_webView);
    connect(_page, &InteractiveToolH5WebEnginePage::sigHideQuizWindow, this,
            &InteractiveToolH5Window::onHideQuizWindow);
    connect(_page, &InteractiveToolH5WebEnginePage::sigEvaluationDidSubmitted, this,
            &InteractiveToolH5Window::onEvaluationDidSubmitted);
    connect(_page, &InteractiveToolH5WebEnginePage::sigQuizDidSubmitted, this,
            &InteractiveToolH5Window::onQuizDidSubmitted);
    _webView->setPage(_page);
    _container->layout()->addWidget(_webView);

    // The dialog is only hidden, so its page and address survive until the next show.
    connect(_closeButton, &QPushButton::clicked, this, [this] {
        emit sigHideQuizWindow();
        hide();
    });

    // Stays outside the container's layout until showEvent needs it.
    _answerFinished = new AnswerFinishedWidget(this);
    _answerFinished->hide();
}

InteractiveToolH5Window::~InteractiveToolH5Window() = default;

void InteractiveToolH5Window::_buildForm()
{
    setObjectName(QStringLiteral("InteractiveToolH5Window"));
    setWindowTitle(tr("Form"));

    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(1, 1, 1, 1);

    auto *trueWidget = new QWidget(this);
    trueWidget->setObjectName(QStringLiteral("trueWidget"));
    grid->addWidget(trueWidget, 0, 0);

    auto *column = new QVBoxLayout(trueWidget);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    auto *titleRow = new QHBoxLayout;
    titleRow->setObjectName(QStringLiteral("horizontalLayout"));
    titleRow->setSpacing(0);
    // Left and bottom keep the style's margins; only the top becomes 4 and the right 8.
    const QMargins defaults = titleRow->contentsMargins();
    titleRow->setContentsMargins(defaults.left(), 4, 8, defaults.bottom());
    titleRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    _title = new QLabel(tr("投票"), trueWidget);
    _title->setObjectName(QStringLiteral("lb_title"));
    titleRow->addWidget(_title);
    auto *closeRow = new QHBoxLayout;
    closeRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    closeRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    _closeButton = new ImageButton(trueWidget);
    _closeButton->setObjectName(QStringLiteral("bt_closed"));
    _closeButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _closeButton->setFixedSize(20, 20);
    _closeButton->setIconSize(QSize(12, 12));
    _closeButton->setText(QString());
    closeRow->addWidget(_closeButton);
    titleRow->addLayout(closeRow);
    // Stretch 1 to 25 would give the row about 17 of the 458 pixels inside the margins, less than
    // its 20-pixel button and top margin of 4 need, so the row's minimum height decides.
    column->addLayout(titleRow, 1);

    _container = new QWidget(trueWidget);
    _container->setObjectName(QStringLiteral("widget_container"));
    auto *containerGrid = new QGridLayout(_container);
    containerGrid->setObjectName(QStringLiteral("gridLayout_2"));
    containerGrid->setSpacing(0);
    containerGrid->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_container, 25);
}

void InteractiveToolH5Window::setTitle(const QString &title)
{
    setWindowTitle(title);
    KyPlainText::set(_title, title);
}

QString InteractiveToolH5Window::title() const
{
    return _title->text();
}

void InteractiveToolH5Window::setUrl(const QString &url)
{
    // Setting the same address again neither reloads the page nor forgets an early submission.
    if (url == _url)
        return;
    _url = url;
    _webView->load(QUrl(url));
    _submittedEarly = false;
}

// The text goes into the script without quotes, so "90" runs timeIsEnd(90) and the page receives a
// number. The call does not wait: the script's result arrives later and is only logged.
void InteractiveToolH5Window::setEndTime(const QString &endTime)
{
    // The text is a number the manager formatted; the page learns that time is up.
    _page->runJavaScript(QStringLiteral("timeIsEnd(%1)").arg(endTime), [](const QVariant &result) {
        logMessage("UI", 2, "%s, js result: %s", "InteractiveToolH5Window::setEndTime",
                   result.toString().toUtf8().constData());
    });
}

void InteractiveToolH5Window::onHideQuizWindow()
{
    emit sigHideQuizWindow();
}

void InteractiveToolH5Window::onEvaluationDidSubmitted()
{
    emit sigEvaluationDidSubmitted();
}

void InteractiveToolH5Window::onQuizDidSubmitted(int status)
{
    // The page object sends 1 for an answer marked as given before time, 0 for another answer and
    // 2 for none. The flag is stored before the signal, so a listener that shows the dialog at
    // once already gets the notice.
    _submittedEarly = status == 1;
    emit sigQuizDidSubmitted(status);
}

void InteractiveToolH5Window::showEvent(QShowEvent *event)
{
    BaseFramelessDialog::showEvent(event);
    // The notice takes the hidden view's place. A repeated show does not add it twice, because Qt
    // takes a widget out of its layout before adding it again.
    if (_submittedEarly) {
        _webView->hide();
        _container->layout()->addWidget(_answerFinished);
    }
    // Also removes a notice left from an earlier tool once setUrl() has cleared the flag.
    _answerFinished->setVisible(_submittedEarly);
}

#include "moc_interactivetoolh5window.cpp"
