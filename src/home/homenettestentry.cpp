/*
 * Looks up the window's sign-out button by object name and puts a network test button after it in
 * the same box layout; a click hands the default route's label to a NetTestLauncher.
 */
#include "homenettestentry.h"

#include "nettestlauncher.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QPushButton>

namespace {
constexpr char kSignOutName[] = "bt_logout";
constexpr char kStyle[] = "QPushButton { border: 1px solid #3876FF; border-radius: 3px; color: #3876FF; "
                          "background: white; font-size: 12px; padding: 6px 24px; }"
                          "QPushButton:hover { background: #EEF4FF; }";
} // namespace

void HomeNetTestEntry::attach(QWidget *homeWindow)
{
    auto *signOut = homeWindow->findChild<QPushButton *>(QString::fromLatin1(kSignOutName));
    if (!signOut || !signOut->parentWidget())
        return;
    // Inserting by position needs a QBoxLayout; another kind of layout, or none, gives null here
    // and the window stays unchanged.
    auto *column = qobject_cast<QBoxLayout *>(signOut->parentWidget()->layout());
    if (!column)
        return;
    auto *button =
        new QPushButton(QCoreApplication::translate("HomeNetTestEntry", "网络测试"), signOut->parentWidget());
    button->setObjectName(QStringLiteral("bt_net_test"));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QString::fromLatin1(kStyle));
    column->insertWidget(column->indexOf(signOut) + 1, button, 0, Qt::AlignLeft);
    auto *launcher = new NetTestLauncher(homeWindow);
    // With the launcher as context object the connection ends when the launcher is destroyed, so
    // the captured pointer is not used after that.
    QObject::connect(button, &QPushButton::clicked, launcher, [launcher] {
        launcher->onNetTestClicked(QCoreApplication::translate("HomeNetTestEntry", "系统默认"));
    });
}
