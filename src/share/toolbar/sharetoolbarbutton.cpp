/*
 * Draws one icon-over-title button and turns mouse presses and releases into click signals. A
 * static look table feeds setType, which fills three maps keyed by mouse state; setState reads
 * those maps to paint the labels, so a new sub-state or participant count shows after the next
 * setState. Hover, press and release move the state, but leave a disabled button alone. Plain
 * buttons, camera and microphone report on press, while record and raise hand report on release. A
 * number badge is created on first use and sits at the icon's corner.
 */
#include "sharetoolbarbutton.h"

#include "logmessage.h"
#include "sharereminder.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

namespace {
// These four values index Look::icons and are keys of the title, colour and icon maps, so they
// must stay 0 to 3, clear of kAnyState (4).
constexpr int kNormal = 0;
constexpr int kHover = 1;
constexpr int kPressed = 2;
constexpr int kDisabled = 3;
constexpr int kRecordType = 16;
constexpr int kCameraType = 32;
constexpr int kMicType = 64;
constexpr int kHandType = 128;
const char kBlue[] = "#44B5FF";
const char kRed[] = "#FF6666";

// One row of the look table: the title (every state), the hover and pressed colours ("" writes nothing) and the
// icons of the four states ("" writes nothing; a name without ':' lives under ":/icons/").
struct Look
{
    const char *title;
    const char *hover;
    const char *pressed;
    const char *icons[4];
};

// The rows are function-local statics, so the returned pointer stays valid and the caller frees
// nothing. Null means the pair has no row.
const Look *lookOf(int type, int subState)
{
    // QT_TRANSLATE_NOOP only marks the text for extraction; setType translates it with tr. The
    // context string must stay equal to the class name, or tr finds no translation.
    static const Look more{QT_TRANSLATE_NOOP("ShareToolbarButton", "更多"),
                           kBlue,
                           "",
                           {"more_normal.png", "more_hover.png", "more_pressed.png", ""}};
    static const Look annotate{QT_TRANSLATE_NOOP("ShareToolbarButton", "标注"),
                               kBlue,
                               "",
                               {"ano_normal.png", "ano_hover.png", "ano_click.png", "ano_disable.png"}};
    static const Look participants{
        QT_TRANSLATE_NOOP("ShareToolbarButton", "参会者"),
        kBlue,
        "",
        {"icon_part_normal.png", "icon_part_hover.png", "icon_part_click.png", "icon_part_disable.png"}};
    static const Look host{
        QT_TRANSLATE_NOOP("ShareToolbarButton", "主持会议"),
        kBlue,
        "",
        {"icon_part_normal.png", "icon_part_hover.png", "icon_part_click.png", "icon_part_disable.png"}};
    static const Look share{QT_TRANSLATE_NOOP("ShareToolbarButton", "共享"),
                            kBlue,
                            "",
                            {"share_normal.png", "share_hover.png", "share_click.png", "share_disable.png"}};
    static const Look record{
        QT_TRANSLATE_NOOP("ShareToolbarButton", "开始录制"),
        kBlue,
        "",
        {"start_record_normal.png", "start_record_hover.png", "start_record_click.png", "start_record_disable.png"}};
    static const Look stopRecord{
        QT_TRANSLATE_NOOP("ShareToolbarButton", "停止录制"),
        kRed,
        "",
        {"stop_record_normal.png", "stop_record_hover.png", "stop_record_click.png", "stop_record_disable.png"}};
    static const Look camera{
        QT_TRANSLATE_NOOP("ShareToolbarButton", "关闭摄像头"),
        kBlue,
        "",
        {"camera_normal.png", "camera_hover.png", "camera_click.png", ":/res/meeting/camera_disabled.png"}};
    // With no disabled icon here, a button that had the row above before keeps camera_disabled.png
    // in its map.
    static const Look openCamera{QT_TRANSLATE_NOOP("ShareToolbarButton", "开启摄像头"),
                                 kRed,
                                 "#CCFFFFFF",
                                 {"open_camera_click.png", "open_camera_hover.png", "open_camera_click.png", ""}};
    static const Look mic{QT_TRANSLATE_NOOP("ShareToolbarButton", "静音"),
                          kBlue,
                          "",
                          {"mic_normal_lev0@3x.png", "mic_hover.png", "mic_click.png", ""}};
    static const Look openMic{QT_TRANSLATE_NOOP("ShareToolbarButton", "取消静音"),
                              kRed,
                              "#CCFFFFFF",
                              {"open_mic_click.png", "open_mic_hover.png", "open_mic_click.png", ""}};
    static const Look handUp{
        QT_TRANSLATE_NOOP("ShareToolbarButton", "举手发言"),
        kBlue,
        "",
        {"hands_up_normal.png", "hands_up_hover.png", "hands_up_click.png", "hands_up_disable.png"}};
    static const Look handDown{
        QT_TRANSLATE_NOOP("ShareToolbarButton", "取消举手"),
        kBlue,
        "",
        {"hands_down_normal.png", "hands_down_hover.png", "hands_down_click.png", "hands_down_disable.png"}};
    static const Look endSpeech{QT_TRANSLATE_NOOP("ShareToolbarButton", "结束发言"),
                                kBlue,
                                "",
                                {"end_speaker_normal.png", "end_speaker_hover.png", "end_speaker_click.png", ""}};
    switch (type) {
    case 1:
        return &more;
    case 2:
        return &annotate;
    case 4:
        return &participants;
    case 5:
        return &host;
    case 8:
        return &share;
    case kRecordType:
        return subState == 0 ? &record : &stopRecord;
    case kCameraType:
        return subState == 0 ? &camera : &openCamera;
    case kMicType:
        return subState == 0 ? &mic : &openMic;
    case kHandType:
        // Raise hand knows sub-states 0, 2 and 3 only; another value gives null, and setType then
        // keeps the titles and icons of the previous look.
        return subState == 0 ? &handUp : subState == 2 ? &handDown : subState == 3 ? &endSpeech : nullptr;
    default:
        return nullptr;
    }
}

QString iconPath(const char *name)
{
    const QString file = QString::fromUtf8(name);
    return file.startsWith(QLatin1Char(':')) ? file : QStringLiteral(":/icons/") + file;
}
} // namespace

ShareToolbarButton::ShareToolbarButton(QWidget *parent) : QWidget(parent)
{
    resize(44, 56);
    setMouseTracking(true);
    setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 0);"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("shareToolbarButtonLayout"));
    layout->setSpacing(3);
    layout->setContentsMargins(0, 7, 0, 7);
    _iconWidget = new QLabel(this);
    _iconWidget->setObjectName(QStringLiteral("iconWidget"));
    _iconWidget->setCursor(Qt::PointingHandCursor);
    _iconWidget->setScaledContents(true);
    _titleLabel = new QLabel(this);
    _titleLabel->setObjectName(QStringLiteral("titleLabel"));
    _titleLabel->setFixedHeight(16);
    _titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout->addWidget(_iconWidget, 0, Qt::AlignHCenter);
    layout->addWidget(_titleLabel, 0, Qt::AlignHCenter);
    QFont font = _titleLabel->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    _titleLabel->setFont(font);
    // Type 0 has no row, so the maps start with just the normal and disabled colours. Nothing is
    // painted until a setState call.
    setType(0, 0);
    setStyleSheet(QStringLiteral("font-size: 11px;font-weight: 400;"));
}

QString ShareToolbarButton::_lookup(const QMap<int, QString> &map, int state)
{
    // An entry under kAnyState wins over one for the single state. A state without an entry gives
    // an empty string, which setState takes as "leave what is shown".
    return map.contains(kAnyState) ? map.value(kAnyState) : map.value(state);
}

QString ShareToolbarButton::shownTitle() const
{
    return _titleLabel->text();
}

void ShareToolbarButton::setType(int type, int subState)
{
    _type = type;
    _subState = subState;
    if (const Look *look = lookOf(type, subState)) {
        QString title = tr(look->title);
        // The count is baked into the title here: type 4 with a count of 12 reads "参会者(12)".
        if (type == 4 || type == 5)
            title += QStringLiteral("(%1)").arg(_participantCount);
        _titles[kAnyState] = title;
        // Empty table entries are skipped, not cleared, so a value written by an earlier look
        // stays in the map.
        if (*look->hover)
            _colours[kHover] = QString::fromUtf8(look->hover);
        if (*look->pressed)
            _colours[kPressed] = QString::fromUtf8(look->pressed);
        for (int state = kNormal; state <= kDisabled; ++state) {
            if (*look->icons[state])
                _icons[state] = iconPath(look->icons[state]);
        }
        // The first normal icon that loads fixes the label's size for good, for example 72 pixels
        // wide gives 24; later icons are scaled into it. If the picture fails to load, the next
        // setType tries again.
        if (!_iconSized) {
            // The pictures are triple resolution.
            const QPixmap normal(_icons.value(kNormal));
            if (!normal.isNull()) {
                _iconWidget->setFixedSize(normal.width() / 3, normal.height() / 3);
                _iconSized = true;
            }
        }
    } else if (type != kHandType) {
        _titles.clear();
        _colours.clear();
        _icons.clear();
    }
    // These two colours are the same for all types, and are written after the clear above so that
    // they survive it.
    _colours[kNormal] = QStringLiteral("#CCFFFFFF");
    _colours[kDisabled] = QStringLiteral("#4CFFFFFF");
}

void ShareToolbarButton::setState(int state)
{
    _state = state;
    const QString title = this->title(state);
    if (!title.isEmpty()) {
        _titleLabel->setText(title);
        const int advance = _titleLabel->fontMetrics().horizontalAdvance(title);
        // The button only grows. At 44 pixels a title 50 pixels wide makes it 54; the resize event
        // may call setState again, but 54 is no longer below 50, so it stops there.
        if (width() < advance)
            setFixedWidth(advance + 4);
    }
    const QString colour = this->colour(state);
    if (!colour.isEmpty())
        _titleLabel->setStyleSheet(QStringLiteral("color:%1;").arg(colour));
    const QString icon = this->icon(state);
    if (!icon.isEmpty())
        _iconWidget->setPixmap(QPixmap(icon));
    if (_reminder)
        _reminder->setEnabledLook(state != kDisabled);
}

void ShareToolbarButton::setState(int state, bool notify)
{
    setState(state);
    if (notify && state == kPressed)
        _emitPress();
}

void ShareToolbarButton::_emitPress()
{
    // Types below 16 send sub-state 0 whatever _subState holds. Record and raise hand match
    // neither branch, because mouseReleaseEvent reports them.
    if (_type < kRecordType)
        emit click(_type, 0);
    else if (_type == kCameraType || _type == kMicType)
        emit click(_type, _subState);
}

void ShareToolbarButton::setReminderNumber(int number)
{
    _reminderNumber = number;
    _placeReminder(number);
}

void ShareToolbarButton::_placeReminder(int number)
{
    if (!_reminder)
        _reminder = new ShareReminder(this, _type);
    if (number == 0) {
        _reminder->hide();
        return;
    }
    _reminder->show();
    _reminder->setNumber(number);
    // At the icon's top-right corner on every button: lower down, on "更多", it covered the icon's dots.
    const int y = 0;
    const int iconRight = _iconWidget->x() + _iconWidget->width();
    // The badge overlaps the icon by 10 pixels if there is room, else it is flush with the
    // button's right edge. With the icon ending at 34 and a badge 16 wide, a 44-pixel button gives
    // x = 28; with the icon ending at 52, an 80-pixel button gives x = 42.
    const int x = width() < iconRight + _reminder->width() ? width() - _reminder->width() : iconRight - 10;
    _reminder->move(x, y);
    _reminder->raise();
}

void ShareToolbarButton::updateParticipantsNumber(int count)
{
    logMessage("UI", 2, "%s, number: %d", "ShareToolbarButton::updateParticipantsNumber", count);
    // Nothing changes on screen yet: setType must rebuild the title and setState must paint it.
    _participantCount = count;
}

void ShareToolbarButton::setMicLevel(int energy)
{
    // Outside the normal state the hover or pressed icon is showing, and painting a level would
    // replace it.
    if (_type != kMicType || _subState != 0 || _state != kNormal)
        return;
    // Integer division picks the icon: 0 to 9 gives lev0, 57 gives lev5. Storing it in the map
    // lets a return from hover show the last level, until setType puts lev0 back.
    _icons[kNormal] = QStringLiteral(":/icons/mic_normal_lev%1@3x.png").arg(energy / 10);
    _iconWidget->setPixmap(QPixmap(_icons.value(kNormal)));
}

void ShareToolbarButton::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    if (_state != kDisabled)
        setState(kHover);
}

void ShareToolbarButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // This also ends a pressed state, so a button left while pressed goes back to its normal look.
    if (_state != kDisabled)
        setState(kNormal);
}

void ShareToolbarButton::mousePressEvent(QMouseEvent *event)
{
    // Taken here: passed on, the bar's own press handling would close the menu this press just opened.
    event->accept();
    if (_state == kDisabled)
        return;
    // The pressed look comes before the signal, so a look set by a directly connected slot is not
    // painted over here.
    setState(kPressed);
    _emitPress();
}

void ShareToolbarButton::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (_state == kDisabled)
        return;
    // The signal carries the sub-state from before the flip: a lowered hand reports 0 and then
    // becomes 2, while 2 and 3 both go back to 0.
    if (_type == kHandType) {
        emit click(_type, _subState);
        _subState = _subState == 0 ? 2 : 0;
    } else if (_type != kCameraType && _type != kMicType) {
        _subState = _subState == 0 ? 1 : 0;
    }
    // Record reports the sub-state after the flip, so a first click from 0 sends 1.
    if (_type == kRecordType) {
        // The record look follows the host's confirmation, not the click.
        emit click(_type, _subState);
        return;
    }
    setType(_type, _subState);
    setState(kHover);
}

void ShareToolbarButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isVisible())
        setState(_state);
}

void ShareToolbarButton::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The badge position depends on the icon's place in the layout, which may not be settled
    // before the button is shown, so it is worked out again here.
    if (_type == 4 || _type == 5)
        _placeReminder(_reminderNumber);
}
