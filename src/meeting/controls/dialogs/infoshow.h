#pragma once

#include "kymeetingtitleinfo.h"

#include <QSize>
#include <QWidget>

namespace Ui {
class info_show;
}

// The meeting-information pop-up under the meeting window's information button: title, number (with copy),
// password and join link (with copy), or only the peer's name in a point-to-point call. A child widget of the
// meeting window drawn as a white rounded panel with an arrow pointing up at the button; it hides itself when the
// pointer leaves sideways through the transparent band above the panel.
//
// Every fill starts from the size the previous one left: the sizes are fixed from the form's saved sizes or from
// the current size, so the owner creates the pop-up, fills it and deletes it when it takes it down.
class InfoShow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 18;      // one row of the panel (the link row)
    static constexpr int kCompactHeight = 110; // title and number only
    static constexpr int kPeerShrink = 70;     // a point-to-point call shows the name only
    static constexpr int kArrowWidth = 15;
    static constexpr int kArrowHeight = 10;
    static constexpr int kArrowTop = 20;
    static constexpr int kBodyTop = kArrowTop + kArrowHeight;

    explicit InfoShow(QWidget *parent);
    ~InfoShow() override;

    // Call before setMeetingInfo.
    void setLinkEnabled(bool enabled);
    void setMeetingInfo(const KyMeetingTitleInfo &info, bool compact);
    void showPeerName(const QString &name);
    // Moves the arrow from the centre (negative: to the left); takes effect at the next resize.
    void setArrowOffset(int offset);

    KyMeetingTitleInfo meetingInfo() const { return m_info; }
    int arrowX() const { return m_arrowX; }

signals:
    void sigCopyFinished(QString content, QString type);

public slots:
    void on_pushButton_CopyNum_pressed();
    void on_pushButton_Copylink_pressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Whether the cloud configuration lets the join link be copied and shared.
    static bool _linkSharingAllowed();
    void _hideLinkRow();
    void _elideTitle();
    void _elideLink();
    QList<QWidget *> _copyTargets() const;

    Ui::info_show *m_ui;
    QString m_styleSheet;
    KyMeetingTitleInfo m_info;
    QString m_shownTitle; // the title or the peer's name, before elision
    QString m_shownLink;  // the link as shown, before elision
    int m_arrowWidth = kArrowWidth;
    int m_arrowHeight = kArrowHeight;
    int m_arrowX = 0;
    int m_arrowTop = kArrowTop;
    int m_radius = 5;
    QSize m_maxSize;
    QSize m_minSize;
    bool m_linkEnabled = true;
    int m_arrowOffset = 0;
};
