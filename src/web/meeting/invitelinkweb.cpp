/*
 * Supplies the invitation dialog with its web part: a view placed in the dialog's host widget, and
 * a function that loads an address into it.
 */
#include "invitelinkweb.h"

#include "invitelink.h"
#include "kywebview.h"

#include <QHBoxLayout>
#include <QPointer>

void InviteLinkWeb::registerMaker()
{
    InviteLink::setWebPartMaker([](InviteLink *dialog, QWidget *host) {
        auto *view = new KyWebView(dialog, nullptr);
        auto *layout = new QHBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        QObject::connect(view, &KyWebView::sigCloseWindow, dialog, &QWidget::close);
        // The load function may outlive the view; the guarded pointer then turns a late load into
        // nothing.
        const QPointer<KyWebView> guarded(view);
        return InviteLink::WebPart{view, [guarded](const QUrl &url) {
                                       if (guarded)
                                           guarded->load(url);
                                   }};
    });
}
