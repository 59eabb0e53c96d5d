#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The accounts that signed in on this computer, with their passwords when the user asked for it: the table
// login_info of the encrypted account database (AppPaths::openLocalDatabase). Every operation opens the database
// and closes it again; nothing keeps it open. Values always travel as bound values. Saving deletes the account's
// row and inserts a new one, so the table's row order is the order of the last saves, oldest first.
//
// Failures are logged (module "UI") and leave the table as it was; nothing is shown to the user. GUI thread, but for
// the prefetch's worker.
namespace LoginAccountStore {

using Account = QPair<QString, QString>; // account, password

// Every saved account, the most recently saved first. Creates the table when it is missing. Takes the result of a
// prefetch when one was started.
QList<Account> load();
// Starts reading the accounts on a worker thread, for the next load() of the GUI thread to take: opening the
// encrypted database derives its key, which is slow, and start-up has other work to do meanwhile. Every other
// operation first waits for a running prefetch and drops its result.
void prefetch();
// Replaces the account's row; an empty account is refused. A failed delete leaves the old row and inserts nothing.
bool save(const QString &account, const QString &password);
// Removes the account's row.
bool remove(const QString &account);
// After a password change of the account: its row gets the new password when it holds one (the user asked to
// remember it), so the next automatic sign-in uses the new password. A row without a password stays as it is.
bool updateRememberedPassword(const QString &account, const QString &password);

} // namespace LoginAccountStore
