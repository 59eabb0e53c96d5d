// The module bar button's look: the picture and the text colour of each state, and pictures written while checked
// or unchecked.

#include "homeleftmenubutton.h"
#include "kytest.h"

#include <QLabel>
#include <QPixmap>

namespace {
// Two different pictures, so that showing the wrong one for a state makes the comparison fail.
const char kNormal[] = ":/res/SettingsPage/about_icon1x.png";
const char kChecked[] = ":/res/SettingsPage/feedback_icon1x.png";

// Goes through a pixmap and back, as the label's picture does in shown(), so that both sides are
// compared as images of the same kind.
QImage picture(const char *path)
{
    return QPixmap(QLatin1String(path)).toImage();
}
} // namespace

class TestHomeLeftMenuButton : public QObject
{
    Q_OBJECT

    static QImage shown(const HomeLeftMenuButton &button) { return button.iconLabel()->pixmap(Qt::ReturnByValue).toImage(); }

    // Asks the label which palette role it draws its text with, so the check holds whichever role
    // the button chose.
    static QColor textColour(const HomeLeftMenuButton &button, QPalette::ColorGroup group)
    {
        QLabel *text = button.textLabel();
        return text->palette().color(group, text->foregroundRole());
    }

private slots:
    void lookFollowsTheState()
    {
        HomeLeftMenuButton button;
        button.setNormalIcon(QLatin1String(kNormal));
        button.setCheckedIcon(QLatin1String(kChecked));
        QVERIFY(button.isCheckable());
        QCOMPARE(shown(button), picture(kNormal));
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            QCOMPARE(textColour(button, group), QColor(Qt::white));

        // No icon is written after this: the state change alone has to swap the picture and the
        // colours.
        button.setChecked(true);
        QCOMPARE(shown(button), picture(kChecked));
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            QCOMPARE(textColour(button, group), QColor(5, 134, 255));
        QLabel *text = button.textLabel();
        QCOMPARE(text->palette().color(QPalette::Active, text->backgroundRole()), QColor(5, 134, 255));
    }

    void picturesWrittenLaterApplyAtOnce()
    {
        HomeLeftMenuButton button;
        button.setChecked(true);
        button.setNormalIcon(QLatin1String(kNormal));
        // The normal picture was written while the button is checked, and no checked picture
        // exists yet, so the label stays empty.
        QVERIFY(shown(button).isNull());
        button.setCheckedIcon(QLatin1String(kChecked));
        QCOMPARE(shown(button), picture(kChecked));
        // Through the property, as a style sheet writes it; an empty path keeps the picture shown.
        button.setChecked(false);
        QCOMPARE(shown(button), picture(kNormal));
        // setProperty() returns true for a declared property; a misspelt name would make a dynamic
        // one and return false.
        QVERIFY(button.setProperty("checkedIcon", QString()));
        button.setChecked(true);
        // Without a checked picture the normal one stays, while the text colour still follows the
        // checked state.
        QCOMPARE(shown(button), picture(kNormal));
        QCOMPARE(textColour(button, QPalette::Active), QColor(5, 134, 255));
    }
};

KY_TEST_MAIN(TestHomeLeftMenuButton)
#include "tst_homeleftmenubutton.moc"
