// The presentation side of the interactive tools manager: the tool dialogs and their texts, the notice item, the
// reactions to dialog buttons, close actions, notice presses and the hidden tool window, the co-host notice, and the
// sign-in submission with its results.
#include "businesstexthelper.h"
#include "kydialog.h"
#include "kytoast.h"
#include "kytoastdialog.h"
#include "kywebguard.h"
#include "logmessage.h"
#include "meetingcontrolmanager.h"
#include "meetingnotifywidget.h"
#include "pyxasdkadaptor.h"

namespace {
constexpr int kNotifyType = MeetingNotifyWidget::NotifyInteractiveTool;
constexpr int kStyleWhite = 0;
constexpr int kStyleBlue = 1;

// The length is passed explicitly, so the conversion does not depend on a terminating zero and
// keeps any zero byte inside the text.
QString utf8(const PyxaSDK::KyString &text)
{
    return QString::fromUtf8(text.c_str(), text.length);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------------
// Texts

int MeetingControlManager::_codeOf(TextTool tool) const
{
    switch (tool) {
    case TextSignIn:
        return _signInCode;
    case TextQuiz:
        return _quizCode;
    case TextVote:
        return _voteCode;
    case TextEvaluation:
        return _evaluationCode;
    }
    // Reached only for a value outside the four enumerators; it stands for no service code.
    return 0;
}

// The tool is cast to BusinessTextHelper::Tool by number, so the two enums must keep the same
// values for the same tools. If one is reordered alone, the default texts of one tool appear under
// another.
QString MeetingControlManager::_text(TextTool tool, int index) const
{
    return _text(tool, index, BusinessTextHelper::builtInText(BusinessTextHelper::Tool(tool), index));
}

QString MeetingControlManager::_text(TextTool tool, int index, const QString &defaultText) const
{
    return BusinessTextHelper::instance()->getTextWith(_codeOf(tool), index, defaultText);
}

// Knows only the start kinds. Every other kind, including the ended and result kinds of quiz, vote
// and evaluation, comes back as TextSignIn, so a caller has to pass a start kind to get a
// meaningful answer.
MeetingControlManager::TextTool MeetingControlManager::_toolOfDialogKind(int dialogKind)
{
    switch (dialogKind) {
    case DialogQuizStart:
        return TextQuiz;
    case DialogEvaluationStart:
        return TextEvaluation;
    case DialogVoteStart:
        return TextVote;
    default:
        return TextSignIn;
    }
}

// Text 3 may come back as a template holding {0} or as the fallback built here, which already
// contains the time. Both end up as the same kind of string before the time is highlighted.
QString MeetingControlManager::_countdownMessage(TextTool tool, int seconds) const
{
    const QString time = BusinessTextHelper::formatDuration(seconds);
    QString fallback;
    switch (tool) {
    case TextSignIn:
        fallback = QStringLiteral("%1%2%3").arg(tr("距签到结束还有"), time, tr("，请点击下方按钮，完成签到。"));
        break;
    case TextQuiz:
        fallback = tr("距答题结束还有%1，请点击下方按钮，完成答题。").arg(time);
        break;
    case TextVote:
        fallback = tr("距投票结束还有%1，请点击下方按钮，完成投票").arg(time);
        break;
    case TextEvaluation:
        fallback = tr("距评价结束还有%1，请点击下方按钮，完成评价。").arg(time);
        break;
    }
    QString message = _text(tool, 3, fallback);
    // Must run before the highlighting, which is handed the same time string to mark. For the
    // fallback it finds no {0} and changes nothing.
    message.replace(QLatin1String("{0}"), time);
    return BusinessTextHelper::highlightText(message, time);
}

// Used when the event has no countdown: there is no time to put in place of {0}, so only the part
// of text 3 after the placeholder is kept.
QString MeetingControlManager::_plainMessage(TextTool tool) const
{
    return BusinessTextHelper::textAfterPlaceholder(_text(tool, 3));
}

// The order of the buttons is a contract with _onToolDialogButtonClicked, which works by index.
// Sign-in has one button, so its action is index 0; the other tools put the close button first, so
// their action is index 1.
MeetingControlManager::DialogContent
MeetingControlManager::_startDialogContent(TextTool tool, const KyInteractiveToolEvent &event) const
{
    DialogContent content;
    content.title = _text(tool, 1);
    content.subTitle = _text(tool, 2);
    if (event.hasCountdown) {
        // The manager's own remaining time, once set, wins over the figure the event arrived with,
        // so a dialog opened again later does not go back to the starting value. With 120 in the
        // event and "45" in _remainingSeconds, the text is built for 45 seconds. A string that is
        // not a number counts as 0.
        const int seconds = _remainingSeconds.isEmpty() ? event.remainingSeconds : _remainingSeconds.toInt();
        content.message = _countdownMessage(tool, seconds);
        content.richMessage = true;
    } else {
        content.message = _plainMessage(tool);
    }
    if (tool != TextSignIn)
        content.buttons << qMakePair(tr("关闭"), kStyleWhite);
    content.buttons << qMakePair(_text(tool, 4), kStyleBlue);
    return content;
}

// Builds the closing message of a tool from event.endUtcTime alone; no other field of the event is
// read. The value is in milliseconds and the fraction of a second is cut in both forms:
// 1700000000999 becomes 1700000000 whether it is divided as an integer or as a double.
MeetingControlManager::DialogContent MeetingControlManager::_endedDialogContent(TextTool tool,
                                                                                const KyInteractiveToolEvent &event,
                                                                                bool floatingVoteTime) const
{
    // The vote reads the end as a floating division and a 12-hour clock, the others as whole seconds on a 24-hour
    // clock.
    const QString time =
        floatingVoteTime
            ? BusinessTextHelper::formatTime(uint(double(event.endUtcTime) / 1000.0), QStringLiteral("hh:mm:ss"))
            : BusinessTextHelper::formatTime(uint(event.endUtcTime / 1000), QStringLiteral("HH:mm:ss"));
    QString fallback;
    switch (tool) {
    case TextSignIn:
        fallback = tr("主持人已在%1结束签到。").arg(time);
        break;
    case TextQuiz:
        fallback = tr("主持人在%1结束答题").arg(time);
        break;
    case TextVote:
        fallback = tr("主持人在%1结束投票").arg(time);
        break;
    case TextEvaluation:
        fallback = tr("主持人在%1结束评价").arg(time);
        break;
    }
    QString message = _text(tool, 9, fallback);
    message.replace(QLatin1String("{0}"), time);

    DialogContent content;
    content.title = _text(tool, 1);
    content.subTitle = _text(tool, 8);
    content.message = BusinessTextHelper::highlightText(message, time);
    // The highlighted message carries markup, so a caller that replaces it with plain text must
    // also clear this flag, as _showEvaluationEndDialog does.
    content.richMessage = true;
    content.buttons << qMakePair(_text(tool, 10), kStyleBlue);
    return content;
}

// Close is index 0 and opening the result page is index 1, as the result cases in
// _onToolDialogButtonClicked expect.
MeetingControlManager::DialogContent MeetingControlManager::_resultDialogContent(TextTool tool) const
{
    DialogContent content;
    content.title = _text(tool, 16);
    content.subTitle = _text(tool, 11);
    content.message = _text(tool, 12);
    content.buttons << qMakePair(tr("关闭"), kStyleWhite) << qMakePair(_text(tool, 13), kStyleBlue);
    return content;
}

// ---------------------------------------------------------------------------------------------------------------------
// Dialogs

void MeetingControlManager::_showToolDialog(const DialogContent &content, int kind)
{
    _dialogShowing = true;
    if (_toolDialog) {
        KyDialog *previous = _toolDialog;
        // Disconnected before closing, because the close action of the replaced dialog would
        // otherwise reach _onToolDialogClosed, which could put up a notice and move the status
        // while the new dialog is being opened.
        previous->disconnect(this);
        KyDialog::closeAndDelete(previous);
    }

    auto *dialog = new KyDialog(KyDialog::ContentText, KyDialog::BottomButtons, nullptr, false);
    _toolDialog = dialog;
    _toolDialogKind = kind;
    // The kind is captured by value, so an answer is handled for the dialog it was given in,
    // whatever _toolDialogKind holds by then. With the manager as the context object, Qt drops
    // both connections when the manager is destroyed.
    connect(dialog, &KyDialog::clickedButton, this,
            [this, kind](int index) { _onToolDialogButtonClicked(index, kind); });
    connect(dialog, &KyDialog::sigCloseAction, this, [this, kind] { _onToolDialogClosed(kind); });
    dialog->setTitle(content.title);
    dialog->setSubTitle(content.subTitle);
    // Service texts are shown as written; the highlighted forms escape them themselves.
    dialog->setMessageTextFormat(content.richMessage ? Qt::RichText : Qt::PlainText);
    dialog->setMessage(content.message);
    for (const auto &button : content.buttons) {
        // A button with any other style is left out without a message. Since the reactions count
        // buttons by index, leaving out an earlier one would shift the meaning of those after it.
        if (button.second == kStyleWhite || button.second == kStyleBlue)
            dialog->addButton(button.first, button.second);
    }
    // Modal for the user, but without an event loop of its own: the manager goes on handling events, ticks and its
    // own deletion while the dialog is up, and the answers come back through the signals above.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->showCenter(_notifyWidget, false);
}

// Closes the dialog without the reactions a user's own closing has: the signals are cut first, so
// no notice appears and no status changes. The kind and the showing flag are reset even when no
// dialog is open, which makes repeated calls harmless.
void MeetingControlManager::_closeToolDialog()
{
    if (_toolDialog) {
        KyDialog *dialog = _toolDialog;
        // Cleared before the close, so code that runs during it already sees that there is no tool
        // dialog.
        _toolDialog = nullptr;
        dialog->disconnect(this);
        KyDialog::closeAndDelete(dialog);
    }
    _toolDialogKind = -1;
    _dialogShowing = false;
}

// Shows the notice item as a bare label when the button text is empty, otherwise as a label with a
// button. The dialog itself is not touched: a caller that needs it gone calls _closeToolDialog
// first, as the successful sign-in does.
void MeetingControlManager::_showToolNotice(const QString &status, const QString &button)
{
    if (_notifyWidget) {
        _notifyWidget->showNotify(kNotifyType);
        _notifyWidget->showNotifyAs(kNotifyType, button.isEmpty() ? MeetingNotifyWidget::PresentationLabel
                                                                  : MeetingNotifyWidget::PresentationLabelButton);
        _notifyWidget->updateNotify(kNotifyType, status, button, QString());
    }
    // Cleared even without a notice widget, so the flag does not stay set when there is nowhere to
    // show the notice.
    _dialogShowing = false;
}

void MeetingControlManager::_hideToolNotice()
{
    if (_notifyWidget)
        _notifyWidget->hideNotify(kNotifyType);
}

// The countdown is restarted before the content is built, because _startDialogContent prefers
// _remainingSeconds to the event's own figure.
void MeetingControlManager::_showSignInDialog(const KyInteractiveToolEvent &event)
{
    _activeDialogKind = DialogSignIn;
    if (event.hasCountdown)
        _restartCountdown(event, false);
    _showToolDialog(_startDialogContent(TextSignIn, event), DialogSignIn);
}

// Chooses the dialog by _quizStatus and not by the event, so the status has to be set before the
// call: 1 gives the start dialog, 0 the ended one, and any other value shows nothing.
void MeetingControlManager::_showQuizDialog(const KyInteractiveToolEvent &event)
{
    if (_quizStatus == 1)
        _showToolDialog(_startDialogContent(TextQuiz, event), DialogQuizStart);
    else if (_quizStatus == 0)
        _showToolDialog(_endedDialogContent(TextQuiz, event, false), DialogQuizEnded);
}

void MeetingControlManager::_showQuizResultDialog(const KyInteractiveToolEvent &)
{
    _showToolDialog(_resultDialogContent(TextQuiz), DialogQuizResult);
}

void MeetingControlManager::_showEvaluationStartDialog(const KyInteractiveToolEvent &event)
{
    _showToolDialog(_startDialogContent(TextEvaluation, event), DialogEvaluationStart);
}

void MeetingControlManager::_showEvaluationEndDialog(const KyInteractiveToolEvent &event)
{
    DialogContent content = _endedDialogContent(TextEvaluation, event, false);
    // Without a usable end time the standard message would name a meaningless clock time, so it is
    // replaced by one without a time. Title, subtitle and button stay as built, and the text is
    // shown as plain text because it has no markup.
    if (event.endUtcTime <= 0) {
        content.message = tr("主持人结束了评价");
        content.richMessage = false;
    }
    _showToolDialog(content, DialogEvaluationEnded);
}

void MeetingControlManager::_showVoteStartDialog(const KyInteractiveToolEvent &event)
{
    _showToolDialog(_startDialogContent(TextVote, event), DialogVoteStart);
}

void MeetingControlManager::_showVoteEndDialog(const KyInteractiveToolEvent &event)
{
    _showToolDialog(_endedDialogContent(TextVote, event, true), DialogVoteEnded);
}

void MeetingControlManager::_showVoteResultDialog(const KyInteractiveToolEvent &)
{
    _showToolDialog(_resultDialogContent(TextVote), DialogVoteResult);
}

// Shares the single tool dialog, so this notice replaces a tool dialog that is open. Neither
// reaction handler has a case for DialogCochair, so answering it changes no tool's status. The
// first argument is ignored; only the new role picks the message.
void MeetingControlManager::handleCochairResult(bool, bool isCochair)
{
    DialogContent content;
    content.title = tr("联席主持人");
    content.message = isCochair ? tr("主持人设置您为联席主持人") : tr("主持人已收回了您的联席主持人权限");
    content.buttons << qMakePair(BusinessTextHelper::builtInText(BusinessTextHelper::Quiz, 10), kStyleBlue);
    _showToolDialog(content, DialogCochair);
}

// ---------------------------------------------------------------------------------------------------------------------
// Reactions

void MeetingControlManager::_onToolDialogButtonClicked(int index, int kind)
{
    // The quiz and vote statuses move through the same numbers here: 1 while the start dialog is
    // unanswered, 2 once the page was opened, 5 when a result dialog waits and 6 once that was
    // answered. The status is set before a window or notice is shown, since later notice presses
    // and window hiding read it to decide what to show next.
    switch (kind) {
    case DialogSignIn:
        // Sends only while sign-in is still the current tool, so a late click cannot submit
        // against another tool's event. The dialog is not closed here;
        // handleSubmitSignatureInfosResult does that once the answer is SUCCESS or VOTE_REPEAT.
        if (index == 0 && _isCurrentTool(DialogSignIn))
            sendSignatureRequestWith(_currentEvent);
        break;
    case DialogSignInEnded:
    case DialogQuizEnded:
    case DialogEvaluationEnded:
    case DialogVoteEnded:
        _closeToolDialog();
        break;
    case DialogQuizStart:
        if (index == 1) {
            _quizStatus = 2;
            _showQuizH5Window(_toolPageUrl(utf8(_currentEvent.url), _currentEvent), _text(TextQuiz, 1), QString());
        } else if (index == 0 && _quizStatus == 1) {
            // The status stays 1 here, unlike for evaluation and vote. handleNotifyClicked makes
            // up for it by raising 1 to 2 itself, so pressing the notice opens the quiz page and
            // not this dialog again.
            _showToolNotice(_text(TextQuiz, 5), _text(TextQuiz, 6));
        }
        break;
    case DialogQuizResult:
        if (index == 1) {
            _quizStatus = 6;
            _showQuizH5Window(_toolPageUrl(utf8(_currentEvent.resultUrl), _currentEvent), _text(TextQuiz, 16),
                              QString());
        } else if (index == 0 && _quizStatus == 5) {
            // From 5 to 6, so pressing the notice opens the result page directly; left at 5 it
            // would bring the result dialog back.
            _quizStatus = 6;
            _showToolNotice(_text(TextQuiz, 14), _text(TextQuiz, 15));
        }
        break;
    case DialogEvaluationStart:
        if (index == 1) {
            _evaluationStatus = 2;
            _showQuizH5Window(_toolPageUrl(utf8(_currentEvent.url), _currentEvent), _text(TextEvaluation, 1),
                              QString());
        } else if (index == 0 && _evaluationStatus == 1) {
            // With the status at 2, a press on the notice opens the evaluation page instead of
            // repeating the start dialog.
            _evaluationStatus = 2;
            _showToolNotice(_text(TextEvaluation, 5), _text(TextEvaluation, 6));
        }
        break;
    case DialogVoteStart:
        if (index == 1) {
            _voteStatus = 2;
            // The vote page reports its submissions as quiz submissions.
            _quizStatus = 2;
            _showQuizH5Window(_votePageUrl(), _text(TextVote, 1), QString());
        } else if (index == 0 && _voteStatus == 1) {
            _voteStatus = 2;
            _showToolNotice(_text(TextVote, 5), _text(TextVote, 6));
        }
        break;
    case DialogVoteResult:
        if (index == 1) {
            _voteStatus = 6;
            _showQuizH5Window(_toolPageUrl(utf8(_currentEvent.resultUrl), _currentEvent), _text(TextVote, 16),
                              QString());
        } else if (index == 0 && _voteStatus == 5) {
            _voteStatus = 6;
            _showToolNotice(_text(TextVote, 14), _text(TextVote, 15));
        }
        break;
    default:
        break;
    }
}

// Handles the close action, as opposed to a button press. The start kinds leave a notice behind as
// the way back to the tool. The ended and co-host kinds have no case, as nothing is left to return
// to.
void MeetingControlManager::_onToolDialogClosed(int kind)
{
    switch (kind) {
    case DialogSignIn:
        _showToolNotice(_text(TextSignIn, 5),
                        _text(TextSignIn, 6, BusinessTextHelper::builtInText(BusinessTextHelper::Quiz, 6)));
        break;
    case DialogQuizStart:
        _showToolNotice(_text(TextQuiz, 5), _text(TextQuiz, 6));
        break;
    case DialogQuizResult:
        // Acts only while the result is unanswered. If a button has already moved the status to 6,
        // a close action that follows adds no second notice and puts none over an opened result
        // page.
        if (_quizStatus == 5) {
            _quizStatus = 6;
            _showToolNotice(_text(TextQuiz, 14), _text(TextQuiz, 15));
        }
        break;
    case DialogEvaluationStart:
        // The status is not changed, so with status 1 a press on the notice shows the start dialog
        // again, while the dialog's own close button leads on to the page.
        _showToolNotice(_text(TextEvaluation, 5), _text(TextEvaluation, 6));
        break;
    case DialogVoteStart:
        if (_voteStatus == 1)
            _voteStatus = 2;
        _showToolNotice(_text(TextVote, 5), _text(TextVote, 6));
        break;
    default:
        break;
    }
}

// Turns a press on the notice into the dialog or page that fits the current tool and its status.
// An open tool dialog is closed first, without its reactions, so that it cannot put the notice
// back. The start kinds stand for the whole life of a tool here, including its result stage.
void MeetingControlManager::handleNotifyClicked()
{
    _closeToolDialog();
    if (_isCurrentTool(DialogSignIn)) {
        _hideToolNotice();
        _showSignInDialog(_currentEvent);
        return;
    }
    if (_isCurrentTool(DialogQuizStart)) {
        _hideToolNotice();
        // A press on the notice counts as accepting the quiz, so the start dialog is skipped and
        // the page opens at once.
        if (_quizStatus == 1)
            _quizStatus = 2;
        switch (_quizStatus) {
        case 2:
        case 3:
        case 4: {
            // The current event may carry no page address; the previous one is used then. The
            // address and the event given to _toolPageUrl come from the same source, so the page
            // is not built from a mixture of two events.
            const KyInteractiveToolEvent &source = _currentEvent.url.empty() ? _previousEvent : _currentEvent;
            _showQuizH5Window(_toolPageUrl(utf8(source.url), source), _text(TextQuiz, 1), QString());
            break;
        }
        case 6: {
            // The same choice as for the quiz page, but made on resultUrl: an event can have one
            // address without the other.
            const KyInteractiveToolEvent &source = _currentEvent.resultUrl.empty() ? _previousEvent : _currentEvent;
            _showQuizH5Window(_toolPageUrl(utf8(source.resultUrl), source),
                              _text(TextQuiz, 16, BusinessTextHelper::builtInText(BusinessTextHelper::Quiz, 1)),
                              QString());
            break;
        }
        case 5:
            _showQuizResultDialog(_currentEvent);
            break;
        default:
            break;
        }
        return;
    }
    if (_isCurrentTool(DialogEvaluationStart)) {
        _hideToolNotice();
        // Only 1 and 2 lead anywhere; with any other status the press just removes the notice.
        if (_evaluationStatus == 1)
            _showEvaluationStartDialog(_currentEvent);
        else if (_evaluationStatus == 2)
            _showQuizH5Window(_toolPageUrl(utf8(_currentEvent.url), _currentEvent), _text(TextEvaluation, 1),
                              QString());
        return;
    }
    if (_isCurrentTool(DialogVoteStart)) {
        _hideToolNotice();
        _openVoteFromNotify();
    }
}

// Statuses 1 and 5 go back to a dialog, 2 and 6 straight to a page. Nothing is changed here: the
// status moves on when the dialog is answered. Unlike the quiz, the result page is taken from the
// current event only.
void MeetingControlManager::_openVoteFromNotify()
{
    switch (_voteStatus) {
    case 1:
        _showVoteStartDialog(_currentEvent);
        break;
    case 5:
        _showVoteResultDialog(_currentEvent);
        break;
    case 2:
        _showQuizH5Window(_votePageUrl(),
                          _text(TextVote, 1, BusinessTextHelper::builtInText(BusinessTextHelper::Vote, 16)), QString());
        break;
    case 6:
        _showQuizH5Window(_toolPageUrl(utf8(_currentEvent.resultUrl), _currentEvent), _text(TextVote, 16), QString());
        break;
    default:
        break;
    }
}

// When the tool window is hidden, the notice becomes the way back to it, with texts 14 and 15 for
// the result stage and 5 and 6 for the running tool. Statuses without a branch leave the notice as
// it is.
void MeetingControlManager::handleHideMeetingControlWindow()
{
    logMessage("UI", 2, "%s, _quizStatus=%d", "MeetingControlManager::handleHideMeetingControlWindow", _quizStatus);
    if (_isCurrentTool(DialogQuizStart)) {
        if (_quizStatus == 6) {
            _showToolNotice(_text(TextQuiz, 14), _text(TextQuiz, 15));
        } else if (_quizStatus == 2 || _quizStatus == 4) {
            _showToolNotice(_text(TextQuiz, 5), _text(TextQuiz, 6));
        } else if (_quizStatus == 3) {
            // At status 3 there is no way back to offer: the quiz is reset, the window closed and
            // the notice removed.
            _quizStatus = 0;
            _closeToolWindow();
            _hideToolNotice();
        }
    } else if (_isCurrentTool(DialogEvaluationStart)) {
        // Status 2 offers a button to reopen the page; status 3 shows text 7 as a label without a
        // button.
        if (_evaluationStatus == 2)
            _showToolNotice(_text(TextEvaluation, 5), _text(TextEvaluation, 6));
        else if (_evaluationStatus == 3)
            _showToolNotice(_text(TextEvaluation, 7), QString());
    } else if (_isCurrentTool(DialogVoteStart)) {
        if (_voteStatus == 6)
            _showToolNotice(_text(TextVote, 14), _text(TextVote, 15));
        else if (_voteStatus == 2)
            _showToolNotice(_text(TextVote, 5), _text(TextVote, 6));
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// Sign-in

void MeetingControlManager::sendSignatureRequestWith(const KyInteractiveToolEvent &event)
{
    const QString url = utf8(event.url);
    const QString questionnaireId = utf8(event.questionnaireId);
    // The address is logged in its masked form only, so the full one does not end up in the log.
    logMessage("UI", 2, "%s url=%s, questionnaireId=%s", "MeetingControlManager::sendSignatureRequestWith",
               KyWebGuard::maskedUrl(url).toUtf8().constData(), questionnaireId.toUtf8().constData());
    // The temporary byte arrays live until the end of this statement, so the pointers must not be
    // kept beyond the call. The answer arrives separately in handleSubmitSignatureInfosResult.
    PyxaSdkAdaptor::getInstance()->submitSignatureInfos(url.toUtf8().constData(), questionnaireId.toUtf8().constData());
}

// The error code is looked at first and the result code only when it is 0. Each path sets exactly
// one toast, shown at the end. Apart from the two accepted codes, no path closes the dialog or
// stops the countdown, so the user can try again.
void MeetingControlManager::handleSubmitSignatureInfosResult(const KySubmitSignResult &result)
{
    static const char *const kName = "MeetingControlManager::handleSubmitSignatureInfosResult";
    QString toast;
    if (result.errorCode != 0) {
        // A failed submission must not look like a sign-in that went through.
        logMessage("UI", 2, "%s, error = %d", kName, result.errorCode);
        toast = tr("系统发生未知错误");
    } else {
        const QString code = utf8(result.resultCode);
        logMessage("UI", 2, "%s, resultCode = %s", kName, code.toUtf8().constData());
        // A repeated sign-in is treated like a first one, as the user is signed in either way;
        // only the toast differs.
        if (code == QLatin1String("SUCCESS") || code == QLatin1String("VOTE_REPEAT")) {
            _closeToolDialog();
            _stopCountdown();
            _showToolNotice(_text(TextSignIn, 7), QString());
            toast = code == QLatin1String("SUCCESS") ? tr("签到成功") : tr("您已重复签到");
        } else if (code == QLatin1String("UNKNOWN_ERROR")) {
            toast = tr("系统发生未知错误");
        } else if (code == QLatin1String("INVALID_INPUT")) {
            toast = tr("签到参数有误，请稍后重试");
        } else if (code == QLatin1String("INVALID_USER_ID")) {
            toast = tr("无效的用户ID，请您重新登录Vantor客户端进行签到");
        } else if (code == QLatin1String("INVALID_ENTERPRISE_ID")) {
            toast = tr("无效的企业ID，请您重新登录Vantor客户端进行签到");
        } else if (code == QLatin1String("INVALID_MEETING_ID")) {
            toast = tr("无效的云会议号码，请稍后重试");
        } else if (code == QLatin1String("SERVER_EXCEPTION")) {
            toast = tr("服务器内部错误，请稍后重试");
        } else if (code == QLatin1String("VOTE_NOT_FOUND")) {
            toast = tr("无效的签到，请稍后重试");
        } else if (code == QLatin1String("VOTE_EXPIRED")) {
            toast = tr("签到已结束，请在主持人下次发起时再进行签到");
        } else if (code == QLatin1String("VOTE_DELETED")) {
            toast = tr("签到已删除，请稍后重试");
        } else if (code == QLatin1String("VOTE_INVALID")) {
            // The one refusal that also puts up the notice, with its button, so sign-in can be
            // opened again from there.
            _showToolNotice(_text(TextSignIn, 5), _text(TextSignIn, 6));
            toast = tr("无效的签到，请稍后重试");
        } else {
            toast = tr("系统发生未知错误");
        }
    }
    KyToast::instance()->showToast(toast, _notifyWidget, 0);
}

// Reacts only to an alert whose type is "over"; a missing type reads as an empty string and is
// ignored too.
void MeetingControlManager::_showSignInAlert(const QMap<QString, QString> &alert)
{
    if (alert.value(QStringLiteral("alertType")) != QLatin1String("over"))
        return;
    KyInteractiveToolEvent ended;
    // A missing or non-numeric value becomes 0. The end time is all that has to be filled in,
    // since _endedDialogContent reads nothing else from the event.
    ended.endUtcTime = qint64(alert.value(QStringLiteral("endUtcTime")).toULongLong());
    _showToolDialog(_endedDialogContent(TextSignIn, ended, false), DialogSignInEnded);
}
