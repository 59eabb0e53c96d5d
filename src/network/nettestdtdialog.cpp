#include "nettestdtdialog.h"

#include "ui_nettestdtdialog.h"

#include <QEvent>

namespace {
constexpr char kStyleSheet[] = ":/stylesheet/style_nettestdt.qss";
// Qt::SubWindow's bits, added to the dialog's own flags.
constexpr int kSubWindowBits = 0x12;
// The bandwidth the test probes with; the cell shows it whatever was measured.
constexpr int kTestBandwidth = 2048;

QString whole(double value, const QString &unit)
{
    // Truncated toward zero, as the service's own clients show them.
    return QString::number(qint64(value)) + unit;
}
} // namespace

NetTestDTDialog::NetTestDTDialog(QWidget *parent) : BaseFramelessDialog(parent), m_ui(new Ui::NetTestDTDialog)
{
    m_ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowFlags(kSubWindowBits));
    setWindowTitle(tr("查看详情"));
    setFramelessStyleSheet(QString::fromLatin1(kStyleSheet));
    setAttribute(Qt::WA_TranslucentBackground);
    setShowMask(true);
    setTitleBar(m_ui->title);
    connect(m_ui->closeButton, &QPushButton::clicked, this, &QWidget::close);
}

NetTestDTDialog::~NetTestDTDialog()
{
    delete m_ui;
}

void NetTestDTDialog::setDetails(double rxJitter, double txJitter, double rxLoss, double txLoss, double rxDisorder,
                                 double txDisorder, double rxRtt, double txRtt)
{
    const QString bandwidth = QString::number(kTestBandwidth) + QStringLiteral("K");
    const QString percent = QStringLiteral("%");
    const QString ms = QStringLiteral("ms");
    const QString perMille = QStringLiteral("‰");
    m_ui->lb_bw->setText(bandwidth);
    m_ui->lb_Net->setText(whole(rxLoss, percent));
    m_ui->lb_Dih->setText(whole(rxJitter, ms));
    m_ui->lb_Time->setText(whole(rxRtt, ms));
    m_ui->lb_out->setText(whole(rxDisorder, perMille));
    m_ui->lb_bw_2->setText(bandwidth);
    m_ui->lb_Net_2->setText(whole(txLoss, percent));
    m_ui->lb_Dih_2->setText(whole(txJitter, ms));
    m_ui->lb_Time_2->setText(whole(txRtt, ms));
    m_ui->lb_out_2->setText(whole(txDisorder, perMille));
}

void NetTestDTDialog::changeEvent(QEvent *event)
{
    // The value cells are untranslated texts of the form, so a new language keeps what setDetails wrote.
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        setWindowTitle(tr("查看详情"));
    }
    BaseFramelessDialog::changeEvent(event);
}

void NetTestDTDialog::showEvent(QShowEvent *event)
{
    BaseFramelessDialog::showEvent(event);
}
