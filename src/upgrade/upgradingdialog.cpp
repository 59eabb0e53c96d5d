/*
 * Shows a picture that a timer keeps turning. The timer runs from showEvent to hideEvent; each
 * timeout calls step, which advances the indicator's angle and has it painted again at that angle.
 */
#include "upgradingdialog.h"

#include "dialogparts.h"

#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kFullTurn = 360;
constexpr int kIndicatorSize = 32;
const char kIndicatorImage[] = ":/res/home/ic_h5_loading.png";
// The white card of the other upgrade dialogs.
const char kStyleSheet[] = ":/stylesheet/style_upgrade.qss";
} // namespace

// Holds the picture and its angle. turn changes only the number, so the caller has to ask for the
// repaint.
class UpgradingIndicator : public QWidget
{
public:
    explicit UpgradingIndicator(QWidget *parent) : QWidget(parent), m_image(QLatin1String(kIndicatorImage))
    {
        setObjectName(QStringLiteral("upgradingIndicator"));
        setFixedSize(kIndicatorSize, kIndicatorSize);
    }

    int angle() const { return m_angle; }
    // The remainder keeps the angle below a full turn: 342 + 18 = 360 becomes 0. At 18 degrees
    // every 50 ms, 20 steps make one turn per second.
    void turn(int degrees) { m_angle = (m_angle + degrees) % kFullTurn; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        // rotate turns around the origin, so the origin is moved to the centre and back. The
        // floating-point centre is 16,16; QRect's integer centre would be 15,15 and the picture
        // would wobble.
        const QPointF centre = QRectF(rect()).center();
        painter.translate(centre);
        painter.rotate(m_angle);
        painter.translate(-centre);
        painter.drawImage(rect(), m_image);
    }

private:
    QImage m_image;
    int m_angle = 0;
};

UpgradingDialog::UpgradingDialog(QWidget *parent) : BaseFramelessDialog(parent)
{
    setObjectName(QStringLiteral("UpgradingDialog"));
    setFixedSize(120, 120);
    setAttribute(Qt::WA_TranslucentBackground);
    auto *card = DialogParts::addCard(this, 5);
    auto *layout = new QVBoxLayout(card);
    m_indicator = new UpgradingIndicator(card);
    layout->addWidget(m_indicator, 0, Qt::AlignCenter);

    setStyleSheet(readStyleSheet(QLatin1String(kStyleSheet)));
    DialogParts::addCardShadow(card);

    m_timer = new QTimer(this);
    m_timer->setInterval(kStepMs);
    connect(m_timer, &QTimer::timeout, this, &UpgradingDialog::step);
}

int UpgradingDialog::angle() const
{
    return m_indicator->angle();
}

void UpgradingDialog::step()
{
    m_indicator->turn(kStepDegrees);
    m_indicator->repaint();
}

void UpgradingDialog::showEvent(QShowEvent *event)
{
    BaseFramelessDialog::showEvent(event);
    m_timer->start();
}

void UpgradingDialog::hideEvent(QHideEvent *event)
{
    // Without this the hidden dialog would go on repainting every 50 ms. The angle is kept, so the
    // next show continues from it.
    m_timer->stop();
    BaseFramelessDialog::hideEvent(event);
}
