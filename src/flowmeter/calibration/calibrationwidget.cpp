#include "calibrationwidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace FlowMeter {

CalibrationWidget::CalibrationWidget(QWidget* parent)
    : DevicePage(parent)
{
    setObjectName(QStringLiteral("CalibrationWidget"));
    m_groupBoxSyncSignal = new QGroupBox(tr("Synchronization signal"), this);
    m_groupBoxSyncSignal->setObjectName(QStringLiteral("groupBoxSyncSignal"));
    m_groupBoxSyncSignal->setCheckable(true);
    m_comboBoxPortName = new QComboBox(m_groupBoxSyncSignal);
    m_comboBoxPortName->setObjectName(QStringLiteral("comboBoxPortName"));
    m_comboBoxPortName->setEditable(true);

    auto* lineBox = new QGroupBox(tr("Signal line"), m_groupBoxSyncSignal);
    m_radioButtonCTS = new QRadioButton(QStringLiteral("CTS"), lineBox);
    m_radioButtonCTS->setObjectName(QStringLiteral("radioButtonCTS"));
    m_radioButtonDSR = new QRadioButton(QStringLiteral("DSR"), lineBox);
    m_radioButtonDSR->setObjectName(QStringLiteral("radioButtonDSR"));
    m_radioButtonDI = new QRadioButton(QStringLiteral("DI"), lineBox);
    m_radioButtonDI->setObjectName(QStringLiteral("radioButtonDI"));
    m_radioButtonCTS->setChecked(true);
    auto* lineLayout = new QHBoxLayout(lineBox);
    lineLayout->addWidget(m_radioButtonCTS);
    lineLayout->addWidget(m_radioButtonDSR);
    lineLayout->addWidget(m_radioButtonDI);

    auto* polarityBox = new QGroupBox(tr("Polarity"), m_groupBoxSyncSignal);
    m_radioButtonHI = new QRadioButton(tr("High level"), polarityBox);
    m_radioButtonHI->setObjectName(QStringLiteral("radioButtonHI"));
    m_radioButtonLO = new QRadioButton(tr("Low level"), polarityBox);
    m_radioButtonLO->setObjectName(QStringLiteral("radioButtonLO"));
    m_radioButtonHI->setChecked(true);
    auto* polarityLayout = new QHBoxLayout(polarityBox);
    polarityLayout->addWidget(m_radioButtonHI);
    polarityLayout->addWidget(m_radioButtonLO);

    auto* syncLayout = new QGridLayout(m_groupBoxSyncSignal);
    syncLayout->addWidget(new QLabel(tr("Port:"), m_groupBoxSyncSignal), 0, 0);
    syncLayout->addWidget(m_comboBoxPortName, 0, 1);
    syncLayout->addWidget(lineBox, 1, 0, 1, 2);
    syncLayout->addWidget(polarityBox, 2, 0, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_groupBoxSyncSignal);
    layout->addStretch();
}

void CalibrationWidget::setDataBaseConnection(DataBaseDriver::Internal::DataBaseConnection* connection)
{
    if (connection != m_dataBase)
        m_dataBase = connection;
}

void CalibrationWidget::changeCurrentDevice(DataViewer::InformationDevice informationDevice)
{
    m_device = informationDevice;
}

} // namespace FlowMeter
