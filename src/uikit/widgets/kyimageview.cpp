/*
 * Shows the picture behind an address. setUrl chooses between the text avatar, a cached file, a
 * download and a local picture; a download ends later in onDownloadResult. Both leave their
 * outcome in _state, _showTextAvatar and the pixmaps, and paintEvent picks from these: the text
 * avatar comes first, then the loaded, failed or placeholder picture. Round cutting happens when a
 * picture is stored, so setCircle has to be called before the address is set.
 */
#include "kyimageview.h"

#include "apppaths.h"
#include "kyimagedownloader.h"
#include "logmessage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

namespace {
// The default contact picture, which text-avatar mode replaces by the user's name.
const char kContactPicture[] = ":/res/meeting/contact_big.png";
const char kProfileDir[] = "kyprofile";

KyImageView::TextAvatarMaker g_textAvatarMaker;

QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}
} // namespace

KyImageView::KyImageView(QWidget *parent) : QWidget(parent), _cacheDir(AppPaths::imagesDir())
{
    QDir dir(_cacheDir);
    // mkpath(".") creates the directory itself along with missing parents. If that fails, the view
    // is not connected to download results.
    if (dir.exists() || dir.mkpath(QStringLiteral("."))) {
        readTextAvatarMode();
        connect(KyImageDownloader::instance(), &KyImageDownloader::sigDownloadResult, this,
                &KyImageView::onDownloadResult);
    } else {
        logMessage("UI", 0, "%s mkdir failed, cacheDir=%s", "KyImageView::KyImageView", utf8(_cacheDir).constData());
    }
}

void KyImageView::setTextAvatarMaker(TextAvatarMaker maker)
{
    g_textAvatarMaker = std::move(maker);
}

QPixmap KyImageView::makeTextAvatar(const QString &name, const QSize &size)
{
    return g_textAvatarMaker ? g_textAvatarMaker(name, size) : QPixmap();
}

void KyImageView::readTextAvatarMode()
{
    _textAvatarMode = KyImageDownloader::instance()->userAvatarMode() == 0;
}

QString KyImageView::cacheFileName(const QString &url)
{
    // Has to match the name the backend stores the file under, or the cache lookup in setUrl never
    // finds it. The hash also turns any address into 32 characters that are valid in a file name.
    return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5).toHex());
}

void KyImageView::setUrl(const QString &url, bool localOnly, bool keepFailurePicture)
{
    _url = url;
    logMessage("UI", 2, "%s  url=%s", "KyImageView::setUrl", utf8(url).constData());

    // Nothing is loaded here: paintEvent draws the name instead, provided a display name is set.
    if (url == QLatin1String(kContactPicture) && _textAvatarMode) {
        _showTextAvatar = true;
        update();
        return;
    }
    if (url.isEmpty()) {
        _state = Failed;
        _showTextAvatar = true;
        update();
        emit sigImageLoadFinished();
        return;
    }

    // A resource path such as ":/res/a.png" has a colon before its first slash and no scheme; QUrl
    // calls that invalid, so it is loaded locally. A drive path such as "C:/a.png" parses with the
    // scheme "c" and needs localOnly.
    const QUrl address(url);
    const bool remote =
        !address.isLocalFile() && address.scheme() != QLatin1String("file") && address.isValid() && !localOnly;
    if (remote) {
        const QString file = _cacheDir + QDir::separator() + cacheFileName(url);
        const QFileInfo info(file);
        // An empty file is what an interrupted download leaves: fetch it again.
        if (info.exists() && info.size() > 0) {
            const QPixmap picture(QDir::toNativeSeparators(file));
            if (!picture.isNull()) {
                _showTextAvatar = false;
                setSucceedPixmap(picture);
            } else {
                _state = Failed;
                // The text avatar outranks the failure picture in paintEvent, so the flag must be
                // off for _failed to be seen.
                _showTextAvatar = !keepFailurePicture;
            }
            update();
            emit sigImageLoadFinished();
            return;
        }
        // Set before the request, so a result delivered from within downloadFile is not
        // overwritten.
        _state = Waiting;
        update();
        // The return value is not needed: if another view already started this download, its
        // result reaches this view too.
        KyImageDownloader::instance()->downloadFile(url, _cacheDir);
        return;
    }

    const QPixmap picture(url);
    if (picture.isNull()) {
        _state = Failed;
        _showTextAvatar = !keepFailurePicture;
    } else {
        _showTextAvatar = false;
        setSucceedPixmap(picture);
    }
    update();
    // The avatar editor's working files report nothing.
    if (!url.contains(QDir::currentPath() + QDir::separator() + QLatin1String(kProfileDir)))
        emit sigImageLoadFinished();
}

void KyImageView::onDownloadResult(const KyImageDownloadStatus &result)
{
    // Every view receives every result; this also drops a late one for an address the view has
    // since left.
    if (result.url != _url)
        return;
    if (result.code == KyImageDownloader::kFinished) {
        // The adaptor hands the path on as UTF-8.
        const QPixmap picture(QString::fromUtf8(result.filePath));
        if (picture.isNull()) {
            _state = Failed;
            _showTextAvatar = true;
            update();
        } else {
            _showTextAvatar = false;
            setSucceedPixmap(picture);
        }
    } else {
        // Any code other than kFinished ends here, and _showTextAvatar keeps its earlier value.
        _state = Failed;
        update();
    }
    emit sigImageLoadFinished();
}

QPixmap KyImageView::cutToCircle(const QPixmap &pixmap, int radius)
{
    if (pixmap.isNull())
        return pixmap;
    const int side = 2 * radius;
    // The aspect ratio is not kept: with radius 20, a 100x60 picture is squeezed into 40x40 before
    // the cut.
    const QPixmap scaled = pixmap.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap result(side, side);
    // A new pixmap has undefined content, which would otherwise show in the corners outside the
    // circle.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addEllipse(0, 0, side, side);
    painter.setClipPath(clip);
    painter.drawPixmap(0, 0, scaled);
    return result;
}

void KyImageView::setSucceedPixmap(const QPixmap &pixmap)
{
    _loaded = pixmap;
    _state = Loaded;
    if (_circle)
        _loaded = cutToCircle(_loaded, int(qMax(width(), height()) * 0.5));
    else if (_radius > 0)
        _loaded = cutToCircle(_loaded, _radius);
    update();
}

void KyImageView::setFailedPixmap(const QString &path)
{
    // Once a failure picture has loaded, later calls change nothing; a null one can still be
    // replaced.
    if (!_failedUnset && !_failed.isNull())
        return;
    readTextAvatarMode();
    logMessage("UI", 2, "%s  url=%s _bShowTextAvatar: %d", "KyImageView::setFailedPixmap", utf8(path).constData(),
               int(_showTextAvatar));
    if (path != QLatin1String(kContactPicture) || !_textAvatarMode) {
        _failed = QPixmap(path);
    } else if (_loaded.isNull()) {
        // Only while no picture has been loaded, so a good one is not covered by the name.
        _showTextAvatar = true;
        update();
    }
    _failedUnset = false;
}

void KyImageView::setDisplayName(const QString &name)
{
    readTextAvatarMode();
    logMessage("UI", 2, "%s oldName: %s, new name: %s, userAvatarMode: %d", "KyImageView::setDisplayName",
               utf8(_displayName).constData(), utf8(name).constData(), KyImageDownloader::instance()->userAvatarMode());
    // A null avatar is made again even for the same name, for instance when the maker was
    // installed after the first call.
    if (name == _displayName && !_textAvatar.isNull())
        return;
    _textAvatar = makeTextAvatar(name, size());
    if (name != _displayName) {
        // update() only schedules the repaint, so the new name assigned below is in place when it
        // runs.
        update();
        _displayName = name;
    }
}

void KyImageView::setCircle()
{
    _circle = true;
}

void KyImageView::setScaleMode(int mode)
{
    _scaleMode = mode;
}

void KyImageView::updateTextAvatar(const QSize &size)
{
    if (!_textAvatarMode || _displayName.isEmpty())
        return;
    // The avatar is drawn for one given size, so a new size needs a new one instead of a stretched
    // copy.
    _textAvatar = makeTextAvatar(_displayName, size);
    update();
}

void KyImageView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);

    if (_showTextAvatar && _textAvatarMode && !_displayName.isEmpty()) {
        QPainterPath clip;
        clip.addEllipse(QRectF(rect()));
        painter.setClipPath(clip);
        painter.drawPixmap(rect(), _textAvatar);
        return;
    }

    const QPixmap &picture = _state == Loaded ? _loaded : _state == Failed ? _failed : _placeholder;
    if (picture.isNull())
        return;
    // Lists repaint many views with unchanged pictures: the scaled frame is made once per picture, mode, size and
    // pixel ratio and then copied 1:1.
    const qreal ratio = devicePixelRatioF();
    // cacheKey() changes with the pixmap's content, so a new picture is noticed without comparing
    // pixels.
    if (_frame.isNull() || _frameSource != picture.cacheKey() || _frameMode != _scaleMode ||
        _frame.size() != size() * ratio || !qFuzzyCompare(_frame.devicePixelRatioF(), ratio)) {
        _frame = QPixmap(size() * ratio);
        // At ratio 1.5 a 40x40 view gets a frame of 60x60 pixels; with the ratio set, drawScaled
        // can go on using view coordinates.
        _frame.setDevicePixelRatio(ratio);
        _frame.fill(Qt::transparent);
        QPainter framePainter(&_frame);
        framePainter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        drawScaled(framePainter, picture);
        _frameSource = picture.cacheKey();
        _frameMode = _scaleMode;
    }
    painter.drawPixmap(0, 0, _frame);
}

void KyImageView::drawScaled(QPainter &painter, const QPixmap &picture) const
{
    const int W = width();
    const int H = height();
    const int w = picture.width();
    const int h = picture.height();
    const QRect target(0, 0, W, H);
    switch (_scaleMode) {
    case Cover:
        if (w > h) {
            // For a 200x100 picture in a 100x100 view c is 100, so the source starts at x = 50 and
            // both sides lose 50 pixels.
            const int c = W * h / H;
            painter.drawPixmap(target, picture, QRect(int((w - c) * 0.5), 0, c, h));
        } else {
            const int c = H * w / W;
            painter.drawPixmap(target, picture, QRect(0, int((h - c) * 0.5), w, c));
        }
        break;
    case Fit: {
        // The canvas takes the view's proportions at the picture's scale: 200x100 in a 100x100
        // view gives 200x200, with the picture at y = 50 between two white bars.
        QPixmap canvas = w > h ? QPixmap(w, H * w / W) : QPixmap(W * h / H, h);
        canvas.fill(Qt::white);
        QPainter canvasPainter(&canvas);
        if (w > h)
            canvasPainter.drawPixmap(0, (canvas.height() - h) / 2, picture);
        else
            canvasPainter.drawPixmap((canvas.width() - w) / 2, 0, picture);
        // Painting on the canvas has to end before it serves as a source.
        canvasPainter.end();
        painter.drawPixmap(target, canvas);
        break;
    }
    default:
        // Stretches the picture over the whole view, whatever its proportions.
        painter.drawPixmap(target, picture);
        break;
    }
}
