#include "acestatisticsdialog.h"

#include "imagebutton.h"
#include "logmessage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// Shown as it is in every language: it is meant for the developers' instructions to a user with audio trouble.
const char kNotice[] =
    "调试AEC用户须知:\n"
    "1.本窗口作为音频调试使用;\n"
    "2.打开调试开关之后，将会在通话过程中生成调试文件（保存路径：%1）\n"
    "3.本文件不会自动上传；如果用户有音频方面问题，可以打开调试开关进行通话，通话结束之后把调试文件发送给"
    "Ferno科技的研发人员；\n"
    "4.APP关闭之后，调试开关自动关闭，无需用户再次打开调试窗口关闭调试。";
} // namespace

ACEStatisticsDialog::ACEStatisticsDialog(const QString &dumpBase, QWidget *parent) : BaseFramelessDialog(parent)
{
    setObjectName(QStringLiteral("ACEStatisticsDialog"));
    resize(513, 300);
    setStyleSheet(QStringLiteral("#ACEStatisticsDialog\n{\n    background: white;\n   border: 1px solid gray;\n}\n"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 16);
    auto *titleWidget = new QWidget(this);
    titleWidget->setObjectName(QStringLiteral("widget"));
    titleWidget->setFixedHeight(30);
    auto *titleRow = new QHBoxLayout(titleWidget);
    titleRow->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(tr("Aec 调试开关窗口"), titleWidget);
    title->setObjectName(QStringLiteral("label"));
    auto *close = new ImageButton(titleWidget);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setFixedSize(25, 25);
    close->setIconSize(QSize(12, 12));
    close->setStyleSheet(
        QStringLiteral("#closeButton\n{\n    qproperty-icon: url(:/res/login/login_close.png);\n"
                       "    background-repeat: repeat-no-repeat;\n    background-position: center;\n"
                       "    border:none;\n    qproperty-hoverIcon: url(:/res/login/login_close_hover.png);\n}"));
    titleRow->addWidget(title);
    titleRow->addStretch();
    titleRow->addWidget(close);
    column->addWidget(titleWidget);
    auto *notice = new QTextEdit(this);
    notice->setObjectName(QStringLiteral("textEdit"));
    notice->setMaximumHeight(200);
    notice->setTextColor(QColor(QStringLiteral("red")));
    notice->setPlainText(QString::fromUtf8(kNotice).arg(dumpBase + QStringLiteral("/AEDumper"), 0, QLatin1Char(' ')));
    notice->setEnabled(false);
    column->addWidget(notice);
    column->addStretch();
    auto *buttonRow = new QHBoxLayout;
    m_switch = new QCheckBox(tr("调试开关"), this);
    m_switch->setObjectName(QStringLiteral("checkBox"));
    auto *sure = new QPushButton(tr("确定"), this);
    sure->setObjectName(QStringLiteral("sureButton"));
    buttonRow->addWidget(m_switch);
    buttonRow->addStretch();
    buttonRow->addWidget(sure);
    column->addLayout(buttonRow);
    setWindowTitle(QStringLiteral("Aec 调试开关窗口"));
    // A dialog of the window that opened it (its transient parent), above that window.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    QMetaObject::connectSlotsByName(this);
}

void ACEStatisticsDialog::on_sureButton_clicked()
{
    if (m_switch->checkState() == Qt::Checked) {
        logMessage("UI", 2, "%s enable audio dump", "ACEStatisticsDialog::on_sureButton_clicked");
        emit sigEnableAudioDump();
    }
    close();
}
