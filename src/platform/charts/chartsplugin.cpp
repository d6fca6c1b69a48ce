/*
 * Builds the charts dock when the plugin initializes: a dock titled "Charts" holds a tab widget
 * with the curve chart, the spectrum histogram and the oscilloscope, and it is docked at the
 * bottom of the main window. The widget getters return null until initialize() has run.
 */
#include "chartsplugin.h"
#include "curvechart.h"
#include "histogramwidget.h"
#include "oscilloscope.h"

#include <core/icore.h>

#include <QDockWidget>
#include <QMainWindow>
#include <QTabWidget>

namespace Charts {
namespace Internal {

namespace {
// The single plugin object, reached through instance().
ChartsPlugin* s_instance = nullptr;
}

ChartsPlugin::ChartsPlugin()
{
    s_instance = this;
}

ChartsPlugin::~ChartsPlugin()
{
    // The dock owns the tabs and the three charts, so deleting it deletes them too; if the window
    // already deleted the dock, the QPointer gives null and nothing happens.
    delete m_dock.data();
    // The pointer is cleared only while it still names this object.
    if (s_instance == this)
        s_instance = nullptr;
}

ChartsPlugin* ChartsPlugin::instance()
{
    return s_instance;
}

CurveChart* ChartsPlugin::curveChartWidget() const
{
    return m_curveChart;
}

HistogramWidget* ChartsPlugin::histogramWidget() const
{
    return m_histogram;
}

Oscilloscope* ChartsPlugin::oscilloscopeWidget() const
{
    return m_oscilloscope;
}

bool ChartsPlugin::initialize(const QStringList&, QString*)
{
    QMainWindow* window = Core::ICore::mainWindow();
    m_dock = new QDockWidget(tr("Charts"), window);
    m_dock->setObjectName(QStringLiteral("chartsDock"));
    auto* tabs = new QTabWidget(m_dock);
    m_curveChart = new CurveChart(tabs);
    m_histogram = new HistogramWidget(tabs);
    m_oscilloscope = new Oscilloscope(tabs);
    tabs->addTab(m_curveChart, tr("Chart"));
    tabs->addTab(m_histogram, tr("Spectrum"));
    tabs->addTab(m_oscilloscope, tr("Oscilloscope"));
    m_dock->setWidget(tabs);
    // Without a main window the dock has no parent and is never shown, but the destructor still
    // deletes it.
    if (window)
        window->addDockWidget(Qt::BottomDockWidgetArea, m_dock);
    return true;
}

} // namespace Internal
} // namespace Charts
