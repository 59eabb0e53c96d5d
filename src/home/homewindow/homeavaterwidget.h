#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>

class EditUserHeadWidget;
class FrameLayout;
class KyImageView;
class ProfileWidget;
class QPushButton;

// The user's avatar at the top of the home window's module bar: the picture in a circle over a white ring (while the
// picture loads) or a white disc (once it has), under a transparent button that opens and closes the profile
// pop-up. The pop-up belongs to the window area that holds the module bar (the parent's parent's parent) and opens
// beside the bar; a press anywhere else closes it and goes no further. The avatar editor opens from the pop-up.
// GUI thread.
class HomeAvaterWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HomeAvaterWidget(QWidget *parent = nullptr);
    ~HomeAvaterWidget() override;

    // Shows the default picture and loads the user's; refreshes the pop-up when it shows.
    void updateAvatar();

    ProfileWidget *profileWidget() const;
    KyImageView *imageView() const { return m_image; }
    EditUserHeadWidget *editor() const;
    bool isImageLoaded() const { return m_loaded; }

signals:
    void onProfileCreateClicked();
    void onEditedUserPhotoError();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void _togglePopup();
    void _openEditor(const QString &path);

    FrameLayout *m_layout = nullptr;
    KyImageView *m_image = nullptr;
    QPointer<ProfileWidget> m_profile;
    QPointer<EditUserHeadWidget> m_editor;
    QPushButton *m_cover = nullptr;
    QRectF m_circle;
    int m_ringWidth = 1;
    bool m_loaded = false;
};
