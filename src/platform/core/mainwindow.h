#pragma once

#include <QMainWindow>

class QDockWidget;
class QMenu;
class QTabWidget;

namespace Core {

class ActionContainer;

namespace Internal {

// The host's main window: pages as tabs in the centre, docks for viewer and charts, File, View and Help menus.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    QTabWidget* tabWidget() const { return m_tabs; }
    QMenu* viewMenu() const { return m_viewMenu; }
    static QString workPath();

    // The saved layout, or on the first start one that fits the screen.
    void restoreState();
    // A plug-in's widget on the right of the status bar; unlike messages shown there, it never hides.
    void addStatusWidget(QWidget* widget);
    // Version, plug-ins and data folders, as "Help > About" shows them.
    QString aboutText() const;

signals:
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void objectAdded(QObject* object);
    void saveState();
    void applyDefaultLayout();
    void fillViewMenu();
    void fitDock(QDockWidget* dock);
    void fitDocks();

    QTabWidget* m_tabs = nullptr;
    ActionContainer* m_fileMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
};

} // namespace Internal
} // namespace Core
