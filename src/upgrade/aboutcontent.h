#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class ImageButton;
class KyImageView;
class KyTextBrowser;
class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The content the About dialog and the About page of the settings share: logo, version, the upgrade-check button
// with its status line, the Qt/LGPL entry, the agreement links and the copyright notice, with the cloud-configuration
// rules for what shows. The widgets are children of the host's widget (so the host's style sheet and object names
// reach them); the host sets their texts (in its own translation context) and reacts to the upgrade state.
class AboutContent : public QObject
{
    Q_OBJECT

public:
    // The two hosts differ in a few sizes and object names only.
    enum class Host { Dialog, SettingsPage };

    // Builds the widgets into `parent`, added to `layout` in their order.
    AboutContent(Host host, QWidget *parent, QVBoxLayout *layout);

    // The cloud configuration keys both hosts follow.
    static QStringList cloudConfigKeys();
    // Shows or hides the button, links and notice, and rebuilds the notice and links, as the changed keys say.
    void applyCloudConfig(const QMap<QString, QString> &changes);

    // Makes the agreement labels report their clicks and fills in their addresses for the UI language.
    void setupLinks();
    void updateLicenseLinks();
    void updateCopyRight();
    // Shows a built-in logo picture kLogoWidth wide, its height in proportion.
    void showBuiltInLogo(const QString &resource);
    // Widens the upgrade button to its text and shows the Qt logo; done at every show.
    void fitOnShow();
    // Opens the licence viewer, sized 420 x 480; with a `parent` it is centred on it, else it is a window of its own.
    KyTextBrowser *openLicense(QWidget *parent);

    static constexpr int kLogoWidth = 180;

    KyImageView *logo = nullptr;
    QLabel *version = nullptr;
    QPushButton *up = nullptr;
    QLabel *upStatus = nullptr;
    QLabel *poweredBy = nullptr;
    KyImageView *qtIcon = nullptr;
    QLabel *labelAbout = nullptr;
    ImageButton *rightArrow = nullptr;
    QFrame *line = nullptr;
    QLabel *linkServer = nullptr;
    QLabel *linkAnd = nullptr;
    QLabel *linkPrivate = nullptr;
    QLabel *company = nullptr;

signals:
    // A left press on the "About Qt/LGPL" label or a click on its arrow.
    void licenseRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
