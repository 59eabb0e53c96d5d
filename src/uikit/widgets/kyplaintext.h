#pragma once

#include <QString>
#include <Qt>

class QLabel;
class QWidget;

// Text that comes from outside (the service, another participant, a page, a launch URL) is shown as it is: markup
// in it is never interpreted. Every widget that shows such text goes through here. GUI thread.
class KyPlainText
{
public:
    KyPlainText() = delete;

    // The label shows `text` literally (Qt::PlainText), whatever it holds.
    static void set(QLabel *label, const QString &text);
    // The same, cut with an ellipsis to `width` pixels in the label's font.
    static void setElided(QLabel *label, const QString &text, int width, Qt::TextElideMode mode = Qt::ElideRight);
    // A tooltip that shows `text` literally: Qt would take a tooltip that looks like markup as rich text.
    static void setToolTip(QWidget *widget, const QString &text);
    // The text as rich-text source that renders literally, line breaks kept: for a label that mixes our own markup
    // with outside text.
    static QString escaped(const QString &text);

    // Outside text put into a sentence of our own: its bidirectional controls removed and the rest wrapped in a
    // first-strong isolate (U+2068 ... U+2069), so neither an override it carries nor its own direction reorders
    // the words around it. Empty stays empty.
    static QString isolated(const QString &text);
    // The text without bidirectional controls (embeddings, overrides, isolates and the direction marks): for text
    // that leaves the client, such as what is put on the clipboard, where an isolate of ours would only get in the
    // way.
    static QString withoutBidiControls(const QString &text);
};
