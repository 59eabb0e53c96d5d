#pragma once

#include <QWidget>

class QLabel;

// One selectable row of the listener's interpretation dialog: check mark, flag and text. A click checks it; a row is
// never unchecked by a click, and an inactive row ignores clicks.
class TranslateItemView : public QWidget
{
    Q_OBJECT

public:
    // 0: the close-channel row (and a channel of a language without its own flag); 1 to 10: the languages of the
    // adapter's icon table; 11, 12: the original sound off and on.
    enum Area {
        None = 0,
        Chinese = 1,
        English = 2,
        Arabic = 3,
        German = 4,
        Russian = 5,
        French = 6,
        Korean = 7,
        Japanese = 8,
        Spanish = 9,
        Italian = 10,
        CloseOriginal = 11,
        OpenOriginal = 12,
    };
    Q_ENUM(Area)

    TranslateItemView(QWidget *parent, const QString &text, Area area, int languageId);

    // The row kind of a channel's English name (case-insensitive).
    static Area areaOf(const std::string &englishName);

    void setChecked(bool checked);
    void setInactive(bool inactive);
    void setText(const QString &text);
    Area area() const { return m_area; }
    bool isChecked() const { return m_checked; }
    bool isInactive() const { return m_inactive; }
    int languageId() const { return m_languageId; }
    QString text() const;

signals:
    void checkStateChanged(bool ischeck, TranslateItemView::Area area, int languageId);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void _showMark();

    QLabel *m_check = nullptr;
    QLabel *m_flag = nullptr;
    QLabel *m_label = nullptr;
    bool m_checked = false;
    bool m_inactive = false;
    Area m_area = None;
    int m_languageId = -1;
};

Q_DECLARE_METATYPE(TranslateItemView::Area)
