// The lists of WAV files, and the walks over the containers that only libsndfile reads.
#include "host/command/WavChunks.h"

#include <vector>

namespace Zindel::Host::PlainWav
{

namespace
{

// Sub-chunk sizes from this on are negative as libsndfile counts the bytes of a list, or wrap round 32 bits
// with the sub-chunk's head: it then reads on past the list, or the same sub-chunks again and again. Read
// as libsndfile reads another list, its type and the name of its first sub-chunk make a size below this.
constexpr uint32_t kLoopingSize = 0x80000000u;

// Where the samples of a 64-bit WAV file lie: from the head of its first data chunk, as many bytes as its
// ds64 chunk names (the 32-bit field when there is none), within the file.
void FindLargeSamples(const TReadAt& read, uint64_t length, uint64_t& start, uint64_t& end)
{
    unsigned char head[8];
    bool known = false;
    uint64_t size = 0;
    for (uint64_t at = 12; at + 8 <= length && read(at, head, 8) == 8;)
    {
        const uint32_t chunkSize = Little32(head + 4);
        unsigned char ds64[16];
        if (IsName(head, "ds64") && read(at + 8, ds64, 16) == 16)
        {
            // The sizes of the RIFF chunk and of the samples, 64 bits each.
            size = Little32(ds64 + 8) | uint64_t{Little32(ds64 + 12)} << 32;
            known = true;
        }
        if (IsName(head, "data"))
        {
            start = at;
            end = at + 8 + std::min(known ? size : chunkSize, length - at - 8);
            return;
        }
        if (chunkSize > length - at - 8)
        {
            break;
        }
        at += 8 + chunkSize + (chunkSize & 1);
    }
    start = length;
    end = length;
}

// Looks at every LIST, INFO and adtl name in bytes `from` to `to` of the file as the head of a list.
void ScanForLists(const TReadAt& read, uint64_t from, uint64_t to, uint64_t length, SInspection& found)
{
    constexpr size_t kBlock = 1 << 16;
    std::vector<unsigned char> block(kBlock);
    for (uint64_t at = from; at + 4 <= to && found.listDamage.empty();)
    {
        const size_t count = read(at, block.data(), static_cast<size_t>(std::min<uint64_t>(kBlock, to - at)));
        if (count < 4)
        {
            return;
        }
        for (size_t i = 0; i + 4 <= count; ++i)
        {
            const unsigned char* name = block.data() + i;
            unsigned char head[8];
            const bool list = IsName(name, "LIST");
            if ((list || IsName(name, "INFO") || IsName(name, "adtl")) && read(at + i, head, 8) == 8)
            {
                WalkList(read, head, at + i, length, false, list ? EListCheck::kWhole : EListCheck::kLooping,
                         found);
            }
        }
        // A name across two blocks is found in the second.
        at += count - 3;
    }
}

} // namespace

uint64_t WalkList(const TReadAt& read, const unsigned char* head, uint64_t at, uint64_t length,
                  bool bigEndian, EListCheck check, SInspection& found)
{
    const uint32_t size = ReadSize32(head + 4, bigEndian);
    const uint64_t body = at + 8;
    const uint64_t listEnd = body + size;
    const uint64_t end = std::min(listEnd, length);
    unsigned char itemHead[8];
    bool known = true;
    uint64_t from = body;
    if (IsName(head, "LIST"))
    {
        if (size < 4 || body + 4 > length || read(body, itemHead, 4) < 4)
        {
            return 0;
        }
        known = IsName(itemHead, "INFO") || IsName(itemHead, "adtl");
        from = known ? body + 4 : body;
    }
    else if (!IsName(head, "INFO") && !IsName(head, "adtl"))
    {
        return 0;
    }
    const bool whole = known && check == EListCheck::kWhole;
    uint64_t dataAt = 0;
    for (uint64_t item = from; item + 8 <= end;)
    {
        if (read(item, itemHead, 8) < 8)
        {
            break;
        }
        const uint32_t itemSize = ReadSize32(itemHead + 4, bigEndian);
        if (dataAt == 0 && IsName(itemHead, "data"))
        {
            dataAt = item;
        }
        if (itemSize > end - item - 8)
        {
            const uint64_t itemEnd = item + 8 + itemSize;
            if (found.listDamage.empty() && (whole || itemSize >= kLoopingSize))
            {
                found.listDamage =
                    "its " + std::string(reinterpret_cast<const char*>(head), 4) + " chunk at byte " +
                    std::to_string(at) + " is damaged: the sub-chunk at byte " + std::to_string(item) +
                    " names " + std::to_string(itemSize) + (itemSize == 1 ? " byte" : " bytes") + ", past " +
                    (itemEnd > listEnd ? "the chunk's end at byte " + std::to_string(listEnd)
                                       : "the file's end at byte " + std::to_string(length));
            }
            break;
        }
        item += 8 + itemSize + (itemSize & 1);
    }
    return dataAt;
}

void WalkBigEndianLists(const TReadAt& read, uint64_t length, SInspection& found)
{
    unsigned char head[8];
    bool afterData = false;
    for (uint64_t at = 12; at + 8 <= length && read(at, head, 8) == 8;)
    {
        // After the samples libsndfile reads chunks up to a name that is not text.
        if (afterData && !IsChunkName(head))
        {
            return;
        }
        afterData = afterData || IsName(head, "data");
        const uint32_t size = Big32(head + 4);
        WalkList(read, head, at, length, true, EListCheck::kWhole, found);
        if (size > length - at - 8)
        {
            return;
        }
        at += 8 + size + (size & 1);
    }
}

void ScanLargeForLists(const TReadAt& read, uint64_t length, SInspection& found)
{
    uint64_t samplesStart = 0;
    uint64_t samplesEnd = 0;
    FindLargeSamples(read, length, samplesStart, samplesEnd);
    ScanForLists(read, 12, samplesStart + 8 <= length ? samplesStart + 8 : length, length, found);
    ScanForLists(read, samplesEnd, length, length, found);
}

} // namespace Zindel::Host::PlainWav
