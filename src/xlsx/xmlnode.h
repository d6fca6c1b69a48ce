#pragma once

#include <QCoreApplication>
#include <QPair>
#include <QString>
#include <QVector>

class QXmlStreamReader;

namespace QXlsx {

// A small XML element tree for the pieces of a part that are compared and re-emitted as a whole
// (a font, a fill, a border, a cell format). Names keep their prefixes, attributes their order.
class XmlNode {
    Q_DECLARE_TR_FUNCTIONS(QXlsx::XmlNode)

public:
    using Attribute = QPair<QString, QString>;

    XmlNode() = default;
    explicit XmlNode(const QString& name)
        : m_name(name) {}

    // Far above real style parts, whose items nest three or four deep.
    static constexpr int MaxDepth = 256;

    // Reads the element the reader stands on, up to and including its end tag. An element nested
    // more than MaxDepth deep raises an error on the reader instead.
    static XmlNode read(QXmlStreamReader& reader, int depth = 1);

    bool isNull() const { return m_name.isEmpty(); }
    QString name() const { return m_name; }
    QString localName() const;

    QString attribute(const QString& name) const;
    bool hasAttribute(const QString& name) const;
    void setAttribute(const QString& name, const QString& value);
    void removeAttribute(const QString& name);

    const QVector<XmlNode>& children() const { return m_children; }
    QVector<XmlNode>& children() { return m_children; }
    const XmlNode* child(const QString& localName) const;
    XmlNode* child(const QString& localName);
    void appendChild(const XmlNode& node) { m_children.append(node); }
    void removeChild(const QString& localName);

    void write(QString& out) const;
    QString toString() const;

    // Escapes text for element content and attribute values alike.
    static QString escaped(const QString& text);
    static void appendEscaped(QString& out, const QString& text);

private:
    QString m_name;
    QVector<Attribute> m_attributes;
    QVector<XmlNode> m_children;
    QString m_text;
};

} // namespace QXlsx
