#pragma once

#include <QPushButton>

class QLabel;

// An entry of the home window's menus: an image at the left and the entry's text beside it. The image comes through
// the property `icon` (a resource path), so the home window's style sheet sets it per button with qproperty-icon;
// the normal, hover and checked backgrounds come from that style sheet too.
class HomeLeftMenuItemButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QString icon READ icon WRITE setIcon)

public:
    explicit HomeLeftMenuItemButton(QWidget *parent = nullptr);

    // An empty path keeps the image shown before; a path that does not load shows an empty image.
    void setIcon(const QString &path);
    QString icon() const { return iconPath; }
    void setLabelText(const QString &text);
    // The entry's text goes to the label beside the image (a designer form sets it through this name).
    void setText(const QString &text) { setLabelText(text); }
    QString text() const;

    QLabel *imageLabel() const { return m_imageLabel; }
    QLabel *textLabel() const { return m_textLabel; }

protected:
    // The image is loaded again at every resize, so a high-DPI screen change picks the matching picture.
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_imageLabel = nullptr;
    QLabel *m_textLabel = nullptr;
    QString iconPath;
};
