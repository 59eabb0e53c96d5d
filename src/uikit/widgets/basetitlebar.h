#pragma once

#include <QPointer>
#include <QWidget>

class QPushButton;

namespace Ui {
class BaseTitleBar;
}

// The standard title bar: a title with minimise, maximise/restore and close buttons. It watches the window it
// sits in and reports changes of its maximised and minimised state; the maximise button shows the restore
// picture while the window is maximised. BaseFramelessWidget::setTitleBar connects the action signals.
class BaseTitleBar : public QWidget
{
    Q_OBJECT

public:
    enum Action { Minimized = 1, Maximized = 2, Close = 3, Title = 4 };
    Q_ENUM(Action)

    explicit BaseTitleBar(QWidget *parent = nullptr);
    ~BaseTitleBar() override;

    void setTitle(const QString &title);
    QPushButton *minimizeButton() const;
    QPushButton *maximizeButton() const;
    QPushButton *closeButton() const;

signals:
    void closeAction();
    void minimizeAction();
    // The window's maximised state when the button was pressed.
    void maximizeAction(bool maximized);
    void maximizedChanged(bool maximized);
    void minimizedChanged(bool minimized);

public slots:
    void initForm();
    void triggerCloseAction();
    void triggerMinAction();
    void triggerMaxAction();
    void updateMaximizeButton(bool maximized);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow();

    Ui::BaseTitleBar *_ui;
    QPointer<QWidget> _window;
    bool _maximized = false;
    bool _minimized = false;
};
