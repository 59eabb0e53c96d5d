#include "kytest.h"

#include "faceinfo.h"
#include "imbubbleview.h"
#include "kyaicaptionitemview.h"
#include "kyplaintext.h"
#include "nameplateitem.h"
#include "subtitlebar.h"
#include "titleview.h"

#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>

#include <functional>
#include <memory>

// Text from other participants and the service, fed with markup into every kind of widget that shows it (the chat
// bubble, captions and the subtitle bar, face titles and nameplates, and the shared helper's labels and tooltips):
// what is rendered holds the markup as text and no formatting.
namespace {
const QString kMarkup = QStringLiteral("<i>Eve</i><b>hi</b><a href=\"x\">y</a>");

// Whether a rendered document has any formatting: bold, italic, underline, a link, or another font size.
bool hasFormatting(const QTextDocument &doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.fontWeight() > QFont::Normal || format.fontItalic() || format.fontUnderline() ||
                format.isAnchor() || format.hasProperty(QTextFormat::FontPointSize))
                return true;
        }
    }
    return false;
}

// What the label draws. A label that interprets markup draws through a document of its own (a child of its text
// control), made when it is painted; a plain label draws its text as it is.
QString renderedText(QLabel *label, bool *formatted)
{
    label->grab();
    if (const auto *doc = label->findChild<QTextDocument *>()) {
        *formatted = hasFormatting(*doc);
        return doc->toPlainText();
    }
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    *formatted = rich;
    return label->text();
}

using Feed = std::function<QList<QLabel *>(QWidget *host, const QString &text)>;

QLabel *named(QWidget *host, const char *name)
{
    return host->findChild<QLabel *>(QLatin1String(name));
}
} // namespace

Q_DECLARE_METATYPE(Feed)

class TestPlainTextWidgets : public QObject
{
    Q_OBJECT

private slots:
    void showsMarkupAsText_data()
    {
        QTest::addColumn<Feed>("feed");
        QTest::newRow("label through the helper") << Feed([](QWidget *host, const QString &text) {
            auto *label = new QLabel(host);
            KyPlainText::set(label, text);
            return QList<QLabel *>{label};
        });
        QTest::newRow("chat bubble") << Feed([](QWidget *host, const QString &text) {
            auto *bubble = new IMBubbleView(host);
            bubble->resize(600, 80);
            bubble->setName(text.left(8));
            bubble->setDescription(text);
            bubble->setContent(text);
            return QList<QLabel *>{named(bubble, "lb_name"), named(bubble, "lb_desc"), named(bubble, "lb_content")};
        });
        QTest::newRow("caption row") << Feed([](QWidget *host, const QString &text) {
            auto *row = new KyAICaptionItemView(host);
            row->resize(900, 60);
            row->setName(text.left(8), true);
            row->setText(text, false);
            return row->findChildren<QLabel *>();
        });
        QTest::newRow("subtitle bar") << Feed([](QWidget *host, const QString &text) {
            auto *bar = new SubtitleBar(host);
            bar->setCaption(2, false, 1, 900, 600, Qt::white, Qt::black, text, 0, 0);
            return QList<QLabel *>{bar->label()};
        });
        QTest::newRow("face title") << Feed([](QWidget *host, const QString &text) {
            auto *title = new TitleView(host);
            title->resize(900, 200);
            FaceInfo info;
            info.name = text;
            info.organisation = text;
            info.extraLine = text;
            title->setInfo(info);
            return title->findChildren<QLabel *>();
        });
        QTest::newRow("nameplate") << Feed([](QWidget *host, const QString &text) {
            auto *plate = new NameplateItem(true, host);
            plate->resize(900, 200);
            plate->updateFace(PyxaSDK::KyFacePosition(), 1);
            FaceInfo info;
            info.name = text;
            info.organisation = text;
            plate->updateFaceInfo(info);
            return plate->findChildren<QLabel *>();
        });
    }

    void showsMarkupAsText()
    {
        QFETCH(Feed, feed);
        QWidget host;
        host.resize(1000, 700);
        const QList<QLabel *> labels = feed(&host, kMarkup);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        int shown = 0;
        for (QLabel *label : labels) {
            QVERIFY(label);
            if (label->text().isEmpty())
                continue;
            bool formatted = true;
            const QString text = renderedText(label, &formatted);
            QVERIFY2(!formatted, qPrintable(label->objectName()));
            // Shown literally, if cut (some fields are short).
            QVERIFY2(text.startsWith(QLatin1String("<i>")), qPrintable(text));
            ++shown;
        }
        QVERIFY(shown > 0);
    }

    // A tooltip is taken as rich text whenever it looks like markup: the helper's always renders as the text.
    void tooltipShowsMarkupAsText()
    {
        QWidget widget;
        KyPlainText::setToolTip(&widget, kMarkup + QStringLiteral("\nline 2"));
        QTextDocument doc;
        doc.setHtml(widget.toolTip());
        QVERIFY(Qt::mightBeRichText(widget.toolTip()));
        QVERIFY(!hasFormatting(doc));
        QCOMPARE(doc.toPlainText(), kMarkup + QStringLiteral("\nline 2"));
        KyPlainText::setToolTip(&widget, QString());
        QVERIFY(widget.toolTip().isEmpty());
    }

    void escapedMarkupRendersAsText()
    {
        QTextDocument doc;
        doc.setHtml(QStringLiteral("<b>") + KyPlainText::escaped(kMarkup) + QStringLiteral("</b>"));
        QCOMPARE(doc.toPlainText(), kMarkup);
    }
};

KY_TEST_MAIN(TestPlainTextWidgets)
#include "tst_plaintextwidgets.moc"
