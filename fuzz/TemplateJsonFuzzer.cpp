// Template files may be edited by hand or come from elsewhere: any bytes must
// decode or throw DecodingError, and a decoded template must survive a save
// and a reload unchanged.

#include "Models/TemplateCoding.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tallyfold;
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    TallyfoldTemplate decoded;
    try {
        decoded = TemplateCoding::decodeTemplate(json);
    } catch (const TemplateCoding::DecodingError&) {
        return 0;
    }
    if (TemplateCoding::decodeTemplate(TemplateCoding::encode(decoded)) != decoded) {
        std::abort();
    }
    return 0;
}
