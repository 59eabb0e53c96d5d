#pragma once

#include "interactivetoolwindow.h"
#include "pyxasdkrecords.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>

class BaseFramelessDialog;
class KyDialog;
class MeetingNotifyWidget;
class QTimer;

// Runs the meeting's interactive tools (sign-in, quiz, vote, evaluation): turns the SDK's tool events into the tool
// dialogs, the interactive-tool item of the notice bar, a one-second countdown and the H5 tool window; submits the
// sign-in and reports its result; shows the co-host notice.
//
// The meeting window creates one with its notice bar and keeps it for its life; it calls clear() when a call is
// reset and when it goes, and handleNotifyClicked() when the notice item's button is pressed. GUI thread only.
//
// The dialogs are application-modal windows without a nested event loop: events, ticks and the meeting window go on
// while one is open, and the dialog's buttons and close action come back through its signals. At most one tool
// dialog exists; it has no parent and is owned here. The tool window is a child of the notice bar, created when a
// page must be shown and reused until a tool step closes it.
class MeetingControlManager : public QObject
{
    Q_OBJECT

public:
    using KyInteractiveToolEvent = PyxaSDK::KyInteractiveToolEvent;
    using KyInteractiveToolInfo = PyxaSDK::KyInteractiveToolInfo;
    using KySubmitSignResult = PyxaSDK::KySubmitSignResult;
    using KyCallStateInfo = PyxaSDK::KyCallStateInfo;

    // Dialog kinds; a dialog reports its kind with its buttons and its close action.
    enum DialogKind {
        DialogCochair = 0,
        DialogSignIn = 1,
        DialogSignInEnded = 2,
        DialogQuizStart = 4,
        DialogQuizEnded = 5,
        DialogQuizResult = 6,
        DialogEvaluationStart = 7,
        DialogEvaluationEnded = 8,
        DialogVoteStart = 10,
        DialogVoteEnded = 11,
        DialogVoteResult = 12,
    };

    MeetingControlManager(MeetingNotifyWidget *notifyWidget, QObject *parent = nullptr);
    ~MeetingControlManager() override;

    // Between calls: stops the countdown, resets the statuses and closes the dialog, the notice item and the window.
    // The last events and text codes stay.
    void clear();
    // The notice item's button was pressed: reopens the current tool's dialog or page.
    void handleNotifyClicked();

    // State, for the meeting window and tests.
    int quizStatus() const { return _quizStatus; }
    int voteStatus() const { return _voteStatus; }
    int evaluationStatus() const { return _evaluationStatus; }
    QString remainingSeconds() const { return _remainingSeconds; }
    bool isCountingDown() const { return _countdownTimer != nullptr; }
    KyDialog *toolDialog() const;
    int toolDialogKind() const { return _toolDialogKind; }
    // The tool window (an InteractiveToolH5Window), while open.
    BaseFramelessDialog *toolWindow() const;
    // Installed by the browser module's entry.
    static void setToolWindowMaker(InteractiveToolWindow::Maker maker);
    QString meetingId() const { return _meetingId; }

    bool event(QEvent *event) override;

public slots:
    void handleMeetingControlTimer();
    void onQuizDidSubmitted(int status);
    void handleEvaluationDidSubmitted();
    void handleSubmitSignatureInfosResult(const KySubmitSignResult &result);
    void handleHideMeetingControlWindow();
    void onInteractiveToolInfoResult(const KyInteractiveToolInfo &result);
    void on_sigMediaOnhold(bool isOnHold);
    void on_sigConfStateChanged(KyCallStateInfo callStateInfo);
    void handleCochairResult(bool isHost, bool isCochair);

private:
    // The tool window while it exists.
    InteractiveToolWindow *_tool() const;
    // What a tool dialog shows: buttons are (text, style) in index order.
    struct DialogContent
    {
        QString title;
        QString subTitle;
        QString message;
        bool richMessage = false;
        QList<QPair<QString, int>> buttons;
    };

    // The tool a text code belongs to (the column of the built-in texts).
    enum TextTool { TextSignIn = 0, TextQuiz = 1, TextVote = 2, TextEvaluation = 3 };

    // Intake and routing.
    void _handleInteractiveToolEvent(const KyInteractiveToolEvent &event);
    void handleSignatureWsMsg(bool isStart, const KyInteractiveToolEvent &event, bool onHold, const QString &meetingId);
    void handleAnswerWsMsg(bool isPublish, const KyInteractiveToolEvent &event, bool onHold, const QString &meetingId);
    void _routeStart(const KyInteractiveToolEvent &event);
    void _routeStop(const KyInteractiveToolEvent &event, bool onHold);
    void _endSignIn(const KyInteractiveToolEvent &event, bool onHold);
    void handleQuiz(bool isStart, const KyInteractiveToolEvent &event, bool onHold);
    void handleVote(bool isStart, const KyInteractiveToolEvent &event, bool onHold);
    void handleEvaluation(bool isStart, const KyInteractiveToolEvent &event, bool onHold);
    void handleQuizDidSubmitted(int status, bool windowGone);
    bool _isCurrentTool(int dialogKind) const;

    // Countdown.
    void _restartCountdown(const KyInteractiveToolEvent &event, bool setRemaining);
    void _stopCountdown();

    // Tool window.
    void _showQuizH5Window(const QString &url, const QString &title, const QString &endTime);
    void _closeToolWindow();
    QString _toolPageUrl(const QString &page, const KyInteractiveToolEvent &event) const;
    QString _votePageUrl() const;

    // Dialogs and notices.
    void _showToolDialog(const DialogContent &content, int kind);
    void _closeToolDialog();
    void _showToolNotice(const QString &status, const QString &button);
    void _hideToolNotice();
    void _showSignInDialog(const KyInteractiveToolEvent &event);
    void _showQuizDialog(const KyInteractiveToolEvent &event);
    void _showQuizResultDialog(const KyInteractiveToolEvent &event);
    void _showEvaluationStartDialog(const KyInteractiveToolEvent &event);
    void _showEvaluationEndDialog(const KyInteractiveToolEvent &event);
    void _showVoteStartDialog(const KyInteractiveToolEvent &event);
    void _showVoteEndDialog(const KyInteractiveToolEvent &event);
    void _showVoteResultDialog(const KyInteractiveToolEvent &event);
    DialogContent _startDialogContent(TextTool tool, const KyInteractiveToolEvent &event) const;
    DialogContent _endedDialogContent(TextTool tool, const KyInteractiveToolEvent &event, bool floatingVoteTime) const;
    DialogContent _resultDialogContent(TextTool tool) const;
    void _onToolDialogButtonClicked(int index, int kind);
    void _onToolDialogClosed(int kind);
    void _openVoteFromNotify();

    // Sign-in.
    void sendSignatureRequestWith(const KyInteractiveToolEvent &event);
    void _showSignInAlert(const QMap<QString, QString> &alert);

    // Texts.
    int _codeOf(TextTool tool) const;
    QString _text(TextTool tool, int index) const;
    QString _text(TextTool tool, int index, const QString &defaultText) const;
    QString _countdownMessage(TextTool tool, int seconds) const;
    QString _plainMessage(TextTool tool) const;
    static TextTool _toolOfDialogKind(int dialogKind);

    int _activeDialogKind = 0;
    KyInteractiveToolEvent _currentEvent;
    KyInteractiveToolEvent _previousEvent;
    int _evaluationStatus = 0;
    int _quizStatus = 0;
    int _voteStatus = 0;
    QString _remainingSeconds;
    QTimer *_countdownTimer = nullptr;
    int _signInCode = 0;
    int _quizCode = 0;
    int _voteCode = 0;
    int _evaluationCode = 0;
    double _voteStartTime = 0;
    bool _dialogShowing = false;
    QPointer<MeetingNotifyWidget> _notifyWidget;
    QPointer<KyDialog> _toolDialog;
    int _toolDialogKind = -1;
    QPointer<BaseFramelessDialog> _toolWindow;
    InteractiveToolWindow *_toolPart = nullptr;
    bool _mediaOnHold = false;
    QString _meetingId;
};
