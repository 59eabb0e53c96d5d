/*
 * Shows an appointed interpreter the two languages to work between, with a button to confirm. The
 * constructor builds the card and ends in _retranslate, which writes the texts and then shows the
 * stored source. setTranslationSource keeps a copy of that source, and both the redraw after a
 * language change and the confirm signal use the copy.
 */
#include "translatordialog.h"

#include "translatechannelname.h"
#include "translationdialogframe.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Stays on top, bypasses the window manager, and the bits of a sub-window.
constexpr Qt::WindowFlags kExtraFlags = Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint | Qt::SubWindow;

// Builds one language box and hands its two labels back through image and label, which must both
// point to valid pointers. The frame owns the labels, so the caller only borrows them.
QFrame *languageFrame(QWidget *parent, const char *frameName, const char *layoutName, const char *imageName,
                      const char *labelName, QLabel **image, QLabel **label)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(frameName));
    frame->setFixedHeight(32);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto *layout = new QHBoxLayout(frame);
    layout->setObjectName(QLatin1String(layoutName));
    layout->setSpacing(8);
    // Top and bottom margins of 7 leave 32 - 14 = 18 pixels, just the height of the icon.
    layout->setContentsMargins(7, 7, 0, 7);
    *image = new QLabel(frame);
    (*image)->setObjectName(QLatin1String(imageName));
    (*image)->setFixedSize(18, 18);
    (*image)->setScaledContents(true);
    *label = new QLabel(frame);
    (*label)->setObjectName(QLatin1String(labelName));
    layout->addWidget(*image);
    layout->addWidget(*label);
    layout->addStretch();
    return frame;
}
} // namespace

TranslatorDialog::TranslatorDialog(QWidget *parent) : BaseFramelessDialog(parent)
{
    setObjectName(QStringLiteral("TranslatorDialog"));
    resize(438, 228);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    // The names are matched by position to the members of Names: column, title bar, title layout,
    // title, line.
    auto *frame = new TranslationDialogFrame(
        this, {"verticalLayout_2", "widget_2", "verticalLayout_3", "title_label", "line_label"});
    outer->addWidget(frame);
    QVBoxLayout *frameLayout = frame->content();
    QWidget *titleBar = frame->titleBar();
    m_title = frame->title();

    auto *body = new QWidget(frame);
    body->setObjectName(QStringLiteral("widget"));
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setObjectName(QStringLiteral("verticalLayout_7"));
    bodyLayout->setSpacing(16);
    bodyLayout->setContentsMargins(20, 20, 20, 24);
    m_desc = new QLabel(body);
    m_desc->setObjectName(QStringLiteral("desc_label"));
    QFont bold = m_desc->font();
    bold.setWeight(87);
    m_desc->setFont(bold);
    bodyLayout->addWidget(m_desc);

    auto *languages = new QHBoxLayout;
    languages->setObjectName(QStringLiteral("horizontalLayout"));
    QFrame *original = languageFrame(body, "original_frame", "horizontalLayout_2", "original_image", "original_label",
                                     &m_originalImage, &m_original);
    auto *switchColumn = new QVBoxLayout;
    switchColumn->setObjectName(QStringLiteral("verticalLayout_6"));
    switchColumn->setSpacing(2);
    auto *switchImage = new QLabel(body);
    switchImage->setObjectName(QStringLiteral("switch_label"));
    switchImage->setFixedSize(16, 16);
    switchImage->setScaledContents(true);
    switchImage->setAlignment(Qt::AlignCenter);
    switchImage->setPixmap(QPixmap(QStringLiteral(":res/meeting/tranlate/switch1.png")));
    switchColumn->addWidget(switchImage, 0, Qt::AlignCenter);
    QFrame *translate = languageFrame(body, "translate_frame", "horizontalLayout_4", "translate_image",
                                      "translate_label", &m_translateImage, &m_translate);
    // 170, 40 and 170 are stretch factors, not pixels: the two language boxes share the width
    // equally and the arrow column gets less.
    languages->addWidget(original, 170);
    languages->addLayout(switchColumn, 40);
    languages->addWidget(translate, 170);
    bodyLayout->addLayout(languages);
    bodyLayout->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout_5"));
    buttons->addStretch();
    m_sure = new QPushButton(body);
    m_sure->setObjectName(QStringLiteral("sure_button"));
    m_sure->setFixedSize(80, 32);
    buttons->addWidget(m_sure);
    bodyLayout->addLayout(buttons);
    frameLayout->addWidget(body);

    setFramelessStyleSheet(QStringLiteral(":/stylesheet/style_TranslatorDialog.qss"));
    // The extra flags are added to those the base class has set. Changing window flags hides a
    // visible widget, so this belongs here, before the first show.
    setWindowFlags(windowFlags() | kExtraFlags);
    setTitleBar(titleBar);
    setFramelessAttribute(KyFL::Moveable, false);
    connect(m_sure, &QPushButton::clicked, this, &TranslatorDialog::on_sure_button_clicked);
    // Comes last because it writes to every label and to the button, which must exist by then.
    _retranslate();
}

// Keeps the source and shows its source language on the left and its target language on the right.
// When _retranslate calls it, the argument is m_source itself.
void TranslatorDialog::setTranslationSource(const Translate::TranlationSource &source)
{
    m_source = source;
    Translate::showChannel(source, source.sourceLanguageId, m_original, m_originalImage);
    Translate::showChannel(source, source.targetLanguageId, m_translate, m_translateImage);
}

// Reads the label, so the result is the name on display in the current language, not an id.
QString TranslatorDialog::originalText() const
{
    return m_original->text();
}

QString TranslatorDialog::translateText() const
{
    return m_translate->text();
}

// The dialog stays; its owner closes it.
void TranslatorDialog::on_sure_button_clicked()
{
    emit sigSureTranslate(m_source);
}

// Qt sends LanguageChange when a translator is installed or removed. The base class still gets
// every event, this one included.
void TranslatorDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        _retranslate();
    BaseFramelessDialog::changeEvent(event);
}

// The two fixed language names are only defaults. setTranslationSource must come after them, so
// that whatever showChannel writes to these labels replaces the defaults.
void TranslatorDialog::_retranslate()
{
    setWindowTitle(tr("同声传译"));
    m_title->setText(tr("同声传译"));
    m_desc->setText(tr("管理员已经指定您为传译员"));
    m_original->setText(tr("英语"));
    m_translate->setText(tr("中文"));
    m_sure->setText(tr("确认"));
    setTranslationSource(m_source);
}
