/*
 * Turns the buttons and the play list of a small window into content capture of one file at a time
 * through PyxaSdkAdaptor, and reports the user's actions by signal. _files and the table rows run
 * in parallel, and _current indexes both, with -1 for nothing current. Every start goes through
 * _startCurrent, whether it comes from adding files, the play button or a double click; pausing
 * and resuming leave the current file in place.
 */
#include "sharemediaplayer.h"

#include "pyxasdkadaptor.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int kWidth = 960;
constexpr int kHeight = 628;
// The content channel of a file: video and sound.
constexpr int kMediaStreamMode = 3;
} // namespace

ShareMediaPlayer::ShareMediaPlayer(bool sharing) : QWidget(nullptr), _createdDuringShare(sharing)
{
    // Registered under the names used in the signal signature, so that mediaAction can also travel
    // over queued connections.
    qRegisterMetaType<Action>("Action");
    qRegisterMetaType<KyMediaFileType>("KyMediaFileType");
    setObjectName(QStringLiteral("ShareMediaPlayer"));
    setWindowFlags(Qt::FramelessWindowHint);
    setFixedSize(kWidth, kHeight);
    setWindowTitle(tr("播放"));
    setStyleSheet(QStringLiteral("ShareMediaPlayer{background-color:#171a1e;} QLabel{color:white;font:12px;}"));
    setAttribute(Qt::WA_StyledBackground);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *titleBar = new QHBoxLayout;
    _titleLabel = new QLabel(this);
    _titleLabel->setObjectName(QStringLiteral("titleLabel"));
    auto *closeBtn = new QPushButton(QStringLiteral("×"), this);
    closeBtn->setObjectName(QStringLiteral("closeBtn"));
    titleBar->addWidget(_titleLabel, 1, Qt::AlignCenter);
    titleBar->addWidget(closeBtn);
    layout->addLayout(titleBar);

    _playList = new QTableWidget(0, 1, this);
    _playList->setObjectName(QStringLiteral("playListWidget"));
    _playList->horizontalHeader()->hide();
    _playList->verticalHeader()->hide();
    _playList->horizontalHeader()->setStretchLastSection(true);
    _playList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _playList->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(_playList, 1);

    auto *controls = new QHBoxLayout;
    auto *addBtn = new QPushButton(tr("添加文件"), this);
    addBtn->setObjectName(QStringLiteral("addBtn"));
    _playBtn = new QPushButton(this);
    _playBtn->setObjectName(QStringLiteral("playBtn"));
    controls->addWidget(addBtn);
    controls->addStretch();
    controls->addWidget(_playBtn);
    layout->addLayout(controls);
    _refreshPlayButton();

    // Connects the slots by matching object names against slot names, so it runs after the widgets
    // are made, and renaming only one side breaks the connection.
    QMetaObject::connectSlotsByName(this);
}

ShareMediaPlayer::~ShareMediaPlayer() = default;

// Both overloads go out for each action, so a listener connected to both is told twice.
void ShareMediaPlayer::_emitAction(Action action)
{
    emit mediaAction(action, PyxaSDK::KyMediaFileType_AUDIO_VIDEO);
    emit mediaAction(action);
}

void ShareMediaPlayer::setMediaFiles(const QStringList &files)
{
    // A player made while another share ran cannot take over a list it already holds.
    if (_createdDuringShare && !_files.isEmpty()) {
        emit mediaAction(Unsupported, PyxaSDK::KyMediaFileType_NOT_PLAYABLE);
        // Cleared so the notice goes out once; the new files are still appended below.
        _createdDuringShare = false;
    }
    for (const QString &file : files) {
        _files.append(file);
        const int row = _playList->rowCount();
        _playList->insertRow(row);
        _playList->setItem(row, 0, new QTableWidgetItem(QFileInfo(file).fileName()));
    }
    if (_current < 0 && !_files.isEmpty()) {
        // Index of the first new file: after a replacement with two files it is 2 - 2 = 0.
        _current = _files.size() - files.size();
        _startCurrent();
    }
}

void ShareMediaPlayer::replaceMediaFiles(const QStringList &files)
{
    _files.clear();
    _playList->setRowCount(0);
    // Must be -1 before the call below, which starts a file only when nothing is current.
    _current = -1;
    setMediaFiles(files);
}

void ShareMediaPlayer::pause()
{
    PyxaSdkAdaptor::getInstance()->pauseContentCapture();
    _playState = kPaused;
    _refreshPlayButton();
}

void ShareMediaPlayer::resume()
{
    // A paused file continues through its existing capture; in other states the file is started
    // anew.
    if (_playState == kPaused) {
        PyxaSdkAdaptor::getInstance()->resumeContentCapture();
        _playState = kPlaying;
        _refreshPlayButton();
        return;
    }
    if (_files.isEmpty())
        return;
    if (_current < 0)
        _current = 0;
    _startCurrent();
}

void ShareMediaPlayer::_startCurrent()
{
    if (_current < 0 || _current >= _files.size())
        return;
    // The path must outlive the call: the record only points at it.
    const std::string path = _files.at(_current).toStdString();
    PyxaSDK::KyContentInfo info;
    info.name = path.c_str();
    PyxaSdkAdaptor *sdk = PyxaSdkAdaptor::getInstance();
    // The first file opens the content channel (with sound); later files reuse it.
    if (!sdk->isContentSharing())
        sdk->startContentSharing(static_cast<PyxaSDK::KyDualStreamMode>(kMediaStreamMode), false, false);
    sdk->startContentCapture(PyxaSDK::KyContentCaptureType_MEDIA_FILE, info, true);
    _playState = kPlaying;
    _playList->setCurrentCell(_current, 0);
    _titleLabel->setText(QFileInfo(_files.at(_current)).fileName());
    _refreshPlayButton();
}

void ShareMediaPlayer::_refreshPlayButton()
{
    // The label names what the next click does, not the present state.
    _playBtn->setText(_playState == kPlaying ? tr("暂停") : tr("播放"));
}

void ShareMediaPlayer::on_closeBtn_clicked()
{
    close();
}

void ShareMediaPlayer::on_addBtn_clicked()
{
    _emitAction(AddMedia);
}

void ShareMediaPlayer::on_playBtn_clicked()
{
    if (_playState == kPlaying) {
        // The state changes before the signal, so a listener that reads playState() sees the new
        // value.
        pause();
        _emitAction(Pause);
    } else {
        resume();
        _emitAction(Resume);
    }
}

void ShareMediaPlayer::on_playListWidget_cellDoubleClicked(int row, int column)
{
    Q_UNUSED(column)
    if (row < 0 || row >= _files.size())
        return;
    // Row and file index are the same, as files are only appended or the list is cleared as a
    // whole.
    _current = row;
    _startCurrent();
}

void ShareMediaPlayer::closeEvent(QCloseEvent *event)
{
    // Close is emitted here and not in on_closeBtn_clicked, so that closing the window by other
    // means reports it too.
    _emitAction(Close);
    QWidget::closeEvent(event);
}
