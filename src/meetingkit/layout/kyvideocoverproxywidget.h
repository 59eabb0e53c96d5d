#pragma once

#include <QPointer>
#include <QWidget>

class QGridLayout;

// A transparent grid above a cell's video that stacks every overlay of the cell in one grid cell, so each overlay
// places itself by its alignment alone.
class KyVideoCoverProxyWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KyVideoCoverProxyWidget(QWidget *parent = nullptr);

    void addOverlay(QWidget *widget, Qt::Alignment alignment);
    // Null until the first overlay is added.
    QGridLayout *gridLayout() const { return m_layout; }

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QGridLayout *m_layout = nullptr;
    // The top-level window the proxy's native window was made for.
    QPointer<QWidget> m_nativeTopLevel;
};
