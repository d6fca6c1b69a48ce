#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace FlowMeter {

// Covers its parent with a dimmed snapshot of it; stays on top of the parent's other children.
class QLightBoxWidget : public QWidget {
    Q_OBJECT
public:
    QLightBoxWidget(QWidget* parent, bool folowToHeadWidget = false);

    void setCoverColor(const QColor& color) { m_coverColor = color; }
    QColor coverColor() const { return m_coverColor; }
    QPixmap snapshot() const { return m_parentWidgetPixmap; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void updateSelf();

    bool m_isInUpdateSelf = false;
    QPixmap m_parentWidgetPixmap;
    QColor m_coverColor = QColor(0, 0, 0, 220);
};

} // namespace FlowMeter
