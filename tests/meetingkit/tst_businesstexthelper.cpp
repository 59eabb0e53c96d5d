// The notice-text store: loading by kind, fallback to the built-in texts, the formatting helpers and the escaping
// of texts put into HTML.

#include "businesstexthelper.h"
#include "kytest.h"

#include <QDateTime>
#include <QTextDocument>

namespace {
PyxaSDK::KyInteractiveToolInfo toolInfo(int errorCode, const QList<QPair<int, QString>> &items)
{
    PyxaSDK::KyInteractiveToolInfo info;
    info.errorCode = errorCode;
    info.contentTexts = PyxaSDK::KyArray<PyxaSDK::KyInteractiveToolContentText>(items.size());
    for (int i = 0; i < items.size(); ++i) {
        info.contentTexts.elements[i].index = items[i].first;
        info.contentTexts.elements[i].text = PyxaSDK::KyString(items[i].second.toStdString());
    }
    return info;
}
} // namespace

class TestBusinessTextHelper : public QObject
{
    Q_OBJECT

private slots:
    void loadAndLookUp()
    {
        BusinessTextHelper *store = BusinessTextHelper::instance();
        QCOMPARE(BusinessTextHelper::instance(), store);
        // Before any load the caller's text comes back.
        QCOMPARE(store->getTextWith(7, 1, QStringLiteral("签到")), QStringLiteral("签到"));

        store->loadContent(toolInfo(0, {{1, QStringLiteral("签到 A")}, {2, QStringLiteral("发起：")}}), 7);
        store->loadContent(toolInfo(0, {{1, QStringLiteral("其他")}}), 8);
        // A second load for kind 7 replaces only the codes it carries.
        store->loadContent(toolInfo(0, {{1, QStringLiteral("签到 B")}, {3, QStringLiteral("请点击")}}), 7);
        QCOMPARE(store->getTextWith(7, 1, QString()), QStringLiteral("签到 B"));
        QCOMPARE(store->getTextWith(7, 2, QString()), QStringLiteral("发起："));
        QCOMPARE(store->getTextWith(7, 3, QString()), QStringLiteral("请点击"));
        QCOMPARE(store->getTextWith(8, 1, QString()), QStringLiteral("其他"));
        QCOMPARE(store->getTextWith(8, 2, QStringLiteral("默认")), QStringLiteral("默认"));

        // An answer with an error loads nothing.
        store->loadContent(toolInfo(5, {{1, QStringLiteral("错误")}}), 7);
        QCOMPARE(store->getTextWith(7, 1, QString()), QStringLiteral("签到 B"));
    }

    void formatting_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("hms");
        QTest::addColumn<QString>("duration");
        QTest::newRow("zero") << 0 << "00:00:00"
                              << "00:00";
        QTest::newRow("59 s") << 59 << "00:00:59"
                              << "00:59";
        QTest::newRow("one hour") << 3600 << "01:00:00"
                                  << "01:00:00";
        QTest::newRow("just under an hour") << 3599 << "00:59:59"
                                            << "59:59";
        QTest::newRow("past a day") << 25 * 3600 + 61 << "25:01:01"
                                    << "25:01:01";
        QTest::newRow("many hours") << 100 * 3600 << "100:00:00"
                                    << "100:00:00";
    }
    void formatting()
    {
        QFETCH(int, seconds);
        QFETCH(QString, hms);
        QFETCH(QString, duration);
        QCOMPARE(BusinessTextHelper::formatHms(seconds), hms);
        QCOMPARE(BusinessTextHelper::formatDuration(seconds), duration);
    }

    void formatTime()
    {
        const uint time = 1700000000;
        QCOMPARE(BusinessTextHelper::formatTime(time, QStringLiteral("yyyy-MM-dd HH:mm")),
                 QDateTime::fromSecsSinceEpoch(time).toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    }

    void placeholder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::newRow("leading placeholder") << "{0} 分钟后结束"
                                             << "分钟后结束";
        QTest::newRow("between two") << "剩余{0} 分钟{0}秒"
                                     << "分钟";
        QTest::newRow("none") << "没有占位"
                              << "没有占位";
        QTest::newRow("at the end") << "剩余{0}"
                                    << "";
    }
    void placeholder()
    {
        QFETCH(QString, text);
        QFETCH(QString, after);
        QCOMPARE(BusinessTextHelper::textAfterPlaceholder(text), after);
    }

    void highlight_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("html");
        QTest::newRow("every occurrence") << "第一组和第一组"
                                          << "第一组"
                                          << "<p><font color=\"#3876FF\">第一组</font>和<font "
                                             "color=\"#3876FF\">第一组</font></p>";
        QTest::newRow("absent value") << "主持人"
                                      << "小组"
                                      << "<p>主持人</p>";
        QTest::newRow("case-sensitive") << "Group group"
                                        << "group"
                                        << "<p>Group <font color=\"#3876FF\">group</font></p>";
        // A value or text holding markup stays text.
        QTest::newRow("markup escaped") << "进入<b>组</b>"
                                        << "<b>组</b>"
                                        << "<p>进入<font color=\"#3876FF\">&lt;b&gt;组&lt;/b&gt;</font></p>";
        QTest::newRow("ampersand") << "A & B"
                                   << "B"
                                   << "<p>A &amp; <font color=\"#3876FF\">B</font></p>";
    }
    void highlight()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        QFETCH(QString, html);
        const QString result = BusinessTextHelper::highlightText(text, value);
        QCOMPARE(result, html);
        // Rendered, the user reads exactly the text given.
        QTextDocument doc;
        doc.setHtml(result);
        QCOMPARE(doc.toPlainText(), text);
    }

    void builtInTexts_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("sign-in title") << int(BusinessTextHelper::SignIn) << 1 << "签到";
        QTest::newRow("quiz start") << int(BusinessTextHelper::Quiz) << 4 << "开始答题";
        QTest::newRow("vote prompt") << int(BusinessTextHelper::Vote) << 3 << "请点击下方按钮，完成投票";
        QTest::newRow("evaluation done") << int(BusinessTextHelper::Evaluation) << 7 << "评价进行中（已评价）";
        QTest::newRow("sign-in ended button") << int(BusinessTextHelper::SignIn) << 10 << "关闭";
        QTest::newRow("quiz ended button") << int(BusinessTextHelper::Quiz) << 10 << "知道了";
        QTest::newRow("vote results title") << int(BusinessTextHelper::Vote) << 16 << "投票结果";
        QTest::newRow("quiz has no code 7") << int(BusinessTextHelper::Quiz) << 7 << "";
        QTest::newRow("code 9 by the caller") << int(BusinessTextHelper::SignIn) << 9 << "";
        QTest::newRow("out of range") << int(BusinessTextHelper::Vote) << 17 << "";
    }
    void builtInTexts()
    {
        QFETCH(int, tool);
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(BusinessTextHelper::builtInText(BusinessTextHelper::Tool(tool), code), text);
    }
};

KY_TEST_MAIN(TestBusinessTextHelper)
#include "tst_businesstexthelper.moc"
