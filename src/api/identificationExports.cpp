// Identification exports: texts copied with their terminator into the host's buffers, the
// latent-heat ratio and the component list. With an empty slot nothing is written.
#include <cstring>

#include "r1234ze.h"
#include "slots.h"

using namespace Vapora;
using Vapora::api::fluid;

#define VAPORA_DEFINE_TEXT_EXPORT(name)                 \
    R1234ZE_EXPORT(void) name(char* buffer) {           \
        const auto* object = fluid();                   \
        if (object != nullptr) std::strcpy(buffer, object->name()); \
    }
VAPORA_DEFINE_TEXT_EXPORT(getName)
VAPORA_DEFINE_TEXT_EXPORT(getVersionInfo)
VAPORA_DEFINE_TEXT_EXPORT(getUnitInfo)
VAPORA_DEFINE_TEXT_EXPORT(getFldFileInfo)

// Fields 1 to 7 of the version texts; the fluid leaves fields 3 and 4 empty.
R1234ZE_EXPORT(void) getVersion(char* text1, char* text2, char* text3, char* text4, char* text5, char* text6,
                                char* text7) {
    const auto* object = fluid();
    if (object == nullptr) return;
    VersionTexts texts{};
    object->getVersion(&texts);
    char* const buffers[7] = {text1, text2, text3, text4, text5, text6, text7};
    for (int i = 0; i < 7; ++i) std::strcpy(buffers[i], texts.field[i]);
}

R1234ZE_EXPORT(double) FPercentPseudo(void) {
    const auto* object = fluid();
    return object == nullptr ? 0.0 : object->FPercentPseudo();
}

R1234ZE_EXPORT(int32_t) getRefComNum(void) {
    const auto* object = fluid();
    return object == nullptr ? 0 : object->getRefComNum();
}

// One name per 100-byte slot; the count is asked again before every name.
R1234ZE_EXPORT(void) getRefComposition(char* buffer) {
    const auto* object = fluid();
    if (object == nullptr) return;
    ComponentNames names{};
    object->getRefComposition(names);
    for (int i = 0; i < object->getRefComNum() && i < 20; ++i) std::strcpy(buffer + 100 * i, names[i]);
}
