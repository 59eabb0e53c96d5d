#include "kydownloadedfile.h"

#include "kyfilename.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <cstdio>

namespace {
constexpr qint64 kCopyBlock = 1 << 16;
const QString kFallbackName = QStringLiteral("download");

QString lastElement(const QString &text)
{
    const int cut = std::max(text.lastIndexOf(QLatin1Char('/')), text.lastIndexOf(QLatin1Char('\\')));
    return text.mid(cut + 1);
}

bool copyInto(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray block = in.read(kCopyBlock);
        if (block.isEmpty() || out.write(block) != block.size()) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}

void dropExecute(const QString &path, bool keep)
{
    if (keep)
        return;
    const QFileDevice::Permissions kExecute =
        QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    const QFileDevice::Permissions now = QFile::permissions(path);
    if (now & kExecute)
        QFile::setPermissions(path, now & ~kExecute);
}
} // namespace

QString KyDownloadedFile::safeFileName(const QString &suggested, const QString &url)
{
    // A Content-Disposition name may arrive with its quotes.
    QString unquoted = suggested.trimmed();
    if (unquoted.startsWith(QLatin1Char('"')))
        unquoted.remove(0, 1);
    if (unquoted.endsWith(QLatin1Char('"')))
        unquoted.chop(1);
    const QString fromUrl = KyFileName::safe(lastElement(QUrl(url).path(QUrl::FullyDecoded)), kFallbackName);
    return KyFileName::safe(lastElement(unquoted), fromUrl);
}

QString KyDownloadedFile::freeName(const QString &dir, const QString &fileName)
{
    const QDir folder(dir);
    const QStringList listed =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    const QSet<QString> taken(listed.cbegin(), listed.cend());
    if (!taken.contains(fileName))
        return folder.filePath(fileName);
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A leading dot names a hidden file, not a suffix.
    const bool hasSuffix = dot > 0;
    const QString stem = hasSuffix ? fileName.left(dot) : fileName;
    const QString suffix = hasSuffix ? fileName.mid(dot) : QString();
    for (qint64 n = 1;; ++n) {
        const QString candidate = QStringLiteral("%1(%2)%3").arg(stem, QString::number(n), suffix);
        if (!taken.contains(candidate))
            return folder.filePath(candidate);
    }
}

bool KyDownloadedFile::replaceFile(const QString &source, const QString &target, bool keepSource)
{
    const bool replacing = QFileInfo::exists(target);
    const bool executable = replacing && (QFile::permissions(target) & QFileDevice::ExeOwner);
    // rename(2) swaps the file in at once, replacing the old one only when it succeeds.
    if (!keepSource &&
        std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0) {
        dropExecute(target, executable);
        return true;
    }
    // Another file system, or a copy: the new content is written beside the target and then renamed over it.
    if (!copyInto(source, target))
        return false;
    dropExecute(target, executable);
    if (!keepSource)
        QFile::remove(source);
    return true;
}
