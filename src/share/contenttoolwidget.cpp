/*
 * Places a centred label beside a fixed-width button and sizes the whole strip to its text.
 * setName() composes the title, measures it, shortens the name if needed and then fixes the widths
 * of strip and label together. A click on the button is passed on as a signal; what it opens is up
 * to the receiver.
 */
#include "contenttoolwidget.h"

#include "kymeetingkitservices.h"
#include "kyplaintext.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kButtonWidth = 44;
constexpr int kHeight = 26;
// Room around the text: the label's padding and the button.
constexpr int kTextPadding = 92;
} // namespace

ContentToolWidget::ContentToolWidget(QWidget *parent)
    : QWidget(parent), _titleLabel(new QLabel(this)), _pushButton(new QPushButton(this))
{
    setObjectName(QStringLiteral("ContentToolWidget"));
    resize(400, kHeight);
    setWindowTitle(tr("Form"));
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    _titleLabel->setObjectName(QStringLiteral("title_label"));
    _titleLabel->setAlignment(Qt::AlignCenter);
    _pushButton->setObjectName(QStringLiteral("pushButton"));
    _pushButton->setFixedSize(kButtonWidth, kHeight);
    layout->addWidget(_titleLabel, 0, Qt::AlignHCenter);
    layout->addWidget(_pushButton);
    setStyleSheet(QStringLiteral(
        "#title_label{border-bottom-left-radius:6px;background:#3DBF69;font: 12px \"Microsoft YaHei\";color:#FFFFFF} "
        "#pushButton{border-bottom-right-radius:6px;border:none;background:#6B6B82;} "
        "#pushButton{qproperty-icon: url(:/res/meeting/contentMenu.png);}"));
    connect(_pushButton, &QPushButton::clicked, this, &ContentToolWidget::sigtoolButtonClicked);
}

ContentToolWidget::~ContentToolWidget() = default;

int ContentToolWidget::setName(const QString &name)
{
    // English puts the name first ("<name>is sharing contents"), so it has no prefix.
    const QString prefix = KyMeetingKitServices::language() == QLatin1String("en_US") ? QString() : tr("您正在观看");
    const QString suffix = tr("的共享");
    // Has to match the label's font in the style sheet above, 12 px included; if the two differ,
    // the measured width no longer fits the drawn text.
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    QString text = prefix + name + suffix;
    // A text of 100 px needs 192 px and is raised to the minimum of 256.
    int width = qMax(metrics.horizontalAdvance(text) + kTextPadding, kMinimumWidth);
    // Drops one character from the name's end per round and measures again. A 300 px text needs
    // 392 px, so the name shrinks until the text takes 264 px or less. The suffix is never cut; at
    // n = 0 the loop ends whatever the width.
    for (int n = name.size(); width > kMaximumWidth && n > 0; --n) {
        text = prefix + name.left(n - 1) + suffix;
        width = qMax(metrics.horizontalAdvance(text) + kTextPadding, kMinimumWidth);
    }
    setFixedWidth(width);
    // The label gets what the button leaves: 212 px of a 256 px strip.
    _titleLabel->setFixedWidth(width - kButtonWidth);
    KyPlainText::set(_titleLabel, text);
    return width;
}

QString ContentToolWidget::text() const
{
    return _titleLabel->text();
}
