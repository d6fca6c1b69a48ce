/*
 * Builds the waiting overlay on top of QLightBoxWidget: a title, a progress bar and a message
 * centred in a grid, and a close button at the top right. The close button stays hidden until a
 * 3000 ms single-shot timer reveals it. The progress slots only move the bar, and do nothing while
 * it is null.
 */
#include "lightboxwidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace FlowMeter {

LightBoxWidget::LightBoxWidget(QWidget* parent, bool folowToHeadWidget)
    : QLightBoxWidget(parent, folowToHeadWidget)
{
    setObjectName(QStringLiteral("lightBoxWidget"));
    m_title = new QLabel(tr("Attention!"), this);
    m_title->setStyleSheet(QStringLiteral("font-size: 28px; font-weight: bold; color: white"));
    m_message = new QLabel(tr("Wait, the data is being updated!"), this);
    m_message->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold; color: white"));
    m_closeButton = new QPushButton(QIcon(QStringLiteral(":/flowmeter/icons/false.png")), QString(), this);
    m_closeButton->setIconSize(QSize(32, 32));
    m_closeButton->setFlat(true);
    m_closeButton->hide();
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);

    auto* top = new QHBoxLayout;
    // The expanding spacer pushes the close button to the right edge.
    top->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    top->addWidget(m_closeButton);

    m_progressBar = new QProgressBar(this);
    m_progressBar->setMinimumWidth(800);
    m_progressBar->setAlignment(Qt::AlignCenter);

    auto* grid = new QGridLayout;
    // Empty stretching rows 0 and 4 and columns 0 and 3 around the content keep the three widgets
    // centred in the cover.
    grid->setRowStretch(0, 1);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(3, 1);
    grid->addWidget(m_title, 1, 1, 1, 2, Qt::AlignCenter);
    grid->addWidget(m_progressBar, 2, 1, 1, 2, Qt::AlignCenter);
    grid->addWidget(m_message, 3, 1, 1, 2, Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid);

    // Lighter than the base class's default alpha of 220.
    setCoverColor(QColor(0, 0, 0, 150));

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &LightBoxWidget::showPushButton);
    // The timer counts from construction, not from when the overlay is shown.
    m_timer->start(3000);
}

LightBoxWidget::~LightBoxWidget()
{
    if (m_timer) {
        // Disconnecting first means a pending timeout can no longer reach showPushButton while the
        // widget is torn down.
        m_timer->disconnect();
        m_timer->stop();
    }
}

void LightBoxWidget::setProgressBarMaximum(int value)
{
    if (m_progressBar)
        m_progressBar->setRange(0, value);
}

void LightBoxWidget::setProgressBarValue(int value)
{
    if (m_progressBar)
        m_progressBar->setValue(value);
}

void LightBoxWidget::progressBarClear()
{
    if (m_progressBar)
        m_progressBar->setValue(0);
}

void LightBoxWidget::incrementProgressBarValue()
{
    if (m_progressBar)
        m_progressBar->setValue(m_progressBar->value() + 1);
}

void LightBoxWidget::showPushButton()
{
    if (m_closeButton)
        m_closeButton->show();
}

} // namespace FlowMeter
