#pragma once

#include "aiitem.h"
#include "pyxasdkrecords.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QWidget;

// The process-wide owner of the AI video effects: the virtual-background list ("clear", "blur", the built-in
// pictures or the remote ones the client configuration names, and up to nine pictures the user added), the beauty
// styles and the filters. It keeps each choice and each effect level in the user store, applies them to the local
// camera through the SDK and tells the effects window with onItemsChanged whenever a list must be redrawn.
//
// Pictures live in a per-user folder under the data root: built-in pictures are copied there when applied, custom
// ones (vbc_NN.jpg) converted there when added, remote ones (vbr_NN.jpg) downloaded there by the SDK; every file is
// readable and writable by its owner only, since the SDK sends whatever picture the path names to the meeting.
//
// Created on first use and never destroyed; GUI thread only (the adaptor's signals arrive there).
class KyAIVideoManager : public QObject
{
    Q_OBJECT

public:
    enum FailReason {
        FailCancelled = 0,     // the file dialog was closed without a choice
        FailImageTooSmall = 1, // below 160 by 160 pixels, or not a picture
        FailFileTooLarge = 2,  // above 10 MB
        FailFileError = 3,     // cannot be read, or the converted picture cannot be written
        FailTooMany = 4,       // nine custom pictures exist already
    };
    Q_ENUM(FailReason)

    static constexpr int kMaxCustomBackgrounds = 9;
    static constexpr qint64 kMaxPictureBytes = 10485760;
    static constexpr int kMinPictureSide = 160;

    // Asks for the picture to add: (parent, caption, folder, filter) -> chosen path, empty when cancelled.
    using FileChooser =
        std::function<QString(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)>;
    // Replaces QFileDialog::getOpenFileName (an empty function restores it).
    static void setFileChooser(FileChooser chooser);

    // Created on first use under a mutex (tested again inside the lock); never destroyed.
    static KyAIVideoManager *getInstance();

    void selectItem(const AIItem &item);
    void setItemLevel(const AIItem &item, bool save);
    bool addItem(QWidget *parent);
    void deleteItem(const AIItem &item);
    void reloadItems(int section);
    AIItem selectedItem(int section);
    // The picture a tile shows; custom and remote thumbnails are (re)written here when missing or stale.
    QString iconPath(const AIItem &item);
    void setAddUploadBtnVisible(bool visible);
    // Applies the stored choice of a section to the SDK without storing anything.
    void loadSelectedData(int section);

    // The per-user picture folder of the signed-in account.
    QString backgroundFolder() const;
    bool canUse() const { return m_canUse; }
    bool meetingAllows() const { return m_meetingAllows; }
    bool isDefaultMode() const { return m_useDefault; }
    QStringList backgroundNames() const { return m_backgroundNames; }
    QStringList remoteUrls() const { return m_remoteUrls; }

signals:
    void onItemsChanged(QList<AIItem> list, int section);
    void onAddItemFail(KyAIVideoManager::FailReason reason);

public slots:
    void onCanUseVideoVirtualBackground(bool canUse);
    void onMeetingDisableVirtualBackground(bool disable);
    void onLoginResult(PyxaSDK::KyLoginState state, int error, PyxaSDK::KyAccountInfo info);
    void onClientConfigCallback(PyxaSDK::KyClientConfigResult result);
    void onDownloadResult(PyxaSDK::KyDownloadStatusInfo info);

private:
    KyAIVideoManager();

    void _loadResources();
    QString _selectedName(int section) const;
    QString _sectionKey(int section) const;
    QString _levelKey(int section, const QString &name) const;
    const QStringList &_effectNames(int section) const;
    int _itemLevel(const QString &name) const;
    QString _itemDisplayName(const QString &name) const;
    QList<AIItem> _effectList(int section) const;
    QList<AIItem> _backgroundList();
    QStringList _customNames() const;
    // The file handed to the SDK for a background; empty when the picture is not on disk.
    QString _picturePath(const AIItem &item) const;
    QString _selectedRemoteUrl() const;
    bool _virtualBgNeedResetToBlurMode();
    void _resetToBlurIfNeeded();
    void _emitBackgroundList();
    bool _isRemoteVirtualBgsExists();
    void _deleteLocalVirtualBgs(int type);
    QString _nextCustomName() const;
    QStringList _pictureFiles(const QString &prefix) const;

    QStringList m_backgroundNames{QStringLiteral("blur")};
    QVariantMap m_icons;
    QVariantMap m_names;
    QStringList m_beautyNames;
    QStringList m_filterNames;
    bool m_canUse = false;
    bool m_meetingAllows = true;
    int m_currentSection = 0;
    bool m_loaded = false;
    bool m_addVisible = true;
    PyxaSDK::KyArray<PyxaSDK::KyString> m_remoteUrlArray;
    bool m_useDefault = true;
    QStringList m_remoteUrls;
};

Q_DECLARE_METATYPE(KyAIVideoManager::FailReason)
