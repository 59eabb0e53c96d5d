// The calling-code picker: the compiled-in country list, the rows in each UI language, the code match, a choice,
// and closing on a press outside while the press is kept from its target.

#include "kytest.h"
#include "kyuilanguage.h"
#include "phoneareaselect.h"

#include <QFile>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStandardItemModel>

namespace {
// Every entry of ":/raw/countries.json" in file order, as English name and calling code.
const char kEntries[] =
    "Afghanistan|93;Albania|355;Algeria|213;Andorra|376;Angola|244;Anguilla|1264;Antarctica|672;"
    "Antigua and Barbuda|1268;Argentina|54;Armenia|374;Aruba|297;Ascension|247;Australia|61;Austria|43;"
    "Azerbaijan|994;Bahamas|1242;Bahrain|973;Bangladesh|880;Barbados|1246;Belarus|375;Belgium|32;"
    "Belize|501;Benin|229;Bermuda|1441;Bhutan|975;Bolivia|591;Bosnia and Herzegovina|387;Botswana|267;"
    "Brazil|55;British Virgin Islands|1284;Brunei|673;Bulgari|359;Burkina Faso|226;Burundi|257;"
    "Cambodia|855;Cameroon|237;Canada|1;Cape Verde|238;Cayman Islands|1345;Central African Republic|236;"
    "Chad|235;Chile|56;China|86;Colombia|57;Comoros|269;Congo-Brazzaville|242;Congo-Kinshasa|243;"
    "Cook Islands|682;Costa Rica|506;Croatia|385;Cuba|53;Cyprus|357;Czech Republic|420;Denmark|45;"
    "Djibouti|253;Dominica|1767;Dominican Republic|1809;East Samoa|1684;East Timor|670;Ecuador|593;"
    "Egypt|20;Ehiopia|251;El Salvador|503;Equatorial Guinea|240;Eritrea|291;Estonia|372;"
    "Falkland Islands|500;Faroe Islands|298;Fiji|679;Finland|358;France|33;French Polynesia|689;"
    "Gabon|241;Gambia|220;Georgia|995;Germany|49;Ghana|233;Gibraltar|350;Greece|30;Greenland|299;"
    "Grenada|1473;Guam|1671;Guatemala|502;Guernsey|44;Guinea|224;Guinea-Bissau|245;Guyana|592;"
    "Guyane Francaise|594;Haiti|509;Honduras|504;Hongkong ，China|852;Hungary|36;Iceland|354;India|91;"
    "Indonesia|62;Iran|98;Iraq|964;Ireland|353;Isle of Man|44;Israel|972;Italy|39;Ivory Coast|225;"
    "Jamaica|1876;Japan|81;Jersey|44;Jordan|962;Kazakhstan|7;Kenya|254;Kiribati|686;Korea|82;Kuwait|965;"
    "Kyrgyzstan|996;Laos|856;Latvia|371;Lebanon|961;Lesotho|266;Liberia|231;Libya|218;Liechtenstein|423;"
    "Lithuania|370;Luxembourg|352;Macao，China|853;Macedonia|389;Madagascar|261;Malawi|265;Malaysia|60;"
    "Maldives|960;Mali|223;Malta|356;Marshall Islands|692;Martinique|596;Mauritania|222;Mauritius|230;"
    "Mayotte|262;Mexico|52;Micronesia|691;Moldova|373;Monaco|377;Mongolia|976;Montenegro|382;"
    "Montserrat Is|1664;Morocco|212;Mozambique|258;Myanmar (Burma)|95;Namibia|264;Nepal|977;"
    "Netherlands|31;Netherlands Antilles|599;New Caledonia|687;New Zealand|64;Nicarague|505;Niger|227;"
    "Nigeria|234;Niue|683;North Korea|850;Northern Mariana Islands|1670;Norway|47;Oman|968;Pakistan|92;"
    "Palau|680;Panama|507;Papua New Cuinea|675;Paraguay|595;Peru|51;Philippines|63;Poland|48;"
    "Portugal|351;Qatar|974;Reunion|262;Romania|40;Russia|7;Rwanda|250;Saint Barthelemy|590;"
    "Saint Kitts and Nevis|1869;Saint Lueia|1758;Saint Pierre and Miquelon|508;Saint Vincent|1784;"
    "Samoa|685;San Marino|378;Sao Tome and Principe|239;Saudi Arabia|966;Senegal|221;Serbia|381;"
    "Seychelles|248;Sierra Leone|232;Singapore|65;Slovakia|421;Slovenia|386;Solomon Islands|677;"
    "Somalia|252;South Africa|27;South Sudan|211;Spain|34;Sri Lanka|94;Sudan|249;Suriname|597;"
    "Swaziland|268;Sweden|46;Switzerland|41;Syria|963;Taiwan ，China|886;Tajikstan|992;Tanzania|255;"
    "Thailand|66;Togo|228;Tonga|676;Trinidad and Tobago|1868;Tunisia|216;Turkey|90;Turkmenistan|993;"
    "Turks and Caicos Islands|1649;Tuvalu|688;U.S. Virgin Islands|1340;Uganda|256;Ukraine|380;"
    "United Arab Emirates|971;United Kingdom|44;United States|1;Uruguay|598;Uzbekistan|998;Vanuatu|678;"
    "Vatican|39;Venezuela|58;Vietnam|84;Yemen|967;Zambia|260;Zimbabwe|263";

PhoneAreaItem row(const PhoneAreaSelect &picker, int index)
{
    return picker.model()->item(index)->data(Qt::UserRole + 1).value<PhoneAreaItem>();
}

int rowOfCode(const PhoneAreaSelect &picker, int code)
{
    for (int i = 0; i < picker.model()->rowCount(); ++i) {
        if (row(picker, i).code == code)
            return i;
    }
    return -1;
}
} // namespace

class TestPhoneAreaSelect : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { KyUiLanguage::setReader(nullptr); }

    void resourceHoldsTheCountries()
    {
        QFile file(QStringLiteral(":/raw/countries.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray countries = QJsonDocument::fromJson(file.readAll()).array();
        const QStringList expected = QString::fromUtf8(kEntries).split(QLatin1Char(';'));
        QCOMPARE(countries.size(), 227);
        QCOMPARE(expected.size(), 227);

        QSet<QString> pinyins;
        int id = 0;
        const QRegularExpression lowerLetters(QStringLiteral("^[a-z]+$"));
        for (int i = 0; i < countries.size(); ++i) {
            const QJsonObject country = countries.at(i).toObject();
            QCOMPARE(country.size(), 8);
            for (const QString &key : country.keys())
                QVERIFY2(country.value(key).isString(), qPrintable(key));
            ++id;
            if (id == 59 || id == 195)
                ++id;
            QCOMPARE(country.value(QStringLiteral("id")).toString(), QString::number(id));
            const QString nameAndCode = country.value(QStringLiteral("enName")).toString() + QLatin1Char('|') +
                                        country.value(QStringLiteral("code")).toString();
            QCOMPARE(nameAndCode, expected.at(i));

            const QString pinyin = country.value(QStringLiteral("pinyin")).toString();
            const QStringList syllables = country.value(QStringLiteral("pinyins")).toString().split(QLatin1Char(' '));
            QVERIFY2(lowerLetters.match(pinyin).hasMatch(), qPrintable(pinyin));
            QCOMPARE(syllables.join(QString()), pinyin);
            QString initials;
            for (const QString &syllable : syllables)
                initials += syllable.left(1);
            QCOMPARE(country.value(QStringLiteral("initial")).toString(), initials);
            QVERIFY2(!pinyins.contains(pinyin), qPrintable(pinyin));
            pinyins.insert(pinyin);
            QVERIFY(!country.value(QStringLiteral("csName")).toString().isEmpty());
            QVERIFY(!country.value(QStringLiteral("ctName")).toString().isEmpty());
        }
        QCOMPARE(id, 229);
        QCOMPARE(countries.first().toObject().value(QStringLiteral("pinyins")).toString(), QStringLiteral("a fu han"));
    }

    void rowsInTheUiLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("firstNames");
        QTest::addColumn<QString>("china");
        QTest::newRow("en_US") << "en_US" << QStringList{"Albania", "Algeria", "Afghanistan"} << "China";
        QTest::newRow("zh_CN") << "zh_CN" << QStringList{"阿尔巴尼亚", "阿尔及利亚", "阿富汗"} << "中国";
        QTest::newRow("zh_TW") << "zh_TW" << QStringList{"阿爾巴尼亞", "阿爾及利亞", "阿富汗"} << "中國";
    }

    void rowsInTheUiLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, firstNames);
        QFETCH(QString, china);
        KyUiLanguage::setReader([language] { return language; });
        PhoneAreaSelect picker(0);
        QCOMPARE(picker.model()->rowCount(), 227);
        const QList<int> firstCodes{355, 213, 93};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(row(picker, i).name, firstNames.at(i));
            QCOMPARE(row(picker, i).code, firstCodes.at(i));
        }
        QCOMPARE(row(picker, rowOfCode(picker, 86)).name, china);

        // A later language change does not rename the rows of an existing picker.
        KyUiLanguage::setReader([] { return QStringLiteral("en_US"); });
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(&picker, &change);
        QCOMPARE(row(picker, 0).name, firstNames.at(0));
    }

    void matchAreaCode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::newRow("mainland mobile") << "8613800138000"
                                         << "86";
        QTest::newRow("Anguilla before Canada") << "12645550100"
                                                << "1264";
        QTest::newRow("British Virgin Islands after Canada") << "12845550100"
                                                             << "1284";
        QTest::newRow("United Kingdom") << "447700900123"
                                        << "44";
        QTest::newRow("North America") << "12125550100"
                                       << "1";
        QTest::newRow("no code") << "999"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void matchAreaCode()
    {
        QFETCH(QString, text);
        QFETCH(QString, code);
        PhoneAreaSelect picker(1);
        QCOMPARE(picker.matchAreaCode(text), code);
    }

    void rowClickChoosesAndHides()
    {
        KyUiLanguage::setReader([] { return QStringLiteral("en_US"); });
        QWidget owner;
        owner.resize(400, 400);
        auto *picker = new PhoneAreaSelect(0, &owner);
        picker->move(10, 10);
        picker->setPopupSize(300, 195);
        QCOMPARE(picker->size(), QSize(300, 195));
        QCOMPARE(picker->maximumSize(), QSize(300, 195));
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QVERIFY(!picker->isVisible());

        QList<QPair<int, QString>> chosen;
        picker->selectedCallback = [&chosen](int code, QString name) { chosen.append({code, name}); };
        picker->show();
        const QModelIndex second = picker->model()->index(1, 0);
        const QRect rect = picker->listView()->visualRect(second);
        QVERIFY(rect.isValid());
        QCOMPARE(rect.height(), 25);
        QTest::mouseClick(picker->listView()->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(chosen, (QList<QPair<int, QString>>{{213, QStringLiteral("Algeria")}}));
        QVERIFY(!picker->isVisible());
    }

    void outsidePressOnlyCloses()
    {
        QWidget owner;
        owner.resize(400, 400);
        auto *button = new QPushButton(QStringLiteral("toggle"), &owner);
        button->setGeometry(300, 350, 80, 30);
        auto *picker = new PhoneAreaSelect(1, &owner);
        picker->move(10, 10);
        int clicks = 0;
        connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));

        picker->show();
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!picker->isVisible());
        QCOMPARE(clicks, 0);

        // Hidden, it filters nothing: the next press reaches the button.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks, 1);

        // A press inside the open pop-up does not close it.
        picker->show();
        QTest::mousePress(picker, Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(picker->isVisible());
        QTest::mouseRelease(picker, Qt::LeftButton, {}, QPoint(20, 20));
    }
};

KY_TEST_MAIN(TestPhoneAreaSelect)
#include "tst_phoneareaselect.moc"
