#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

struct KyImageDownloadStatus;
class QPainter;

// Shows a user's avatar or another picture given by address: a resource path, a local file, or a web address that
// the SDK downloads into the image cache (AppPaths::imagesDir, one file per address named by the MD5 of the
// address). It keeps a placeholder (drawn while waiting), the loaded picture and a failure picture, can cut the
// loaded picture to a circle and scales it by cover, fit or stretch. In text-avatar mode the user's name on a
// coloured disc replaces the default contact picture and failed loads.
//
// Downloads go through KyImageDownloader (installed by the SDK adaptor's layer); every view hears every result
// and keeps those for its own address. Text avatars come from the maker the avatar cache installs with
// setTextAvatarMaker; without one the text avatar is a null picture. GUI thread only.
class KyImageView : public QWidget
{
    Q_OBJECT

public:
    enum ScaleMode { Cover = 0, Fit = 1, Stretch = 2 };
    enum State { Waiting = 0, Loaded = 1, Failed = 2 };

    using TextAvatarMaker = std::function<QPixmap(const QString &name, const QSize &size)>;

    explicit KyImageView(QWidget *parent = nullptr);

    // nullptr restores the default (no text avatars drawn).
    static void setTextAvatarMaker(TextAvatarMaker maker);

    // localOnly: the address is a local picture even when it reads like a web address. keepFailurePicture: a
    // failed load draws the failure picture rather than the text avatar.
    void setUrl(const QString &url, bool localOnly = false, bool keepFailurePicture = false);
    void setDisplayName(const QString &name);
    // Only the first non-null failure picture is kept.
    void setFailedPixmap(const QString &path);
    void setCircle();
    void setScaleMode(int mode);
    void updateTextAvatar(const QSize &size);

    QString url() const { return _url; }
    int state() const { return _state; }
    // The cache file a web address is downloaded to.
    static QString cacheFileName(const QString &url);

signals:
    void sigImageLoadFinished();

public slots:
    void setSucceedPixmap(const QPixmap &pixmap);
    void onDownloadResult(const KyImageDownloadStatus &result);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void readTextAvatarMode();
    static QPixmap makeTextAvatar(const QString &name, const QSize &size);
    static QPixmap cutToCircle(const QPixmap &pixmap, int radius);
    void drawScaled(QPainter &painter, const QPixmap &picture) const;

    QPixmap _placeholder;
    QPixmap _loaded;
    QPixmap _failed;
    int _state = Waiting;
    int _scaleMode = Stretch;
    QString _url;
    QString _cacheDir;
    int _radius = 0;
    bool _circle = false;
    bool _textAvatarMode = false;
    bool _showTextAvatar = false;
    QString _displayName;
    QPixmap _textAvatar;
    bool _failedUnset = true;
    // The last painted picture at the widget's size.
    QPixmap _frame;
    qint64 _frameSource = 0;
    int _frameMode = Stretch;
};
