/*
 * Builds zip archives in memory with fields the test chooses. addStored and addRepeated each
 * append an Entry with the name, the bytes exactly as they will appear in the file, the method (0
 * stored, 8 deflated), flag bit 0 for encryption, the CRC and the declared size. bytes() then
 * writes, for each entry, a local header followed by its data, then a central directory repeating
 * the same fields, then the end record. Repeated content is deflated once per block and its CRC is
 * derived with crc32_combine, so the full content never exists in memory.
 */
#include "zipforge.h"

#include <QFile>

#include <zlib.h>

namespace {

void le16(QByteArray* out, quint32 value)
{
    // Low byte first; only the low 16 bits of value are written.
    out->append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
}

void le32(QByteArray* out, quint32 value)
{
    le16(out, value & 0xFFFF);
    le16(out, value >> 16);
}

quint32 crcOf(const QByteArray& bytes)
{
    return quint32(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
}

// The CRC of `block` repeated `count` times, by doubling.
quint32 repeatedCrc(const QByteArray& block, qint64 count)
{
    // Binary doubling: for count 5 (binary 101), bit 0 takes the CRC of one block, power grows to
    // 2 and then 4 blocks, and bit 2 combines those 4 to give 5 blocks. Count 0 returns 0, the CRC
    // of no bytes.
    quint32 result = 0;
    qint64 resultLength = 0;
    quint32 power = crcOf(block);
    qint64 powerLength = block.size();
    for (qint64 n = count; n > 0; n >>= 1) {
        if (n & 1) {
            result = quint32(crc32_combine(result, power, z_off_t(powerLength)));
            resultLength += powerLength;
        }
        power = quint32(crc32_combine(power, power, z_off_t(powerLength)));
        powerLength *= 2;
    }
    return result;
}

QByteArray deflateStep(z_stream* stream, const QByteArray& input, int flush)
{
    // Output is sized at deflateBound plus slack so one deflate call takes all the input; the
    // unused part, avail_out, is cut off afterwards.
    QByteArray out(int(deflateBound(stream, uLong(input.size()))) + 64, '\0');
    stream->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
    stream->avail_in = uInt(input.size());
    stream->next_out = reinterpret_cast<Bytef*>(out.data());
    stream->avail_out = uInt(out.size());
    deflate(stream, flush);
    out.resize(out.size() - int(stream->avail_out));
    return out;
}

// The traditional zip encryption's key schedule.
class ZipCrypto {
public:
    explicit ZipCrypto(const QByteArray& password)
    {
        // The password bytes set up the keys before any data is encrypted.
        for (char c : password)
            update(quint8(c));
    }
    quint8 encrypt(quint8 plain)
    {
        // The keystream byte comes from the low 16 bits of key 2; the plain byte updates the keys
        // after use, so each byte depends on all earlier ones.
        const quint32 temp = (m_keys[2] | 2) & 0xFFFF;
        const quint8 cipher = plain ^ quint8((temp * (temp ^ 1)) >> 8);
        update(plain);
        return cipher;
    }

private:
    // zlib's crc32 inverts before and after; the inversions here cancel that to give one plain
    // table step.
    static quint32 crcStep(quint32 crc, quint8 byte) { return ~quint32(crc32(~crc & 0xFFFFFFFFu, &byte, 1)); }
    void update(quint8 byte)
    {
        m_keys[0] = crcStep(m_keys[0], byte);
        m_keys[1] = (m_keys[1] + (m_keys[0] & 0xFF)) * 134775813u + 1;
        m_keys[2] = crcStep(m_keys[2], quint8(m_keys[1] >> 24));
    }
    quint32 m_keys[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};

} // namespace

QByteArray ZipForge::encrypted(const QByteArray& data, quint32 crc) const
{
    ZipCrypto crypto(m_password);
    // Twelve header bytes; with no data descriptor the last one is the CRC's high byte, the password check.
    QByteArray out = QByteArray("forged-head").append(char(crc >> 24));
    // The header and the data are encrypted as one stream, so the entry grows by twelve bytes.
    out += data;
    for (char& c : out)
        c = char(crypto.encrypt(quint8(c)));
    return out;
}

void ZipForge::addStored(const QByteArray& name, const QByteArray& content)
{
    const quint32 crc = crcOf(content);
    if (m_password.isEmpty())
        m_entries.append({name, content, 0, 0, crc, quint32(content.size())});
    else
        m_entries.append({name, encrypted(content, crc), 0, 1, crc, quint32(content.size())});
}

void ZipForge::addRepeated(const QByteArray& name, const QByteArray& pattern, qint64 repeat, qint64 declaredSize)
{
    // About a megabyte of whole patterns per block; a full flush makes each block independent of the
    // one before, so the same compressed block can be written again and again.
    const int perBlock = qMax(1, (1 << 20) / pattern.size());
    const QByteArray block = pattern.repeated(perBlock);
    // For repeat 250000 and 104857 per block: 2 whole blocks, and a tail of 40286 patterns.
    const qint64 blocks = repeat / perBlock;
    const QByteArray tail = pattern.repeated(int(repeat % perBlock));
    z_stream stream{};
    // A negative window size gives raw deflate with no zlib header, the form zip entries hold.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    const QByteArray packedBlock = deflateStep(&stream, block, Z_FULL_FLUSH);
    // Z_FINISH on the tail ends the stream with a final block, even when the tail is empty.
    const QByteArray packedTail = deflateStep(&stream, tail, Z_FINISH);
    deflateEnd(&stream);
    QByteArray data = packedBlock.repeated(int(blocks));
    data += packedTail;
    // The CRC of all the blocks is extended by the tail's CRC, giving the CRC of the whole content
    // in order.
    const quint32 crc = quint32(crc32_combine(repeatedCrc(block, blocks), crcOf(tail), z_off_t(tail.size())));
    // A non-negative declaredSize lets an entry claim a size unrelated to its real content; the
    // size is stored as 32 bits.
    const qint64 size = declaredSize < 0 ? qint64(block.size()) * blocks + tail.size() : declaredSize;
    if (m_password.isEmpty())
        m_entries.append({name, data, 8, 0, crc, quint32(size)});
    else
        m_entries.append({name, encrypted(data, crc), 8, 1, crc, quint32(size)});
}

QByteArray ZipForge::bytes() const
{
    QByteArray out;
    QByteArray directory;
    for (const Entry& e : m_entries) {
        // The entry's offset is taken before its local header is written, so the central record
        // points at that header.
        const quint32 offset = quint32(out.size());
        QByteArray common;
        le16(&common, 20); // version needed
        le16(&common, e.flags);
        le16(&common, e.method);
        le16(&common, 0);      // time
        le16(&common, 0x5421); // date: 2022-01-01
        le32(&common, e.crc);
        // The compressed size is the length of the stored bytes, including the twelve-byte header
        // when encrypted.
        le32(&common, quint32(e.data.size()));
        le32(&common, e.size);
        le16(&common, quint32(e.name.size()));
        le16(&common, 0); // extra length
        le32(&out, 0x04034b50);
        out += common + e.name + e.data;
        le32(&directory, 0x02014b50);
        le16(&directory, 20); // version made by
        // The central record reuses the local header's fields from version needed through extra
        // length, so both copies always agree.
        directory += common;
        le16(&directory, 0); // comment length
        le16(&directory, 0); // disk
        le16(&directory, 0); // internal attributes
        le32(&directory, 0); // external attributes
        le32(&directory, offset);
        directory += e.name;
    }
    // The end record points at the directory, which starts right after the last entry's data.
    const quint32 directoryOffset = quint32(out.size());
    out += directory;
    le32(&out, 0x06054b50);
    le16(&out, 0);
    le16(&out, 0);
    // Entries on this disk and in total, both the same since the archive is one disk.
    le16(&out, quint32(m_entries.size()));
    le16(&out, quint32(m_entries.size()));
    le32(&out, quint32(directory.size()));
    le32(&out, directoryOffset);
    le16(&out, 0);
    return out;
}

bool ZipForge::save(const QString& path) const
{
    QFile file(path);
    const QByteArray data = bytes();
    // Success needs both the open and a write of every byte; a short write returns false.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}
