#pragma once

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPoint>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

namespace KyTest {
// Runs the script, which answers a point [x, y] of the page's viewport, and clicks there as a person does: a left
// mouse click on the view's input surface, which the browser and the client take as the person's gesture (unlike a
// script's element.click()). False when the script answered no point or the view was not shown in time.
inline bool clickWhereScriptPoints(QWebEngineView *view, const QString &script, int timeoutMs = 20000)
{
    auto point = std::make_shared<QVariant>();
    auto answered = std::make_shared<bool>(false);
    view->page()->runJavaScript(script, [point, answered](const QVariant &value) {
        *point = value;
        *answered = true;
    });
    QElapsedTimer clock;
    clock.start();
    // A person clicks only what is on the screen: the view must be shown (an owner may show it once its page
    // loaded).
    while ((!*answered || !view->isVisible() || !view->focusProxy()) && clock.elapsed() < timeoutMs)
        QTest::qWait(20);
    const QVariantList xy = point->toList();
    QWidget *surface = view->focusProxy();
    if (xy.size() != 2 || !surface)
        return false;
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier,
                      QPoint(qRound(xy.at(0).toDouble()), qRound(xy.at(1).toDouble())));
    return true;
}

// Clicks the page's element with the id at its centre (scrolled into view first).
inline bool clickElement(QWebEngineView *view, const QString &id, int timeoutMs = 20000)
{
    return clickWhereScriptPoints(
        view,
        QStringLiteral("(function () { var e = document.getElementById('%1'); if (!e) return null;"
                       " e.scrollIntoView({block: 'center'}); var r = e.getBoundingClientRect();"
                       " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
            .arg(id),
        timeoutMs);
}

// Puts a link to the address over the page's top left corner and clicks it: the person following a link of the
// page with that address.
inline bool clickLink(QWebEngineView *view, const QString &address, int timeoutMs = 20000)
{
    const QByteArray literal = QJsonDocument(QJsonArray{address}).toJson(QJsonDocument::Compact);
    return clickWhereScriptPoints(
        view,
        QStringLiteral("(function () { var a = document.getElementById('kyTestLink') || document.createElement('a');"
                       " a.id = 'kyTestLink'; a.textContent = 'link'; a.href = %1[0];"
                       " a.style.cssText = 'position:fixed;left:0;top:0;width:160px;height:40px;display:block;"
                       "z-index:2147483647;background:#fff';"
                       " (document.body || document.documentElement).appendChild(a); return [80, 20]; })()")
            .arg(QString::fromUtf8(literal)),
        timeoutMs);
}
} // namespace KyTest
