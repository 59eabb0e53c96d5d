/*
 * Builds a fixed-size rename dialog in code and decides, as the text changes, whether the name may
 * be confirmed. The constructor makes the widgets, sets their states and then connects the slots
 * by object name. The typed text is compared with the stored name and tested against a character
 * list from the cache. Confirming only emits the trimmed name; the cancel and close buttons close
 * the dialog.
 */
#include "kymodifynamedialog.h"

#include "apputils.h"
#include "baselineedit.h"
#include "imagebutton.h"
#include "kycache.h"
#include "kycachekeys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kWidth = 420;
constexpr int kHeight = 186;
// The window flags the dialog has always run with (a frameless top-level of its own).
constexpr Qt::WindowFlags kWindowFlags = Qt::WindowFlags(2075);
constexpr char kStyleSheet[] = ":/stylesheet/style_modifyName.qss";
} // namespace

KyModifyNameDialog::KyModifyNameDialog(QWidget *parent) : BaseFramelessDialog(parent)
{
    // Must come first: the calls below use the title view, error line, field and buttons that it
    // makes.
    _setupUi();
    setFixedSize(kWidth, kHeight);
    setMaximumSize(kWidth, kHeight);
    setWindowFlags(kWindowFlags);
    setAttribute(Qt::WA_TranslucentBackground);
    setFramelessStyleSheet(QLatin1String(kStyleSheet));
    setTitleBar(_titleView);

    // The error line keeps its room while hidden, so the buttons do not jump when it shows.
    QSizePolicy keepSpace = _errorLabel->sizePolicy();
    keepSpace.setRetainSizeWhenHidden(true);
    _errorLabel->setSizePolicy(keepSpace);
    _errorLabel->hide();
    _inputLine->setClearButtonEnabled(false);
    _inputLine->setActionVisible(true);
    _sureBtn->setEnabled(false);
    // Enter in the field neither confirms nor cancels: the name is sent by a click only. No button of the dialog (the
    // title's close button included) may be its default, or the dialog would click it on Enter.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        button->setDefault(false);
        button->setAutoDefault(false);
    }
    // Finds the on_<object name>_<signal> slots among the children, so it needs the finished
    // widgets and their exact object names. Renaming "sureBtn" alone would leave
    // on_sureBtn_clicked without a connection.
    QMetaObject::connectSlotsByName(this);
}

void KyModifyNameDialog::_setupUi()
{
    setObjectName(QStringLiteral("KyModifyNameDialog"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("bodyView"));
    outer->addWidget(body);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(20, 0, 20, 20);
    column->setSpacing(8);

    _titleView = new QWidget(body);
    _titleView->setObjectName(QStringLiteral("titleView"));
    _titleView->setFixedHeight(44);
    auto *titleRow = new QHBoxLayout(_titleView);
    titleRow->setContentsMargins(0, 0, 0, 0);
    _label = new QLabel(tr("改名"), _titleView);
    _label->setObjectName(QStringLiteral("label"));
    auto *close = new ImageButton(_titleView);
    close->setIcon(QStringLiteral(":/res/meeting/bubble_close.png"));
    close->setIconSize(QSize(12, 12));
    close->setFixedSize(24, 24);
    // The local keeps the ImageButton type for the calls above; the member holds the same button
    // as a plain QPushButton.
    _closeBtn = close;
    _closeBtn->setObjectName(QStringLiteral("closeBtn"));
    titleRow->addWidget(_label);
    titleRow->addStretch();
    titleRow->addWidget(_closeBtn);

    _inputLine = new BaseLineEdit(body);
    _inputLine->setObjectName(QStringLiteral("inputLine"));
    _inputLine->setFixedHeight(36);
    _errorLabel = new QLabel(tr("不支持输入表情和特殊符号"), body);
    _errorLabel->setObjectName(QStringLiteral("label_error"));

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    _cancelBtn = new QPushButton(tr("取消"), body);
    _cancelBtn->setObjectName(QStringLiteral("cancelBtn"));
    _cancelBtn->setFixedSize(80, 32);
    _sureBtn = new QPushButton(tr("确定"), body);
    _sureBtn->setObjectName(QStringLiteral("sureBtn"));
    _sureBtn->setFixedSize(80, 32);
    buttons->addStretch();
    buttons->addWidget(_cancelBtn);
    buttons->addWidget(_sureBtn);

    column->addWidget(_titleView);
    column->addWidget(_inputLine);
    column->addWidget(_errorLabel);
    column->addStretch();
    column->addLayout(buttons);
}

void KyModifyNameDialog::setName(const QString &name)
{
    // Stored before the field is filled: setText can emit textChanged at once, and the handler
    // must find the text equal to _name to keep the confirm button disabled.
    _name = name;
    _inputLine->setText(name);
}

void KyModifyNameDialog::on_inputLine_textChanged(const QString &text)
{
    // A wrong length or an unchanged name only disables the button; the error line is for blank
    // text or refused characters. One letter gives no error, since its size 1 is below 2.
    _errorLabel->hide();
    if (text.size() < kMinNameLength || text.size() > kMaxNameLength || text == _name) {
        _sureBtn->setEnabled(false);
        return;
    }
    const bool allowed = !AppUtils::isBlank(text) && _charactersAllowed(text);
    _sureBtn->setEnabled(allowed);
    _errorLabel->setVisible(!allowed);
}

bool KyModifyNameDialog::_charactersAllowed(const QString &text) const
{
    KyCache *cache = KyCache::instance();
    QString allowed = cache->getString(KyCacheKeys::nameSupportCharacters());
    // The first list is checked before it is kept, so the validity test further down can fail only
    // for the default list.
    if (allowed.isEmpty() || !AppUtils::isValidCharacterSets(allowed))
        allowed = cache->getString(KyCacheKeys::nameDefaultSupportCharacters());
    // An empty default list accepts everything; a broken one accepts nothing rather than everything.
    if (!AppUtils::isValidCharacterSets(allowed))
        return false;
    return AppUtils::matchesCharacterSets(text, allowed);
}

void KyModifyNameDialog::on_sureBtn_clicked()
{
    // The confirmed name replaces the old one before any answer arrives, so later typing is
    // compared with it until setName stores another.
    _name = _inputLine->text().trimmed();
    emit sigSureBtnClicked(_name);
}

void KyModifyNameDialog::on_cancelBtn_clicked()
{
    close();
}

void KyModifyNameDialog::on_closeBtn_clicked()
{
    close();
}
