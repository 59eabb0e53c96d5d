/*
 * Gives each home page base class a function that creates this module's own page, so callers can
 * build the pages through the base types alone. It has to run before the first page is requested
 * through a maker.
 */
#include "homepagesweb.h"

#include "addressbookpage.h"
#include "folderpage.h"
#include "mylivepage.h"
#include "mymeetingspage.h"
#include "noticecenterweb.h"

void kyWebRegisterHomePages()
{
    KyFolderPage::setMaker(
        [](const QString &url, QWidget *parent) -> KyFolderPage * { return new FolderPage(url, parent); });
    KyAddressBookPage::setMaker(
        [](const QString &url, QWidget *parent) -> KyAddressBookPage * { return new AddressBookPage(url, parent); });
    KyNoticeCenter::setMaker([](QWidget *parent) -> KyNoticeCenter * { return new NoticeCenterWeb(parent); });
    KyMyLivePage::setMaker(
        [](const QString &url, QWidget *parent) -> KyMyLivePage * { return new MyLivePage(url, parent); });
    KyMyMeetingsPage::setMaker([](QWidget *parent) -> KyMyMeetingsPage * { return new MyMeetingsPage(parent); });
}
