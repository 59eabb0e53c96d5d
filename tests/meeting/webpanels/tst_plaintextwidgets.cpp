#include "kytest.h"

#include "applyrequestdetailitem.h"
#include "basetitlebar.h"
#include "confjointextdialog.h"
#include "faceinfo.h"
#include "imbubbleview.h"
#include "infoshow.h"
#include "inoutreminderview.h"
#include "invitedcallingdialog.h"
#include "kyaicaptionitemview.h"
#include "kydialog.h"
#include "kymeetingbubbleview.h"
#include "kymeetingtitleinfo.h"
#include "kyplaintext.h"
#include "kytoastdialog.h"
#include "meetingnotifywidget.h"
#include "meetingstatewidget.h"
#include "meetingtipsview.h"
#include "nameplateitem.h"
#include "schedulemeetingdialog.h"
#include "subtitlebar.h"
#include "titleview.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <functional>
#include <memory>

// Text from other participants and the service, fed with markup into every kind of widget that shows it (the chat
// bubble, captions and the subtitle bar, face titles and nameplates, message dialogs, title bars, toasts, the meeting
// information and invitation texts, the call-state page and the incoming call, the notice bar, request rows, tips
// and the bubble that puts our markup around such text, the schedule reminder, and the shared helper's labels and
// tooltips): what is rendered holds the markup as text and no formatting.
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

// A text the client shows or copies and the words of its own in it.
struct Sentence
{
    QString text;
    QString own;
};
using SentenceFeed = std::function<QList<Sentence>(QWidget *host, const QString &outside)>;

// The text of a label as the user reads it (the markup of a rich label removed).
QString readText(const QLabel *label)
{
    if (label->textFormat() != Qt::RichText)
        return label->text();
    QTextDocument doc;
    doc.setHtml(label->text());
    return doc.toPlainText();
}

// Whether `own` reads left to right where it stands in `text`, laid out as a left-to-right label lays it out: each
// of its characters stands to the right of the one before.
bool readsInOrder(const QString &text, const QString &own)
{
    const int at = text.indexOf(own);
    if (at < 0)
        return false;
    QTextLayout layout(text, QApplication::font());
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(100000);
    layout.endLayout();
    for (int i = at; i + 1 < at + own.size(); ++i) {
        if (line.cursorToX(i + 1) <= line.cursorToX(i))
            return false;
    }
    return true;
}

QLabel *named(QWidget *host, const char *name)
{
    return host->findChild<QLabel *>(QLatin1String(name));
}

QList<QLabel *> allNamed(QWidget *host, std::initializer_list<const char *> names)
{
    QList<QLabel *> labels;
    for (const char *name : names)
        labels.append(named(host, name));
    return labels;
}
} // namespace

Q_DECLARE_METATYPE(Feed)
Q_DECLARE_METATYPE(SentenceFeed)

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
        QTest::newRow("message dialogs") << Feed([](QWidget *host, const QString &text) {
            QList<QLabel *> labels;
            auto *withText = new KyDialog(KyDialog::ContentText, KyDialog::BottomButtons, host);
            withText->setTitle(text);
            withText->setSubTitle(text);
            withText->setMessage(text);
            labels << allNamed(withText, {"titleLabel", "lb_subTitle_p1", "lb_msg_p1"});
            auto *meeting = new KyDialog(KyDialog::ContentMeeting, KyDialog::BottomButtons, host);
            meeting->setSubTitle(text);
            meeting->setMessage(text);
            labels << allNamed(meeting, {"lb_msg1_p3", "lb_msg2_p3"});
            auto *message = new KyDialog(KyDialog::ContentMessage, KyDialog::BottomButtons, host);
            message->setMessage(text);
            return labels << named(message, "lb_msg_p5");
        });
        QTest::newRow("title bar") << Feed([](QWidget *host, const QString &text) {
            auto *bar = new BaseTitleBar(host);
            bar->resize(600, 40);
            bar->setTitle(text);
            return QList<QLabel *>{named(bar, "lb_title")};
        });
        QTest::newRow("toast") << Feed([](QWidget *host, const QString &text) {
            auto *toast = new KyToastDialog(host);
            toast->setupPlain(text);
            return QList<QLabel *>{named(toast, "toastLabel")};
        });
        QTest::newRow("meeting information") << Feed([](QWidget *host, const QString &text) {
            auto *info = new InfoShow(host);
            KyMeetingTitleInfo title;
            title.title = text;
            title.meetingNumber = text;
            title.password = text;
            info->setMeetingInfo(title, false);
            return allNamed(info, {"label_MeetingDisplay", "label_MeetingNumInfo", "label_CodenumInfo"});
        });
        QTest::newRow("invitation text") << Feed([](QWidget *host, const QString &text) {
            auto *dialog = new ConfJoinTextDialog(host);
            dialog->setInvitation(text, text, text, text, text, text, text);
            return allNamed(dialog, {"lb_title2", "lb_11", "lb_21", "lb_22", "lb_link_number", "lb_voice", "lb_pstn"});
        });
        QTest::newRow("call-state page") << Feed([](QWidget *host, const QString &text) {
            auto *page = new MeetingStateWidget(host);
            page->resize(900, 600);
            page->setInviteName(text);
            page->setWaitingRoomInfo(
                {{QStringLiteral("Title"), text}, {QStringLiteral("Tip"), text}, {QStringLiteral("Time"), text}},
                false);
            return allNamed(page, {"tv_invite_name", "lb_meeting_topic", "lb_tips", "lb_meeting_time"});
        });
        QTest::newRow("incoming call") << Feed([](QWidget *host, const QString &text) {
            auto *dialog = new InvitedCallingDialog(host);
            dialog->setInviterName(text);
            return QList<QLabel *>{named(dialog, "invitedCallName")};
        });
        QTest::newRow("notice bar") << Feed([](QWidget *host, const QString &text) {
            auto *bar = new MeetingNotifyWidget(host, false);
            bar->resize(900, 60);
            bar->showNotify(MeetingNotifyWidget::NotifySpeakRequest);
            bar->updateNotify(MeetingNotifyWidget::NotifySpeakRequest, text, QStringLiteral("详情"), QString());
            QList<QLabel *> labels;
            for (QLabel *label : bar->findChildren<QLabel *>())
                if (label->text() == text)
                    labels << label;
            return labels;
        });
        QTest::newRow("request row") << Feed([](QWidget *host, const QString &text) {
            auto *list = new QListWidget(host);
            auto *row = new ApplyRequestDetailItem(list);
            row->resize(600, 30);
            row->setRequest(QString::fromLatin1(text.toUtf8().toBase64()), 0);
            return QList<QLabel *>{named(row, "lb_name")};
        });
        QTest::newRow("tips") << Feed([](QWidget *host, const QString &text) {
            auto *tips = new MeetingTipsView(host);
            tips->setText(text);
            return QList<QLabel *>{named(tips, "lb_tips")};
        });
        // Our markup (the count's colour) around the outside text: only the outside part is escaped.
        QTest::newRow("bubble with our markup") << Feed([](QWidget *host, const QString &text) {
            auto *bubble = new KyMeetingBubbleView(host);
            bubble->resize(600, 120);
            bubble->setContent(3, text + QStringLiteral(" %1"), QStringLiteral("查看"));
            return QList<QLabel *>{named(bubble, "lb_tips")};
        });
        QTest::newRow("schedule reminder") << Feed([](QWidget *host, const QString &text) {
            PyxaSDK::KyScheduleMeetingInfo info;
            info.initiator = text.toUtf8().constData();
            auto *dialog = new ScheduleMeetingDialog(info, host);
            return QList<QLabel *>{named(dialog, "host_label")};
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
            // Shown literally, if cut (some fields are short) and after our own words where the label has them.
            QVERIFY2(text.contains(QLatin1String("<i>")), qPrintable(label->objectName() + QLatin1Char(' ') + text));
            ++shown;
        }
        QVERIFY(shown > 0);
    }

    // Outside text with a right-to-left override (and of a right-to-left script) inside sentences of our own: what
    // is shown and what is copied keeps our words in their order.
    void keepsOwnWordsInOrder_data()
    {
        QTest::addColumn<SentenceFeed>("feed");
        QTest::newRow("helper") << SentenceFeed([](QWidget *, const QString &outside) {
            return QList<Sentence>{{KyPlainText::isolated(outside) + QStringLiteral(" joined"), " joined"},
                                   {KyPlainText::withoutBidiControls(outside) + QStringLiteral(" joined"), " joined"}};
        });
        QTest::newRow("invitation dialog and its copy") << SentenceFeed([](QWidget *host, const QString &outside) {
            auto *dialog = new ConfJoinTextDialog(host);
            dialog->setInvitation(outside, QStringLiteral("https://j.test/r/1"), outside, outside, outside, outside,
                                  outside);
            const QString invitation = QStringLiteral("邀请您参加视频会议");
            QList<Sentence> sentences{{readText(named(dialog, "lb_title2")), invitation}};
            for (const QString &line : dialog->invitationText().split(QLatin1Char('\n')))
                sentences.append({line, line.contains(invitation) ? invitation : line.left(3)});
            return sentences;
        });
        QTest::newRow("join and leave reminders") << SentenceFeed([](QWidget *host, const QString &outside) {
            auto *bar = new MeetingNotifyWidget(host, false);
            bar->resize(900, 60);
            bar->addInoutReminder(outside, QStringLiteral("in"));
            bar->addInoutReminder(outside, QStringLiteral("out"));
            auto *view = bar->findChild<InoutReminderView *>();
            QCoreApplication::sendPostedEvents(view, QEvent::MetaCall);
            return QList<Sentence>{{readText(view->findChild<QLabel *>(QStringLiteral("lb_1"))), " 加入了会议"},
                                   {readText(view->findChild<QLabel *>(QStringLiteral("lb_2"))), " 离开了会议"}};
        });
    }

    void keepsOwnWordsInOrder()
    {
        QFETCH(SentenceFeed, feed);
        // The override as it comes turns our words around: what the check below looks for.
        QVERIFY(!readsInOrder(QStringLiteral("Eve\u202Eevil joined"), QStringLiteral(" joined")));
        QWidget host;
        host.resize(1000, 700);
        for (const QString &outside : {QStringLiteral("Eve\u202Eevil"), QStringLiteral("\u05D3\u05E0\u05D4 1"),
                                       QStringLiteral("\u202Bx\u202Ay\u2067z")}) {
            const QList<Sentence> sentences = feed(&host, outside);
            QVERIFY(!sentences.isEmpty());
            for (const Sentence &sentence : sentences) {
                if (sentence.text.isEmpty())
                    continue;
                QVERIFY2(readsInOrder(sentence.text, sentence.own),
                         qPrintable(QStringLiteral("%1 | %2").arg(sentence.text, sentence.own)));
                // Only our isolates are left.
                const QString bare = KyPlainText::withoutBidiControls(sentence.text);
                QCOMPARE(QString(sentence.text).remove(QChar(0x2068)).remove(QChar(0x2069)), bare);
            }
        }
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
