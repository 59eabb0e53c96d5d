// The AI video effects manager against a real user store, a real picture folder and the simulated SDK's call log:
// stored choices and levels, what reaches the SDK, custom pictures through the file chooser and remote pictures
// through the SDK's downloads.

#include "baselabel.h"
#include "kyuilanguage.h"
#include "kyaivideomanager.h"
#include "kycache.h"
#include "kycachekeys.h"
#include "kytest.h"
#include "pyxasdkadaptor.h"
#include "pyxasimcontrol.h"
#include "simsdkfixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace PyxaSDK;

namespace {
// An upper limit, not a delay: the QTRY macro that uses it returns as soon as its condition holds.
constexpr int kWaitMs = 10000;

// Searches from the newest emission backwards, because the signal carries the list as argument 0
// and the section as argument 1, and a later emission for another section must not hide the one
// wanted. Without a match the result is empty, so callers that index into it with at() need a
// reload of that section first.
QList<AIItem> lastList(const QSignalSpy &spy, int section)
{
    for (int i = spy.count() - 1; i >= 0; --i) {
        if (spy.at(i).at(1).toInt() == section)
            return spy.at(i).at(0).value<QList<AIItem>>();
    }
    return {};
}

QStringList names(const QList<AIItem> &list)
{
    QStringList out;
    for (const AIItem &item : list)
        out << item.name;
    return out;
}

// Keeps the stored order, so comparing the result with an expected list checks the sequence of
// entries as well as their presence.
QStringList stored(const QString &key)
{
    QStringList out;
    for (const QByteArray &entry : KyCache::instance()->getStringList(key))
        out << QString::fromUtf8(entry);
    return out;
}

// ReadWrite opens the file without truncating it, and setFileTime needs an open file. A negative
// offset makes the file older than now, a positive one puts it in the future.
bool touch(const QString &path, int secondsFromNow)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(QDateTime::currentDateTime().addSecs(secondsFromNow), QFileDevice::FileModificationTime);
}

// With initValue true and no addresses the tests get the built-in pictures; with false they get
// the remote ones. The array is given its full length first because the loop assigns by index.
KyClientConfigResult clientConfig(bool initValue, const QStringList &urls)
{
    KyClientConfigResult result;
    result.virtualBackground.initValue = initValue;
    result.virtualBackground.urls = KyArray<KyString>(urls.size());
    for (int i = 0; i < urls.size(); ++i)
        result.virtualBackground.urls[i] = urls.at(i).toStdString();
    return result;
}
} // namespace

// All tests drive one manager singleton and one simulated SDK, so state would leak from test to
// test if init() did not reset it. The usual pattern is to write the user store, call the manager,
// then compare its signals, the SDK call log and the files in the background folder.
class TestAIVideoManager : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PyxaSim::IPyxaSimControl *m_control = nullptr;
    KyAIVideoManager *m_manager = nullptr;
    // The path the installed file chooser hands back; add() sets it just before asking the manager
    // for a new picture.
    QString m_chosen;
    // Counts how often the chooser was opened, which lets a test tell a refusal before the dialog
    // from one after it.
    int m_asked = 0;

    // Arguments of each logged call of one operation, in call order, since the log was last
    // cleared.
    QList<QJsonObject> calls(const char *operation) const
    {
        return SimSdkFixture::arguments(m_control, QLatin1String(operation));
    }

    // Every call the manager makes is synchronous at the adaptor: the log already holds it when the call returns.
    QList<QPair<int, int>> beautyCalls() const
    {
        QList<QPair<int, int>> out;
        // Each pair is (style, level), so {1, 60} means style 1 at level 60.
        for (const QJsonObject &args : calls("setVideoBeautyEffect"))
            out << qMakePair(args.value("style").toInt(), args.value("level").toInt());
        return out;
    }

    // Only builds the path; the file need not exist, so it also serves for checks that a picture
    // is gone.
    QString picture(const QString &file) const { return QDir(m_manager->backgroundFolder()).filePath(file); }

    // Writes a plain red picture and returns its path, or an empty string on failure. The encoding
    // comes from format, not from the suffix in name. padTo is the total file size wanted, not the
    // number of bytes to add; 0 leaves the file as saved.
    QString makeImage(const QString &name, QSize size, const char *format, qint64 padTo = 0)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(200, 40, 40));
        const QString path = m_dir.filePath(name);
        if (!image.save(path, format))
            return QString();
        if (padTo > 0) {
            // The zero bytes go after the encoded picture, so its header and pixels stay where a
            // decoder looks for them. The file object closes at the end of this block, which
            // flushes the padding before the caller measures the size.
            QFile file(path);
            if (!file.open(QIODevice::Append))
                return QString();
            file.write(QByteArray(static_cast<int>(padTo - file.size()), '\0'));
        }
        return path;
    }

    // Runs the whole add path without a dialog: the chooser installed in initTestCase() returns
    // m_chosen. The result is the manager's own verdict, false for a refused picture.
    bool add(const QString &path)
    {
        m_chosen = path;
        return m_manager->addItem(nullptr);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Pins the language, since the tests compare translated texts such as "Open Image" and
        // "Rosy".
        KyUiLanguage::setReader([] { return QStringLiteral("en_US"); });
        KyCache::instance()->openUserStore(1);
        QCOMPARE(SimSdkFixture::startAdaptor(m_dir.filePath(QStringLiteral("logs"))), 0);
        m_control = SimSdkFixture::control();
        QVERIFY(m_control);
        m_manager = KyAIVideoManager::getInstance();
        // Hands out the path only under the expected caption. A dialog with another title gets an
        // empty path, so the tests that add pictures also check the caption.
        KyAIVideoManager::setFileChooser([this](QWidget *, const QString &caption, const QString &, const QString &) {
            ++m_asked;
            return caption == QLatin1String("Open Image") ? m_chosen : QString();
        });
        // Lookup by name finds a type only once it has been registered at run time, and QSignalSpy
        // needs that registration to record the list arguments read by lastList().
        QVERIFY(QMetaType::type("AIItem") != QMetaType::UnknownType);
        QVERIFY(QMetaType::type("QList<AIItem>") != QMetaType::UnknownType);
    }

    // Every test starts from a fresh account: nothing stored, an empty folder, default mode, lists loaded.
    void init()
    {
        KyCache *cache = KyCache::instance();
        for (const QString &key :
             {KyCacheKeys::settingVideovirtualbg(), KyCacheKeys::settingVideobeauty(),
              KyCacheKeys::settingVideofilter(), KyCacheKeys::settingVideovirtualbglist(),
              KyCacheKeys::settingRemoteVirtualBgUrls(), KyCacheKeys::settingSelectedRemoteVirtualBgUrl()})
            cache->remove(key);
        // Each beauty style keeps its level under its own key, such as the beauty key followed by
        // "_Smooth", so removing the beauty key alone would leave old levels behind.
        for (const char *name : {"Smooth", "Whiten", "Blush", "clear"})
            cache->remove(KyCacheKeys::settingVideobeauty() + QLatin1Char('_') + QLatin1String(name));
        // Leftover files would change the numbering: a new custom picture takes its number with
        // regard to the files in this folder, and several tests expect the first one to be vbc_00.
        QDir folder(m_manager->backgroundFolder());
        for (const QString &file : folder.entryList(QDir::Files))
            folder.remove(file);
        // The callbacks put the singleton back into its default state. The can-use report comes
        // last because it is what makes the manager load its lists and choices again after a login
        // result, and by then the store and folder are empty.
        m_manager->onClientConfigCallback(clientConfig(true, {}));
        m_manager->onMeetingDisableVirtualBackground(false);
        m_manager->onLoginResult(KyLoginState_SIGNED_IN, 0, KyAccountInfo());
        m_manager->onCanUseVideoVirtualBackground(true);
        m_asked = 0;
        // Cleared at the very end, so that the SDK calls caused by the reset itself do not count
        // in tests that check the size of the log or its first entry.
        m_control->clearCallLog();
    }

    void freshUserHasClearEverywhereAndDefaultLevels()
    {
        // Sections are 0 for backgrounds, 1 for beauty styles and 2 for filters.
        for (int section = 0; section < 3; ++section)
            QCOMPARE(m_manager->selectedItem(section).name, QStringLiteral("clear"));
        QSignalSpy spy(m_manager, &KyAIVideoManager::onItemsChanged);
        m_manager->reloadItems(1);
        const QList<AIItem> beauty = lastList(spy, 1);
        QCOMPARE(names(beauty), QStringList({"clear", "Smooth", "Whiten", "Blush"}));
        QCOMPARE(beauty.at(1).level, 50);
        QCOMPARE(beauty.at(2).level, 30);
        // The internal name is "Blush" while the user sees "Rosy"; keys and comparisons use the
        // internal name.
        QCOMPARE(beauty.at(3).displayName, QStringLiteral("Rosy"));
        QVERIFY(beauty.at(0).selected);
        m_manager->reloadItems(2);
        const QList<AIItem> filters = lastList(spy, 2);
        QCOMPARE(filters.size(), 21);
        QCOMPARE(filters.last().name, QStringLiteral("Retro"));
        QCOMPARE(filters.last().level, 70);
        m_manager->reloadItems(0);
        const QList<AIItem> backgrounds = lastList(spy, 0);
        QCOMPARE(names(backgrounds).mid(0, 3), QStringList({"clear", "blur", "vb_00"}));
        QCOMPARE(backgrounds.size(), 13); // clear, blur, ten built-in pictures, add
        QCOMPARE(backgrounds.last().index, AIItem::kAddIndex);
        QVERIFY(backgrounds.first().selected);
    }

    void olderStoredNameIsMappedAndWrittenBack()
    {
        KyCache::instance()->set(QStringLiteral("v3"), KyCacheKeys::settingVideovirtualbg());
        const AIItem item = m_manager->selectedItem(0);
        QCOMPARE(item.name, QStringLiteral("vb_02"));
        // The old names count from one and the new ones from zero, so v3 becomes vb_02. The index
        // is not the place in the list: vb_02 has index 3 but is the fifth tile, after clear,
        // blur, vb_00 and vb_01.
        QCOMPARE(item.index, 3);
        // Reading the selection is enough to migrate the stored value; no separate save is needed.
        QCOMPARE(KyCache::instance()->getString(KyCacheKeys::settingVideovirtualbg()), QStringLiteral("vb_02"));
        KyCache::instance()->set(QStringLiteral("v10"), KyCacheKeys::settingVideovirtualbg());
        QCOMPARE(m_manager->selectedItem(0).name, QStringLiteral("vb_09"));
    }

    void everyBeautyStyleWithALevelIsApplied()
    {
        KyCache *cache = KyCache::instance();
        cache->set(qint32(60), KyCacheKeys::settingVideobeauty() + QStringLiteral("_Smooth"));
        cache->set(qint32(40), KyCacheKeys::settingVideobeauty() + QStringLiteral("_Whiten"));
        cache->set(qint32(0), KyCacheKeys::settingVideobeauty() + QStringLiteral("_Blush"));
        // The beauty key holds the chosen style, yet the choice does not limit what is sent:
        // Smooth at 60 and Whiten at 40 both go out, while Blush at level 0 is skipped.
        cache->set(QStringLiteral("Whiten"), KyCacheKeys::settingVideobeauty());
        m_manager->loadSelectedData(1);
        QCOMPARE(beautyCalls(), (QList<QPair<int, int>>{{1, 60}, {2, 40}}));
        m_control->clearCallLog();
        // With clear chosen the stored levels stay in place but none of them is sent.
        cache->set(QStringLiteral("clear"), KyCacheKeys::settingVideobeauty());
        m_manager->loadSelectedData(1);
        QVERIFY(beautyCalls().isEmpty());
    }

    void withoutTheRightOnlyClearIsOffered()
    {
        KyCache::instance()->set(QStringLiteral("blur"), KyCacheKeys::settingVideovirtualbg());
        QSignalSpy spy(m_manager, &KyAIVideoManager::onItemsChanged);
        m_manager->onCanUseVideoVirtualBackground(false);
        const QList<AIItem> list = lastList(spy, 0);
        QCOMPARE(names(list), QStringList{"clear"});
        QVERIFY(list.first().selected);
        // The background modes seen in these tests are 0 for off, 1 for blur and 2 for a picture.
        QCOMPARE(calls("setVirtualBgMode").last().value("mode").toInt(), 0);
    }

    void signInResetsEveryEffect()
    {
        m_manager->onLoginResult(KyLoginState_SIGNED_OUT, 0, KyAccountInfo());
        QVERIFY(!m_manager->canUse());
        QCOMPARE(calls("setVirtualBgMode").last().value("mode").toInt(), 0);
        // A single call with style 0 and level 0 switches beauty off, rather than one call per
        // style.
        QCOMPARE(beautyCalls(), (QList<QPair<int, int>>{{0, 0}}));
        QCOMPARE(calls("setVideoFilterEffect").last().value("level").toInt(), 0);
        QCOMPARE(m_manager->backgroundNames(), QStringList{"blur"});
        // The next can-use report loads everything again.
        KyCache::instance()->set(QStringLiteral("blur"), KyCacheKeys::settingVideovirtualbg());
        m_control->clearCallLog();
        m_manager->onCanUseVideoVirtualBackground(true);
        // Eleven names are blur and the ten built-in pictures; clear and the add tile are not
        // among them.
        QCOMPARE(m_manager->backgroundNames().size(), 11);
        QCOMPARE(calls("setVirtualBgMode").first().value("mode").toInt(), 1);
    }

    void choosingABuiltInPictureSendsAPrivateCopy()
    {
        QSignalSpy spy(m_manager, &KyAIVideoManager::onItemsChanged);
        m_manager->reloadItems(0);
        const AIItem vb = lastList(spy, 0).at(5); // clear, blur, vb_00, vb_01, vb_02, vb_03
        QCOMPARE(vb.name, QStringLiteral("vb_03"));
        m_manager->selectItem(vb);
        // value(0) yields an empty object when nothing was logged, so a missing call fails the
        // comparison below instead of asserting inside the list.
        const QString path = calls("setVirtualBgImg").value(0).value("path").toString();
        QCOMPARE(path, picture("vb_03.jpg"));
        QCOMPARE(QImageReader(path).size(), QSize(1280, 720));
        // The mask picks out write access for group and others and read access for others; none of
        // these bits may be set on the copy.
        QCOMPARE(QFile::permissions(path) & (QFile::WriteOther | QFile::WriteGroup | QFile::ReadOther),
                 QFileDevice::Permissions());
        QCOMPARE(calls("setVirtualBgMode").last().value("mode").toInt(), 2);
        QVERIFY(lastList(spy, 0).at(5).selected);
        // An item whose name does not match its place is refused: no custom picture is stored at 12.
        AIItem stale = vb;
        stale.name = QStringLiteral("vbc_00");
        stale.index = 12;
        m_control->clearCallLog();
        m_manager->selectItem(stale);
        QVERIFY(calls("setVirtualBgMode").isEmpty());
        QCOMPARE(m_manager->selectedItem(0).name, QStringLiteral("vb_03"));
    }

    void aBanSwitchesTheBackgroundOffUntilLifted()
    {
        KyCache::instance()->set(QStringLiteral("blur"), KyCacheKeys::settingVideovirtualbg());
        m_manager->onMeetingDisableVirtualBackground(true);
        QCOMPARE(calls("setVirtualBgMode").last().value("mode").toInt(), 0);
        m_manager->loadSelectedData(0);
        // The one entry is the call made by the ban itself: loading the selection during a ban
        // sends nothing.
        QCOMPARE(calls("setVirtualBgMode").size(), 1);
        m_manager->onMeetingDisableVirtualBackground(false);
        // The ban leaves the stored choice alone, so lifting it brings blur back without a new
        // selection.
        QCOMPARE(calls("setVirtualBgMode").last().value("mode").toInt(), 1);
    }

    void addingAPicture_data()
    {
        // bytes is the padded file size, 0 meaning no padding. kept is the size of the manager's
        // copy and stays invalid for refused pictures. An empty format writes a text file, and
        // "missing" creates no file at all.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<int>("reason"); // -1: added
        QTest::addColumn<QSize>("kept");
        QTest::newRow("smallest") << "a.png" << QSize(160, 160) << QByteArray("PNG") << qint64(0) << -1
                                  << QSize(160, 160);
        // One pixel under the accepted width of 160 is enough for a refusal, however tall the
        // picture is.
        QTest::newRow("too narrow") << "b.png" << QSize(159, 600) << QByteArray("PNG") << qint64(0) << 1 << QSize();
        QTest::newRow("not a picture") << "c.png" << QSize() << QByteArray() << qint64(0) << 1 << QSize();
        // 10485760 is 10 * 1024 * 1024, and the limit is inclusive: this size passes and the next
        // row, one byte larger, fails with reason 2.
        QTest::newRow("10 MB exactly") << "d.png" << QSize(200, 200) << QByteArray("PNG") << qint64(10485760) << -1
                                       << QSize(200, 200);
        QTest::newRow("one byte more") << "e.png" << QSize(200, 200) << QByteArray("PNG") << qint64(10485761) << 2
                                       << QSize();
        // Scaling keeps the aspect ratio: the width is halved from 2560 to 1280, so the height
        // goes from 1000 to 500.
        QTest::newRow("jpg scaled to fit")
            << "f.jpg" << QSize(2560, 1000) << QByteArray("JPG") << qint64(0) << -1 << QSize(1280, 500);
        // The same picture under an upper-case suffix is copied at full size, so the case of the
        // suffix decides whether it is scaled.
        QTest::newRow("JPG kept") << "g.JPG" << QSize(2560, 1000) << QByteArray("JPG") << qint64(0) << -1
                                  << QSize(2560, 1000);
        QTest::newRow("missing file") << "none.png" << QSize() << QByteArray("missing") << qint64(0) << 3 << QSize();
    }

    void addingAPicture()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QFETCH(QByteArray, format);
        QFETCH(qint64, bytes);
        QFETCH(int, reason);
        QFETCH(QSize, kept);
        QString path = m_dir.filePath(file);
        if (format.isEmpty()) {
            QFile text(path);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("not a picture at all");
        } else if (format != "missing") {
            path = makeImage(file, size, format.constData(), bytes);
            QVERIFY(!path.isEmpty());
            if (bytes)
                QCOMPARE(QFileInfo(path).size(), bytes);
        }
        QSignalSpy failed(m_manager, &KyAIVideoManager::onAddItemFail);
        QSignalSpy lists(m_manager, &KyAIVideoManager::onItemsChanged);
        const bool added = add(path);
        QCOMPARE(added, reason < 0);
        if (reason >= 0) {
            QCOMPARE(failed.count(), 1);
            QCOMPARE(failed.first().first().value<KyAIVideoManager::FailReason>(), reason);
            QVERIFY(stored(KyCacheKeys::settingVideovirtualbglist()).isEmpty());
            return;
        }
        QCOMPARE(stored(KyCacheKeys::settingVideovirtualbglist()), QStringList{"vbc_00"});
        // The copy is called vbc_00.jpg whatever the source suffix was, PNG sources included.
        QCOMPARE(QImageReader(picture("vbc_00.jpg")).size(), kept);
        QCOMPARE(QFile::permissions(picture("vbc_00.jpg")) & (QFile::WriteOther | QFile::WriteGroup),
                 QFileDevice::Permissions());
        // Added, not chosen: the new tile sits before "add".
        const QList<AIItem> list = lastList(lists, 0);
        QCOMPARE(list.at(list.size() - 2).name, QStringLiteral("vbc_00"));
        QVERIFY(!list.at(list.size() - 2).selected);
        QVERIFY(!list.at(list.size() - 2).fixed);
    }

    void theTenthPictureIsRefusedWithoutAsking()
    {
        // One source file serves for all additions, as the manager accepts the same picture
        // repeatedly and gives each copy its own number.
        const QString path = makeImage(QStringLiteral("pic.png"), QSize(200, 200), "PNG");
        for (int i = 0; i < KyAIVideoManager::kMaxCustomBackgrounds; ++i)
            QVERIFY(add(path));
        QSignalSpy lists(m_manager, &KyAIVideoManager::onItemsChanged);
        m_manager->reloadItems(0);
        QVERIFY(!names(lastList(lists, 0)).contains(QStringLiteral("add")));
        QSignalSpy failed(m_manager, &KyAIVideoManager::onAddItemFail);
        // Filling the list has opened the chooser once per picture, so the counter restarts before
        // the refused attempt.
        m_asked = 0;
        QVERIFY(!add(path));
        QCOMPARE(m_asked, 0);
        QCOMPARE(failed.first().first().value<KyAIVideoManager::FailReason>(), KyAIVideoManager::FailTooMany);
    }

    void numbersAreNeverReused()
    {
        const QString path = makeImage(QStringLiteral("pic.png"), QSize(200, 200), "PNG");
        for (int i = 0; i < 3; ++i)
            QVERIFY(add(path));
        QSignalSpy lists(m_manager, &KyAIVideoManager::onItemsChanged);
        m_manager->reloadItems(0);
        AIItem second;
        for (const AIItem &item : lastList(lists, 0)) {
            if (item.name == QLatin1String("vbc_01"))
                second = item;
        }
        // Asking for the icon creates the thumbnail, which gives the deletion below two files to
        // remove.
        QVERIFY(!m_manager->iconPath(second).isEmpty());
        QVERIFY(QFile::exists(picture("vbc_01_thumbnail.jpg")));
        m_manager->deleteItem(second);
        QVERIFY(!QFile::exists(picture("vbc_01.jpg")));
        QVERIFY(!QFile::exists(picture("vbc_01_thumbnail.jpg")));
        QVERIFY(add(path));
        // After vbc_01 is deleted the next picture becomes vbc_03; the gap is not filled.
        QCOMPARE(stored(KyCacheKeys::settingVideovirtualbglist()), QStringList({"vbc_00", "vbc_02", "vbc_03"}));

        // Past vbc_99 the numbers go on, and the picture already there stays as it was.
        QImage marker(300, 300, QImage::Format_RGB32);
        // At 300 by 300 the marker differs from the 200 by 200 picture added next, so its size
        // would reveal an overwrite.
        marker.fill(Qt::green);
        QVERIFY(marker.save(picture("vbc_99.jpg"), "JPG"));
        QVERIFY(add(path));
        // The last stored entry was vbc_03, yet the new number is 100: files in the folder count
        // even when the stored list does not mention them.
        QCOMPARE(stored(KyCacheKeys::settingVideovirtualbglist()).last(), QStringLiteral("vbc_100"));
        QCOMPARE(QImageReader(picture("vbc_99.jpg")).size(), QSize(300, 300));
    }

    void deletingTheChosenPictureFallsBackToClear()
    {
        const QString path = makeImage(QStringLiteral("pic.png"), QSize(200, 200), "PNG");
        QVERIFY(add(path));
        QSignalSpy lists(m_manager, &KyAIVideoManager::onItemsChanged);
        m_manager->reloadItems(0);
        // The add tile is last, so the only custom picture sits one place before it.
        const AIItem custom = lastList(lists, 0).at(lastList(lists, 0).size() - 2);
        m_manager->selectItem(custom);
        QCOMPARE(calls("setVirtualBgImg").last().value("path").toString(), picture("vbc_00.jpg"));
        m_manager->deleteItem(custom);
        QCOMPARE(m_manager->selectedItem(0).name, QStringLiteral("clear"));
        QCOMPARE(calls("setVirtualBgMode").last().value("mode").toInt(), 0);
    }

    void aMissingPictureIsNotSent()
    {
        const QString path = makeImage(QStringLiteral("pic.png"), QSize(200, 200), "PNG");
        QVERIFY(add(path));
        // Only the file goes; the stored list still names vbc_00, so its tile is still offered and
        // can be selected below.
        QVERIFY(QFile::remove(picture("vbc_00.jpg")));
        QSignalSpy lists(m_manager, &KyAIVideoManager::onItemsChanged);
        m_manager->reloadItems(0);
        const AIItem custom = lastList(lists, 0).at(lastList(lists, 0).size() - 2);
        m_manager->selectItem(custom);
        QVERIFY(calls("setVirtualBgImg").isEmpty());
        QVERIFY(calls("setVirtualBgMode").isEmpty());
        // The failed selection is not stored either, so the earlier choice stays in force.
        QCOMPARE(m_manager->selectedItem(0).name, QStringLiteral("clear"));
    }

    void thumbnailsAreWrittenOnlyWhenStale()
    {
        // Exactly twice 336 by 189 in both directions, so the thumbnail size checked below
        // involves no rounding.
        const QString path = makeImage(QStringLiteral("pic.png"), QSize(672, 378), "PNG");
        QVERIFY(add(path));
        QSignalSpy lists(m_manager, &KyAIVideoManager::onItemsChanged);
        m_manager->reloadItems(0);
        const AIItem custom = lastList(lists, 0).at(lastList(lists, 0).size() - 2);
        const QString thumbnail = m_manager->iconPath(custom);
        QCOMPARE(thumbnail, picture("vbc_00_thumbnail.jpg"));
        QCOMPARE(QImageReader(thumbnail).size(), QSize(336, 189));
        // A thumbnail newer than its picture is left alone.
        QImage other(10, 10, QImage::Format_RGB32);
        other.fill(Qt::blue);
        QVERIFY(other.save(thumbnail, "JPG"));
        QVERIFY(touch(thumbnail, 60));
        m_manager->iconPath(custom);
        QCOMPARE(QImageReader(thumbnail).size(), QSize(10, 10));
        // One older than its picture is made again.
        QVERIFY(touch(thumbnail, -3600));
        m_manager->iconPath(custom);
        QCOMPARE(QImageReader(thumbnail).size(), QSize(336, 189));
    }

    void remotePicturesFollowTheClientConfiguration()
    {
        // Local files with file URLs serve as the download sources, so the test needs no network.
        const QString first = makeImage(QStringLiteral("r1.jpg"), QSize(640, 360), "JPG");
        const QString second = makeImage(QStringLiteral("r2.jpg"), QSize(640, 360), "JPG");
        const QStringList urls{QUrl::fromLocalFile(first).toString(), QUrl::fromLocalFile(second).toString()};
        KyCache::instance()->set(QStringLiteral("vb_05"), KyCacheKeys::settingVideovirtualbg());
        QSignalSpy lists(m_manager, &KyAIVideoManager::onItemsChanged);
        m_manager->onClientConfigCallback(clientConfig(false, urls));
        QCOMPARE(calls("downloadFile").size(), 2);
        // The requests are logged at once, but the downloads finish later. Waiting for the stored
        // address list is enough: by then both pictures are in the folder, so the checks below
        // need no waits of their own.
        QTRY_COMPARE_WITH_TIMEOUT(stored(KyCacheKeys::settingRemoteVirtualBgUrls()), urls, kWaitMs);
        QVERIFY(QFile::exists(picture("vbr_00.jpg")));
        QVERIFY(QFile::exists(picture("vbr_01.jpg")));
        QCOMPARE(QFile::permissions(picture("vbr_01.jpg")) & QFile::WriteOther, QFileDevice::Permissions());
        const QList<AIItem> list = lastList(lists, 0);
        QCOMPARE(names(list).mid(0, 4), QStringList({"clear", "blur", "vbr_00", "vbr_01"}));
        // A built-in picture is not offered in remote mode: the choice falls back to blur.
        QCOMPARE(m_manager->selectedItem(0).name, QStringLiteral("blur"));

        // Choosing a remote picture remembers its address.
        m_manager->selectItem(list.at(3));
        QCOMPARE(KyCache::instance()->getString(KyCacheKeys::settingSelectedRemoteVirtualBgUrl()), urls.at(1));

        // The same configuration again downloads nothing.
        m_control->clearCallLog();
        // The selection survives a repeated configuration as well: vbr_01 is still chosen
        // afterwards.
        m_manager->onClientConfigCallback(clientConfig(false, urls));
        QVERIFY(calls("downloadFile").isEmpty());
        QCOMPARE(m_manager->selectedItem(0).name, QStringLiteral("vbr_01"));

        // An empty list removes the pictures, and the chosen one gives way to blur.
        m_manager->onClientConfigCallback(clientConfig(false, {}));
        QVERIFY(!QFile::exists(picture("vbr_00.jpg")));
        QVERIFY(!QFile::exists(picture("vbr_01.jpg")));
        QCOMPARE(m_manager->selectedItem(0).name, QStringLiteral("blur"));
        // The fallback also reaches the SDK as mode 1, so the removed picture does not stay in use
        // there.
        QCOMPARE(calls("setVirtualBgMode").last().value("mode").toInt(), 1);
    }

    void someoneElsesDownloadIsIgnored()
    {
        QSignalSpy lists(m_manager, &KyAIVideoManager::onItemsChanged);
        // init() configured no remote addresses, so this address matches no request of the
        // manager, and the result must not cause a list update.
        KyDownloadStatusInfo info;
        info.code = 2;
        info.url = "file:///elsewhere.jpg";
        info.filePath = m_dir.filePath(QStringLiteral("x")).toStdString();
        m_manager->onDownloadResult(info);
        QCOMPARE(lists.count(), 0);
    }
};

KY_TEST_MAIN(TestAIVideoManager)
#include "tst_aivideomanager.moc"
