#pragma once

#include "baseframelesswidget.h"
#include "contenttoolmenu.h"
#include "contenttoolmenudelegate.h"
#include "contenttoolwidget.h"

#include <QPoint>
#include <QPointer>

class BaseTitleBar;
class KyContainerWidget;
class MeetingLayout;
class QScreen;
class VideoCell;

// One window of received shared content outside the meeting window. The dual-screen window group creates, places,
// fills and destroys these windows; nothing else holds them. A Dual window sits centred on an extra screen and
// reports its close and minimise actions to the group; a Multi window (one per shared content) is a tool window at a
// cascade position whose minimise button shrinks it to a small form instead. Neither closes on a close request:
// only forceClose ends a window.
class DualWindow : public BaseFramelessWidget, public ContentToolMenuDelegate
{
    Q_OBJECT

public:
    enum DualWindowType { Dual = 1, Multi = 2 };
    Q_ENUM(DualWindowType)

    static constexpr int kDefaultWidth = 960;
    static constexpr int kDefaultHeight = 570;
    static constexpr int kMultiWidth = 512;
    static constexpr int kMultiHeight = 318;
    static constexpr int kSmallWidth = 240;
    static constexpr int kSmallHeight = 165;
    static constexpr int kTitleBarHeight = 30;

    DualWindow(int type, bool translucent);
    ~DualWindow() override;

    DualWindowType type() const { return _type; }
    void setScreen(QScreen *screen);
    QScreen *screen() const { return _screen; }
    void setStartPosition(int x, int y);
    QPoint startPosition() const { return _startPosition; }
    void setTitle(const QString &name);
    QString title() const;
    void setFaceMode(int mode);
    int faceMode() const { return _faceMode; }
    void setCell(VideoCell *cell);
    VideoCell *cell() const { return _cell; }
    // Lets go of the cell without recycling it: another window takes it next.
    void releaseCell();
    KyContainerWidget *contentContainer() const;
    bool isTitleBarMinimized() const { return _shrunk; }
    void forceClose();

    BaseTitleBar *titleBar() const { return _titleBar; }
    ContentToolWidget *contentTitle() const { return _contentTitle; }
    ContentToolMenu *zoomMenu() const { return _zoomMenu; }

    void showMinimized() override;
    void showMaximized() override;
    void showNormal() override;

signals:
    void sigMinimizedChanged();
    void sigCloseAction(bool initiative);
    void sigAnnotationButtonClicked();

public slots:
    void resizeDefaultSize();
    void onContentZoomEnable(bool enable, QString displayName);
    int contentToolMenuSectionNumber() override;
    QString contentToolMenuSectionTitle(int section) override;
    int contentToolMenuIndexNumberOfSection(int section) override;
    QString contentToolMenuIndexTitleOfSection(int section, int index) override;
    int contentToolMenuLineOfSection(int section) override;
    void contentToolMenuIndexPathClicked(int section, int index) override;
    bool contentToolMenuAnnotationState() override;
    // The close button of the frameless base does nothing here: a Dual title bar reports it to the group instead.
    void onCloseAction() override;
    void toggleZoomMenu();

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void _smallForm();
    void _closeZoomMenu();
    void _centreContentTitle();
    void _applyTitle();

    BaseTitleBar *_titleBar = nullptr;
    QWidget *_videoHolder = nullptr;
    VideoCell *_cell = nullptr;
    bool _closeForGood = false;
    QScreen *_screen = nullptr;
    DualWindowType _type = Dual;
    bool _shrunk = false;
    QPoint _startPosition;
    bool _placed = false;
    QString _name;
    int _faceMode = 0;
    MeetingLayout *_layout = nullptr;
    bool _translucent = false;
    QPointer<ContentToolWidget> _contentTitle;
    QPointer<ContentToolMenu> _zoomMenu;
    QString _screenName;
    // The overlay container has no meta-object of its own: guarded as a widget.
    QPointer<QWidget> _container;
    QWidget *_videoWidget = nullptr;
};
