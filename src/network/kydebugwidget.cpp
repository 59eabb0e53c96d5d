#include "kydebugwidget.h"

#include "kyframelesshelper.h"
#include "kywindowhelpers.h"
#include "pyxasdkadaptor.h"
#include "statisticstitlebar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

KyDebugWidget::KyDebugWidget(QWidget *parent) : BaseFramelessWidget(parent)
{
    setObjectName(QStringLiteral("KyDebugWidget"));
    setWindowTitle(QStringLiteral("Statistics"));
    resize(904, 480);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto *titleBar = new StatisticsTitleBar(this);
    outer->addWidget(titleBar);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(10, 0, 10, 10);
    auto *buttonRow = new QHBoxLayout;
    auto *refresh = new QPushButton(QStringLiteral("Refresh"), this);
    refresh->setObjectName(QStringLiteral("Refresh"));
    refresh->setMinimumSize(80, 41);
    refresh->setMaximumSize(121, 41);
    auto *updateDump = new QPushButton(QStringLiteral("视频码流分析"), this);
    updateDump->setObjectName(QStringLiteral("bt_updateDump"));
    updateDump->setFixedSize(121, 41);
    auto *saveDump = new QPushButton(QStringLiteral("音频码流分析"), this);
    saveDump->setObjectName(QStringLiteral("bt_saveDump"));
    saveDump->setFixedSize(121, 41);
    buttonRow->addWidget(refresh);
    buttonRow->addWidget(updateDump);
    buttonRow->addWidget(saveDump);
    buttonRow->addStretch();
    body->addLayout(buttonRow);

    auto *mainRow = new QHBoxLayout;
    _tabs = new QTabWidget(this);
    _tabs->setObjectName(QStringLiteral("tabWidget"));
    _tabs->setMinimumSize(711, 381);
    // Tabs in display order; the text edits are kept in the record's order (vtx before vrx, cvtx before cvrx).
    const char *const pages[] = {"dba", "etc", "arx", "atx", "vrx", "vtx", "roster", "carx", "catx", "cvrx", "cvtx"};
    QHash<QString, QTextEdit *> byName;
    for (const char *page : pages) {
        auto *tab = new QWidget(_tabs);
        tab->setObjectName(QLatin1String(page));
        auto *tabLayout = new QVBoxLayout(tab);
        auto *text = new QTextEdit(tab);
        text->setObjectName(QLatin1String(page) + QStringLiteral("_text"));
        tabLayout->addWidget(text);
        _tabs->addTab(tab, QString::fromLatin1(page).toUpper());
        byName.insert(QLatin1String(page), text);
    }
    for (const char *name : {"dba", "etc", "arx", "atx", "vtx", "vrx", "roster", "carx", "catx", "cvtx", "cvrx"})
        _texts.append(byName.value(QLatin1String(name)));
    _tabs->setCurrentIndex(2);
    mainRow->addWidget(_tabs, 1);

    auto *side = new QVBoxLayout;
    auto *boxes = new QWidget(this);
    boxes->setObjectName(QStringLiteral("widget_4"));
    boxes->setMinimumSize(161, 191);
    auto *boxLayout = new QVBoxLayout(boxes);
    boxLayout->setContentsMargins(5, 5, 5, 5);
    boxLayout->setSpacing(5);
    const struct
    {
        const char *name;
        const char *text;
        int type;
    } dumpTable[] = {{"cb_decInputPVRX", "DecInputPVRX", 10},   {"cb_decInputCVRX", "DecInputCVRX", 3},
                     {"cb_encOutputPVTX", "EncOutputPVTX", 9},  {"cb_encOutputCVTX", "EncOutputCVTX", 2},
                     {"cb_rtpInputPVRX", "RTPInputPVRX", 12},   {"cb_rtpInputCVRX", "RTPInputCVRX", 5},
                     {"cb_rtpOutputPVTX", "RTPOutputPVTX", 13}, {"cb_rtpOutputCVTX", "RTPOutputCVTX", 6}};
    for (const auto &row : dumpTable) {
        auto *box = new QCheckBox(QLatin1String(row.text), boxes);
        box->setObjectName(QLatin1String(row.name));
        boxLayout->addWidget(box);
        _dumpBoxes.append({box, row.type});
    }
    side->addWidget(boxes);
    auto *hint = new QLabel(
        QStringLiteral(
            "Better to update dump flags before a call. After a call, retrieve dump files from your LOG folder"),
        this);
    hint->setObjectName(QStringLiteral("label"));
    hint->setFixedWidth(161);
    hint->setMinimumHeight(191);
    hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hint->setWordWrap(true);
    side->addWidget(hint);
    side->addStretch();
    mainRow->addLayout(side);
    body->addLayout(mainRow, 1);
    outer->addLayout(body, 1);

    setTitleBar(titleBar, false);
    on_Refresh_clicked();
    // Only the applied choices live in the adaptor; what another panel merely ticked is not seen here.
    const QMap<PyxaSDK::KyDumpType, bool> applied = PyxaSdkAdaptor::getInstance()->getDumpStateMap();
    for (const DumpBox &entry : qAsConst(_dumpBoxes))
        entry.box->setChecked(applied.value(static_cast<PyxaSDK::KyDumpType>(entry.type), false));
    qRegisterMetaType<PyxaSDK::KyDumpType>("KyDumpType");
    centerDialogOnParent(this, nullptr);
    setStyleSheet(KyFramelessHelper::readStyleSheet(QStringLiteral(":/stylesheet/KyDebugWidget.qss")));

    QMetaObject::connectSlotsByName(this);
}

void KyDebugWidget::on_Refresh_clicked()
{
    const PyxaSDK::KyDetailStatistics detail = PyxaSdkAdaptor::getInstance()->getDetailStatistics();
    const PyxaSDK::KyString *const sections[] = {&detail.dba,  &detail.etc,  &detail.arx,    &detail.atx,
                                                 &detail.vtx,  &detail.vrx,  &detail.roster, &detail.carx,
                                                 &detail.catx, &detail.cvtx, &detail.cvrx};
    for (int i = 0; i < _texts.size(); ++i) {
        const char *text = sections[i]->c_str();
        // The roster carries participant names; the other sections are the SDK's plain ASCII reports.
        _texts.at(i)->setPlainText(sections[i] == &detail.roster ? QString::fromUtf8(text) : QString::fromLatin1(text));
    }
}

void KyDebugWidget::on_bt_updateDump_clicked()
{
    PyxaSdkAdaptor *adaptor = PyxaSdkAdaptor::getInstance();
    QMap<PyxaSDK::KyDumpType, bool> map;
    uint32_t mask = 0;
    for (const DumpBox &entry : qAsConst(_dumpBoxes)) {
        if (!entry.box->isChecked())
            continue;
        const auto type = static_cast<PyxaSDK::KyDumpType>(entry.type);
        mask |= adaptor->getDumpFlagValue(type);
        map.insert(type, true);
    }
    adaptor->setDumpStateMap(map);
    adaptor->setMediaDumpMask(mask);
}

void KyDebugWidget::on_bt_saveDump_clicked()
{
    PyxaSdkAdaptor::getInstance()->saveAudioDump();
}
