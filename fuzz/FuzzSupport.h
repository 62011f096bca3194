// What the fuzz targets share: seed corpora written by our own writers, property checks, and XML texts.
#pragma once

#include "core/serialization/CXmlDataObject.h"
#include "core/serialization/ISerializable.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace FuzzSupport
{

using CTarget = int (*)(const uint8_t* data, size_t size);

// Called from each target's initialisation. When ZINDEL_FUZZ_SEEDS names a folder, the seeds are written
// there (one file each), run through the target once, and the process ends: scripts/fuzz starts from
// them and the tests check them. The standard streams are quietened either way, since the readers'
// callers report refusals there.
void Initialise(const std::vector<std::string>& seeds, CTarget target);

// Stops the process (a crash to the fuzzer) when a property does not hold.
void Check(bool holds, const char* property);

// The document as one line; empty when it has no element.
std::string ToText(const Zindel::Serialization::CXmlDataObject& xml);

// The text that the writer writes into a new document of the root, naming mode 0.
std::string WrittenText(const char* root,
                        const std::function<void(Zindel::Serialization::IWriteDataStream&)>& write);

} // namespace FuzzSupport

// The fuzzer's two entry points for a target function and the function that gives its seeds.
#define ZINDEL_FUZZ_TARGET(target, seeds)                                                                    \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                                       \
    {                                                                                                        \
        FuzzSupport::Initialise(seeds(), target);                                                            \
        return 0;                                                                                            \
    }                                                                                                        \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)                                  \
    {                                                                                                        \
        return target(data, size);                                                                           \
    }
