/*
 * Lays out a title strip, a value line and a grid of twelve keys, and turns clicks into single-key
 * signals. Qt connects each button to its slot by object name; the slot reads the caption of its
 * button and hands it to appendKey, which updates the display and emits the key. The object names,
 * the slot names and the order of the two key tables therefore have to stay in step.
 */
#include "dtmfdialog.h"

#include "imagebutton.h"
#include "kyframelesshelper.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Entry i belongs to entry i of kKeyNames, so both tables need the same order and length. The
// caption is also the text that is emitted for the key.
constexpr const char *kKeys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "*", "0", "#"};
constexpr const char *kKeyNames[] = {"bt_key1", "bt_key2", "bt_key3", "bt_key4",    "bt_key5", "bt_key6",
                                     "bt_key7", "bt_key8", "bt_key9", "bt_keystar", "bt_key0", "bt_keypound"};
constexpr int kValuePointSize = 30;
} // namespace

DtmfDialog::DtmfDialog(QWidget *parent) : BaseFramelessWidget(parent)
{
    setObjectName(QStringLiteral("DtmfDialog"));
    auto *container = new QWidget(this);
    container->setObjectName(QStringLiteral("widget_container"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(container);
    auto *layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *topBar = new QWidget(container);
    topBar->setObjectName(QStringLiteral("widget_topbar"));
    auto *topLayout = new QHBoxLayout(topBar);
    topLayout->setContentsMargins(0, 0, 10, 0);
    topLayout->addStretch();
    auto *close = new ImageButton(topBar);
    close->setObjectName(QStringLiteral("bt_close"));
    close->setFixedSize(10, 10);
    close->setIconSize(QSize(10, 10));
    topLayout->addWidget(close);

    auto *valueBox = new QWidget(container);
    valueBox->setObjectName(QStringLiteral("widget_value"));
    auto *valueLayout = new QVBoxLayout(valueBox);
    valueLayout->setContentsMargins(0, 0, 0, 0);
    _value = new QLabel(valueBox);
    _value->setObjectName(QStringLiteral("lb_value"));
    _value->setMinimumHeight(25);
    _value->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _value->setAlignment(Qt::AlignCenter);
    auto *line = new QFrame(valueBox);
    line->setObjectName(QStringLiteral("line_value"));
    line->setFixedHeight(1);
    valueLayout->addStretch();
    valueLayout->addWidget(_value);
    valueLayout->addStretch();
    valueLayout->addWidget(line);

    auto *keys = new QWidget(container);
    keys->setObjectName(QStringLiteral("widget_keys"));
    auto *grid = new QGridLayout(keys);
    grid->setContentsMargins(0, 0, 0, 0);
    // Fills the grid row by row, three keys to a row. The key "0" has index 10, so it lands in row
    // 3, column 1, right below "8" with index 7 in row 2, column 1.
    for (int i = 0; i < 12; ++i) {
        auto *key = new QPushButton(QLatin1String(kKeys[i]), keys);
        // Has to be set before connectSlotsByName runs, or the key would stay without its slot.
        key->setObjectName(QLatin1String(kKeyNames[i]));
        key->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        grid->addWidget(key, i / 3, i % 3);
    }
    // The stretch factors share the height roughly 1 to 3 to 7, so the keys get most of it and
    // grow with the window.
    layout->addWidget(topBar, 1);
    layout->addWidget(valueBox, 3);
    layout->addWidget(keys, 7);

    // The key slots are connected by their object names.
    QMetaObject::connectSlotsByName(this);
    resize(310, 328);
    setStyleSheet(KyFramelessHelper::readStyleSheet(QStringLiteral(":/stylesheet/style_dtmfdialog.qss")));
    setWindowTitle(tr("键盘"));
    setTitleBar(topBar, true);
    setContentContainer(keys);
    moveToScreenCenter(nullptr);
}

void DtmfDialog::clearValue()
{
    _value->clear();
}

QString DtmfDialog::value() const
{
    // This is the text as displayed: after a long run it starts with an ellipsis and no longer
    // holds every key pressed.
    return _value->text();
}

void DtmfDialog::appendKey(const QString &key)
{
    // The cut is worked out for a 30-point font of the application's default family. Each new key
    // is added to the text already cut, so one more key may drop off the left.
    QFont font;
    font.setPointSize(kValuePointSize);
    // The newest keys stay visible: a long run is cut at its left end.
    _value->setText(QFontMetrics(font).elidedText(_value->text() + key, Qt::ElideLeft, _value->width()));
    // Sends the new key alone, so the cutting of the display has no effect on what listeners
    // receive.
    emit sigDtmfDialogKeyChanged(key);
}

// Expands to one slot per key. For bt_key1 it defines on_bt_key1_clicked, which looks up the
// button of that name and passes on its caption "1"; if no such button is found, nothing is added
// or emitted.
#define KY_DTMF_KEY_SLOT(name)                                                                                         \
    void DtmfDialog::on_##name##_clicked()                                                                             \
    {                                                                                                                  \
        if (auto *button = findChild<QPushButton *>(QStringLiteral(#name)))                                            \
            appendKey(button->text());                                                                                 \
    }
KY_DTMF_KEY_SLOT(bt_key1)
KY_DTMF_KEY_SLOT(bt_key2)
KY_DTMF_KEY_SLOT(bt_key3)
KY_DTMF_KEY_SLOT(bt_key4)
KY_DTMF_KEY_SLOT(bt_key5)
KY_DTMF_KEY_SLOT(bt_key6)
KY_DTMF_KEY_SLOT(bt_key7)
KY_DTMF_KEY_SLOT(bt_key8)
KY_DTMF_KEY_SLOT(bt_key9)
KY_DTMF_KEY_SLOT(bt_keystar)
KY_DTMF_KEY_SLOT(bt_key0)
KY_DTMF_KEY_SLOT(bt_keypound)
#undef KY_DTMF_KEY_SLOT

void DtmfDialog::on_bt_close_clicked()
{
    close();
}
