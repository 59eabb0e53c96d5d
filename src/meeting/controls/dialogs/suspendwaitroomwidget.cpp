#include "suspendwaitroomwidget.h"

#include "kywindowhelpers.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
constexpr char kStyleSheet[] = ":/stylesheet/style_SuspendWaitRoomWidget.qss";
constexpr int kDescriptionHeight = 18;
} // namespace

namespace Ui {
// The panel's form: a title and a description centred between two stretching spacers.
class SuspendWaitRoomWidget
{
public:
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *title_label = nullptr;
    QLabel *des_label = nullptr;

    void setupUi(QWidget *form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("SuspendWaitRoomWidget"));
        form->resize(400, 300);
        verticalLayout = new QVBoxLayout(form);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(12);
        verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        title_label = new QLabel(form);
        title_label->setObjectName(QStringLiteral("title_label"));
        title_label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        verticalLayout->addWidget(title_label);
        des_label = new QLabel(form);
        des_label->setObjectName(QStringLiteral("des_label"));
        des_label->setMinimumSize(QSize(0, kDescriptionHeight));
        des_label->setMaximumSize(QSize(QWIDGETSIZE_MAX, kDescriptionHeight));
        des_label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        verticalLayout->addWidget(des_label);
        verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        retranslateUi(form);
    }

    void retranslateUi(QWidget *form)
    {
        form->setWindowTitle(QCoreApplication::translate("SuspendWaitRoomWidget", "Form"));
        title_label->setText(QCoreApplication::translate("SuspendWaitRoomWidget", "等待入会"));
        des_label->setText(QCoreApplication::translate("SuspendWaitRoomWidget", "主持人稍后邀请您入会"));
    }
};
} // namespace Ui

SuspendWaitRoomWidget::SuspendWaitRoomWidget(QWidget *parent) : QWidget(parent), ui(new Ui::SuspendWaitRoomWidget)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    // The pack's style sheet; without it the panel keeps the default look.
    setStyleSheet(KyWindowHelpers::readTranslatedFile(QLatin1String(kStyleSheet)));
}

SuspendWaitRoomWidget::~SuspendWaitRoomWidget()
{
    delete ui;
}
