#include "acestatisticsdialog.h"

#include "logmessage.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ACEStatisticsDialog::ACEStatisticsDialog(const QString &dumpBase, QWidget *parent) : BaseFramelessDialog(parent)
{
    setObjectName(QStringLiteral("ACEStatisticsDialog"));
    resize(513, 300);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 16);
    auto *titleRow = new QHBoxLayout;
    auto *title = new QLabel(tr("Aec 调试开关窗口"), this);
    title->setObjectName(QStringLiteral("label"));
    auto *close = new QPushButton(QStringLiteral("\u00D7"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setFixedSize(25, 25);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    titleRow->addWidget(title);
    titleRow->addStretch();
    titleRow->addWidget(close);
    column->addLayout(titleRow);
    auto *notice = new QLabel(tr("打开调试开关后，之后的通话会把回声消除的调试文件写入：%1")
                                  .arg(QDir::toNativeSeparators(QDir(dumpBase).filePath(QStringLiteral("AEDumper")))),
                              this);
    notice->setObjectName(QStringLiteral("textEdit"));
    notice->setWordWrap(true);
    notice->setStyleSheet(QStringLiteral("color:red;"));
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
    QMetaObject::connectSlotsByName(this);
}

void ACEStatisticsDialog::on_sureButton_clicked()
{
    if (m_switch->isChecked()) {
        logMessage("UI", 2, "%s enable audio dump", "ACEStatisticsDialog::on_sureButton_clicked");
        emit sigEnableAudioDump();
    }
    accept();
}
