/*
 * Builds a message box from a form with two stacked widgets: the constructor picks one content
 * page and one bottom page and collapses the others, and the sub-title and message setters then
 * write to the labels of the chosen page. Each added button carries its index, which comes back
 * through onButtonClicked as event, signal and dialog result. The title band is recomputed
 * whenever the title or the close button changes. Texts and buttons belong before showCenter,
 * which sizes the dialog to what it holds at that moment.
 */
#include "kydialog.h"

#include "apputils.h"
#include "kyplaintext.h"
#include "logmessage.h"
#include "quickapplication.h"
#include "quickeventnames.h"
#include "ui_kydialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QShowEvent>

namespace {
const char kStyleSheetPath[] = ":/stylesheet/style_base_dialog.qss";
const char kCheckBoxStyle[] = "QCheckBox{font-size:12px;color:rgba(57, 57, 70, 204);}"
                              "QCheckBox:checked{color:rgba(57, 57, 70, 204);}"
                              "QCheckBox::indicator{width:16px;height:16px;}";
const char kMuteBox[] = "cb_mute_p4";
constexpr int kButtonsHeight = 56;
constexpr int kProgressHeight = 46;

KyDialog::AppNameProvider &appNameProvider()
{
    // Created on first use, so it exists for whoever installs a provider, whatever the order of
    // static initialisation.
    static KyDialog::AppNameProvider provider;
    return provider;
}
} // namespace

void KyDialog::setAppNameProvider(AppNameProvider provider)
{
    appNameProvider() = std::move(provider);
}

QString KyDialog::appName()
{
    const AppNameProvider &provider = appNameProvider();
    return provider ? provider() : AppUtils::appName();
}

KyDialog::KyDialog(int contentType, int bottomType, QWidget *parent, bool showLine)
    : BaseFramelessDialog(parent), _ui(new Ui::KyDialog), _contentType(contentType), _bottomType(bottomType),
      _hideLine(!showLine)
{
    KyFramelessHoster *hoster = this;
    // Only read here; showEvent applies it on showing, and only if the dialog has no style sheet
    // of its own by then.
    _styleSheet = hoster->readStyleSheet(QLatin1String(kStyleSheetPath));
    _ui->setupUi(this);
    setWindowTitle(appName());
    setWindowFlags(windowFlags() | Qt::Tool);
    setTitleBar(_ui->titleBar);
    if (parent)
        move(parent->rect().center() - rect().center());

    // The form's third spacer only reserves room in the designer; buttons go behind the other two.
    _ui->bottonLayout->removeItem(_ui->horizontalSpacer_3);
    // removeItem gives the spacer back without freeing it, so it has to be deleted here.
    delete _ui->horizontalSpacer_3;
    _ui->horizontalSpacer_3 = nullptr;

    _ui->lineWidget->setVisible(!_hideLine);
    _ui->titleLabel->hide();
    _ui->closeBtn->show();

    // Pages other than the current one keep no room in the dialog's size.
    for (int i = 0; i < _ui->contentStackedWidget->count(); ++i) {
        QWidget *page = _ui->contentStackedWidget->widget(i);
        const QList<QWidget *> children = page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        if (!children.isEmpty())
            children.first()->setVisible(i == _contentType);
        // A stacked layout takes the largest size hint among its pages and counts an Ignored one
        // as zero; without this the dialog would be as large as its largest page.
        if (i != _contentType)
            page->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }
    _ui->contentStackedWidget->setCurrentIndex(_contentType);
    switch (_contentType) {
    case ContentText:
        // These labels take no room until setSubTitle or setMessage gives them a text and shows
        // them again.
        _ui->lb_subTitle_p1->hide();
        _ui->lb_msg_p1->hide();
        break;
    case ContentInput:
        _ui->lineEdit_p2->show();
        break;
    case ContentCheckBoxes:
        _ui->lb_subTitle_p4->hide();
        break;
    case ContentMessage:
        // The title label is hidden above as well, so the band now carries nothing and disappears
        // until setTitle brings it back.
        _ui->closeBtn->hide();
        _updateTitleBand();
        break;
    default:
        break;
    }

    for (int i = 0; i < _ui->bottomStackedWidget->count(); ++i) {
        if (i != _bottomType)
            _ui->bottomStackedWidget->widget(i)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }
    _ui->bottomStackedWidget->setCurrentIndex(_bottomType);
    _ui->bottomStackedWidget->setFixedHeight(_bottomType == BottomProgress ? kProgressHeight : kButtonsHeight);

    connect(_ui->closeBtn, &QPushButton::clicked, this, &KyDialog::clostBtnAction);
    connect(_ui->cb_camera_p4, &QCheckBox::stateChanged, this, &KyDialog::onCheckBoxStateChanged);
    connect(_ui->cb_mute_p4, &QCheckBox::stateChanged, this, &KyDialog::onCheckBoxStateChanged);
}

KyDialog::~KyDialog()
{
    // Frees only the struct of pointers; the form's widgets are children of the dialog and go with
    // it.
    delete _ui;
}

void KyDialog::setTitle(const QString &title)
{
    KyPlainText::set(_ui->titleLabel, title);
    _ui->titleLabel->setVisible(!title.isEmpty());
    // Shown first, because _updateTitleBand only ever hides lineWidget. When the dialog was built
    // without a line, the inner line stays hidden even though lineWidget returns.
    _ui->lineWidget->show();
    _ui->line->setVisible(!_hideLine);
    _updateTitleBand();
}

// A band with neither a title nor the close button would only be an empty strip above the content: it goes, and the
// line under it with it.
void KyDialog::_updateTitleBand()
{
    // isHidden reports an explicit hide; isVisible would be false for both widgets until the
    // dialog itself is on screen.
    const bool carriesSomething = !_ui->titleLabel->isHidden() || !_ui->closeBtn->isHidden();
    _ui->titleBar->setVisible(carriesSomething);
    if (!carriesSomething)
        _ui->lineWidget->hide();
    // The content keeps the breathing room the band gave it at the top.
    constexpr int kBandlessTopMargin = 12;
    _ui->contentStackedWidget->setContentsMargins(0, carriesSomething ? 0 : kBandlessTopMargin, 0, 0);
}

void KyDialog::setSubTitle(const QString &subTitle)
{
    switch (_contentType) {
    case ContentText:
        KyPlainText::set(_ui->lb_subTitle_p1, subTitle);
        _ui->lb_subTitle_p1->setVisible(!subTitle.isEmpty());
        break;
    case ContentMeeting:
        // Unlike on the other two pages, an empty text leaves this label in place.
        KyPlainText::set(_ui->lb_msg1_p3, subTitle);
        break;
    case ContentCheckBoxes:
        KyPlainText::set(_ui->lb_subTitle_p4, subTitle);
        _ui->lb_subTitle_p4->setVisible(!subTitle.isEmpty());
        break;
    default:
        break;
    }
}

void KyDialog::setMessage(const QString &message)
{
    switch (_contentType) {
    case ContentText: {
        // Rich text is wrapped by the label itself: cutting it by characters would split its tags.
        const bool rich = _ui->lb_msg_p1->textFormat() == Qt::RichText;
        if (rich)
            _ui->lb_msg_p1->setText(message);
        else
            KyPlainText::set(_ui->lb_msg_p1, wrapForLabel(_ui->lb_msg_p1, message));
        _ui->lb_msg_p1->setVisible(!message.isEmpty());
        break;
    }
    case ContentMeeting:
        KyPlainText::set(_ui->lb_msg2_p3, message);
        break;
    case ContentMessage:
        // Stored whole; showEvent fits it to the label, whose final width is not known yet.
        KyPlainText::set(_ui->lb_msg_p5, message);
        break;
    default:
        break;
    }
}

// Before the first show the page layouts have not run yet, so the label still has its default width; it is
// given the width the page will give it (the dialog's content width less the page's side margins).
QString KyDialog::wrapForLabel(QWidget *label, const QString &text) const
{
    if (!isVisible()) {
        const QWidget *page = label->parentWidget();
        const QMargins pageMargins = page && page->layout() ? page->layout()->contentsMargins() : QMargins();
        // With a content rectangle 400 pixels wide and side margins of 20 each, the label gets
        // 360. The lower bound of 1 below covers margins wider than the dialog.
        const int width = contentsRect().width() - pageMargins.left() - pageMargins.right();
        label->resize(qMax(width, 1), label->height());
    }
    // A widget that was never shown may still have its default font; polishing gives it the styled
    // one before the text is fitted.
    label->ensurePolished();
    return AppUtils::elideForWidget(label, text);
}

void KyDialog::setMessageTextFormat(Qt::TextFormat format)
{
    _ui->lb_msg_p1->setTextFormat(format);
    _ui->lb_msg_p1->setWordWrap(format == Qt::RichText);
}

KyDialogButton *KyDialog::addButton(const QString &text, int type, int countdown, int fixedWidth)
{
    if (_bottomType != BottomButtons)
        return nullptr;
    auto *button = new KyDialogButton(type, this);
    if (fixedWidth != 0)
        button->setFixedWidth(fixedWidth);
    // Set before the countdown starts, since the button reports this number when the time runs
    // out; its initial value is -1.
    button->setSign(_buttonCount);
    connect(button, &KyDialogButton::sigClicked, this, &KyDialog::onButtonClicked);
    button->setTitle(text);
    if (countdown != 0)
        button->startCountdown(countdown);
    _ui->bottonLayout->addWidget(button);
    button->show();
    ++_buttonCount;
    return button;
}

QCheckBox *KyDialog::addCheckBox(const QString &text, int index)
{
    auto *box = new QCheckBox(text, this);
    // onCheckBoxStateChanged recognises boxes by this name, and only the indexes 2 and 3 have a
    // type of their own there.
    box->setObjectName(QStringLiteral("cb_%1").arg(index));
    box->setStyleSheet(QLatin1String(kCheckBoxStyle));
    // Each box goes in at the front, so adding 2 and then 3 puts 3 before 2.
    _ui->bottonLayout->insertWidget(0, box);
    connect(box, &QCheckBox::stateChanged, this, &KyDialog::onCheckBoxStateChanged);
    return box;
}

// A real change runs through stateChanged and so emits sigCheckBoxChange as a user's click would;
// setting the present state emits nothing. Other values of which are ignored.
void KyDialog::setCheckBoxChecked(int which, bool checked)
{
    if (which == CheckBoxCamera)
        _ui->cb_camera_p4->setChecked(checked);
    else if (which == CheckBoxMute)
        _ui->cb_mute_p4->setChecked(checked);
}

void KyDialog::hideCloseButton()
{
    _ui->closeBtn->hide();
    _updateTitleBand();
}

int KyDialog::showCenter(QWidget *parent, bool modal)
{
    logMessage("UI", 2, "%s enter", "KyDialog::showCenter");
    adjustSize();
    int result = -1;
    if (modal) {
        result = exec();
    } else {
        show();
        raise();
        // parent counts only on this path; the modal one leaves the placement to exec().
        moveToCenter(parent);
    }
    logMessage("UI", 2, "%s end", "KyDialog::showCenter");
    return result;
}

void KyDialog::closeAndDelete(QWidget *widget)
{
    if (!widget)
        return;
    widget->close();
    // Deletion waits for the event loop, so this may be called from a slot that the widget itself
    // triggered.
    widget->deleteLater();
}

QLineEdit *KyDialog::lineEdit() const
{
    return _ui->lineEdit_p2;
}

QProgressBar *KyDialog::progressBar() const
{
    return _ui->progressBar;
}

void KyDialog::clostBtnAction()
{
    close();
    emit sigCloseAction();
}

void KyDialog::onButtonClicked(int sign)
{
    QuickApplication::publishEvent(QuickEventNames::sigKyDialogClickedButton, Qt::AutoConnection, sign);
    emit clickedButton(sign);
    // Comes last: directly connected receivers of clickedButton run while the dialog is still
    // open, and only then does exec() return. Index 0 equals QDialog::Rejected and 1 equals
    // QDialog::Accepted, so the first two buttons also cause rejected() and accepted().
    done(sign);
}

void KyDialog::onCheckBoxStateChanged(int state)
{
    const QString name = sender() ? sender()->objectName() : QString();
    // The camera type is also the fallback for every name not matched below.
    CheckBoxType type = CheckBoxCamera;
    if (name == QLatin1String(kMuteBox))
        type = CheckBoxMute;
    else if (name == QLatin1String("cb_2"))
        type = CheckBox2;
    else if (name == QLatin1String("cb_3"))
        type = CheckBox3;
    // A partially checked box counts as checked.
    emit sigCheckBoxChange(type, state != Qt::Unchecked);
}

bool KyDialog::event(QEvent *event)
{
    if (dispatchQuickEvent(this, event))
        return true;
    return BaseFramelessDialog::event(event);
}

void KyDialog::showEvent(QShowEvent *event)
{
    if (styleSheet().isEmpty())
        setStyleSheet(_styleSheet);
    BaseFramelessDialog::showEvent(event);
    // The layout has run by the time the show event arrives, so the label has its real width.
    if (_contentType == ContentMessage)
        _ui->lb_msg_p5->setText(AppUtils::elideForWidget(_ui->lb_msg_p5, _ui->lb_msg_p5->text()));
}

void KyDialog::resizeEvent(QResizeEvent *event)
{
    BaseFramelessDialog::resizeEvent(event);
    const int height = _ui->titleBar->height();
    // Equal minimum and maximum pin the label to the height of the title bar.
    _ui->titleLabel->setMinimumHeight(height);
    _ui->titleLabel->setMaximumHeight(height);
}

void KyDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        _ui->retranslateUi(this);
    BaseFramelessDialog::changeEvent(event);
}

void KyDialog::closeEvent(QCloseEvent *event)
{
    BaseFramelessDialog::closeEvent(event);
}
