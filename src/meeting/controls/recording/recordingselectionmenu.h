#pragma once

#include <QWidget>

#include <functional>

class QVBoxLayout;
class RecordingSelectionMenuItem;

// The menu next to a record button: one local and one cloud item. Its state holds exactly one bit of each group
// (cloud 1, 2, 4, 8; local 16, 32); the latest bit set in a group replaces the earlier one. A click on an item
// that can act flips its bit at once and reports the action through the recording callback (the presenter's next
// refresh corrects the bits); a click on a disabled or foreign cloud recording (8 or 2) does nothing and the menu
// stays open. The arrow points at the record button from the side given at construction.
class RecordingSelectionMenu : public QWidget
{
    Q_OBJECT

public:
    enum RecordingState {
        CloudRecordingByMe = 1, // the item offers to stop
        CloudRecordingByOthers = 2,
        CloudRecordingAvailable = 4,
        CloudRecordingDisabled = 8,
        LocalRecordingRunning = 16, // the item offers to stop
        LocalRecordingAvailable = 32,
    };
    Q_ENUM(RecordingState)
    enum RecordingType { RecordingTypeLocal = 0, RecordingTypeCloud = 1 };
    Q_ENUM(RecordingType)
    enum ArrowDirection { ArrowTop = 0, ArrowLeft = 1, ArrowBottom = 2, ArrowRight = 3 };

    using RecordingCallback = std::function<void(RecordingType type, bool start)>;

    // windowMode 1 keeps the menu above other windows (the share tool bar's menu has no parent).
    RecordingSelectionMenu(QWidget *parent, int arrowDirection, int windowMode);
    ~RecordingSelectionMenu() override;

    // Registers the two enums under their names for the named-event bus.
    static void registerMetaTypes();

    void setRecordingCallback(RecordingCallback callback);
    void setupStates(int bits);
    int states() const { return _states; }
    void setRaiseOnShow(bool raise);
    // The x at which the arrow points at the anchor's centre (global coordinates).
    float arrowAlignedX(QWidget *anchor) const;
    void showAt(const QPoint &point);
    // The margins and the wider item's preferred width, at least 108.
    int preferredWidth() const;

    RecordingSelectionMenuItem *localItem() const { return _localItem; }
    RecordingSelectionMenuItem *cloudItem() const { return _cloudItem; }
    QWidget *trueWidget() const { return _trueWidget; }
    int arrowDirection() const { return _arrowDirection; }
    // The filled triangle outside the menu's panel, for the given size and layout margins.
    static QPolygon arrowPolygon(int direction, const QSize &size, const QMargins &margins);

public slots:
    void onMenuItemDidClicked(QWidget *widget);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void _refreshItems();
    void _replace(int from, int to);

    RecordingCallback _callback;
    QVBoxLayout *_layout = nullptr;
    QWidget *_trueWidget = nullptr;
    RecordingSelectionMenuItem *_localItem = nullptr;
    RecordingSelectionMenuItem *_cloudItem = nullptr;
    int _states = CloudRecordingAvailable | LocalRecordingAvailable;
    int _arrowDirection = ArrowBottom;
    bool _raiseOnShow = false;
};
