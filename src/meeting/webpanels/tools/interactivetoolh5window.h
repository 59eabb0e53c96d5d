#pragma once

#include "baseframelessdialog.h"
#include "interactivetoolwindow.h"

#include <QString>

class AnswerFinishedWidget;
class ImageButton;
class InteractiveToolH5WebEnginePage;
class KyWebView;
class QLabel;

// The frameless, non-modal window in which a participant answers a quiz, votes, evaluates or looks at a published
// result: the service's tool page in a KyWebView under a title row with a close button. The page reports through
// its InteractiveToolH5WebEnginePage; the window forwards the reports. Once a quiz answer went in before the time
// was up, the next show covers the page with AnswerFinishedWidget until a different page is loaded.
//
// MeetingControlManager creates it with the notice bar as parent and reuses it until it closes it. GUI thread.
class InteractiveToolH5Window : public BaseFramelessDialog, public InteractiveToolWindow
{
    Q_OBJECT

public:
    explicit InteractiveToolH5Window(QWidget *parent = nullptr);
    ~InteractiveToolH5Window() override;

    BaseFramelessDialog *dialog() override { return this; }
    void setTitle(const QString &title) override;
    // Loads the address when it differs from the one loaded last (and forgets an early submission then).
    void setUrl(const QString &url) override;
    // Tells the page that the tool ended at `endTime` (milliseconds since 1970 UTC, decimal).
    void setEndTime(const QString &endTime) override;

    QString url() const { return _url; }
    QString title() const;
    bool submittedEarly() const { return _submittedEarly; }
    KyWebView *webView() const { return _webView; }
    InteractiveToolH5WebEnginePage *page() const { return _page; }
    AnswerFinishedWidget *answerFinishedWidget() const { return _answerFinished; }

signals:
    void sigHideQuizWindow();
    void sigEvaluationDidSubmitted();
    void sigQuizDidSubmitted(int status);

public slots:
    void onHideQuizWindow();
    void onEvaluationDidSubmitted();
    void onQuizDidSubmitted(int status);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void _buildForm();

    QWidget *_container = nullptr;
    QLabel *_title = nullptr;
    ImageButton *_closeButton = nullptr;
    KyWebView *_webView = nullptr;
    InteractiveToolH5WebEnginePage *_page = nullptr;
    QString _url;
    AnswerFinishedWidget *_answerFinished = nullptr;
    bool _submittedEarly = false;
};
