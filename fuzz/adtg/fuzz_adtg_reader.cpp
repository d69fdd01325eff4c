// Fuzzes the ADTG reader: any input must load or throw AdtgError. What loads
// is saved again; once saved, saving what loads back gives the same bytes.
// Seeds in seeds/ were written by our own writer.
#include "platform/adtg/adtg.h"

#include <cstdlib>

using namespace platform::adtg;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const QByteArray saved = save(load(input));
        if (save(load(saved)) != saved)
            std::abort();
    } catch (const AdtgError&) {
    }
    return 0;
}
