// The snapshot of a skin model's persistent values and its format, apart from the skin model itself: a
// plug-in keeps and writes its editor's saved values without loading the editor.
#include "core/serialization/IReadWriteDataStream.h"
#include "core/serialization/TStdContainerSerializer.h"
#include "skin/model/CSkinModel.h"

#include <vector>

namespace Zindel::SkinEngine
{

namespace
{

constexpr int kStateVersion = 2;
// The version from which snapshots hold the collection counts.
constexpr int kFirstVersionWithCounts = 2;
// The version of the skin window's part from which it holds the snapshot as an object of its own.
constexpr int kWindowPartVersion = 2;

template <class T>
using TListSerializer = Serialization::TStdContainerSerializer<std::vector<T>>;
template <class T>
using TListDeSerializer = Serialization::TStdContainerDeSerializer<T, std::vector<T>>;

} // namespace

void CSkinModel::CState::Clear()
{
    params.clear();
    curves.clear();
    surfaces.clear();
    strings.clear();
    collectionCounts.clear();
}

bool CSkinModel::CState::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool written = stream.WriteInt("version", kStateVersion);
    written = stream.WriteObject("paramStates", TListSerializer<TParamState>(params, "param")) && written;
    written = stream.WriteObject("curveStates", TListSerializer<TCurveState>(curves, "curve")) && written;
    written =
        stream.WriteObject("surfaceStates", TListSerializer<TSurfaceState>(surfaces, "surface")) && written;
    written = stream.WriteObject("stringStates", TListSerializer<TStringState>(strings, "string")) && written;
    written = stream.WriteObject("collectionCountStates",
                                 TListSerializer<TCountState>(collectionCounts, "collection")) &&
              written;
    return written;
}

bool CSkinModel::CState::DeSerialize(const Serialization::IReadDataStream& stream)
{
    Clear();
    int version = 0;
    stream.ReadInt("version", version);
    TListDeSerializer<TParamState> paramReader(params, "param");
    TListDeSerializer<TCurveState> curveReader(curves, "curve");
    TListDeSerializer<TSurfaceState> surfaceReader(surfaces, "surface");
    TListDeSerializer<TStringState> stringReader(strings, "string");
    bool read = stream.ReadObject("paramStates", paramReader);
    read = stream.ReadObject("curveStates", curveReader) && read;
    read = stream.ReadObject("surfaceStates", surfaceReader) && read;
    read = stream.ReadObject("stringStates", stringReader) && read;
    if (version < kFirstVersionWithCounts)
    {
        return read;
    }
    TListDeSerializer<TCountState> countReader(collectionCounts, "collection");
    return stream.ReadObject("collectionCountStates", countReader) && read;
}

bool CSkinModel::CState::WriteWindowPart(Serialization::IWriteDataStream& stream) const
{
    const bool written = stream.WriteInt("version", kWindowPartVersion);
    return stream.WriteObject("state", *this) && written;
}

bool CSkinModel::CState::ReadWindowPart(const Serialization::IReadDataStream& stream)
{
    int version = 0;
    const bool hasVersion = stream.ReadInt("version", version);
    if (!hasVersion || version < kWindowPartVersion)
    {
        DeSerialize(stream);
    }
    else if (!stream.ReadObject("state", *this))
    {
        Clear();
    }
    return hasVersion;
}

} // namespace Zindel::SkinEngine
