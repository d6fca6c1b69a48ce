/*
 * Declares the plugin that builds and owns the charts dock, with a static instance() accessor and
 * getters for the three chart widgets.
 */
#pragma once

#include <extensionsystem/iplugin.h>

#include <QPointer>

class QTabWidget;
class QDockWidget;

namespace Charts {
namespace Internal {

class CurveChart;
class HistogramWidget;
class Oscilloscope;

// The three chart widgets, in one dock of the main window.
class ChartsPlugin : public ExtensionSystem::IPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "app.Plugin" FILE "Charts.json")
    Q_INTERFACES(ExtensionSystem::IPlugin)
public:
    ChartsPlugin();
    ~ChartsPlugin() override;
    static ChartsPlugin* instance();

    bool initialize(const QStringList& arguments, QString* errorString) override;

    CurveChart* curveChartWidget() const;
    HistogramWidget* histogramWidget() const;
    Oscilloscope* oscilloscopeWidget() const;

private:
    // Each QPointer becomes null when Qt deletes its widget along with the window, so the getters
    // and the destructor cannot use a freed widget.
    QPointer<QDockWidget> m_dock;
    QPointer<CurveChart> m_curveChart;
    QPointer<HistogramWidget> m_histogram;
    QPointer<Oscilloscope> m_oscilloscope;
};

} // namespace Internal
} // namespace Charts
