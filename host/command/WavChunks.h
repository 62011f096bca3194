// What the walks over a WAV file's chunks share: reading a chunk's head, and the lists that libsndfile
// reads sub-chunk by sub-chunk, walked in every container before libsndfile sees a file.
#pragma once

#include "host/command/PlainWav.h"

#include <algorithm>
#include <cstring>

namespace Zindel::Host::PlainWav
{

inline uint32_t Little16(const unsigned char* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8;
}

inline uint32_t Little32(const unsigned char* bytes)
{
    return Little16(bytes) | Little16(bytes + 2) << 16;
}

inline bool IsName(const unsigned char* head, const char* name)
{
    return std::memcmp(head, name, 4) == 0;
}

// A chunk's name is four characters of text.
inline bool IsChunkName(const unsigned char* head)
{
    return std::all_of(head, head + 4, [](unsigned char c) { return c >= 0x20 && c <= 0x7E; });
}

inline uint32_t Big32(const unsigned char* bytes)
{
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | static_cast<uint32_t>(bytes[3]);
}

inline uint32_t ReadSize32(const unsigned char* bytes, bool bigEndian)
{
    return bigEndian ? Big32(bytes) : Little32(bytes);
}

// How strictly a list's sub-chunks are judged.
enum class EListCheck
{
    // A list's sub-chunks must lie whole within it and the file.
    kWhole,
    // Only a size of 2^31 or more is damage: for names met by looking at every byte, where text that
    // happens to hold the name makes smaller sizes.
    kLooping,
};

// A list holds a form type and sub-chunks. libsndfile reads the sub-chunks of INFO and adtl lists after
// their type (and those of a chunk named INFO or adtl itself), and those of any other list from the type
// on, as though the type named the first; a size that runs past the list can send it round a loop it
// never leaves (0xFFFFFFF7 does). Notes in `found`, in the file's terms, the first sub-chunk of an INFO or
// adtl list that does not lie whole within its list and the file, or of another list whose size is 2^31 or
// more. `head` is the chunk's name and size, at byte `at` of the file of `length` bytes. Returns
// where the first data sub-chunk, as libsndfile reads the list, starts, else 0: libsndfile takes one for
// the file's samples.
uint64_t WalkList(const TReadAt& read, const unsigned char* head, uint64_t at, uint64_t length,
                  bool bigEndian, EListCheck check, SInspection& found);

// Walks the chunks of a big-endian WAV file, which libsndfile reads, for their lists alone.
void WalkBigEndianLists(const TReadAt& read, uint64_t length, SInspection& found);

// A 64-bit WAV file, which libsndfile reads: where it goes from one chunk to the next is not always where
// the sizes say, so every list name outside the samples is looked at.
void ScanLargeForLists(const TReadAt& read, uint64_t length, SInspection& found);

} // namespace Zindel::Host::PlainWav
