#pragma once

#include <QObject>

class QSocketNotifier;

namespace BivSim {

// Turns SIGINT, SIGTERM and SIGHUP into a Qt signal, so the program ends through its event loop
// and removes its link.
class SignalWatcher : public QObject {
    Q_OBJECT
public:
    explicit SignalWatcher(QObject* parent = nullptr);
    ~SignalWatcher() override;

signals:
    void terminated();

private:
    static void handler(int signal);
    static int s_fds[2];
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace BivSim
