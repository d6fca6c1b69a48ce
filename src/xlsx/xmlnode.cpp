/*
 * Builds and writes a generic XML element tree. read takes a QXmlStreamReader positioned on a
 * start element and consumes input through the matching end tag; write serializes the tree back.
 * Namespace declarations are stored as ordinary xmlns attributes, so write reproduces them.
 * Attribute lookups use the qualified name and child lookups the local name, and each lookup, set
 * or removal acts on the first match only.
 */
#include "xmlnode.h"

#include <QXmlStreamReader>

namespace QXlsx {

XmlNode XmlNode::read(QXmlStreamReader& reader, int depth) {
    XmlNode node(reader.qualifiedName().toString());
    // Read recursively: the limit keeps a hostile part from overflowing the stack.
    if (depth > MaxDepth) {
        reader.raiseError(tr("elements are nested more than %1 deep").arg(MaxDepth));
        return node;
    }
    // Declarations precede ordinary attributes, and a default namespace is stored under the plain
    // name xmlns.
    for (const QXmlStreamNamespaceDeclaration& ns : reader.namespaceDeclarations()) {
        const QString name = ns.prefix().isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + ns.prefix();
        node.m_attributes.append({name, ns.namespaceUri().toString()});
    }
    for (const QXmlStreamAttribute& a : reader.attributes())
        node.m_attributes.append({a.qualifiedName().toString(), a.value().toString()});
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement())
            node.m_children.append(read(reader, depth + 1));
        else if (reader.isCharacters() && !reader.isWhitespace())
            node.m_text += reader.text();
        else if (reader.isEndElement())
            break;
    }
    return node;
}

// Takes the part after the first colon, or the whole name when it has no prefix: "x:row" gives
// "row".
QString XmlNode::localName() const {
    const int colon = m_name.indexOf(QLatin1Char(':'));
    return colon < 0 ? m_name : m_name.mid(colon + 1);
}

QString XmlNode::attribute(const QString& name) const {
    for (const Attribute& a : m_attributes) {
        if (a.first == name)
            return a.second;
    }
    return QString();
}

bool XmlNode::hasAttribute(const QString& name) const {
    for (const Attribute& a : m_attributes) {
        if (a.first == name)
            return true;
    }
    return false;
}

// Replaces the first attribute with that name, or appends a new one at the end, so the existing
// attribute order is kept.
void XmlNode::setAttribute(const QString& name, const QString& value) {
    for (Attribute& a : m_attributes) {
        if (a.first == name) {
            a.second = value;
            return;
        }
    }
    m_attributes.append({name, value});
}

void XmlNode::removeAttribute(const QString& name) {
    for (int i = 0; i < m_attributes.size(); ++i) {
        if (m_attributes.at(i).first == name) {
            m_attributes.remove(i);
            return;
        }
    }
}

const XmlNode* XmlNode::child(const QString& localName) const {
    for (const XmlNode& c : m_children) {
        if (c.localName() == localName)
            return &c;
    }
    return nullptr;
}

XmlNode* XmlNode::child(const QString& localName) {
    for (XmlNode& c : m_children) {
        if (c.localName() == localName)
            return &c;
    }
    return nullptr;
}

void XmlNode::removeChild(const QString& localName) {
    for (int i = 0; i < m_children.size(); ++i) {
        if (m_children.at(i).localName() == localName) {
            m_children.remove(i);
            return;
        }
    }
}

void XmlNode::write(QString& out) const {
    out += QLatin1Char('<');
    out += m_name;
    for (const Attribute& a : m_attributes) {
        out += QLatin1Char(' ');
        out += a.first;
        out += QLatin1String("=\"");
        appendEscaped(out, a.second);
        out += QLatin1Char('"');
    }
    if (m_children.isEmpty() && m_text.isEmpty()) {
        out += QLatin1String("/>");
        return;
    }
    out += QLatin1Char('>');
    // Text is written before all children, so mixed content comes back in that order rather than
    // its original interleaving.
    appendEscaped(out, m_text);
    for (const XmlNode& c : m_children)
        c.write(out);
    out += QLatin1String("</");
    out += m_name;
    out += QLatin1Char('>');
}

QString XmlNode::toString() const {
    QString out;
    write(out);
    return out;
}

QString XmlNode::escaped(const QString& text) {
    QString out;
    appendEscaped(out, text);
    return out;
}

// Quotes are escaped for double-quoted attribute values. Tab, carriage return and newline are
// written as character references because XML attribute-value normalization would otherwise turn
// them into spaces when the file is read back.
void XmlNode::appendEscaped(QString& out, const QString& text) {
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '\r':
            out += QLatin1String("&#13;");
            break;
        case '\t':
            out += QLatin1String("&#9;");
            break;
        case '\n':
            out += QLatin1String("&#10;");
            break;
        default:
            out += ch;
        }
    }
}

} // namespace QXlsx
