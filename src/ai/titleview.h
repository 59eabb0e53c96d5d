#pragma once

#include "faceinfo.h"

#include <QWidget>

class QFrame;
class QLabel;

// The label panel above a scan box: the person's name, organisation and extra line on a panel picture of one of
// three size classes, chosen by the face's width. A sibling of its scan box in the overlay; the box owns it.
class TitleView : public QWidget
{
    Q_OBJECT

public:
    explicit TitleView(QWidget *parent = nullptr);

    // Shows the texts elided to the panel; an empty name hides the panel.
    void setInfo(const FaceInfo &info);
    // Sizes the panel by the face's width and centres it 10 pixels above the face.
    void placeAbove(const QRect &face);

    int sizeClass() const { return m_sizeClass; }
    QLabel *nameLabel() const { return m_name; }
    QLabel *organisationLabel() const { return m_organisation; }
    QLabel *extraLabel() const { return m_extra; }

private:
    void _setElided(QLabel *label, const QString &text, int width);

    QFrame *m_frame = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_organisation = nullptr;
    QLabel *m_extra = nullptr;
    int m_sizeClass = -1;
};
