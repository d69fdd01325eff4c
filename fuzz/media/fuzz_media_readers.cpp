// libFuzzer target over the readers that face catalog blobs: the first byte
// picks the 3DS reader (even) or the JPEG decoder (odd); the rest is the blob.
#include "platform/media/jpeg_codec.h"
#include "platform/media/media_error.h"
#include "platform/media/three_ds_reader.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const QByteArray blob(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    try {
        if (data[0] % 2 == 0) {
            const platform::media::MeshData mesh = platform::media::read3ds(blob);
            // Touch what callers touch: every index must address a position.
            for (const auto& object : mesh.objects) {
                for (uint32_t index : object.indices) {
                    if (index >= object.positions.size())
                        __builtin_trap();
                }
            }
        } else {
            const QImage image = platform::media::decodeJpeg(blob);
            if (image.isNull())
                __builtin_trap();
        }
    } catch (const platform::media::MediaError&) {
        // Refusing bad data is the expected outcome.
    }
    return 0;
}
