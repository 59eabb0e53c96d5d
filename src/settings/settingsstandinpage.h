#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

// The common frame of the settings pages that are still stand-ins: the page's title and a line saying that its
// options come later. The home window's settings stack holds them at their fixed places.
class SettingsStandInPage : public QWidget
{
    Q_OBJECT

public:
    QString title() const;

protected:
    // The title is a source text of the page's translation context (marked with QT_TRANSLATE_NOOP); it is translated
    // again on a language change.
    SettingsStandInPage(const char *context, const char *title, QWidget *parent);
    void changeEvent(QEvent *event) override;
    // Adds a widget below the note.
    void addRow(QWidget *widget);

private:
    void _retranslate();

    const char *m_context;
    const char *m_title;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_noteLabel = nullptr;
    QVBoxLayout *m_column = nullptr;
};
