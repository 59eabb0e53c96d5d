#pragma once

#include "baseframelesswidget.h"
#include "kyvideocell.h"

#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;
class QVBoxLayout;

// The window that shows a shared camera or network stream locally while the share runs, in the render manager's
// local content cell (which the SDK draws the captured content into). The cell is borrowed: taken 100 ms after each
// show, given back by releasePreview or the destructor.
//
// A close (its button or any close request) only asks the meeting window (closeSiginal) to end the share; the
// meeting window then releases the preview and deletes the window.
class ShareOtherSourceVideo : public BaseFramelessWidget
{
    Q_OBJECT

public:
    static constexpr int kAttachDelayMs = 100;

    // kind: 0 a camera, 1 a network stream. `text` is kept with the window; nothing shows it.
    ShareOtherSourceVideo(int kind, QWidget *parent, const QString &text);
    ~ShareOtherSourceVideo() override;

    // Clears the SDK's other local preview of the held cell and gives the cell back to the render manager.
    void releasePreview();
    int kind() const { return _kind; }
    KyVideoCell *previewCell() const { return _cell; }
    QString maximiseIconPath() const { return _maximiseIconPath; }

signals:
    void closeSiginal();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void _setupUi();
    void _attachPreview();
    void _toggleMaximised();
    void _setMaximiseIcon(const QString &path);

    const int _kind;
    const QString _text;
    QPointer<KyVideoCell> _cell;
    QString _maximiseIconPath;

    QWidget *title = nullptr;
    QLabel *title_label = nullptr;
    QPushButton *pushButton_min = nullptr;
    QPushButton *pushButton_max = nullptr;
    QPushButton *pushButton_close = nullptr;
    QWidget *trueWidget = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
};
