// Fuzzes halvex-host's state file: a text that reads gives a state whose text reads to the same text.
#include "FuzzSupport.h"

#include "host/command/CStateFile.h"
#include "platform/CoreFoundation/CoreFoundation.h"

#include <string>
#include <string_view>
#include <vector>

using Zindel::Host::CCFObject;
using Zindel::Host::CStateFile;

namespace
{

// A refused text must carry a reason. An accepted one must write with no entry left out and read
// back. The round trip is compared as text, by writing the second state again and matching it with
// the first writing.
int Target(const uint8_t* data, size_t size)
{
    std::string error;
    const CCFObject state =
        CStateFile::FromText(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!state)
    {
        FuzzSupport::Check(!error.empty(), "a refused text is told why");
        return 0;
    }
    std::vector<std::string> leftOut;
    const std::string text = CStateFile::ToText(static_cast<CFDictionaryRef>(state.Get()), leftOut);
    FuzzSupport::Check(leftOut.empty(), "every entry read can be written");
    // error is reused here, and only the result is checked.
    const CCFObject again = CStateFile::FromText(text, error);
    FuzzSupport::Check(static_cast<bool>(again), "a written text reads");
    FuzzSupport::Check(CStateFile::ToText(static_cast<CFDictionaryRef>(again.Get()), leftOut) == text,
                       "a written text reads to the same state");
    return 0;
}

// One seed holding a dictionary with one value of each kind written: a 32-bit integer, a 64-bit
// float, a UTF-8 string with non-ASCII text and quotes, and binary data with a zero byte, 0xFF and
// a newline.
std::vector<std::string> Seeds()
{
    CFMutableDictionaryRef state = CFDictionaryCreateMutable(
        kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    const CCFObject owned(state);
    const SInt32 version = 0;
    const Float64 gain = 0.5;
    const CCFObject number(CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt32Type, &version));
    const CCFObject real(CFNumberCreate(kCFAllocatorDefault, kCFNumberFloat64Type, &gain));
    const CCFObject name(
        CFStringCreateWithCString(kCFAllocatorDefault, "Caf\xC3\xA9 \"Half\"", kCFStringEncodingUTF8));
    const UInt8 bytes[] = {0, 1, 0xFF, '\n'};
    const CCFObject blob(CFDataCreate(kCFAllocatorDefault, bytes, sizeof bytes));
    // With the CFType callbacks, the dictionary retains each key and value it is given, so it
    // keeps them alive beyond the CCFObject locals.
    CFDictionarySetValue(state, CFSTR("version"), number.Get());
    CFDictionarySetValue(state, CFSTR("gain"), real.Get());
    CFDictionarySetValue(state, CFSTR("name"), name.Get());
    CFDictionarySetValue(state, CFSTR("parameters"), blob.Get());
    std::vector<std::string> leftOut;
    return {CStateFile::ToText(state, leftOut)};
}

} // namespace

ZINDEL_FUZZ_TARGET(Target, Seeds)
