/*
 * Builds one notice panel: a dark framed box with a coloured left border, a bold title over a
 * word-wrapped body, at a fixed width.
 */
#include "notificationpopup.h"

#include <QLabel>
#include <QVBoxLayout>

namespace OSDNotification {

NotificationPopup::NotificationPopup(const QString& title, const QString& body, bool failure, QWidget* parent)
    : QFrame(parent)
    , m_failure(failure)
{
    setObjectName(QStringLiteral("osdNotification"));
    // Shown without activating and transparent to the mouse, so a notice never takes focus or
    // blocks clicks on the host beneath it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // Red accent for a failure, green otherwise.
    const QString accent = failure ? QStringLiteral("#c62828") : QStringLiteral("#2e7d32");
    setStyleSheet(QStringLiteral("#osdNotification { background: rgba(33, 33, 33, 225); border-left: 6px solid %1;"
                                 " border-radius: 4px; } QLabel { color: white; }")
                      .arg(accent));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 8, 14, 10);
    auto* titleLabel = new QLabel(title, this);
    titleLabel->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto* bodyLabel = new QLabel(body, this);
    bodyLabel->setWordWrap(true);
    layout->addWidget(titleLabel);
    layout->addWidget(bodyLabel);
    // The width is fixed first so the body wraps at 340 pixels; adjustSize() then fits the height
    // that the plug-in's stacking reads.
    setFixedWidth(340);
    adjustSize();
}

} // namespace OSDNotification
