#include "phoneareaselect.h"

#include "kyuilanguage.h"
#include "basescrollbar.h"
#include "kyseam.h"
#include "muitemdelegate.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kWidth = 260;
constexpr int kHeight = 244;
constexpr int kItemRole = Qt::UserRole + 1;
const char kCountries[] = ":/raw/countries.json";
const char kStyleSheet[] = "border:none;";
const char kListStyleSheet[] = "#listView{background:white;padding-top:8px;}";

QString uiLanguage()
{
    return KyUiLanguage::current(QStringLiteral("zh_CN"));
}

struct Country
{
    int code = 0;
    QString csName;
    QString ctName;
    QString enName;
};

// The country list in pinyin order, read once: the login window alone makes four pickers on the way to its first
// showing.
QVector<Country> readCountries()
{
    QFile file(QString::fromLatin1(kCountries));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonArray array = QJsonDocument::fromJson(file.readAll()).array();
    // Values are read as texts whatever their JSON type, and the pinyin in lower case is the sort key.
    const auto text = [](const QJsonObject &object, const QString &key) { return object.value(key).toVariant().toString(); };
    const QString pinyinKey = QStringLiteral("pinyin");
    QVector<QPair<QString, Country>> keyed;
    keyed.reserve(array.size());
    for (const QJsonValue &entry : array) {
        const QJsonObject object = entry.toObject();
        Country country;
        country.code = text(object, QStringLiteral("code")).toInt(); // 0 when not a number
        country.csName = text(object, QStringLiteral("csName"));
        country.ctName = text(object, QStringLiteral("ctName"));
        country.enName = text(object, QStringLiteral("enName"));
        keyed.append(qMakePair(text(object, pinyinKey).toLower(), country));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QVector<Country> countries;
    countries.reserve(keyed.size());
    for (const auto &entry : qAsConst(keyed))
        countries.append(entry.second);
    return countries;
}

const QVector<Country> &sortedCountries()
{
    static QVector<Country> countries;
    // Read again while it gave nothing (the resources not loaded yet).
    if (countries.isEmpty())
        countries = readCountries();
    return countries;
}
} // namespace

PhoneAreaSelect::PhoneAreaSelect(int itemStyle, QWidget *parent)
    : BaseWidget(parent, true, false), m_itemStyle(itemStyle)
{
    qRegisterMetaType<PhoneAreaItem>("PhoneAreaItem");
    setObjectName(QStringLiteral("PhoneAreaSelect"));
    setFixedSize(kWidth, kHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 9);
    layout->setSpacing(0);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    auto *frameLayout = new QVBoxLayout(m_frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    m_listView = new QListView(m_frame);
    m_listView->setObjectName(QStringLiteral("listView"));
    frameLayout->addWidget(m_listView);
    layout->addWidget(m_frame);
    QMetaObject::connectSlotsByName(this);

    setStyleSheet(QLatin1String(kStyleSheet));
    m_listView->setStyleSheet(QLatin1String(kListStyleSheet));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *shadow = new QGraphicsDropShadowEffect(m_frame);
    shadow->setOffset(0, 1);
    shadow->setBlurRadius(5);
    shadow->setColor(QColor(0, 0, 0, 76));
    m_frame->setGraphicsEffect(shadow);
    m_listView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    loadCountries();
    auto *scrollBar = new BaseScrollBar(this);
    scrollBar->attachTo(m_listView);
    installEventFilter(this);
    hide();
}

// A pop-up destroyed while shown must not leave its filter on the application.
PhoneAreaSelect::~PhoneAreaSelect()
{
    qApp->removeEventFilter(this);
    delete m_model;
}

void PhoneAreaSelect::loadCountries()
{
    // The view does not own its model; the pop-up deletes it.
    m_model = new QStandardItemModel;
    m_codes.clear();

    const QString language = uiLanguage();
    const auto Country::*name = language == QLatin1String("zh_CN")   ? &Country::csName
                                : language == QLatin1String("en_US") ? &Country::enName
                                                                     : &Country::ctName;
    for (const Country &country : sortedCountries()) {
        PhoneAreaItem item;
        item.code = country.code;
        item.name = country.*name;
        m_codes.append(QString::number(item.code));
        auto *row = new QStandardItem;
        row->setData(QVariant::fromValue(item), kItemRole);
        row->setEditable(false);
        m_model->appendRow(row);
    }

    auto *delegate = new MuItemDelegate(this);
    delegate->itemStyle = m_itemStyle;
    m_listView->setItemDelegate(delegate);
    m_listView->setModel(m_model);
}

// The login window splits a typed number into code and local part with this. "1284…" must give the British
// Virgin Islands' "1284", not Canada's "1", so the longest matching code wins.
QString PhoneAreaSelect::matchAreaCode(const QString &text) const
{
    QString best;
    for (const QString &code : m_codes) {
        if (code.size() > best.size() && text.startsWith(code))
            best = code;
    }
    return best;
}

void PhoneAreaSelect::setPopupSize(int width, int height)
{
    resize(width, height);
    setMinimumSize(width, height);
    setMaximumSize(width, height);
}

void PhoneAreaSelect::on_listView_clicked(QModelIndex index)
{
    QStandardItem *row = m_model->itemFromIndex(index);
    if (!row)
        return;
    const PhoneAreaItem item = row->data(kItemRole).value<PhoneAreaItem>();
    if (selectedCallback)
        selectedCallback(item.code, QString(item.name));
    hide();
}

bool PhoneAreaSelect::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        if (event->type() == QEvent::Show)
            qApp->installEventFilter(this);
        else if (event->type() == QEvent::Hide)
            qApp->removeEventFilter(this);
    }
    if (event->type() == QEvent::MouseButtonPress && isVisible()) {
        // The press's position decides: the window object of the pop-up's own window sees a press inside it first.
        const auto *press = static_cast<QMouseEvent *>(event);
        if (!rect().contains(mapFromGlobal(press->globalPos()))) {
            hide();
            return true;
        }
    }
    return BaseWidget::eventFilter(watched, event);
}
