#pragma once

#include "baseframelesswidget.h"
#include "sharesource.h"

#include <QVector>

class KyShareSelectionWidgetDataSource;
class QCheckBox;
class QGridLayout;
class QPushButton;
class QToolButton;

// The window in which the user picks what to share: the screens, the fixed items of the data source and the
// shareable windows as tiles in pages of twelve, the four option boxes and the start button. It decides nothing
// about the share: it reports the choice with onShareClick and every option change with the whole bit set.
//
// Stand-in of the content-sharing subsystem: tiles are plain buttons (no thumbnails), the window list is empty
// (see enumerateShareWindows), and the start button reports the selected source at once: there is no replace
// confirmation and no mono-speaker check yet.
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

    KyShareSelectionWidget(QWidget *parent, KyShareSelectionWidgetDataSource *dataSource, bool hideForbidOption);
    // The meeting window's form: no parent, centred on (centerX, centerY); the content-live flag is kept.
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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _buildForm(bool hideForbidOption);
    QVector<ShareSource> _screenSources() const;
    void _onSourceSelected(int index, bool doubleClick);
    void _setOption(int bit, int state, const char *format);
    void _refreshSelection();

    KyShareSelectionWidgetDataSource *_dataSource;
    QVector<ShareSource> _sources;
    // The index into _sources behind each tile of the current page (-1 for an empty tile).
    QVector<int> _tileSources;
    ShareSource _selected;
    int _options = 0;
    int _page = 0;
    bool _onlyOtherSources = false;
    bool _contentLive = false;

    QGridLayout *_grid = nullptr;
    QVector<QToolButton *> _tiles;
    QPushButton *_previousBtn = nullptr;
    QPushButton *_nextBtn = nullptr;
    QCheckBox *_checkBoxAudio = nullptr;
    QCheckBox *_checkBoxFluent = nullptr;
    QCheckBox *_checkBoxForbid = nullptr;
    QCheckBox *_checkBoxHideWin = nullptr;
};
