#pragma once

#include "pyxasdkrecords.h"

#include <QObject>
#include <QPointer>

class KyAICaptionMenu;
class KyAICaptionView;
class QTimer;
class QWidget;

// AI captions of the meeting window: tells the SDK the language the local user speaks (or that captions are off),
// shows the captions it recognises in a panel over the bottom of the video and hides the panel 5 s after the last
// one, and connects the caption language menu.
//
// Ownership: the meeting window owns the handler; the view and the menu belong to the widgets given on their first
// use; the handler owns the hide timer. After `stop` captions are ignored for the rest of the handler's life.
class KyAICaptionHandler : public QObject
{
    Q_OBJECT

public:
    explicit KyAICaptionHandler(QWidget *parent);
    ~KyAICaptionHandler() override;

    // The view stays directly under widget and is raised again whenever widget's stacking changes.
    void attachTo(QWidget *widget);
    // Creates the menu on first use; toggles it above the anchor.
    void showMenu(QWidget *parent, QWidget *anchor);
    // Creates the panel on first use and places it over the bottom of parent; the language goes to the SDK on the
    // next turn of the event loop.
    void showView(QWidget *parent, QWidget *anchor, bool enabled);
    bool isMenuVisible() const;
    bool isEnglishSupported() const;
    void stop();
    void setAnchor(QWidget *widget);
    // The window's content margins; the panel keeps left, right and bottom.
    void setDisplayArea(int left, int top, int right, int bottom);
    // On: the spoken language goes to the SDK 2000 ms later; off: 0 at once and the panel hidden. resetMenu brings
    // the menu back to the default languages.
    void setCaptionEnabled(bool enabled, bool resetMenu);
    void setViewHidden(bool hide);

    bool isEnabled() const { return m_enabled; }
    bool isStopped() const { return m_stopped; }
    KyAICaptionView *view() const;
    KyAICaptionMenu *menu() const;

public slots:
    void onAICaptionInfoChanged(const PyxaSDK::KyAICaptionInfo &info);
    void onAICaptionMenuVisibleChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int defaultLanguageIndex() const;
    void applySpeakerLanguage();
    void applyCaptionState();
    void onHideTimeout();
    // Stops the timer and hides and empties the panel until the next caption.
    void hideAndClearView();
    void reapplyGeometry();

    QPointer<KyAICaptionMenu> m_menu;
    QPointer<KyAICaptionView> m_view;
    QTimer *m_hideTimer = nullptr;
    bool m_enabled = false;
    bool m_hidden = true;
    bool m_deferred = true;
    int m_left = 0;
    int m_top = 0;
    int m_right = 0;
    int m_bottom = 0;
    bool m_stopped = false;
};
