/*
 * Declares the waiting overlay: its public slots set, clear and step the progress bar and show the
 * close button, and the accessors hand out those child widgets.
 */
#pragma once

#include "qlightboxwidget.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace FlowMeter {

// The waiting overlay shown while the device's parameters are read.
class LightBoxWidget : public QLightBoxWidget {
    Q_OBJECT
public:
    // With folowToHeadWidget true the base class parents the overlay to the top-level window of
    // parent.
    LightBoxWidget(QWidget* parent, bool folowToHeadWidget = false);
    ~LightBoxWidget() override;

    QProgressBar* progressBar() const { return m_progressBar; }
    QPushButton* closeButton() const { return m_closeButton; }

public slots:
    void setProgressBarMaximum(int value);
    void setProgressBarValue(int value);
    void progressBarClear();
    void incrementProgressBarValue();
    void showPushButton();

private:
    QProgressBar* m_progressBar = nullptr;
    QPushButton* m_closeButton = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_message = nullptr;
    QTimer* m_timer = nullptr;
};

} // namespace FlowMeter
