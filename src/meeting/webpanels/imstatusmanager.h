#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

// One event of the chat window's state machine: a four-character code (first character in the highest byte, so
// "imlo" is 0x696D6C6F) and, for "imlo" (the page address) and "imco" (an unread count in decimal), a text.
struct IMStatusEvent
{
    uint32_t code = 0;
    QString text;

    // The code of a four-character text; any other length gives 0, which no transition knows.
    static constexpr uint32_t makeCode(const char (&c)[5])
    {
        return (uint32_t(uint8_t(c[0])) << 24) | (uint32_t(uint8_t(c[1])) << 16) | (uint32_t(uint8_t(c[2])) << 8) |
               uint32_t(uint8_t(c[3]));
    }
};

// The chat window's states and its unread count. The chat manager feeds it events; messages are counted only while
// the page is loaded and the window not shown, and showing the window clears the count. GUI thread.
class IMStatusManager : public QObject
{
    Q_OBJECT

public:
    enum IMStatus { Closed = 0, Loaded = 1, Shown = 2, Minimized = 3 };

    static constexpr uint32_t kLoad = IMStatusEvent::makeCode("imlo");
    static constexpr uint32_t kShow = IMStatusEvent::makeCode("imsh");
    static constexpr uint32_t kHide = IMStatusEvent::makeCode("imhi");
    static constexpr uint32_t kMinimize = IMStatusEvent::makeCode("immi");
    static constexpr uint32_t kClose = IMStatusEvent::makeCode("imcl");
    static constexpr uint32_t kCount = IMStatusEvent::makeCode("imco");
    static constexpr uint32_t kResetCount = IMStatusEvent::makeCode("imre");

    explicit IMStatusManager(QObject *parent = nullptr);

    void handleEvent(const IMStatusEvent &event);
    void increaseUnread();
    // Never below 0: a withdrawal of a message read before the window was hidden leaves nothing to take back.
    void decreaseUnread();
    void resetUnread();

    int unreadCount() const { return m_unreadCount; }
    int status() const { return m_status; }
    bool isLoaded() const { return m_loaded; }

signals:
    void sigIMUnreadCountDidChanged();
    void sigIMStatusDidChanged();

private:
    void _setStatus(IMStatus status);
    bool _counting() const { return m_loaded && m_status != Shown; }

    int m_unreadCount = 0;
    IMStatus m_status = Closed;
    bool m_loaded = false;
};
