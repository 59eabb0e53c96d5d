/*
 * Shows the call's statistics as a table that is refreshed by a timer while the window is visible.
 * Each tick takes one snapshot from the SDK, and the section methods queue rows and cells from it
 * without touching the table. Only then does the last step compare the queue with the table and
 * change what differs. Row numbers come from a running counter, so the order of the section calls
 * is the order on screen, and a section that adds nothing moves the later ones up.
 */
#include "networkdatashow.h"

#include "kyframelesshelper.h"
#include "kywindowhelpers.h"
#include "networkcellwidget.h"
#include "pyxasdkadaptor.h"
#include "statisticstitlebar.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Border types as NetworkCellWidget takes them. The title's 4 matches none of its cases and so
// gets no border.
constexpr int kTitleBorder = 4;
constexpr int kFirstHeader = 0;
constexpr int kHeader = 1;
constexpr int kFirstData = 2;
constexpr int kData = 3;
constexpr char kNoValue[] = "----";

// Works for audio and video lists alike; an empty list adds 0.
template <typename Streams> int bitrateSum(const Streams &streams)
{
    int sum = 0;
    for (const auto &stream : streams)
        sum += stream.bitrate;
    return sum;
}

// The receive audio of several people is shown as one row, the loudest stream's. lastOfEquals picks which of equal
// bit rates wins.
const KyAudioStreamRecord &highestBitrate(const QVector<KyAudioStreamRecord> &streams, bool lastOfEquals)
{
    // The list must not be empty, which both callers check first. For bit rates 32, 64, 64 the
    // result is index 1, or index 2 with lastOfEquals. The reference points into the caller's list
    // and is valid only as long as that list is.
    int best = 0;
    for (int i = 1; i < streams.size(); ++i) {
        if (streams.at(i).bitrate > streams.at(best).bitrate ||
            (lastOfEquals && streams.at(i).bitrate == streams.at(best).bitrate))
            best = i;
    }
    return streams.at(best);
}
} // namespace

NetWorkDataShow::NetWorkDataShow(QWidget *parent) : BaseFramelessWidget(parent)
{
    setObjectName(QStringLiteral("NetWorkDataShow"));
    setWindowTitle(tr("MainWindow"));
    resize(981, 473);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *titleBar = new StatisticsTitleBar(this);
    outer->addWidget(titleBar);
    auto *content = new QVBoxLayout;
    content->setObjectName(QStringLiteral("verticalLayout"));
    content->setContentsMargins(10, 0, 10, 0);
    outer->addLayout(content, 1);

    setStyleSheet(KyFramelessHelper::readStyleSheet(QStringLiteral(":/stylesheet/style_NetWorkDataShow.qss")));
    setTitleBar(titleBar, true);
    setBackgroundColor(QColor(19, 21, 22));

    // Starts without rows; the first timer tick fills it.
    _table = new QTableWidget(0, kColumns, this);
    _table->horizontalHeader()->hide();
    _table->verticalHeader()->hide();
    _table->setSelectionMode(QAbstractItemView::NoSelection);
    _table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    _table->verticalHeader()->setDefaultSectionSize(40);
    _table->setFocusPolicy(Qt::NoFocus);
    // A bar that came and went with the number of rows would change the width the stretched
    // columns share.
    _table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    content->insertWidget(0, _table);
    centerDialogOnParent(this, nullptr);
}

NetWorkDataShow::~NetWorkDataShow()
{
    if (_timer)
        _timer->stop();
}

bool NetWorkDataShow::isRefreshing() const
{
    return _timer && _timer->isActive();
}

QString NetWorkDataShow::cellText(int row, int column) const
{
    auto *cell = qobject_cast<NetworkCellWidget *>(_table->cellWidget(row, column));
    return cell ? cell->text() : QString();
}

// Hands out the next free row and counts it: the first call of a refresh returns 0 and leaves
// _rows at 1.
int NetWorkDataShow::_appendRow()
{
    return _rows++;
}

// Only queues the cell. The row has to come from _appendRow and the column has to be below
// kColumns, because _applyPending uses both as an index without checking. If a place is queued
// twice, the later cell wins.
void NetWorkDataShow::_setCell(int row, int column, int borderType, const QString &text, int span)
{
    _pending.append({row, column, borderType, text, span});
}

void NetWorkDataShow::_addTitleRow(const QString &title)
{
    _setCell(_appendRow(), 0, kTitleBorder, title, kColumns);
}

// The rows are laid out afresh each second, then applied to the cells the grid already has.
void NetWorkDataShow::onTimeout()
{
    _rows = 0;
    _pending.clear();
    _addTitleRow(tr("网络探测"));

    // Everything below reads this one copy, so the totals and the stream rows of a refresh belong
    // to the same moment.
    const KyStatisticsRecord stats = PyxaSdkAdaptor::getInstance()->getStatistics();
    // Used bandwidth is not read from the record but added up from the audio and video streams of
    // people and content in that direction.
    const int sent = bitrateSum(stats.people.audioTx) + bitrateSum(stats.people.videoTx) +
                     bitrateSum(stats.content.audioTx) + bitrateSum(stats.content.videoTx);
    const int received = bitrateSum(stats.people.audioRx) + bitrateSum(stats.people.videoRx) +
                         bitrateSum(stats.content.audioRx) + bitrateSum(stats.content.videoRx);

    int row = _appendRow();
    const QStringList networkHeaders{tr("通道名称"),  tr("网络带宽(kbps)"), tr("使用带宽(kbps)"),
                                     tr("丢包率(%)"), tr("往返延时(ms)"),   tr("抖动(ms)")};
    for (int column = 0; column < kColumns; ++column)
        _setCell(row, column, column == 0 ? kFirstHeader : kHeader, networkHeaders.at(column));
    // Expects exactly kColumns - 1 values, here five: column 1 shows values[0] and column 5 shows
    // values[4]. The round trip time has no direction, so both rows show the same one.
    const auto networkRow = [this](const QString &name, const QVector<int32_t> &values) {
        const int r = _appendRow();
        _setCell(r, 0, kFirstData, name);
        for (int column = 1; column < kColumns; ++column)
            _setCell(r, column, kData, QString::number(values.at(column - 1)));
    };
    networkRow(tr("发送 "), {stats.txBandwidth, sent, stats.txLoss, stats.rtt, stats.txJitter});
    networkRow(tr("接收 "), {stats.rxBandwidth, received, stats.rxLoss, stats.rtt, stats.rxJitter});

    _addContentSection(stats);

    _addTitleRow(tr("媒体加密"));
    row = _appendRow();
    // Two cells of three columns each fill the six; columns 1, 2, 4 and 5 stay unqueued and lie
    // under the spans.
    _setCell(row, 0, kFirstHeader, tr("加密算法"), 3);
    _setCell(row, 3, kHeader, QString::fromUtf8(stats.encryptAlgorithm), 3);

    _addParticipantsSection(stats);

    // Has to come last, since it sizes the table by the final _rows.
    _applyPending();
}

// Brings the table in line with the queue while reusing its cell widgets. It first maps the queue
// to places, then sets the row count, then goes through every place to keep, replace or remove a
// widget, and finally renews the spans if they differ.
void NetWorkDataShow::_applyPending()
{
    const int scroll = _table->verticalScrollBar()->value();
    // One slot for each place, row by row: row 2, column 3 is slot 15. A slot left null means that
    // no cell was queued there. The pointers refer into _pending, which must not grow or be
    // cleared while they are in use.
    QVector<const PendingCell *> wanted(_rows * kColumns, nullptr);
    QVector<PendingCell> spans;
    for (const PendingCell &pending : qAsConst(_pending)) {
        wanted[pending.row * kColumns + pending.column] = &pending;
        if (pending.span > 1)
            spans.append({pending.row, pending.column, 0, QString(), pending.span});
    }
    // Spans are queued in row order, so comparing the two lists position by position is enough.
    // When content sharing starts, its title and its two-column channel cells add spans and the
    // lists differ; with the same sections and stream counts they match and the table's spans are
    // left alone.
    const bool spansMoved =
        spans.size() != _spans.size() ||
        !std::equal(spans.cbegin(), spans.cend(), _spans.cbegin(), [](const PendingCell &a, const PendingCell &b) {
            return a.row == b.row && a.column == b.column && a.span == b.span;
        });
    if (spansMoved)
        _table->clearSpans();
    // The grid grows or shrinks once: a table grown row by row re-lays out its cell widgets at every row, which
    // made large calls slow. Rows dropped at the end take their cells with them.
    if (_table->rowCount() != _rows)
        _table->setRowCount(_rows);
    for (int row = 0; row < _rows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const PendingCell *want = wanted.at(row * kColumns + column);
            auto *cell = qobject_cast<NetworkCellWidget *>(_table->cellWidget(row, column));
            if (!want) {
                // Now covered by a span, or a cell no section fills.
                if (cell)
                    _table->removeCellWidget(row, column);
            } else if (cell && cell->borderType() == want->borderType) {
                // The usual case from one second to the next: the same kind of cell at the same
                // place, so the widget stays and only its label changes.
                cell->setText(want->text);
            } else {
                // A replaced cell widget is deleted by the view.
                cell = new NetworkCellWidget(_table->viewport(), want->borderType, want->borderType != kTitleBorder);
                cell->setText(want->text);
                _table->setCellWidget(row, column, cell);
            }
        }
    }
    if (spansMoved) {
        for (const PendingCell &span : qAsConst(spans))
            _table->setSpan(span.row, span.column, 1, span.span);
        // These entries are copies without text, so they outlast the queue and serve the next
        // refresh's comparison.
        _spans = spans;
    }
    _pending.clear();
    // Puts the view back where the user had scrolled to. If the table became shorter, the scroll
    // bar limits the value to its new range.
    _table->verticalScrollBar()->setValue(scroll);
}

// Adds no row at all when nothing is shared. The encryption title is then row 4, after the network
// title, header and two value rows; with a single shared stream it moves to row 7.
void NetWorkDataShow::_addContentSection(const KyStatisticsRecord &stats)
{
    const KyStreamGroupRecord &content = stats.content;
    if (content.audioRx.isEmpty() && content.audioTx.isEmpty() && content.videoRx.isEmpty() &&
        content.videoTx.isEmpty())
        return;
    _addTitleRow(tr("内容分享"));
    int row = _appendRow();
    _setCell(row, 0, kFirstHeader, tr("通道名称"), 2);
    const QStringList headers{tr("Codec"), tr("分辨率 "), tr("帧率(fps)"), tr("码率(kbps)")};
    for (int column = 2; column < kColumns; ++column)
        _setCell(row, column, kHeader, headers.at(column - 2));
    // The channel name covers columns 0 and 1, so four cells are expected and column 2 shows
    // cells[0].
    const auto addRow = [this](const QString &channel, const QStringList &cells) {
        const int r = _appendRow();
        _setCell(r, 0, kFirstData, channel, 2);
        for (int column = 2; column < kColumns; ++column)
            _setCell(r, column, kData, cells.at(column - 2));
    };
    const QString none = QLatin1String(kNoValue);
    if (!content.audioRx.isEmpty()) {
        // Among equally loud streams the last one is taken here, while the participants section
        // takes the first.
        const KyAudioStreamRecord &s = highestBitrate(content.audioRx, true);
        addRow(tr("音频接收 "), {QString::fromLatin1(s.codec), none, none, QString::number(s.bitrate)});
    }
    for (const KyAudioStreamRecord &s : content.audioTx)
        addRow(tr("音频发送 "), {QString::fromLatin1(s.codec), none, none, QString::number(s.bitrate)});
    for (const KyVideoStreamRecord &s : content.videoRx)
        addRow(tr("视频接收 "), {QString::fromLatin1(s.codec), QString::fromLatin1(s.resolution),
                                 QString::number(s.frameRate), QString::number(s.bitrate)});
    for (const KyVideoStreamRecord &s : content.videoTx)
        addRow(tr("视频发送 "), {QString::fromLatin1(s.codec), QString::fromLatin1(s.resolution),
                                 QString::number(s.frameRate), QString::number(s.bitrate)});
}

// Unlike the content section, this one is present even without streams, as a title and a header
// row.
void NetWorkDataShow::_addParticipantsSection(const KyStatisticsRecord &stats)
{
    const KyStreamGroupRecord &people = stats.people;
    _addTitleRow(tr("与会者"));
    int row = _appendRow();
    const QStringList headers{tr("名称"),    tr("通道名称"),  tr("编解码器"),
                              tr("分辨率 "), tr("帧率(fps)"), tr("码率(kbps)")};
    for (int column = 0; column < kColumns; ++column)
        _setCell(row, column, column == 0 ? kFirstHeader : kHeader, headers.at(column));
    // Takes a full row of kColumns texts, with the name first.
    const auto addRow = [this](const QStringList &cells) {
        const int r = _appendRow();
        for (int column = 0; column < kColumns; ++column)
            _setCell(r, column, column == 0 ? kFirstData : kData, cells.at(column));
    };
    const QString none = QLatin1String(kNoValue);
    if (!people.audioRx.isEmpty()) {
        const KyAudioStreamRecord &s = highestBitrate(people.audioRx, false);
        // The name stays empty because this single row stands for all received audio streams.
        // Audio has no resolution or frame rate, hence the placeholders.
        addRow({QString(), tr("音频接收 "), QString::fromLatin1(s.codec), none, none, QString::number(s.bitrate)});
    }
    for (const KyAudioStreamRecord &s : people.audioTx)
        addRow({QString::fromUtf8(s.name), tr("音频发送 "), QString::fromLatin1(s.codec), none, none,
                QString::number(s.bitrate)});
    // Received video streams carry the sender's display name as Base64 of its UTF-8.
    for (const KyVideoStreamRecord &s : people.videoRx)
        addRow({QString::fromUtf8(QByteArray::fromBase64(s.name)), tr("视频接收 "), QString::fromLatin1(s.codec),
                QString::fromLatin1(s.resolution), QString::number(s.frameRate), QString::number(s.bitrate)});
    // Names of sent streams are plain UTF-8 and must not go through the Base64 step used for
    // received video.
    for (const KyVideoStreamRecord &s : people.videoTx)
        addRow({QString::fromUtf8(s.name), tr("视频发送 "), QString::fromLatin1(s.codec),
                QString::fromLatin1(s.resolution), QString::number(s.frameRate), QString::number(s.bitrate)});
}

// The timer is made and connected once, at the first showing; connecting again at each showing
// would run onTimeout several times per tick. The first refresh comes one interval later, so a
// window shown again keeps its old figures until then.
void NetWorkDataShow::showEvent(QShowEvent *event)
{
    BaseFramelessWidget::showEvent(event);
    if (!_timer) {
        _timer = new QTimer(this);
        connect(_timer, &QTimer::timeout, this, &NetWorkDataShow::onTimeout);
    }
    _timer->start(kRefreshMs);
}

// A hidden window asks the SDK for nothing; the next showEvent starts the same timer again.
void NetWorkDataShow::hideEvent(QHideEvent *event)
{
    BaseFramelessWidget::hideEvent(event);
    if (_timer)
        _timer->stop();
}

void NetWorkDataShow::closeEvent(QCloseEvent *event)
{
    // _timer and event are still used after this signal, so a receiver that wants to delete the
    // window has to defer it, for example with deleteLater.
    emit closeNetWorkDataShow();
    if (_timer)
        _timer->stop();
    event->accept();
}
