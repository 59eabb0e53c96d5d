// The picture folder dialog on a temporary root, and the handler that owns it: one folder per click and OK, a
// prefix that cannot leave the chosen folder, empty reports for cancel and failures, widgets gone at quit.

#include "annotation_toolbar.h"
#include "annotation_toolbar_save.h"
#include "annotationhandler.h"
#include "kytest.h"

#include <QDir>
#include <QFileSystemModel>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

class TestAnnotationSave : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;

    // The dialog's reports, in order.
    static QStringList *recordReports(annotation_toolbar_save *dialog, QObject *context)
    {
        auto *reports = new QStringList;
        connect(dialog, &annotation_toolbar_save::saveFileFolderPath, context,
                [reports](QString &path) { *reports << path; });
        connect(context, &QObject::destroyed, [reports] { delete reports; });
        return reports;
    }

    static void click(annotation_toolbar_save *dialog, const QString &folder)
    {
        const QModelIndex index = dialog->model()->index(folder);
        QVERIFY(index.isValid());
        emit dialog->tree()->clicked(index);
    }

private slots:
    void initTestCase() { QVERIFY(m_root.isValid()); }

    // A prefix with separators, a drive colon or ".." still gives one folder right under the chosen one.
    void okCreatesOneFolderPerClick_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("folderStart");
        QTest::newRow("plain") << "周会"
                               << "周会_标注图片_";
        QTest::newRow("separators") << "a/b:c"
                                    << "abc_标注图片_";
        QTest::newRow("parent and backslash") << "../..\\x"
                                              << ".x_标注图片_";
    }

    void okCreatesOneFolderPerClick()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, folderStart);
        QTemporaryDir chosen(m_root.filePath(QStringLiteral("pick-XXXXXX")));
        QVERIFY(chosen.isValid());
        annotation_toolbar_save dialog;
        dialog.setRootPath(m_root.path());
        QObject context;
        QStringList *reports = recordReports(&dialog, &context);
        dialog.setNamePrefix(prefix);
        dialog.show();

        click(&dialog, chosen.path());
        dialog.on_right_clicked();
        QVERIFY(!dialog.isVisible());
        dialog.on_right_clicked(); // no new click: the same folder again
        const QStringList made = QDir(chosen.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        QCOMPARE(made.size(), 1);
        QVERIFY2(made.first().startsWith(folderStart), qPrintable(made.first()));
        QVERIFY(QRegularExpression(QStringLiteral("_\\d{14}$")).match(made.first()).hasMatch());
        QCOMPARE(reports->size(), 2);
        QCOMPARE(reports->at(0), chosen.path() + QStringLiteral("//") + made.first());
        QCOMPARE(reports->at(1), reports->at(0));
        QVERIFY(QFileInfo(reports->at(0)).isDir());
    }

    // Cancel, the title bar's close and a folder that cannot be made all report an empty path.
    void emptyReports_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("cancel") << 0;
        QTest::newRow("title close") << 1;
        QTest::newRow("chosen folder gone") << 2;
    }

    void emptyReports()
    {
        QFETCH(int, how);
        QTemporaryDir chosen(m_root.filePath(QStringLiteral("gone-XXXXXX")));
        annotation_toolbar_save dialog;
        dialog.setRootPath(m_root.path());
        QObject context;
        QStringList *reports = recordReports(&dialog, &context);
        dialog.setNamePrefix(QStringLiteral("m"));
        dialog.show();
        click(&dialog, chosen.path());
        if (how == 0) {
            dialog.on_cancel_clicked();
        } else if (how == 1) {
            dialog.findChild<QToolButton *>(QStringLiteral("title_cancel"))->click();
        } else {
            QVERIFY(chosen.remove());
            dialog.on_right_clicked();
        }
        QCOMPARE(*reports, QStringList{QString()});
        QVERIFY(!dialog.isVisible());
    }

    // The handler's widgets are made hidden once and go when the application quits; the handler stays.
    void handlerWidgetsGoAtQuit()
    {
        AnnotationHandler *handler = AnnotationHandler::instance();
        QCOMPARE(AnnotationHandler::instance(), handler);
        QPointer<QWidget> bar = handler->toolBar();
        QPointer<annotation_toolbar_save> dialog = handler->saveDialog();
        QVERIFY(bar && dialog);
        QVERIFY(!bar->isVisible() && !dialog->isVisible());
        QCOMPARE(bar->pos(), QPoint(100, 50));
        handler->setSaveNamePrefix(QStringLiteral("x/y"));
        QCOMPARE(dialog->namePrefix(), QStringLiteral("xy"));
        handler->showModal();
        QVERIFY(handler->isSaveDialogShown());
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);

        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        qApp->exec();
        QVERIFY(!bar);
        QVERIFY(!dialog);
        QVERIFY(!handler->toolBar());
        handler->showToolBar(); // harmless once the widgets are gone
        QVERIFY(!handler->isSaveDialogShown());
    }
};

KY_TEST_MAIN(TestAnnotationSave)
#include "tst_annotationsave.moc"
