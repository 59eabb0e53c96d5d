/*
 * Builds a fixed-width form with two check boxes and a mode choice, and turns what the user picked
 * into calls on the face manager. m_ebOn and m_fdChosen hold the confirmed choices while the
 * widgets hold the edited ones; OK compares the two and sends the differences, and cancel copies
 * the confirmed values back into the boxes. The face-information box also drives the layout: its
 * state change shows or hides the mode choice and switches the height. The nameplate box
 * additionally follows changes announced by the manager.
 */
#include "faceoptionsdialog.h"

#include "aifacemanager.h"
#include "kyframelesshelper.h"
#include "kyuicompat.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {
constexpr int kNameplateMode = 0;
constexpr int kScanMode = 1;
constexpr int kToggleBackMs = 10;
constexpr int kScreenGuardMs = 1000;

// The object name gives style sheets and lookups a handle on the button; the caption is left empty
// until _retranslate fills it.
QPushButton *formButton(const char *name, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(80, 32);
    return button;
}
} // namespace

FaceOptionsDialog::FaceOptionsDialog(QWidget *parent) : BaseFramelessDialog(parent)
{
    setObjectName(QStringLiteral("FaceOptionsDialog"));
    resize(kWidth, kTallHeight);
    // Minimum and maximum width are equal, so the width is pinned at 440, and only the height can
    // vary, from 224 to 350. Any later resize is clamped to this range.
    setMinimumSize(kWidth, kShortHeight);
    setMaximumSize(kWidth, kTallHeight);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    // Keeps the visible form 10 pixels inside the window, leaving a band around it for the shadow.
    outer->setContentsMargins(10, 10, 10, 10);
    auto *trueWidget = new QWidget(this);
    trueWidget->setObjectName(QStringLiteral("trueWidget"));
    outer->addWidget(trueWidget);
    auto *column = new QVBoxLayout(trueWidget);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setContentsMargins(0, 0, 0, 0);

    auto *titleBar = new QWidget(trueWidget);
    titleBar->setObjectName(QStringLiteral("titleBar"));
    titleBar->setFixedHeight(23);
    titleBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *titleColumn = new QVBoxLayout(titleBar);
    titleColumn->setObjectName(QStringLiteral("verticalLayout_3"));
    titleColumn->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel(titleBar);
    m_title->setObjectName(QStringLiteral("titleLabel"));
    m_title->setAlignment(Qt::AlignCenter);
    titleColumn->addWidget(m_title);
    column->addWidget(titleBar);

    auto *content = new QWidget(trueWidget);
    content->setObjectName(QStringLiteral("contentView"));
    auto *contentColumn = new QVBoxLayout(content);
    contentColumn->setObjectName(QStringLiteral("verticalLayout_5"));
    contentColumn->setContentsMargins(20, 0, 20, 0);
    m_ebCheck = new QCheckBox(content);
    m_ebCheck->setObjectName(QStringLiteral("eb_check"));
    m_ebCheck->setMaximumHeight(20);
    contentColumn->addWidget(m_ebCheck);
    contentColumn->addItem(new QSpacerItem(20, 16));
    auto *line = new QFrame(content);
    line->setObjectName(QStringLiteral("line"));
    line->setFixedHeight(1);
    contentColumn->addWidget(line);
    contentColumn->addItem(new QSpacerItem(20, 16));
    m_fdCheck = new QCheckBox(content);
    m_fdCheck->setObjectName(QStringLiteral("fd_check"));
    m_fdCheck->setMaximumHeight(20);
    contentColumn->addWidget(m_fdCheck);
    column->addWidget(content);

    // The radios and their pictures share this one parent, so a single setVisible shows or hides
    // the whole mode choice. The shared parent also makes the radios exclusive: checking one
    // unchecks the other, which is why reading m_ebRadio alone is enough to know the mode.
    m_options = new QWidget(trueWidget);
    m_options->setObjectName(QStringLiteral("optionsView"));
    auto *grid = new QGridLayout(m_options);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(20, 12, 20, 0);
    m_ebRadio = new QRadioButton(m_options);
    m_ebRadio->setObjectName(QStringLiteral("eb_radio"));
    m_ebRadio->setMaximumHeight(17);
    m_scanRadio = new QRadioButton(m_options);
    m_scanRadio->setObjectName(QStringLiteral("scan_radio"));
    m_scanRadio->setMaximumHeight(17);
    auto *nameplatePicture = new QLabel(m_options);
    nameplatePicture->setObjectName(QStringLiteral("label"));
    nameplatePicture->setStyleSheet(QStringLiteral("image: url(:/res/face/schematic_nameplate.png);\nborder: 0px;\n"));
    auto *scanPicture = new QLabel(m_options);
    scanPicture->setObjectName(QStringLiteral("label_2"));
    scanPicture->setStyleSheet(QStringLiteral("image: url(:/res/face/schematic_scan.png);\nborder: 0px;"));
    scanPicture->setPixmap(QPixmap(QStringLiteral(":/res/face/schematic_scan@3x.png")));
    grid->addWidget(m_ebRadio, 0, 0);
    grid->addWidget(m_scanRadio, 0, 1);
    grid->addWidget(nameplatePicture, 1, 0);
    grid->addWidget(scanPicture, 1, 1);
    column->addWidget(m_options);
    // Takes up the spare height, so the buttons stay at the bottom whether or not the mode choice
    // is visible.
    column->addStretch();

    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_cancel = formButton("cancel_btn", trueWidget);
    m_ok = formButton("ok_btn", trueWidget);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    column->addLayout(buttons);

    setStyleSheet(KyFramelessHelper::readStyleSheet(QStringLiteral(":/stylesheet/style_facedialog.qss")));
    KyUiCompat::setWindowFlag(this, Qt::FramelessWindowHint, true);
    KyUiCompat::setWindowFlag(this, Qt::Tool, true);
    // Lets the margin around trueWidget show what lies behind the window instead of an opaque
    // border; some platforms honour this only for a frameless window.
    setAttribute(Qt::WA_TranslucentBackground);

    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(0, 0);
    shadow->setBlurRadius(20);
    shadow->setColor(QColor(0, 0, 0, 76));
    setGraphicsEffect(shadow);

    AIFaceManager *manager = AIFaceManager::getInstance();
    // The starting values are put into the widgets before the signals are connected, so onClickFD
    // does not run for them. The nameplate value is false while the account is not authorised.
    // m_fdChosen starts false, so the form opens without the mode choice, 224 high.
    m_ebOn = manager->isEBSwitchOn();
    m_ebCheck->setChecked(m_ebOn);
    m_fdCheck->setChecked(m_fdChosen);
    m_ebRadio->setChecked(m_mode == kNameplateMode);
    m_options->setVisible(m_fdChosen);
    resize(kWidth, m_fdChosen ? kTallHeight : kShortHeight);

    connect(m_ok, &QPushButton::clicked, this, &FaceOptionsDialog::onOkButtonClicked);
    connect(m_cancel, &QPushButton::clicked, this, &FaceOptionsDialog::onCancelButtonClicked);
    connect(m_fdCheck, &QCheckBox::stateChanged, this, &FaceOptionsDialog::onClickFD);
    // The settings page switches the nameplate too.
    connect(manager, &AIFaceManager::sigFaceEBChanged, this, [this](bool on) {
        m_ebOn = on;
        m_ebCheck->setChecked(on);
    });
    // Runs last because it writes to every label, box and button, all of which must exist by now.
    _retranslate();
}

FaceOptionsDialog::~FaceOptionsDialog() = default;

// Every change of the face-information box brings the mode back to nameplates.
void FaceOptionsDialog::onClickFD(int c)
{
    // The argument is a Qt check state, 0 for unchecked and 2 for checked, hence the tests against
    // 0. Ticking the box gives the mode choice and 350 pixels, clearing it gives 224. m_fdChosen
    // stays as it was until OK.
    m_mode = kNameplateMode;
    m_options->setVisible(c != 0);
    m_ebRadio->setChecked(true);
    resize(width(), c != 0 ? kTallHeight : kShortHeight);
}

void FaceOptionsDialog::onOkButtonClicked(bool)
{
    hide();
    applyOptions();
}

void FaceOptionsDialog::onCancelButtonClicked(bool)
{
    hide();
    // setChecked signals only a real change. If the user ticked face information and it was off
    // before, the second call runs onClickFD with 0, which also brings the height back to 224; if
    // the box was untouched, nothing fires.
    m_ebCheck->setChecked(m_ebOn);
    m_fdCheck->setChecked(m_fdChosen);
    if (m_mode == kNameplateMode)
        m_ebRadio->setChecked(true);
    m_options->setVisible(m_fdChosen);
}

// The nameplate is stored (switchEB) before its work starts or stops (lebChecked); the mode always goes, so the
// layouts hear it even when nothing else changed.
void FaceOptionsDialog::applyOptions()
{
    AIFaceManager *manager = AIFaceManager::getInstance();
    // Each box is sent only when it differs from the confirmed value. With just the nameplate box
    // changed, the manager gets switchEB, lebChecked and notiFDMode, but no lfdChecked. The
    // confirmed value is updated first because switchEB can signal back into this dialog before it
    // returns.
    if (m_ebCheck->isChecked() != m_ebOn) {
        m_ebOn = m_ebCheck->isChecked();
        manager->switchEB(m_ebOn);
        manager->lebChecked(m_ebOn);
    }
    if (m_fdCheck->isChecked() != m_fdChosen) {
        m_fdChosen = m_fdCheck->isChecked();
        manager->lfdChecked(m_fdChosen);
    }
    // The radio counts even while the mode choice is hidden: clearing the face-information box
    // checked it, so the mode sent is then 0, nameplates.
    m_mode = m_ebRadio->isChecked() ? kNameplateMode : kScanMode;
    manager->notiFDMode(m_mode);
}

void FaceOptionsDialog::showEvent(QShowEvent *event)
{
    BaseFramelessDialog::showEvent(event);
    // The native window handle need not exist before the dialog is first shown, so the connection
    // is made here and not in the constructor. The flag keeps later shows from adding a second
    // connection, which would call the slot twice for each screen change.
    if (m_screenConnected || !windowHandle())
        return;
    m_screenConnected = true;
    connect(windowHandle(), &QWindow::screenChanged, this, [this] { _refreshForScreen(); });
}

void FaceOptionsDialog::_refreshForScreen()
{
    if (m_refreshGuard)
        return;
    // Raised before the first toggle and lowered after 1000 ms, well past the toggle back at 10
    // ms, so two toggle pairs never overlap. With the box clear, the first toggle makes the form
    // 350 high through onClickFD and the second returns it to 224. Both timers have this dialog as
    // context and are dropped if it is destroyed first.
    m_refreshGuard = true;
    m_fdCheck->setChecked(!m_fdCheck->isChecked());
    QTimer::singleShot(kToggleBackMs, this, [this] { m_fdCheck->setChecked(!m_fdCheck->isChecked()); });
    QTimer::singleShot(kScreenGuardMs, this, [this] { m_refreshGuard = false; });
}

void FaceOptionsDialog::changeEvent(QEvent *event)
{
    // Qt sends this event when a translator is installed or removed, so a dialog that is kept
    // alive changes language without being rebuilt. The base class receives every event, this one
    // included.
    if (event->type() == QEvent::LanguageChange)
        _retranslate();
    BaseFramelessDialog::changeEvent(event);
}

void FaceOptionsDialog::_retranslate()
{
    // The literals are the lookup keys for translation as well as the text shown when no
    // translation is found, so changing one detaches it from its translated entries.
    setWindowTitle(tr("人脸识别"));
    m_title->setText(tr("人脸识别"));
    m_ebCheck->setText(tr("广播本地电子铭牌"));
    m_fdCheck->setText(tr("显示远端人脸信息"));
    m_ebRadio->setText(tr("铭牌模式"));
    m_scanRadio->setText(tr("扫描框模式"));
    m_cancel->setText(tr("取消"));
    m_ok->setText(tr("确定"));
}
