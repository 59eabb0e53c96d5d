#pragma once

#include "baseframelessdialog.h"
#include "kydialogbutton.h"

#include <QString>

#include <functional>

class QCheckBox;
class QLineEdit;
class QProgressBar;

namespace Ui {
class KyDialog;
}

// The client's standard message box: a title bar, one of five content pages and a bottom row of indexed buttons
// (with optional countdowns and check boxes) or a progress bar. A button's click closes the dialog with the
// button's index as result (exec() returns it), emits clickedButton and publishes the named event
// "sigKyDialogClickedButton" with the index. The close button only closes and emits sigCloseAction.
//
// The window title is the application's display name, asked of the provider that start-up installs with
// setAppNameProvider: the name lives in the storage layer, which the widget kit does not link.
class KyDialog : public BaseFramelessDialog
{
    Q_OBJECT

public:
    enum ContentType {
        ContentText = 0,       // sub-title and message
        ContentInput = 1,      // sub-title, input line, message
        ContentMeeting = 2,    // "a meeting is in progress" layout
        ContentCheckBoxes = 3, // sub-title with the camera and mute boxes
        ContentMessage = 4,    // a single message, no close button
    };
    enum BottomType { BottomButtons = 0, BottomProgress = 1 };
    enum CheckBoxType { CheckBoxCamera = 0, CheckBoxMute = 1, CheckBox2 = 2, CheckBox3 = 3 };
    Q_ENUM(CheckBoxType)

    using AppNameProvider = std::function<QString()>;
    // Installed once at start-up; nullptr restores the default (the build's application name).
    static void setAppNameProvider(AppNameProvider provider);

    explicit KyDialog(int contentType = ContentText, int bottomType = BottomButtons, QWidget *parent = nullptr,
                      bool showLine = true);
    ~KyDialog() override;

    void setTitle(const QString &title);
    void setSubTitle(const QString &subTitle);
    void setMessage(const QString &message);
    // How the text page's message is read; a rich-text message is wrapped by its label, at word boundaries.
    void setMessageTextFormat(Qt::TextFormat format);
    // The next button gets the next index (0, 1, 2, ... in the order added). A countdown of n seconds clicks it
    // after n seconds; a non-zero fixed width fixes its width. Null on the progress-bar bottom page.
    KyDialogButton *addButton(const QString &text, int type = KyDialogButton::White, int countdown = 0,
                              int fixedWidth = 0);
    // A box named "cb_<index>" at the left end of the button row.
    QCheckBox *addCheckBox(const QString &text, int index);
    // 0: the camera box, 1: the mute box of the check-box page.
    void setCheckBoxChecked(int which, bool checked);
    void hideCloseButton();
    // Modal: exec() (its result is returned); otherwise shown, raised and centred on parent (-1 is returned).
    int showCenter(QWidget *parent = nullptr, bool modal = true);
    static void closeAndDelete(QWidget *widget);

    QLineEdit *lineEdit() const;
    QProgressBar *progressBar() const;

signals:
    void clickedButton(int sign);
    void sigCloseAction();
    void clickedCheckBox(int state);
    void sigCheckBoxChange(KyDialog::CheckBoxType type, bool state);

public slots:
    void clostBtnAction();

protected:
    // Named-event dispatch, then the frameless handling.
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void onButtonClicked(int sign);
    void onCheckBoxStateChanged(int state);

private:
    void _updateTitleBand();
    static QString appName();
    // Wraps the text to the width the label has (or will have once the dialog is laid out).
    QString wrapForLabel(QWidget *label, const QString &text) const;

    Ui::KyDialog *_ui;
    int _contentType;
    int _bottomType;
    QString _styleSheet;
    bool _hideLine;
    int _buttonCount = 0;
};
