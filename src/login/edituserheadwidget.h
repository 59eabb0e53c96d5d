#pragma once

#include "baseframelessdialog.h"
#include "pyxasdkadaptor.h"

#include <functional>

class EditUserProfileWidget;
class ImageButton;
class KyImageView;
class QLabel;
class QPushButton;
class QSlider;

// The avatar editor: the user picks a picture, moves and zooms it in the square crop view, watches the preview and
// uploads the visible square. Every change of the square is encoded at once into the profile folder
// (AppPaths::profileDir, removed again when the editor closes); Save uploads that file as the avatar and the
// answer either closes the editor (the adaptor keeps the new avatar address) or reports an error.
//
// The home window's avatar widget creates it once, with its top-level window as parent, and calls setImagePath or
// resetToDefaultPicture before each show. It dims its parent while shown and cannot be dragged.
class EditUserHeadWidget : public BaseFramelessDialog
{
    Q_OBJECT

public:
    // Asks for the picture file to open; the default is QFileDialog::getOpenFileName. Tests replace it.
    using FileChooser =
        std::function<QString(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)>;
    static void setFileChooser(FileChooser chooser);

    explicit EditUserHeadWidget(QWidget *parent = nullptr);
    ~EditUserHeadWidget() override;

    // Opens the picture (the caller hands in a readable one; it is not checked).
    void setImagePath(const QString &path);
    // The current avatar in the preview and the crop view.
    void resetToDefaultPicture();

    EditUserProfileWidget *cropView() const { return widget_edit; }
    QSlider *zoomSlider() const { return m_zoomSlider; }
    KyImageView *preview() const { return profileEditShow; }
    // The settings file that remembers the folder of the last picture chosen.
    static QString settingsFile();

signals:
    void sig_upload_user_photo_clicked();
    void onEditedUserPhotoError();

public slots:
    void onZoomValueChanged(double value);
    void grabImgFromWidget();
    void on_btn_close_clicked();
    void on_btn_cancel_clicked();
    void on_btn_upload_clicked();
    void on_btn_save_clicked();
    void onUpdatePhotoResult(const PyxaSdkAdaptor::KyUpdateProfileResult &result);
    void on_btn_min_clicked();
    void on_btn_max_clicked();
    QString getProfilePath();
    void getCachePath();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setupForm();
    void retranslate();
    void syncSlider();
    QString _avatarSuffix();

    QString chosenFile;
    QString styleSheetText;
    QString profileDir;

    QWidget *truewidget = nullptr;
    ImageButton *m_closeButton = nullptr;
    EditUserProfileWidget *widget_edit = nullptr;
    KyImageView *profileEditShow = nullptr;
    QLabel *m_previewLabel = nullptr;
    QPushButton *m_maxButton = nullptr;
    QSlider *m_zoomSlider = nullptr;
    QPushButton *m_minButton = nullptr;
    QLabel *m_tipsLabel = nullptr;
    QPushButton *m_uploadButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_saveButton = nullptr;
};
