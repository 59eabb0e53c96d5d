#pragma once

#include <QPushButton>
#include <QString>

class QLabel;

// A checkable button of a left module bar: an icon above its text. The pictures for the two states come through the
// properties normalIcon and checkedIcon (resource paths), so a style sheet can set them with qproperty-. Checked, it
// shows the checked picture and paints its text in the bar's accent blue; unchecked, the normal picture and white
// text. Writing either picture applies the look of the current state at once; an empty path keeps the picture shown.
class HomeLeftMenuButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QString normalIcon READ normalIcon WRITE setNormalIcon)
    Q_PROPERTY(QString checkedIcon READ checkedIcon WRITE setCheckedIcon)

public:
    static const QColor &checkedTextColour();

    explicit HomeLeftMenuButton(QWidget *parent = nullptr);

    QString normalIcon() const { return m_normalIcon; }
    void setNormalIcon(const QString &path);
    QString checkedIcon() const { return m_checkedIcon; }
    void setCheckedIcon(const QString &path);
    void setLabelText(const QString &text);

    QLabel *iconLabel() const { return m_iconLabel; }
    QLabel *textLabel() const { return m_textLabel; }

public slots:
    void checkChanged(bool checked);

private:
    QLabel *m_iconLabel = nullptr;
    QLabel *m_textLabel = nullptr;
    QString m_normalIcon;
    QString m_checkedIcon;
};
