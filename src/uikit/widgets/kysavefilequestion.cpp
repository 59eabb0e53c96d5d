/*
 * Puts a save question either to an installed function or to the built-in dialog. Both receive the
 * same wrapped answer, which turns a relative path into an absolute one before the caller sees it.
 */
#include "kysavefilequestion.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {
// A local static is constructed on first use, so it is ready whenever ask() or setFunction() is
// first called.
KySaveFileQuestion::Function &slot()
{
    static KySaveFileQuestion::Function function;
    return function;
}

QWidget *askWithDialog(QWidget *parent, const QString &caption, const QString &folder, const QString &filter,
                       QObject *context, const KySaveFileQuestion::Answer &answer)
{
    auto *dialog = new QFileDialog(parent, caption, folder, filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setWindowModality(Qt::WindowModal);
    // With `context` as receiver, Qt drops the connection when that object dies, so the answer
    // can't run into a deleted one. The path is copied out before the dialog is scheduled for
    // deletion.
    QObject::connect(dialog, &QFileDialog::finished, context, [dialog, answer](int result) {
        const QString path = result == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
        dialog->deleteLater();
        answer(path);
    });
    dialog->open();
    return dialog;
}
} // namespace

QWidget *KySaveFileQuestion::ask(QWidget *parent, const QString &caption, const QString &folder, const QString &filter,
                                 QObject *context, const Answer &answer)
{
    // A relative answer would be read from the process' working folder: it belongs in the proposal's folder.
    const QFileInfo proposal(folder);
    // A proposal of "/home/u/notes.txt" that isn't a folder gives the base "/home/u", so the
    // answer "b.txt" becomes "/home/u/b.txt". An empty path is passed through unchanged, since
    // resolving it would make a cancel look like a choice.
    const QString base = proposal.isDir() ? proposal.absoluteFilePath() : proposal.absolutePath();
    const Answer resolved = [answer, base](const QString &path) {
        answer(path.isEmpty() || QDir::isAbsolutePath(path) ? path : QDir(base).absoluteFilePath(path));
    };
    const Function &function = slot();
    return function ? function(parent, caption, folder, filter, context, resolved)
                    : askWithDialog(parent, caption, folder, filter, context, resolved);
}

void KySaveFileQuestion::setFunction(Function function)
{
    slot() = std::move(function);
}
