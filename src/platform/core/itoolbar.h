#pragma once

#include <QToolBar>

namespace Core {

// A toolbar a plug-in puts into the main window by adding it to the object pool.
class IToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit IToolBar(const QString& title, QWidget* parent = nullptr);
};

} // namespace Core
