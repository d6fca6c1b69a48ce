#pragma once

#include <QMainWindow>

class QTabWidget;

namespace Core {

class ActionContainer;

namespace Internal {

// The host's main window: pages as tabs in the centre, docks for viewer and charts, File menu.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    QTabWidget* tabWidget() const { return m_tabs; }
    static QString workPath();

    void restoreState();
    // A plug-in's widget on the right of the status bar; unlike messages shown there, it never hides.
    void addStatusWidget(QWidget* widget);

signals:
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void objectAdded(QObject* object);
    void saveState();

    QTabWidget* m_tabs = nullptr;
    ActionContainer* m_fileMenu = nullptr;
};

} // namespace Internal
} // namespace Core
