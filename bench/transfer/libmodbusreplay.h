#pragma once

#include <QByteArray>
#include <QString>

#include <modbus.h>

// libmodbus's RTU client sending request PDUs that our driver put on the line, one after the other, with the
// library call a libmodbus user would make for each function.
class LibmodbusReplay {
public:
    LibmodbusReplay(const QString& port, int baud, int slave);
    ~LibmodbusReplay();

    bool isOpen() const { return m_open; }
    // Sends one request and takes its whole reply; false (with the reason in error()) when it failed.
    bool exchange(const QByteArray& pdu);
    QString error() const { return m_error; }

private:
    bool rawExchange(const QByteArray& pdu);

    modbus_t* m_context = nullptr;
    bool m_open = false;
    int m_slave;
    QString m_error;
};
