#pragma once

#include <QWidget>

class QLabel;
class QProgressIndicator;

namespace FlowMeter {

// Covers its parent page with a spinning indicator and "Wait! Data is being read." while a database
// request runs, so the page cannot be used before its data is there.
class WaitingCover : public QWidget {
    Q_OBJECT
public:
    explicit WaitingCover(QWidget* parent);

    // Kept apart from visibility: QWizard hides its pages for a moment while it updates its buttons.
    bool isWaiting() const { return m_waiting; }

public slots:
    void start();
    void stop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QProgressIndicator* m_indicator;
    QLabel* m_text;
    bool m_waiting = false;
};

} // namespace FlowMeter
