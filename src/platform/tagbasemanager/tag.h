#pragma once

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

namespace TagBaseManager {

// One named parameter of the device's register map and its last value read.
// Extra named attributes of the tag base file (such as "samplingFrequency" or "pointsFFT")
// are dynamic properties of the object.
class Tag : public QObject {
    Q_OBJECT
public:
    enum RegisterType { IR = 1, HR = 2, DI = 3, CO = 4 };
    Q_ENUM(RegisterType)
    enum DataType {
        UInt8 = 1, Int8 = 2, UInt16 = 3, Int16 = 4, UInt32 = 5, Int32 = 6, UInt64 = 7, Int64 = 8, Float32 = 9, Float64 = 10
    };
    // Access codes as stringToTypeAccess gives them ("R", "RW", "W"); writable tags are 2 and 3.
    enum Access { NoAccess = 0, ReadOnly = 1, ReadWrite = 2, WriteOnly = 3 };
    // Kinds as stringToTypeTag gives them ("value", "parameter", "command", "array").
    enum TypeTag { UnknownType = 0, Value = 1, Parameter = 2, Command = 3, Array = 4 };
    // Supported byte orders. Each names, position by position, which byte of the value sits there
    // (0 = least significant): "0123" is the host order, "3210" plain Modbus big-endian,
    // "1032" word-swapped, "2301" byte-swapped.
    enum ByteOrder {
        UnknownOrder = 0,
        Order8 = 1,
        Order16LE = 2, Order16BE = 3,
        Order32LE = 4, Order32BE = 5, Order32WordSwap = 6, Order32ByteSwap = 7,
        Order64LE = 8, Order64BE = 9, Order64WordSwap = 10, Order64ByteSwap = 11
    };

    explicit Tag(QObject* parent = nullptr);

    QString Id() const { return m_id; }
    // Name and description in the interface language (the loader translates them); for display only.
    QString name() const { return m_name; }
    // The name as the tag base file has it, the same in every language: for what is stored or compared.
    QString sourceName() const { return m_sourceName.isNull() ? m_name : m_sourceName; }
    QString unit() const { return m_unit; }
    QString description() const { return m_description; }
    // Parameter group the tag is listed under (an id of BaseTag::groups()).
    QString group() const { return m_group; }
    RegisterType registerType() const { return m_registerType; }
    int dataType() const { return m_dataType; }
    quint16 startAddress() const { return m_startAddress; }
    // Registers (or bits, for DI and CO) the tag occupies.
    quint16 sizeRegisters() const { return m_sizeRegisters; }
    int precision() const { return m_precision; }
    quint64 mask() const { return m_mask; }
    QString access() const { return m_access; }
    QString typeTag() const { return m_typeTag; }
    static int stringToTypeAccess(const QString& access);
    static int stringToTypeTag(const QString& typeTag);
    bool profileParameter() const { return m_profileParameter; }
    // Value the device starts with (text as encode() takes it); used by the simulator.
    QString defaultValue() const { return m_defaultValue; }

    // Bytes of one element of a data type (1, 2, 4 or 8); 0 for an unknown type.
    static int elementWidth(int dataType);
    // More registers than one element needs: value() is then a byte array.
    bool isArray() const;
    bool isBitType() const { return m_registerType == DI || m_registerType == CO; }
    // Write-only tags are never read.
    bool isReadable() const { return stringToTypeAccess(m_access) != WriteOnly; }

    // Byte orders name a permutation of the value's bytes, least significant first in memory ("0123")
    // against the order on the wire ("3210" is plain Modbus big-endian).
    int byteOrderInput() const { return m_byteOrderInput; }
    int byteOrderOutput() const { return m_byteOrderOutput; }
    static QString byteOrderToString(int byteOrder);
    static int stringToByteOrder(const QString& text);
    // Host order and Modbus big-endian order of a data type's element.
    static int hostByteOrder(int dataType);
    static int wireByteOrder(int dataType);
    // Reorders every element of `data` from one order to the other; unchanged when the orders
    // are not permutations of the same bytes.
    static QByteArray byteOrderConversion(const QByteArray& data, const QString& from, const QString& to);

    bool visible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    bool isUpdate() const { return m_update; }
    void setUpdate(bool update) { m_update = update; }

    // Chart attributes: typeChart is "plot", "histogram" or "oscilloscope".
    bool visibleChart() const { return m_visibleChart; }
    void setVisibleChart(bool visible) { m_visibleChart = visible; }
    QColor colorChart() const { return m_colorChart; }
    void setColorChart(const QColor& color) { m_colorChart = color; }
    QString typeChart() const { return m_typeChart; }
    bool enableDamping() const { return m_enableDamping; }
    double dampingFactor() const { return m_dampingFactor; }
    // First-order filter over the values read so far.
    double dampedValue() const { return m_dampedValue; }

    // Decoded value: integers as qlonglong/qulonglong, floats as double, arrays as QByteArray (each
    // element in host order), bits packed into an unsigned integer (first bit least significant).
    // Invalid until the tag holds enough raw data.
    QVariant value() const;
    // The value for display: a flag by its mask as "1"/"0", floats with the tag's precision.
    QString valueText() const;
    // value() and valueText() of other words, as if the tag held them; the tag is not changed.
    QVariant valueOf(const QVector<quint16>& words) const;
    QString textOf(const QVector<quint16>& words) const;
    // True when the value has a bit of the mask set.
    bool isMaskSet() const;
    QVector<quint16> rawData() const { return m_rawData; }
    // Words (or bits as 0/1 words) as read from the device; updates the damped value.
    void setRawData(const QVector<quint16>& data);
    bool hasValue() const { return !m_rawData.isEmpty(); }

    // True when the last read of the tag failed: value() is then the one read at lastReadTime()
    // (invalid when never read), not the device's present value.
    bool isStale() const { return m_stale; }
    QDateTime lastReadTime() const;
    // The poller's verdict after each read attempt; a good read also needs setRawData first.
    void setReadResult(bool ok);

    // Register encoding of a value given as text or number, the reverse of value(); empty when it does not convert.
    // Arrays take a byte array like value(), or text: characters for 8-bit unsigned arrays, otherwise
    // element values separated by white space ("5 3 2021"); missing elements are zero.
    QVector<quint16> encode(const QVariant& value) const;

    // Order by register type, then start address, then mask.
    static bool lessThan(const Tag* a, const Tag* b);

    // Set by the loader.
    void setId(const QString& id) { m_id = id; }
    // The shown name and, when that is a translation, the tag base's own text.
    void setName(const QString& name, const QString& sourceName = QString())
    {
        m_name = name;
        m_sourceName = sourceName;
    }
    void setUnit(const QString& unit) { m_unit = unit; }
    void setDescription(const QString& description) { m_description = description; }
    void setGroup(const QString& group) { m_group = group; }
    void setRegisterType(RegisterType type) { m_registerType = type; }
    void setDataType(int type) { m_dataType = type; }
    void setStartAddress(quint16 address) { m_startAddress = address; }
    void setSizeRegisters(quint16 size) { m_sizeRegisters = size; }
    void setPrecision(int precision) { m_precision = precision; }
    void setMask(quint64 mask) { m_mask = mask; }
    void setAccess(const QString& access) { m_access = access; }
    void setTypeTag(const QString& typeTag) { m_typeTag = typeTag; }
    void setProfileParameter(bool profile) { m_profileParameter = profile; }
    void setDefaultValue(const QString& value) { m_defaultValue = value; }
    void setByteOrderInput(int order) { m_byteOrderInput = order; }
    void setByteOrderOutput(int order) { m_byteOrderOutput = order; }
    void setTypeChart(const QString& type) { m_typeChart = type; }
    void setEnableDamping(bool enable) { m_enableDamping = enable; }
    void setDampingFactor(double factor) { m_dampingFactor = factor; }

signals:
    void valueChanged();
    void staleChanged(bool stale);

private:
    bool arrayBytes(const QVariant& value, QByteArray* bytes) const;
    QString inputOrderText() const;
    QString outputOrderText() const;
    void updateDamping();

    QString m_id;
    QString m_name;
    QString m_sourceName;
    QString m_unit;
    QString m_description;
    QString m_group;
    RegisterType m_registerType = HR;
    int m_dataType = UInt16;
    quint16 m_startAddress = 0;
    quint16 m_sizeRegisters = 1;
    int m_precision = 0;
    quint64 m_mask = 0;
    QString m_access;
    QString m_typeTag;
    bool m_profileParameter = false;
    QString m_defaultValue;
    int m_byteOrderInput = Order16BE;
    int m_byteOrderOutput = Order16LE;
    bool m_visible = true;
    bool m_update = true;
    bool m_visibleChart = false;
    QColor m_colorChart = Qt::blue;
    QString m_typeChart;
    bool m_enableDamping = false;
    double m_dampingFactor = 0.1;
    double m_dampedValue = 0;
    bool m_dampingStarted = false;
    QVector<quint16> m_rawData;
    bool m_stale = false;
    // ms since the epoch, 0 for never: a local QDateTime per read cost a time-zone lookup (and a stat of
    // /etc/localtime) for every tag of every poll; the conversion is left to whoever shows the time.
    qint64 m_lastReadMs = 0;
};

} // namespace TagBaseManager

Q_DECLARE_METATYPE(TagBaseManager::Tag*)
