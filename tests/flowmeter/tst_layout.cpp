#include "pluginfixture.h"

#include <accesslevel/accesslevelplugin.h>
#include <core/icore.h>

#include <QDebug>
#include <QMainWindow>
#include <QtTest>

namespace {
void dump(QWidget* w, int depth)
{
    if (depth > 9)
        return;
    const QSize m = w->minimumSizeHint().expandedTo(w->minimumSize());
    if (m.width() > 300 || m.height() > 150)
        qDebug().noquote() << QString(depth * 2, ' ') << w->metaObject()->className() << w->objectName() << m
                           << w->minimumSize() << w->isVisibleTo(w->window());
    for (QObject* c : w->children())
        if (auto* cw = qobject_cast<QWidget*>(c))
            if (!cw->isWindow())
                dump(cw, depth + 1);
}
}

class TestLayout : public QObject {
    Q_OBJECT
private slots:
    void diag()
    {
        PluginFixture fixture;
        AccessLevel::AccessLevelPlugin::instance()->setCurrentAccessLevel(QStringLiteral("factory"));
        QMainWindow* w = Core::ICore::mainWindow();
        w->show();
        dump(w, 0);
    }
};

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
