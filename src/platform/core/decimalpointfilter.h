#pragma once

#include <QObject>

namespace Core {

// Numbers are typed with either decimal point: a number spin box takes "." and "," alike as its locale's own
// (a Russian one accepts only ","), since the tables, files and the BIV's documents write "0.5".
class DecimalPointFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Filters the whole application; done once, at start-up.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace Core
