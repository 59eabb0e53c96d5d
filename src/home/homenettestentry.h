#pragma once

class QWidget;

// The network test's entry in the home window's settings place: a "网络测试" button under the sign-out entry that
// runs the test for the system default route.
//
// Stand-in: the general settings page, which owns the test's button and route selector, does not exist yet. Start-up
// attaches this to every new home window; the page replaces it when it comes.
namespace HomeNetTestEntry {
// Adds the button next to the home window's sign-out entry; nothing when the window has none.
void attach(QWidget *homeWindow);
} // namespace HomeNetTestEntry
