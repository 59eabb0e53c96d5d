/*
 * Leads one network test from start to verdict over the pages of a stacked widget. startTest
 * resets the tick count and starts two timers: one turns seconds into an estimated percentage, the
 * other redraws the spinner from an angle held outside the object. showResult stops both and keeps
 * the two levels, while the buttons end the modal loop with a code that tells the opener what to
 * do next. A language change rebuilds the form's texts, so the route and levels are remembered to
 * write them back.
 */
#include "nettestdialog.h"

#include "kyplaintext.h"
#include "ui_nettestdialog.h"

#include <QCloseEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace {
constexpr char kStyleSheet[] = ":/stylesheet/style_nettest.qss";
constexpr char kSpinnerPicture[] = ":/res/RouteLInes/networktest_testing@2x@3x.png";
// Qt::SubWindow's bits, added to the dialog's own flags.
constexpr int kSubWindowBits = 0x12;
constexpr int kFullTurn = 360;

// Shared by every dialog of the process, so a new test's spinner goes on where the last one stopped.
int g_spinnerAngle = 0;
// Has to equal the value m_levels starts with, since changeEvent reads it as "no result so far".
// It lies outside 0..4, so no real level is mistaken for it.
constexpr int kNoLevel = -1000;

// These words become part of a resource file name in levelPicture and are not shown to the user.
// They are therefore not translated, and their spelling has to match the picture files.
const char *levelName(int level)
{
    switch (level) {
    case 0:
        return "nice";
    case 1:
        return "good";
    case 2:
        return "commonly";
    case 3:
        return "poor";
    default:
        return "veak";
    }
}
} // namespace

// Both timers are children of the dialog and go with it; the form object is no QObject, so the
// destructor deletes it. The timers get their intervals here but stay idle until startTest.
NetTestDialog::NetTestDialog(QWidget *parent)
    : BaseFramelessDialog(parent), m_ui(new Ui::NetTestDialog), m_progressTimer(new QTimer(this)),
      m_spinnerTimer(new QTimer(this))
{
    m_ui->setupUi(this);
    // The bits are ORed in, so the flags already set by the base class stay.
    setWindowFlags(windowFlags() | Qt::WindowFlags(kSubWindowBits));
    setWindowTitle(tr("网络测试"));
    setFramelessStyleSheet(QString::fromLatin1(kStyleSheet));
    setAttribute(Qt::WA_TranslucentBackground);
    setTitleBar(m_ui->title);
    setShowMask(true);
    m_ui->lb_net_test->setScaledContents(true);
    // Loaded once and kept unturned. Each step rotates this original, so smoothing losses do not
    // add up from one step to the next.
    m_spinner.load(QString::fromLatin1(kSpinnerPicture));

    m_progressTimer->setInterval(kProgressIntervalMs);
    m_spinnerTimer->setInterval(kSpinnerIntervalMs);
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->generalNetTestButton1, &QPushButton::clicked, this, &NetTestDialog::onCloseReturn1);
    connect(m_ui->btn_ReTest, &QPushButton::clicked, this, &NetTestDialog::onCloseReturn1);
    connect(m_ui->generalNetTestButton0, &QPushButton::clicked, this, &NetTestDialog::onCloseReturn2);
    connect(m_progressTimer, &QTimer::timeout, this, &NetTestDialog::onTimeout);
    connect(m_spinnerTimer, &QTimer::timeout, this, &NetTestDialog::spinnerStep);
}

NetTestDialog::~NetTestDialog()
{
    delete m_ui;
}

// Works on a fresh dialog and on a reused one: page, tick count and text go back to the start, and
// start() on a timer already running restarts its interval. m_levels keeps the earlier result
// until showResult replaces it.
void NetTestDialog::startTest(const QString &route)
{
    m_route = route;
    KyPlainText::set(m_ui->lb_line, QStringLiteral(": ") + route);
    m_ui->stackedWidget->setCurrentIndex(PageTesting);
    m_ticks = 0;
    m_ui->labelProgress->setText(QStringLiteral("0"));
    m_progressTimer->start();
    m_spinnerTimer->start();
}

void NetTestDialog::showResult(int rxLevel, int txLevel)
{
    m_progressTimer->stop();
    m_spinnerTimer->stop();
    m_ui->stackedWidget->setCurrentIndex(PageResult);
    // Kept because the labels hold only finished text; changeEvent needs the numbers to build that
    // text in another language.
    m_levels = {rxLevel, txLevel};
    m_ui->labelImageDown->setPixmap(QPixmap(levelPicture(rxLevel, true)));
    m_ui->labelDownResult->setText(levelText(rxLevel));
    m_ui->labelImageUp->setPixmap(QPixmap(levelPicture(txLevel, false)));
    m_ui->labelUpResult->setText(levelText(txLevel));
}

void NetTestDialog::showErrorPage()
{
    m_ui->stackedWidget->setCurrentIndex(PageError);
}

// A fixed curve over time, not a measurement: fast at first, then slower, so a long wait still
// seems to move. 1 tick gives 3.5, shown as 3; 25 ticks give 75; 40 give 85; 60 give 92.25, shown
// as 92. The branches meet at 70, 80 and 90, so the number never goes back.
int NetTestDialog::progressPercent(int ticks)
{
    double percent = 0;
    if (ticks < 0)
        percent = 0;
    else if (ticks <= 20)
        percent = 3.5 * ticks;
    else if (ticks <= 30)
        percent = 70 + (ticks - 20);
    else if (ticks <= 50)
        percent = 80 + 0.5 * (ticks - 30);
    else if (ticks <= 90)
        percent = 90 + 0.225 * (ticks - 50);
    else
        percent = 99;
    // The SDK's answer ends the wait, so the text never claims 100 %.
    return int(std::trunc(percent));
}

// Level 0 received gives ":/res/net_test/net_test_recv_nice.png"; level 7 sent falls to the
// default name and gives ":/res/net_test/net_test_send_veak.png".
QString NetTestDialog::levelPicture(int level, bool receive)
{
    return QStringLiteral(":/res/net_test/net_test_%1_%2.png")
        .arg(receive ? QStringLiteral("recv") : QStringLiteral("send"), QLatin1String(levelName(level)));
}

QString NetTestDialog::levelText(int level)
{
    switch (level) {
    case 0:
        return tr("非常好");
    case 1:
        return tr("较好");
    case 2:
        return tr("一般");
    case 3:
        return tr("较弱");
    default:
        return tr("很弱");
    }
}

QPixmap NetTestDialog::rotatedSpinner(const QPixmap &picture, int angle)
{
    const int w = picture.width();
    const int h = picture.height();
    QPixmap turned(picture.size());
    turned.fill(Qt::transparent);
    QPainter painter(&turned);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // The painter applies these in reverse to the picture: its centre moves to the origin, is
    // turned there, and moves back. Without the two shifts it would turn about its top left
    // corner. Both halves truncate alike, so a width of 61 shifts by 30 and -30.
    painter.translate(w / 2, h / 2);
    painter.rotate(angle);
    painter.translate(-w / 2, -h / 2);
    painter.drawPixmap(QRect(0, 0, w, w), picture);
    return turned;
}

int NetTestDialog::spinnerAngle()
{
    return g_spinnerAngle;
}

bool NetTestDialog::isProgressRunning() const
{
    return m_progressTimer->isActive();
}

bool NetTestDialog::isSpinnerRunning() const
{
    return m_spinnerTimer->isActive();
}

// Counts timer ticks rather than reading a clock, so the percentage follows how often the timer
// really fired. The first tick replaces "0" with "3%".
void NetTestDialog::onTimeout()
{
    ++m_ticks;
    m_ui->labelProgress->setText(QString::number(progressPercent(m_ticks)) + QStringLiteral("%"));
}

// 360 and 0 look the same but are separate steps, so a round takes 73 ticks, about 1.1 seconds at
// 15 ms each.
void NetTestDialog::spinnerStep()
{
    // 0, 5, ..., 355, 360, then 0 again.
    g_spinnerAngle = g_spinnerAngle >= kFullTurn ? 0 : g_spinnerAngle + kSpinnerStepDegrees;
    m_ui->lb_net_test->setPixmap(rotatedSpinner(m_spinner, g_spinnerAngle));
}

void NetTestDialog::onCloseReturn1()
{
    done(1);
}

void NetTestDialog::onCloseReturn2()
{
    done(2);
}

void NetTestDialog::closeEvent(QCloseEvent *event)
{
    m_progressTimer->stop();
    m_spinnerTimer->stop();
    event->accept();
    BaseFramelessDialog::closeEvent(event);
}

void NetTestDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The form's texts come back; what the dialog wrote into them is written again in the new language.
        const QString progress = m_ui->labelProgress->text();
        // Overwrites the labels with the form's own texts, which is why the progress was read
        // beforehand and is put back below.
        m_ui->retranslateUi(this);
        setWindowTitle(tr("网络测试"));
        m_ui->labelProgress->setText(progress);
        if (!m_route.isNull())
            KyPlainText::set(m_ui->lb_line, QStringLiteral(": ") + m_route);
        // Both levels are stored together, so testing the first is enough. The pictures do not
        // depend on the language and stay.
        if (m_levels.first != kNoLevel) {
            m_ui->labelDownResult->setText(levelText(m_levels.first));
            m_ui->labelUpResult->setText(levelText(m_levels.second));
        }
    }
    BaseFramelessDialog::changeEvent(event);
}
