#pragma once

#include "baseframelesswidget.h"
#include "sharesource.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QVector>

#include <functional>

class KyDialog;
class KyShareSelectionCell;
class KyShareSelectionWidgetDataSource;
class QCheckBox;
class QGridLayout;
class QPushButton;
class QToolButton;

// The window in which the user picks what to share: every screen, the data source's fixed items and every shareable
// window of other programs as tiles in pages of twelve, four option boxes and the start button. It decides nothing
// about the share: it asks the data source for the fixed items, the options and whether a share would replace
// someone else's, asks the user where needed, and reports the choice with onShareClick.
//
// Threads: the first window enumeration runs on the GUI thread in the constructor; later ones run as one job at a
// time on Qt's global thread pool. The job touches nothing of the chooser: it fills a list of its own and returns
// it; the GUI thread merges the result into the list the latest rebuild left waiting for windows. A chooser
// destroyed during a job takes the watcher with it and never receives the result.
//
// Dialogs: the mono-speaker warning and the replace confirmation are application-modal windows without a nested
// event loop, so the meeting window may delete the chooser from the onShareClick their buttons lead to; a chooser
// that goes closes them.
class KyShareSelectionWidget : public BaseFramelessWidget
{
    Q_OBJECT

public:
    static constexpr int kTilesPerPage = 12;
    static constexpr int kColumns = 4;

    // Option bits (onShareOptionChanged, KyShareSelectionWidgetDataSource::shareOptions).
    static constexpr int kOptionAudio = 1;
    static constexpr int kOptionFluent = 2;
    static constexpr int kOptionForbid = 4;
    static constexpr int kOptionHideWin = 8;

    // How the chooser lists windows (enumerateShareWindows unless a test installs another; nullptr restores it).
    // It runs on the GUI thread and on pool threads and must touch nothing but its vector.
    using WindowEnumerator = std::function<void(QVector<ShareSource> &)>;
    static void setWindowEnumerator(WindowEnumerator enumerator);

    KyShareSelectionWidget(QWidget *parent, KyShareSelectionWidgetDataSource *dataSource, bool hideForbidOption);
    // The meeting window's form: centred on (centerX, centerY); the content-live flag is kept for it.
    KyShareSelectionWidget(QWidget *parent, KyShareSelectionWidgetDataSource *dataSource, int centerX, int centerY,
                           bool contentLive);
    ~KyShareSelectionWidget() override;

    // Lists only the data source's fixed items, then reloads.
    void setOnlyOtherSources(bool only);
    // Rebuilds the source list (screens, fixed items, windows); follow it with updatePage.
    void reloadSources();
    // Fills the tiles of the current page; selects the first source when nothing is selected.
    void updatePage();
    // Re-reads the option bits from the data source into the four boxes.
    void refreshOptions();

    const QVector<ShareSource> &sources() const { return _sources; }
    ShareSource selectedSource() const { return _selected; }
    int options() const { return _options; }
    int pageIndex() const { return _page; }
    bool isContentLive() const { return _contentLive; }
    bool isWindowJobRunning() const { return _watcher.isRunning(); }
    // The dialogs while they exist (the replace confirmation is kept once made).
    KyDialog *monoSpeakerDialog() const;
    KyDialog *replaceConfirmDialog() const;

    void onScreenChanged(const QScreen *screen) override;

signals:
    void onShareClick(ShareSource source);
    void onCloseClick();
    void onShareOptionChanged(int option);

public slots:
    void on_shareButton_clicked();
    void onCloseClicked();
    void on_checkBox_audio_stateChanged(int state);
    void on_checkBox_fluent_stateChanged(int state);
    void on_checkBox_forbid_stateChanged(int state);
    void on_checkBox_hideWin_stateChanged(int state);
    void on_previousBtn_clicked();
    void on_nextBtn_clicked();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void _buildForm(bool hideForbidOption);
    QVector<ShareSource> _screenSources() const;
    void _startWindowJob();
    void _onWindowJobFinished();
    void _finishReload();
    void _clampPage();
    KyShareSelectionCell *_tileAt(int slot) const;
    void _onSourceSelected(const ShareSource &source, bool doubleClick);
    void _refreshSelection();
    void _setOption(int bit, int state, const char *format);
    void _checkPCMFormat();
    void _doShare();
    void _showMonoSpeakerDialog();
    void _showReplaceConfirm();
    void _dismissStaleReplaceConfirm();

    KyShareSelectionWidgetDataSource *_dataSource;
    QVector<ShareSource> _sources;
    QVector<ShareSource> _screens;
    ShareSource _selected;
    int _options = 0;
    int _page = 0;
    // What the page buttons reckon with: the previous list's size while a rebuild waits for its windows.
    int _pagingCount = 0;
    bool _onlyOtherSources = false;
    bool _windowsLoaded = false;
    bool _contentLive = false;
    // Every rebuild is one generation; a job's windows go into the list of the generation waiting for them.
    quint64 _generation = 0;
    quint64 _windowsWantedBy = 0;
    QFutureWatcher<QVector<ShareSource>> _watcher;

    QPointer<KyDialog> _replaceDialog;
    QPointer<KyDialog> _monoDialog;

    QGridLayout *_grid = nullptr;
    QPushButton *_previousBtn = nullptr;
    QPushButton *_nextBtn = nullptr;
    QCheckBox *_checkBoxAudio = nullptr;
    QCheckBox *_checkBoxFluent = nullptr;
    QCheckBox *_checkBoxForbid = nullptr;
    QCheckBox *_checkBoxHideWin = nullptr;
};
