#pragma once

#include "basewidget.h"

#include <QString>
#include <QVector>

class QLabel;
class QTimer;
namespace Ui {
class InoutReminderView;
}

// The small panel at the bottom of the notice bar that lists who just joined or left the meeting: up to four rows
// (the newest at the bottom, the oldest dropped), under a tab that folds the list away or shows it again. Ten
// seconds after the last reminder (or the last click on the tab, or the last show) the panel hides itself and
// forgets its rows; whether the list is folded is kept, so the next reminder opens it exactly when the user had
// left it open. Owned by the notice bar; GUI thread only.
//
// A reminder is taken at once (the rows kept, the panel shown, the auto-hide restarted), but the row labels are
// measured and set on the next turn of the event loop, before they are painted: a burst of a thousand people joining
// a large meeting then measures only the four names left to show.
class InoutReminderView : public BaseWidget
{
    Q_OBJECT

public:
    // How long the panel stays after the last reminder, in milliseconds.
    static constexpr int kAutoHideMs = 10000;
    static constexpr int kMaxRows = 4;

    explicit InoutReminderView(QWidget *parent = nullptr);
    ~InoutReminderView() override;

    // One row: `name` joined the meeting, or left it when `kind` is "out".
    void addReminder(const QString &name, const QString &kind);
    // Expands or folds the list by the user's choice and restarts the auto-hide count.
    void refreshState();

signals:
    void sigShowHideAction(bool isShow);

public slots:
    void onInoutTimerEvent();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // A reminder as received, and the label text and width it was measured to.
    struct Row
    {
        QString name;
        QString suffix;
        int width = 0;
        QString text;
    };

    void expandRows();
    void collapseRows();
    void onShowHideClicked();
    // The tab's size, text, icon and style for an open or a folded list.
    void _setTabLook(bool expanded);
    QWidget *rowWidget(int index) const;
    QLabel *rowLabel(int index) const;
    // Elides the name to fit the row widget beside the suffix and fills in the row's text and width.
    static void buildRow(const QWidget *rowWidget, const QFont &font, Row &row);
    static void applyRow(QLabel *label, const Row &row);
    // Measures the rows not yet measured and sets the labels that show something new.
    void _applyRows();

    Ui::InoutReminderView *_ui;
    bool _showRows = true;
    bool _expanded = false;
    bool _tabLookKnown = false;
    QVector<Row> _rows;
    // What each label shows now (its reminder), so that a row that only moves up is not measured again.
    QVector<Row> _shown;
    bool _applyPosted = false;
    QTimer *_timer;
};
