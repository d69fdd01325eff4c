// 3DS chunk walk. Assimp 5.2 leaks the lights and cameras it has made when a
// later chunk turns out broken, and meshes need neither them nor the
// keyframer (vertices are stored in file coordinates), so the walk rebuilds
// a blob holding only materials and mesh objects, every kept chunk checked.
#include "platform/media/three_ds_scan.h"

#include "platform/media/media_error.h"
#include "platform/media/three_ds_chunks.h"

#include <QtEndian>

namespace platform::media {

namespace {

class Scanner {
  public:
    // The blob is held by reference, so it must outlive the scanner; run moves layout_ out and is
    // meant to be called once.
    explicit Scanner(const QByteArray& blob)
        : blob_(blob), data_(reinterpret_cast<const uchar*>(blob.constData())),
          size_(static_cast<size_t>(blob.size())) {}

    ThreeDsLayout run() {
        // The length test must come first because u16 and u32 read without bounds checks.
        if (size_ < chunk3ds::HeaderSize)
            fail("too short");
        if (u16(0) != chunk3ds::Main)
            throw MediaError(QStringLiteral("Not 3DS data"));
        const uint32_t length = u32(2);
        if (length < chunk3ds::HeaderSize)
            fail("chunk shorter than its header");
        // Bytes after the main chunk's stated length are ignored; only a shorter blob is refused.
        if (length > size_)
            throw MediaError(QStringLiteral("3DS data truncated: %1 of %2 bytes").arg(size_).arg(length));

        QByteArray edit;
        // Only EDIT chunks under MAIN are kept; several EDIT chunks are merged into one.
        for (const Chunk& c : children(chunk3ds::HeaderSize, length)) {
            if (c.id == chunk3ds::Edit)
                edit += editContents(c);
        }
        // wrap computes fresh lengths, so the rebuilt chunk tree never carries the source's sizes.
        layout_.meshOnly = wrap(chunk3ds::Main, wrap(chunk3ds::Edit, edit));
        return std::move(layout_);
    }

  private:
    struct Chunk {
        uint16_t id;
        size_t start; // header position
        size_t begin; // first byte after the header
        size_t end;   // one past the last byte
    };

    [[noreturn]] static void fail(const char* why) {
        throw MediaError(QStringLiteral("3DS data damaged: %1").arg(QLatin1String(why)));
    }

    // Little-endian reads with no bounds check: callers must have verified that the bytes exist.
    uint16_t u16(size_t at) const { return qFromLittleEndian<uint16_t>(data_ + at); }
    uint32_t u32(size_t at) const { return qFromLittleEndian<uint32_t>(data_ + at); }

    // The chunks in [begin, end); every one must fit inside.
    std::vector<Chunk> children(size_t begin, size_t end) const {
        std::vector<Chunk> out;
        size_t at = begin;
        while (at < end) {
            // The header must fit before its length at at + 2 is read.
            if (end - at < chunk3ds::HeaderSize)
                fail("chunk header cut off");
            const uint32_t length = u32(at + 2);
            if (length < chunk3ds::HeaderSize)
                fail("chunk shorter than its header");
            // Compared as a remainder so at + length cannot overflow; a length of at least six
            // bytes also guarantees the loop advances.
            if (length > end - at)
                fail("chunk runs past its parent");
            out.push_back({u16(at), at, at + chunk3ds::HeaderSize, at + length});
            at += length;
        }
        return out;
    }

    QByteArray bytes(size_t begin, size_t end) const {
        return blob_.mid(static_cast<qsizetype>(begin), static_cast<qsizetype>(end - begin));
    }

    static QByteArray wrap(uint16_t id, const QByteArray& body) {
        QByteArray out(static_cast<qsizetype>(chunk3ds::HeaderSize), Qt::Uninitialized);
        qToLittleEndian(id, out.data());
        // The stored length includes the header, so a 10-byte body gives 16.
        qToLittleEndian(static_cast<uint32_t>(body.size() + chunk3ds::HeaderSize), out.data() + 2);
        return out + body;
    }

    QByteArray editContents(const Chunk& edit) {
        QByteArray kept;
        for (const Chunk& c : children(edit.begin, edit.end)) {
            if (c.id == chunk3ds::Material) {
                // The result is unused; the call only throws if the material's sub-chunks do not
                // nest.
                children(c.begin, c.end); // sub-chunks must nest
                kept += bytes(c.start, c.end);
            } else if (c.id == chunk3ds::Object) {
                kept += meshObject(c);
            }
        }
        return kept;
    }

    QByteArray meshObject(const Chunk& object) {
        size_t nameEnd = object.begin;
        // The object's name is a NUL-terminated string at the start of its body and must end
        // inside the chunk.
        while (nameEnd < object.end && data_[nameEnd] != 0)
            ++nameEnd;
        if (nameEnd >= object.end)
            fail("object name not terminated");
        const QString name = QString::fromLatin1(reinterpret_cast<const char*>(data_ + object.begin),
                                                 static_cast<qsizetype>(nameEnd - object.begin));
        QByteArray meshes;
        // Sub-chunks begin right after the name's NUL byte.
        for (const Chunk& c : children(nameEnd + 1, object.end)) {
            if (c.id != chunk3ds::TriMesh)
                continue; // lights, cameras, flags
            checkTriMesh(c);
            // One name per kept triangle mesh, so an object with two meshes appears twice, keeping
            // meshNames in step with the kept meshes.
            layout_.meshNames.push_back(name);
            meshes += bytes(c.start, c.end);
        }
        // Objects without a triangle mesh, such as lights and cameras, vanish entirely.
        if (meshes.isEmpty())
            return QByteArray();
        // The rebuilt object holds its name with the NUL and only its TriMesh chunks.
        return wrap(chunk3ds::Object, bytes(object.begin, nameEnd + 1) + meshes);
    }

    void checkTriMesh(const Chunk& mesh) {
        for (const Chunk& c : children(mesh.begin, mesh.end)) {
            if (c.id != chunk3ds::FaceList)
                continue;
            if (c.end - c.begin < 2)
                fail("face list cut off");
            // A two-byte count precedes the faces, eight bytes each (three uint16 indices and a
            // uint16 flag word); 10 faces end the list 82 bytes after begin.
            const size_t listEnd = c.begin + 2 + size_t(u16(c.begin)) * 8;
            if (listEnd > c.end)
                fail("face list runs past its chunk");
            // Sub-chunks such as smoothing groups follow the face records inside the same chunk.
            for (const Chunk& sub : children(listEnd, c.end)) {
                if (sub.id != chunk3ds::SmoothGroup)
                    continue;
                // The break leaves only this mask loop; the walk goes on checking every remaining
                // chunk.
                for (size_t at = sub.begin; at + 4 <= sub.end; at += 4) {
                    if (u32(at) != 0) {
                        layout_.anySmoothing = true;
                        break;
                    }
                }
            }
        }
    }

    const QByteArray& blob_;
    const uchar* data_;
    size_t size_;
    ThreeDsLayout layout_;
};

} // namespace

ThreeDsLayout scan3ds(const QByteArray& blob) {
    return Scanner(blob).run();
}

} // namespace platform::media
