#pragma once

#include "imagebutton.h"

class KyToolBar;
class QLabel;

// One button of the meeting tool bar: an icon over a title, with a count label (badge style 0) and a round red
// badge (styles 1 and 2). The bar sets its type after construction.
class KyToolBarButton : public ImageButton
{
    Q_OBJECT

public:
    enum KyToolBarButtonType {
        KyToolBarButtonType_More = 1,
        KyToolBarButtonType_FullScreen = 2,
        KyToolBarButtonType_Participants = 3,
        KyToolBarButtonType_Share = 4,
        KyToolBarButtonType_Layout = 5,
        KyToolBarButtonType_Record = 6,
        KyToolBarButtonType_Camera = 7,
        KyToolBarButtonType_Mic = 8,
        KyToolBarButtonType_HangUp = 9,
        KyToolBarButtonType_Caption = 10,
        KyToolBarButtonType_CaptionMenu = 11,
        KyToolBarButtonType_Invite = 12,
    };
    Q_ENUM(KyToolBarButtonType)

    explicit KyToolBarButton(KyToolBar *parent);
    ~KyToolBarButton() override;

    int type() const { return _type; }
    void setType(int type) { _type = type; }

    void setTitle(const QString &title);
    // which: 0 normal, 1 hover, 2 both.
    void setStateIcon(const QString &path, int which);
    void setStateTextColor(const QColor &color, int which);
    void setCountLabelColor(const QColor &color, bool styleIsOne);
    // style 0: the count beside the icon; 1: large red badge ("..." above 99); 2: small badge ("999+" above 999).
    void setBadge(int number, int style);
    void setArrowMode(bool arrow);
    bool isArrowMode() const { return _arrowMode; }

    QLabel *countLabel() const { return _countLabel; }
    QLabel *badgeLabel() const { return _badgeLabel; }

private:
    // The width of a badge's or count's text, measured again only when the text or its style changes.
    int _badgeTextWidth(const QString &text, int style);
    int _type = 0;
    QLabel *_countLabel;
    QLabel *_badgeLabel;
    // What the last refresh measured and styled, so that a refresh repeating it costs no text measure and no polish.
    int _badgeStyle = -1;
    int _measuredBadgeStyle = -1;
    QString _badgeText;
    int _badgeWidth = 0;
    bool _titleWidthKnown = false;
    QString _measuredTitle;
    int _titleWidth = 0;
    bool _arrowMode = false;
};
