// The decision whether a page's navigation makes the client act (KySchemeGate::refusalReason, what a page's filter
// asks, then KyNavigationGate::startedByClaimant, what the request shows): whatever the address, the initiator, the
// page shown, the frame, the navigation type and the person's input, a navigation acts only from the main frame of
// a page the client loaded and only when the shown page's own origin started it (or the client's own typed load,
// which has no initiator); one that needs the person's click acts only on a link the person clicked.
//
// Input: one byte of flags, then three lines: the address, the initiator and the shown page's address.
#include "fuzzcheck.h"
#include "kynavigationgate.h"
#include "kyschemegate.h"

#include <QCoreApplication>
#include <QStringList>
#include <QUrl>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t flags = data[0];
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1)).split(QLatin1Char('\n'));
    const QUrl address(lines.value(0));
    const QUrl initiator(lines.value(1));
    const QUrl shown(lines.value(2));

    KySchemeGate::Navigation navigation;
    navigation.mainFrame = flags & 1;
    navigation.typed = flags & 2;
    navigation.linkClicked = (flags & 4) && !navigation.typed;
    navigation.clientLoadedPage = flags & 8;
    navigation.redirectOfAnotherOrigin = flags & 16;
    const bool personsInput = flags & 32;
    const bool needsClick = KySchemeGate::need(address) == KySchemeGate::Need::PersonsClick || (flags & 64);
    int asked = 0;
    const char *reason = KySchemeGate::refusalReason(navigation, needsClick, [&] {
        ++asked;
        return personsInput;
    });
    // The person's input is asked for at most once (it is spent), and only where a click is needed.
    KY_FUZZ_CHECK(asked <= 1 && (needsClick || asked == 0));
    // A redirect on the way of the client's own load may come without initiator (flag 128).
    const bool clientsOwnLoad = navigation.typed || (flags & 128);
    const QString claimed = navigation.typed ? QString() : KySchemeGate::originOf(shown);
    const bool acts = !reason && KyNavigationGate::startedByClaimant(claimed, clientsOwnLoad, initiator);

    if (acts) {
        KY_FUZZ_CHECK(navigation.mainFrame);
        if (initiator.isEmpty()) {
            // The browser's own request: only for the client's own load.
            KY_FUZZ_CHECK(clientsOwnLoad);
        } else {
            // Another origin than the page shown never acts.
            KY_FUZZ_CHECK(!navigation.typed && KySchemeGate::originOf(initiator) == KySchemeGate::originOf(shown));
        }
        if (!navigation.typed) {
            KY_FUZZ_CHECK(navigation.clientLoadedPage && !navigation.redirectOfAnotherOrigin);
            KY_FUZZ_CHECK(!needsClick || (navigation.linkClicked && personsInput));
        }
    }
    // A frame never acts, whoever started it.
    if (!navigation.mainFrame)
        KY_FUZZ_CHECK(reason);
    // The stop address is never an action of its own.
    KY_FUZZ_CHECK(KyNavigationGate::isStopAddress(KyNavigationGate::stopAddress()));
    return 0;
}
