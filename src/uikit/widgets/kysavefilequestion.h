#pragma once

#include <QString>

#include <functional>

class QObject;
class QWidget;

// Asks the user where to save a file without blocking: the default is a window-modal QFileDialog opened with open(),
// so no nested event loop runs inside the asking object, which the meeting may delete meanwhile. The answer (the
// chosen path, empty when cancelled) reaches `answer` only while `context` lives. Tests and other front ends replace
// the question with setFunction.
class KySaveFileQuestion
{
public:
    using Answer = std::function<void(const QString &path)>;
    // Returns the dialog it shows (the caller may close and delete it early), or null when it shows none.
    using Function = std::function<QWidget *(QWidget *parent, const QString &caption, const QString &folder,
                                             const QString &filter, QObject *context, const Answer &answer)>;

    KySaveFileQuestion() = delete;

    static QWidget *ask(QWidget *parent, const QString &caption, const QString &folder, const QString &filter,
                        QObject *context, const Answer &answer);
    // An empty function restores the file dialog. GUI thread.
    static void setFunction(Function function);
};
