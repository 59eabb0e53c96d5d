#pragma once

#include "pyxasdkadaptor.h"
#include "tranlationsource.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

struct MeetingWindowFrame;

class BaseFramelessWidget;
class KyAICaptionHandler;
class KyContainerWidget;
class KyToolBarController;
class MeetingNotifyWidget;
class MeetingSettings;
class SubtitleBar;
class TranslatePassView;
class TranslationDialog;
class TranslatorDialog;
class QWidget;
namespace Translate {
class TransLateAdapator;
}

// The meeting window's captions and interpretation: when the AI caption button is usable and where the caption view
// sits, the host's conference caption (its bar, colours, place and size), and the reactions to every interpretation
// state the service pushes, with the listener and interpreter dialogs and the interpreter's language switch.
// GUI thread only.
class MeetingCaptions : public QObject
{
    Q_OBJECT

public:
    // What the captions need of their window, handed in once. The functions are asked each time: the parts they
    // return are made later, or come and go.
    struct WindowParts
    {
        // The window: the AI caption view keeps clear of its margins.
        BaseFramelessWidget *window = nullptr;
        const MeetingWindowFrame *frame = nullptr;
        std::function<KyToolBarController *()> toolBar;
        std::function<MeetingNotifyWidget *()> noticeBar;
        // The overlay tool window over the video, or null when there is none.
        std::function<KyContainerWidget *()> overlayContainer;
        std::function<MeetingSettings *()> moreMenu;
        // This endpoint is in a breakout group.
        std::function<bool()> inGroup;
        // The window shows the live side panel.
        std::function<bool()> liveMode;
        std::function<bool()> shareJoinMode;
    };

    MeetingCaptions(WindowParts parts, QObject *parent);
    ~MeetingCaptions() override;

    // The conference caption's bar over the notice bar (the window's start-up).
    void initSubtitleBar();
    // The interpretation adapter the captions follow (the window's start-up).
    void attachTranslateAdapter();
    // The AI caption handler with its display area (the window's start-up).
    void initAICaptionHandler();

    SubtitleBar *subtitleBar() const;
    KyAICaptionHandler *aiCaptionHandler() const { return _aiCaptionHandler; }
    Translate::TransLateAdapator *translateAdapter() const { return _translateAdapter; }
    TranslationDialog *translationDialog() const;
    TranslatorDialog *translatorDialog() const;
    // The interpreter's language switch.
    TranslatePassView *languageSwitch() const;
    // A conference caption is up, and its text.
    bool isCaptionShown() const { return _captionShown; }
    QString captionText() const { return _captionText; }

    // The conference caption laid out again over the current video area.
    void applyConfCaption();
    // The interpreter's language switch sits centred over the notice bar, just above the tool bar.
    void placeLanguageSwitch();
    // The interpretation listener dialog (the more menu's interpretation entry).
    void showTranslationDialog();

    // The calls' life: the interpretation choices name the meeting they belong to (every call state); a connect lays
    // the conference caption out again, and the subtitle bar follows the caption state a moment later; an accepted
    // call closes the old call's interpretation dialogs.
    void followCallState(const PyxaSDK::KyCallStateInfo &state);
    void onCallConnected();
    void refreshSubtitleBar();
    void closeInterpretation();
    // The AI captions stop while the local participant waits in the waiting room, and come back as the caption
    // button last showed them.
    void suspendAiCaptions();
    void resumeAiCaptions();
    // The caption view was switched: it keeps clear of the bars. The bottom bar was shown or hidden: the view and a
    // shown conference caption follow the new free area.
    void followCaptionView();
    void followBottomBar();
    // The window moved: a conference caption is laid out again, shown while it has a text.
    void followWindowMove();

public slots:
    void onConfCaptionChanged(PyxaSdkAdaptor::KyConfCaption caption);
    void onTranslateStateChanged(Translate::TranlationSource source, bool isTranslator);
    void onTranslationConfigResult(bool success);
    void onCloseTranslationDialog();
    void onConfigTranslationSuccess(int languageid, bool closeOriginal);
    void onTranslatorSureConfig(Translate::TranlationSource source);
    void onRefreshAISubtitleView(bool support);
    void refreshAICaptionBtnState();
    void refreshAICaptionViewVisible(bool visible);
    void refreshAICaptionViewAnchor();
    void refreshAICaptionViewMargins();

private:
    void _showLanguageToast(const QString &chinese, const QString &english);
    QWidget *_overlayParent() const;

    WindowParts _parts;
    QPointer<SubtitleBar> _subtitleBar;
    KyAICaptionHandler *_aiCaptionHandler = nullptr;
    Translate::TransLateAdapator *_translateAdapter = nullptr;
    QPointer<TranslationDialog> _translationDialog;
    QPointer<TranslatorDialog> _translatorDialog;
    QPointer<TranslatePassView> _translatePassView;
    bool _captionShown = false;
    QString _captionText;
    int _captionPosition = 2;
    bool _captionScroll = false;
    int _captionSize = 2;
    QColor _captionTextColor;
    QColor _captionBackground;
};
