#pragma once

#include "kybundlewebwidget.h"

// The home window's address-book page. This is its minimal form until the home window and pages are built: a widget
// with one KyWebView that belongs to this page, so that its addresses open from the locally downloaded H5 bundle of
// module type 7 when there is one, at the entry "contact".
class AddressBookPage : public KyBundleWebWidget
{
    Q_OBJECT

public:
    explicit AddressBookPage(QWidget *parent = nullptr);
};
